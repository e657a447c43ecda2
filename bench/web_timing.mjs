// The page's speed in Debian's Chromium, opened from file://: the time from
// the start of loading to the first answer on the screen (median of 10
// loads), and the time per answer on lights-out:20x20, each a change of one
// target and the whole redraw, in both modes (mean and worst of 300).
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const web = join(process.argv[2], "web");
const require = createRequire(join(web, "package.json"));
const { chromium } = require("playwright-core");
const page_url = pathToFileURL(join(process.argv[3], "index.html")).href;

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const page = await browser.newPage();
const firsts = [];
for (let i = 0; i < 10; i++) {
  await page.goto(`${page_url}?n=${i}`);
  await page.locator("body[data-ready='true']").waitFor();
  firsts.push(Number(await page.locator("body").getAttribute("data-first-answer-ms")));
}
firsts.sort((a, b) => a - b);
console.log(`first answer after opening: ${firsts[5].toFixed(1)} ms (median of 10; aim: under 100 ms)`);

for (const fewest of ["0", "1"]) {
  await page.goto(`${page_url}?puzzle=lights-out:20x20&fewest=${fewest}`);
  await page.locator("body[data-ready='true']").waitFor();
  const times = await page.evaluate(() => {
    const app = window.toggleSolver;
    const spent = [];
    for (let i = 0; i < 300; i++) {
      const start = performance.now();
      app.targets[(i * 37) % app.targets.length] ^= 1;
      app.render();
      spent.push(performance.now() - start);
    }
    return spent;
  });
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`lights-out:20x20${fewest === "1" ? " --fewest" : ""}: ${mean.toFixed(2)} ms an answer, worst ${Math.max(...times).toFixed(2)} ms (aim: within 16 ms)`);
}
await browser.close();

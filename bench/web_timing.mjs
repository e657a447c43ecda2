// The page's speed in Debian's Chromium, opened from file:// in a fresh tab
// each time: the time from the start of loading to the first answer on the
// screen, beside the time a blank page takes to load in the same run
// (medians of 10); and the time from a tap on lights-out:20x20 to the next
// painted frame, in Play and in Solve mode (mean and worst of 100).
import { mkdtempSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const web = join(process.argv[2], "web");
const require = createRequire(join(web, "package.json"));
const { chromium } = require("playwright-core");
const pageUrl = pathToFileURL(join(process.argv[3], "index.html")).href;
const blankPath = join(mkdtempSync(join(tmpdir(), "ts-blank-")), "blank.html");
writeFileSync(blankPath, '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title><link rel="icon" href="data:,"></head>'
  + "<body><script>addEventListener('load', () => { document.body.dataset.ms = String(performance.now()); });</script></body></html>");
const blankUrl = pathToFileURL(blankPath).href;

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const firsts = [];
const blanks = [];
for (let i = 0; i < 10; i++) {
  for (const [url, ready, attribute, into] of [[blankUrl, "body[data-ms]", "data-ms", blanks], [pageUrl, "body[data-ready='true']", "data-first-answer-ms", firsts]]) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(url);
    await tab.locator(ready).waitFor({ state: "attached" });
    into.push(Number(await tab.locator("body").getAttribute(attribute)));
    await context.close();
  }
}
const first = median(firsts);
const blank = median(blanks);
console.log(`first answer after opening: ${first.toFixed(1)} ms; a blank page: ${blank.toFixed(1)} ms; ratio ${(first / blank).toFixed(2)} (aim: within 1.5)`);

const context = await browser.newContext();
const page = await context.newPage();
for (const mode of ["play", "solve"]) {
  await page.goto(`${pageUrl}?puzzle=lights-out:20x20&mode=${mode}`);
  await page.locator("body[data-ready='true']").waitFor();
  const times = await page.evaluate(async (mode) => {
    const grid = document.getElementById(mode === "play" ? "play-targets" : "targets");
    const cells = Array.from(grid.querySelectorAll(".cell"));
    const spent = [];
    const painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    await painted();
    for (let i = 0; i < 100; i++) {
      const start = performance.now();
      cells[(i * 37) % cells.length].click();
      // The answer is worked out and drawn before the next frame is painted.
      await new Promise((resolve) => setTimeout(resolve, 0));
      await painted();
      spent.push(performance.now() - start);
    }
    return spent;
  }, mode);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`lights-out:20x20, a tap in ${mode} mode to its painted frame: ${mean.toFixed(1)} ms mean, worst ${Math.max(...times).toFixed(1)} ms (aim: within a frame, 16.7 ms, plus the frame's own wait)`);
}
await browser.close();

// Many reloads, each with a write to the page's storage just before it:
// counts the reloads after which the page, once live, no longer sees that
// write. Not timed, and too slow for the suite (web/tests/keeping.test.mjs
// runs a short round of it).
//   SITE=build/web/site node web/tools/reload_stress.mjs [reloads] [http]
import { chromium } from "playwright-core";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { serveSite } from "../tests/harness.mjs";

const reloads = Number(process.argv[2] || 200);
const overHttp = process.argv[3] === "http";

// The reloads after which the live page's view missed the write before it.
export async function reloadsLosingWrites(page, url, count) {
  await page.goto(url);
  await page.locator("body[data-ready='true']").waitFor();
  let lost = 0;
  for (let round = 1; round <= count; round++) {
    // The write and the reload in one task, as a win just before leaving.
    await Promise.all([
      page.waitForEvent("load"),
      page.evaluate((n) => { localStorage.setItem("toggle-solver-reload-probe", String(n)); location.reload(); }, round),
    ]);
    await page.locator("body[data-ready='true']").waitFor();
    const seen = await page.evaluate(() => localStorage.getItem("toggle-solver-reload-probe"));
    if (seen !== String(round)) lost++;
  }
  return lost;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
  const server = overHttp ? await serveSite() : null;
  const url = server ? server.url : pathToFileURL(join(process.env.SITE, "index.html")).href;
  const page = await (await browser.newContext()).newPage();
  const lost = await reloadsLosingWrites(page, url, reloads);
  console.log(`${lost} of ${reloads} reloads lost the write before them`);
  if (server) server.close();
  await browser.close();
}

// The page's speed in Debian's Chromium, opened from file:// in a fresh tab
// each time: its first contentful paint beside a blank page's in the same
// run (medians of 15); a tap's time to its next frame beside a floor page's;
// lights-out:256x256 live and tapped on its canvas; and how many of 100 taps on lights-out:20x20, in Play and
// in Solve mode, back to back and at a person's pace, are painted within a
// frame.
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
// The blank page shows one line, so that it has a first contentful paint:
// both pages are timed to the paint that first shows them, the page's being
// its first answer when that is drawn into it ahead.
writeFileSync(blankPath, '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title><link rel="icon" href="data:,"></head>'
  + "<body><p>blank</p><script>new PerformanceObserver((paints) => { for (const paint of paints.getEntriesByName('first-contentful-paint')) document.body.dataset.ms = String(paint.startTime); })"
  + ".observe({ type: 'paint', buffered: true });</script></body></html>");
const blankUrl = pathToFileURL(blankPath).href;

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// The first contentful paint from file://, the page's (its board drawn
// into it) beside a blank page's, alternating, medians of 15; and when the
// page is live. Each load starts a quarter second after the last tab
// closed, so that neither page is timed while the other's renderer is
// still going away. Seven loads each moved the ratio by a third from run
// to run.
const SETTLE_MS = 250;
const firsts = [];
const blanks = [];
const lives = [];
for (let i = 0; i < 15; i++) {
  for (const [url, ready, into] of [[blankUrl, "body[data-ms]", blanks], [pageUrl, "body[data-ready='true']", firsts]]) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(url);
    await tab.locator(ready).waitFor({ state: "attached" });
    const body = tab.locator("body");
    into.push(Number(await body.getAttribute(url === blankUrl ? "data-ms" : "data-first-paint-ms")));
    if (url !== blankUrl) lives.push(Number(await body.getAttribute("data-live-ms")));
    await context.close();
    await new Promise((settled) => setTimeout(settled, SETTLE_MS));
  }
}
const first = median(firsts);
const blank = median(blanks);
console.log(`first contentful paint: ${first.toFixed(1)} ms; a blank page: ${blank.toFixed(1)} ms; ratio ${(first / blank).toFixed(2)} (aim: within 1.5); live after ${median(lives).toFixed(0)} ms`);

// A tap's time to its next frame, side by side with the floor page below:
// from the tap to the frame after the page's first change in answer to it
// (a MutationObserver sees the change; the frame after it is the one that
// shows it), as medians of 10 taps.
async function tapsToFrame(tab, cells, taps, at) {
  const times = [];
  for (let i = 0; i < taps; i++) {
    await tab.evaluate(() => {
      window.tapFrame = new Promise((resolve) => {
        const start = performance.now();
        const seen = new MutationObserver(() => {
          seen.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
        });
        seen.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
      });
    });
    await at(cells, i);
    times.push(await tab.evaluate(() => window.tapFrame));
    await tab.waitForTimeout(150);
  }
  return median(times);
}

// Each tap is a real one (trusted pointer events), timed by the browser's
// own Event Timing: from the tap to the next frame painted after its
// handlers ran, rounded to 8 ms, which is what Interaction to Next Paint
// reports. Taps of under 16 ms are not listed by the browser at all.
// The same taps on a page of two buttons that count, as the floor this
// browser and machine set.
const floorPath = join(mkdtempSync(join(tmpdir(), "ts-floor-")), "floor.html");
writeFileSync(floorPath, '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>floor</title><link rel="icon" href="data:,"></head>'
  + '<body><div id="floor"><button class="cell">0</button><button class="cell">0</button></div><script>'
  + 'for (const b of document.querySelectorAll(".cell")) b.addEventListener("click", () => { b.textContent = String(Number(b.textContent) + 1); });'
  + "document.body.dataset.ready = 'true';</script></body></html>");
const context = await browser.newContext();
const page = await context.newPage();
// Taps come back to back, as fast as the browser takes them, and at a
// person's fast pace, five a second. Back to back, each tap meets the fade
// of the ones before it still running; with reduced motion there is none,
// and the difference is what the fade costs.
const PACED_GAP_MS = 200;
const runs = [
  ["play", "no-preference", 0], ["play", "reduce", 0], ["play", "no-preference", PACED_GAP_MS],
  ["solve", "no-preference", 0], ["solve", "no-preference", PACED_GAP_MS],
  ["floor", "no-preference", 0], ["floor", "no-preference", PACED_GAP_MS],
];
for (const [mode, motion, gap] of runs) {
  await page.emulateMedia({ reducedMotion: motion });
  await page.goto(mode === "floor" ? pathToFileURL(floorPath).href : `${pageUrl}?puzzle=lights-out:20x20&mode=${mode}`);
  await page.locator("body[data-ready='true']").waitFor();
  await page.evaluate(() => {
    window.slowTaps = new Map();
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (!entry.interactionId) continue;
        window.slowTaps.set(entry.interactionId, Math.max(window.slowTaps.get(entry.interactionId) || 0, entry.duration));
      }
    }).observe({ type: "event", durationThreshold: 16 });
  });
  const cells = page.locator({ play: "#play-targets .cell", solve: "#targets .cell", floor: "#floor .cell" }[mode]);
  const count = await cells.count();
  const taps = 100;
  for (let i = 0; i < taps; i++) {
    await cells.nth((i * 37) % count).click();
    if (gap) await page.waitForTimeout(gap);
  }
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
  const slow = await page.evaluate(() => [...window.slowTaps.values()]);
  const worst = slow.length ? Math.max(...slow) : 0;
  const mean = slow.length ? slow.reduce((a, b) => a + b, 0) / slow.length : 0;
  const pace = gap ? "five a second" : "back to back";
  const what = mode === "floor" ? `a page of two counting buttons, ${pace}:`
    : `lights-out:20x20, ${taps} taps in ${mode} mode, ${pace}${motion === "reduce" ? ", with reduced motion" : ""}:`;
  console.log(`${what} ${taps - slow.length} painted within a frame (under 16 ms), ` +
    `${slow.length} later${slow.length ? ` (mean ${mean.toFixed(0)} ms, worst ${worst} ms)` : ""}${mode === "floor" ? "" : " (aim: every tap within a frame)"}`);
}
// Medians of 10 taps to the next frame: the floor page, lights-out:20x20 in
// Play and Solve, and lights-out:256x256 in Play on its canvas, which must
// be live within 20 s.
const medians = {};
const tap = async (cells, i) => cells.nth((i * 37) % (await cells.count())).click();
await page.goto(pathToFileURL(floorPath).href);
await page.locator("body[data-ready='true']").waitFor();
medians.floor = await tapsToFrame(page, page.locator("#floor .cell"), 10, tap);
for (const mode of ["play", "solve"]) {
  await page.goto(`${pageUrl}?puzzle=lights-out:20x20&mode=${mode}`);
  await page.locator("body[data-ready='true']").waitFor();
  medians[mode] = await tapsToFrame(page, page.locator(mode === "play" ? "#play-targets .cell" : "#targets .cell"), 10, tap);
}
const opened = Date.now();
await page.goto(`${pageUrl}?puzzle=lights-out:256x256&mode=play`);
await page.locator("body[data-ready='true']").waitFor({ timeout: 600000 });
const live = Date.now() - opened;
const canvas = page.locator("canvas:visible");
const box = await canvas.boundingBox();
medians.giant = await tapsToFrame(page, canvas, 10, (cells, i) => cells.click({ position: { x: ((i * 37) % 97 + 0.5) * box.width / 100, y: ((i * 53) % 89 + 0.5) * box.height / 100 } }));
console.log(`a tap to its next frame, medians of 10: the floor page ${medians.floor.toFixed(1)} ms; lights-out:20x20 Play ${medians.play.toFixed(1)} ms ` +
  `(${(medians.play / medians.floor).toFixed(2)}x), Solve ${medians.solve.toFixed(1)} ms (${(medians.solve / medians.floor).toFixed(2)}x) (aim: within 1.25x)`);
console.log(`lights-out:256x256 in Play: live after ${(live / 1000).toFixed(1)} s (aim: 20 s); a tap to its next frame ${medians.giant.toFixed(1)} ms (aim: 100 ms)`);
await browser.close();

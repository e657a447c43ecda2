// Draws the page's first answer into web/index.html: the built-in puzzle as
// a first visit opens it, in English, taken from the page itself as it
// draws it in Debian's Chromium. The answer then shows at the first paint,
// before any script has run; the page's own drawing replaces it with the
// same. Run it after a change to what the page first shows (a test says
// so when they differ):
//   node web/tools/draw_first_answer.mjs build/web/site
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(web, "package.json"));
const { chromium } = require("playwright-core");

// What the page fills in from the engine's answer; the rest of index.html
// is written in English as it stands.
const drawnAhead = ["state-colours", "targets", "values", "switches", "presses", "status", "puzzle-info", "kind-built-in"];

const site = process.argv[2];
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const context = await browser.newContext({ locale: "en-US" });
const tab = await context.newPage();
await tab.goto(pathToFileURL(join(site, "index.html")).href);
await tab.locator("body[data-ready='true']").waitFor({ state: "attached" });
const drawn = await tab.evaluate((ids) => ids.map((id) => {
  const element = document.getElementById(id);
  const copy = element.cloneNode(true);
  if (element.tagName === "INPUT") copy.setAttribute("value", element.value);
  return [id, copy.outerHTML];
}), drawnAhead);
await browser.close();

const path = join(web, "index.html");
let html = readFileSync(path, "utf8");
for (const [id, outer] of drawn) {
  const start = html.search(new RegExp(`<[a-z]+ [^>]*id="${id}"`));
  if (start < 0) throw new Error(`index.html has no element #${id}`);
  const tag = html.slice(start + 1).match(/^[a-z]+/)[0];
  const openEnd = html.indexOf(">", start) + 1;
  const end = tag === "input" ? openEnd : html.indexOf(`</${tag}>`, openEnd) + `</${tag}>`.length;
  html = html.slice(0, start) + outer + html.slice(end);
}
writeFileSync(path, html);
console.log(`drew ${drawn.length} elements into ${path}`);

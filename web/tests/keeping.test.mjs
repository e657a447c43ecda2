// What the device keeps: statistics and stars combine with what is stored
// rather than overwrite it, another tab's win shows at once and is kept,
// Teach a puzzle comes back half-way after a reload, and writes just
// before a reload are there after it.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { nativeCounts, open, openSettings, session, siteUrl, useBrowser, watch } from "./harness.mjs";
import { reloadsLosingWrites } from "../tools/reload_stress.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const STATS = "toggle-solver-statistics";
const LEVELS = "toggle-solver-levels";
const stored = (key, on = page) => on.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);

test("a write from an older view keeps the newer records: counts, best times, streaks by their dates, stars", async () => {
  await open();
  const newer = { solved: 5, atPar: 3, streak: 4, bestStreak: 4, lastDaily: "2027-01-04", bestSeconds: { a: 10 } };
  const cases = [
    ["older counts and times", newer, { solved: 3, atPar: 1, streak: 2, bestStreak: 2, lastDaily: "2027-01-02", bestSeconds: { a: 20, b: 30 } },
      { solved: 5, atPar: 3, streak: 4, bestStreak: 4, lastDaily: "2027-01-04", bestSeconds: { a: 10, b: 30 } }],
    ["a later day's broken streak", newer, { solved: 6, atPar: 3, streak: 1, bestStreak: 4, lastDaily: "2027-01-06", bestSeconds: { a: 12 } },
      { solved: 6, atPar: 3, streak: 1, bestStreak: 4, lastDaily: "2027-01-06", bestSeconds: { a: 10 } }],
    ["the same day, a shorter streak", newer, { ...newer, streak: 2, bestStreak: 2 }, newer],
    ["nothing stored", null, { ...newer, solved: 1 }, { ...newer, solved: 1 }],
  ];
  for (const [name, before, write, want] of cases) {
    const kept = await page.evaluate(([key, before, write]) => {
      if (before) localStorage.setItem(key, JSON.stringify(before));
      else localStorage.removeItem(key);
      statistics.save(write);
      return JSON.parse(localStorage.getItem(key));
    }, [STATS, before, write]);
    assert.deepEqual(kept, want, name);
  }
  const stars = await page.evaluate((key) => {
    localStorage.setItem(key, JSON.stringify({ "classic/1": 3, "classic/2": 1 }));
    const view = { "classic/2": 2 };  // as read before classic/1 was won at par
    localStorage.setItem(key, JSON.stringify(keepCombined(key, view, combinedStars)));
    levelStars.record("classic/1", 1);
    levelStars.record("classic/3", 2);
    return JSON.parse(localStorage.getItem(key));
  }, LEVELS);
  assert.deepEqual(stars, { "classic/1": 3, "classic/2": 2, "classic/3": 2 });
});

// Presses the cells the native program's fewest answer names.
async function winAtPar(on) {
  const shown = await on.evaluate(() => ({ start: Array.from(window.toggleSolver.game.start), board: window.toggleSolver.source.name }));
  const presses = nativeCounts(["--puzzle", shown.board, "--fewest", "--from-state"], shown.start, shown.start.length);
  for (const [n, count] of presses.entries()) if (count) await on.getByRole("button", { name: new RegExp(`^cell ${n + 1}, `) }).click();
  await on.getByRole("dialog", { name: "Solved!" }).getByText("3 of 3 stars").waitFor();
}

test("two tabs: a win in one shows in the other at once, and the other's win keeps it", async () => {
  await open("?level=first-steps/2");
  await openSettings();
  const other = await session.context.newPage();
  watch(other);
  await open("?level=first-steps/1", other);
  await winAtPar(other);
  // No reload here: the other tab's stars and statistics are shown.
  await page.locator("#levels-line").filter({ hasText: /^Levels: 1 of \d+ solved, 3 stars\.$/ }).waitFor();
  await page.locator("#statistics-line").filter({ hasText: /^Solved 1\b/ }).waitFor();
  await winAtPar(page);
  assert.deepEqual(await stored(LEVELS), { "first-steps/1": 3, "first-steps/2": 3 });
  assert.equal((await stored(STATS)).solved, 2);
  assert.equal((await stored(STATS, other)).atPar, 2);
  await other.close();
});

const teachCard = () => page.getByRole("region", { name: "Teach a puzzle" });
const light = (n) => teachCard().getByRole("button", { name: `light ${n}`, exact: true });

test("Teach a puzzle of 25 switches, half-way, loses nothing over a reload", async () => {
  await open("?mode=solve");
  await page.getByRole("button", { name: "teach a puzzle" }).click();
  for (const field of ["Switches Rows", "Switches Columns", "Lights Rows", "Lights Columns"]) {
    await teachCard().getByRole("spinbutton", { name: field }).fill("5");
  }
  await teachCard().getByRole("button", { name: "start" }).click();
  const taught = [[1, 2, 6], [1, 2, 3, 7]];
  for (const changed of taught) {
    for (const n of changed) await light(n).click();
    await teachCard().getByRole("button", { name: "next" }).click();
  }
  await light(3).click();
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await teachCard().getByText("Press switch 3 of your puzzle: which lights changed?").waitFor();
  assert.equal(await teachCard().getByRole("button", { pressed: true }).count(), 1);
  assert.equal(await light(3).getAttribute("aria-pressed"), "true");
  await teachCard().getByRole("button", { name: "back" }).click();
  await teachCard().getByText("Press switch 2 of your puzzle: which lights changed?").waitFor();
  for (const n of taught[1]) assert.equal(await light(n).getAttribute("aria-pressed"), "true", `light ${n}`);
  assert.equal(await teachCard().getByRole("button", { pressed: true }).count(), taught[1].length);
  // Closed, it stays closed.
  await teachCard().getByRole("button", { name: "close" }).click();
  await page.reload();
  await page.getByRole("button", { name: "teach a puzzle" }).waitFor();
  assert.equal(await teachCard().count(), 0);
});

// A write just before each reload is seen once the page is live. In
// Chromium a page that reads storage while it loads can miss the last
// page's last writes; this short round rarely catches that (a few in two
// hundred, web/tools/reload_stress.mjs runs the long one), but guards the
// page against reading storage early again.
test("writes just before a reload are there after it", async () => {
  assert.equal(await reloadsLosingWrites(page, siteUrl, 40), 0);
});

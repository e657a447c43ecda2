// The daily puzzle: the same for everyone on a date, made offline from the
// date alone, with the console's fewest as its par; its statistics and
// streak kept over a reload, and its result shared as text.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { nativeCounts, open, openSettings, session, statusSays, useBrowser, watch, checkAccessibility } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const board = "lights-out:6x6";
const noon = (day) => new Date(`${day}T12:00:00`);
const start = (on = page) => on.evaluate(() => Array.from(window.toggleSolver.game.start));

// The day's puzzle as a fresh device opens it, its clock set to that day.
async function dailyOn(day, query = "?daily") {
  const context = await session.browser.newContext({ locale: "en-US" });
  const other = await context.newPage();
  watch(other);
  await other.clock.setFixedTime(noon(day));
  await open(query, other);
  await other.getByRole("button", { name: /^cell 36, row 6, column 6, / }).waitFor();
  const lights = await start(other);
  await context.close();
  return lights;
}

test("the same daily puzzle on two devices the same day, another the next day, and ?daily=DATE gives that day's", async () => {
  const first = await dailyOn("2027-01-05");
  assert.deepEqual(await dailyOn("2027-01-05"), first);
  assert.deepEqual(await dailyOn("2027-03-01", "?daily=2027-01-05"), first);
  const next = await dailyOn("2027-01-06");
  assert.notDeepEqual(next, first);
  assert.ok(first.some(Boolean) && next.some(Boolean));
});

test("the daily puzzle's par is the console's fewest, its win counts once a day and makes a streak, kept over a reload, and shares as text", async () => {
  for (const [width, height] of [[360, 740], [740, 360], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.clock.setFixedTime(noon("2027-01-05"));
    await open("?daily");
    await page.evaluate(() => localStorage.clear());
    for (const day of ["2027-01-05", "2027-01-06"]) {
      await page.clock.setFixedTime(noon(day));
      await open("?daily");
      const lights = await start();
      const presses = nativeCounts(["--puzzle", board, "--fewest", "--from-state"], lights, 36);
      const par = presses.reduce((a, b) => a + b, 0);
      await statusSays(`Daily puzzle ${day}: par ${par}. Turn every light off.`);
      for (const [n, count] of presses.entries()) if (count) await page.getByRole("button", { name: new RegExp(`^cell ${n + 1}, `) }).click();
      const summary = page.getByRole("dialog", { name: "Solved!" });
      await summary.waitFor();
      const streak = day === "2027-01-05" ? 1 : 2;
      await summary.getByText(`Solved ${streak}, at par ${streak}; daily streak ${streak} ${streak === 1 ? "day" : "days"} (best ${streak}).`).waitFor();
      await summary.getByText(/Best time on this board: \d+ s\.$/).waitFor();
      if (streak === 1) await checkAccessibility(`daily won at ${width}`);
      await summary.getByRole("button", { name: "share" }).click();
      await summary.getByText("Result copied, with its link.").waitFor();
      const shared = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(shared, new RegExp(`^toggle-solver daily ${day}: ${par} presses, par ${par} \\S+\\?daily=${day}$`));
      await summary.getByRole("button", { name: "close" }).click();
    }
    // Kept on the device: a reload shows them in the settings.
    await page.reload();
    await page.locator("body[data-ready='true']").waitFor();
    await openSettings();
    const line = await page.locator("#statistics-line").textContent();
    assert.match(line, /^Solved 2, at par 2; daily streak 2 days \(best 2\)\. Best time on this board: \d+ s\.$/, `at ${width}: ${line}`);
  }
});

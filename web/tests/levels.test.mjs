// Levels: every level's par is the console's fewest presses for its state;
// a level played at par wins three stars, "next" goes on to the next level,
// and the progress is kept over a reload.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, nativeCounts, open, openSettings, session, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const game = () => page.evaluate(() => ({ start: Array.from(window.toggleSolver.game.start), fewest: window.toggleSolver.game.fewest,
  board: window.toggleSolver.source.name, level: window.toggleSolver.game.level }));

test("every level's par is the console's fewest presses", async () => {
  const packs = await (async () => { await open(); return page.evaluate(() => LEVEL_PACKS.map((p) => [p.name, p.presses.length])); })();
  let levels = 0;
  for (const [pack, count] of packs) {
    for (let n = 1; n <= count; n++) {
      await open(`?level=${pack}/${n}`);
      const shown = await game();
      assert.equal(shown.level, `${pack}/${n}`);
      const presses = nativeCounts(["--puzzle", shown.board, "--fewest", "--from-state"], shown.start, shown.start.length);
      assert.ok(presses, `${pack}/${n} can be solved`);
      assert.equal(shown.fewest, presses.reduce((a, b) => a + b, 0), `${pack}/${n}`);
      assert.ok(shown.fewest > 0, `${pack}/${n} needs presses`);
      await statusSays(`Level ${pack}/${n}: par ${shown.fewest}.`);
      levels++;
    }
  }
  assert.ok(levels >= 40);
});

test("a level played at par wins three stars, next goes on, and the progress is kept", async () => {
  for (const [width, height] of [[360, 740], [740, 360], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    await open("?level=first-steps/3");
    await page.evaluate(() => localStorage.clear());
    await open("?level=first-steps/3");
    const shown = await game();
    const presses = nativeCounts(["--puzzle", shown.board, "--fewest", "--from-state"], shown.start, 9);
    for (const [n, count] of presses.entries()) if (count) await page.getByRole("button", { name: new RegExp(`^cell ${n + 1}, `) }).click();
    const summary = page.getByRole("dialog", { name: "Solved!" });
    await summary.getByText("3 of 3 stars").waitFor();
    await checkAccessibility(`level won at ${width}`);
    await summary.getByRole("button", { name: "next" }).click();
    await statusSays(/^Level first-steps\/4: par \d+\./);
    await page.waitForURL(/level=first-steps%2F4/);
    await page.reload();
    await page.locator("body[data-ready='true']").waitFor();
    await statusSays(/^Level first-steps\/4: par \d+\./);
    await openSettings();
    const kept = await page.evaluate(() => localStorage.getItem("toggle-solver-levels"));
    assert.match(await page.locator("#levels-line").textContent(), /^Levels: 1 of \d+ solved, 3 stars\.$/, `at ${width}: ${kept}`);
  }
});

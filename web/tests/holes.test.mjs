// Holes made on Play's board itself: by taps and by the keyboard, taken
// back, carried by the link, played as the engine wires the holed board,
// and never every cell. By roles and names, in both themes and languages.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { checkAccessibility, nativeCounts, open, openSettings, session, statusSays, useBrowser, watch } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const board = () => page.locator("#play-targets");
const focusedName = () => page.evaluate(() => document.activeElement.getAttribute("aria-label"));
// The board's cells in order, 1 for lit and 0 for off, read from their names.
const lights = (tab = page) => tab.locator("#play-targets .cell").evaluateAll((all) => all.map((c) => (/, lit$/.test(c.getAttribute("aria-label")) ? 1 : 0)));

async function startMakingHoles(query) {
  await open(query);
  await openSettings();
  await page.getByRole("button", { name: "make holes on the board" }).click();
  await page.getByText("Making holes: tap a cell to leave it out, again to bring it back.").waitFor();
}

test("holes made on the board by taps and keys, taken back, carried by the link, and played as the engine wires them", async () => {
  await startMakingHoles("?puzzle=lights-out:3x3&mode=play");
  // A tap leaves a cell out: it stays on the board, a pressed toggle named a hole.
  await board().getByRole("button", { name: /^cell 2, row 1, column 2, (lit|off)$/ }).click();
  await board().getByRole("button", { name: "hole, row 1, column 2", pressed: true }).waitFor();
  await board().getByRole("button", { name: /^cell 2, row 1, column 3, / }).waitFor();
  assert.equal(await focusedName(), "hole, row 1, column 2", "focus stays on the cell tapped");
  assert.equal(await page.locator("#puzzle-info").textContent(), "8 cells (3 × 3), 2 states.");
  // From the keyboard: down to row 2, column 2, Space makes a hole, Enter brings it back, Space again.
  await page.keyboard.press("ArrowDown");
  assert.match(await focusedName(), /^cell 4, row 2, column 2, /);
  await page.keyboard.press("Space");
  await board().getByRole("button", { name: "hole, row 2, column 2", pressed: true }).waitFor();
  await page.keyboard.press("Enter");
  await board().getByRole("button", { name: /^cell 4, row 2, column 2, /, pressed: false }).waitFor();
  assert.match(await focusedName(), /^cell 4, row 2, column 2, /);
  await page.keyboard.press("Space");
  await board().getByRole("button", { name: "hole, row 2, column 2", pressed: true }).waitFor();
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    await checkAccessibility(`making holes, ${scheme}`);
  }
  // Done: the holes are gaps again, and taps press lights.
  await page.getByRole("button", { name: "done" }).click();
  assert.equal(await page.getByText("Making holes").isVisible(), false);
  assert.match(await focusedName(), /^cell 1, row 1, column 1, /, "the focus goes back to the board");
  assert.equal(await board().getByRole("button").count(), 7);
  assert.equal(await board().getByRole("button", { name: /^hole/ }).count(), 0);
  await openSettings();
  await page.getByRole("button", { name: "Copy link" }).click();
  await statusSays(/Link copied|Copying is blocked/);
  const link = page.url();
  assert.match(link, /[?&]file=.*&made=board/);

  // The link opens the holed board in a fresh browser, and its holes in the Settings grid.
  const fresh = await session.browser.newContext({ locale: "en-US" });
  const other = await fresh.newPage();
  watch(other);
  await open(link.slice(link.indexOf("?")), other);
  assert.equal(await other.locator("#puzzle-info").textContent(), "7 cells (3 × 3), 2 states.");
  assert.equal(await other.locator("#play-targets .cell").count(), 7);
  await openSettings(other);
  await other.getByRole("checkbox", { name: "Tap cells to make holes" }).check();
  await other.getByRole("button", { name: "hole at row 2, column 2", pressed: true }).waitFor();
  await fresh.close();

  // A press reaches its neighbours but not the holes: cell 1 (row 1, column 1)
  // changes itself and cell 3 (row 2, column 1) alone.
  const before = await lights();
  await board().getByRole("button", { name: /^cell 1, / }).click();
  await page.getByText("Presses so far: 1").waitFor();
  const after = await lights();
  assert.deepEqual(before.map((k, n) => (k !== after[n] ? n + 1 : 0)).filter(Boolean), [1, 3]);
  // The console's fewest presses on the same holed board solve the page's game.
  const file = join(mkdtempSync(join(tmpdir(), "holes-")), "holed.txt");
  writeFileSync(file, "board 3x3\nshape\no.o\no.o\nooo\n");
  const presses = nativeCounts(["--puzzle", file, "--fewest", "--from-state"], after, 9);
  assert.equal(presses.length, 7);
  if (presses.some(Boolean)) {
    for (const [n, count] of presses.entries()) for (let i = 0; i < count; i++) await board().getByRole("button", { name: new RegExp(`^cell ${n + 1}, `) }).click();
  }
  await page.getByRole("dialog", { name: "Solved!" }).waitFor();
});

test("a board keeps one cell; Solve turns to Play to make holes; Korean; canvas boards keep the Settings grid", async () => {
  await startMakingHoles("?mode=solve&puzzle=lights-out:1x2");
  assert.equal(await page.getByRole("radio", { name: "Play" }).isChecked(), true);
  await board().getByRole("button", { name: /^cell 1, row 1, column 1, / }).click();
  await board().getByRole("button", { name: "hole, row 1, column 1", pressed: true }).waitFor();
  await board().getByRole("button", { name: /^cell 1, row 1, column 2, / }).click();
  await statusSays("A board keeps at least one cell.");
  assert.equal(await board().getByRole("button", { name: /^cell 1, row 1, column 2, /, pressed: false }).count(), 1);
  assert.equal(await page.locator("#puzzle-info").textContent(), "1 cell (1 × 2), 2 states.");

  // In Korean, the bar and the names speak it.
  await openSettings();
  await page.getByRole("combobox", { name: "Language" }).selectOption("ko");
  await page.getByText("구멍 만드는 중: 칸을 누르면 빠지고, 다시 누르면 돌아와요.").waitFor();
  await board().getByRole("button", { name: "구멍, 1행 1열", pressed: true }).waitFor();
  await checkAccessibility("making holes in Korean");
  // Escape on the board ends it too, the focus staying on the cell.
  await page.locator("#play-targets .cell").nth(1).focus();
  await page.keyboard.press("Escape");
  await page.getByText("구멍 만드는 중").waitFor({ state: "hidden" });
  assert.match(await focusedName(), /^칸 1, 1행 2열, /);
  assert.equal(await page.locator("#play-targets .cell").count(), 1);

  // Past 32 x 32 the board is a canvas: holes are made in the Settings grid.
  await openSettings();
  await page.getByRole("combobox", { name: "언어" }).selectOption("en");
  await open("?puzzle=lights-out:40x40&mode=play");
  await openSettings();
  assert.equal(await page.getByRole("button", { name: "make holes on the board" }).isDisabled(), true);
  assert.equal(await page.getByRole("checkbox", { name: "Tap cells to make holes" }).isEnabled(), true);
});

test("on a phone, upright and sideways, the bar, its done and the whole holed board are in view", async () => {
  for (const [width, height] of [[360, 740], [740, 360]]) {
    await page.setViewportSize({ width, height });
    await startMakingHoles("?puzzle=lights-out:6x6&mode=play");
    await board().getByRole("button", { name: /^cell 9, / }).click();
    await board().getByRole("button", { name: "hole, row 2, column 3", pressed: true }).waitFor();
    const boxes = [page.getByText("Making holes:"), page.getByRole("button", { name: "done" }), board().locator(".cell").first(), board().locator(".cell").last()];
    for (const box of boxes) {
      const { x, y, width: w, height: h } = await box.boundingBox();
      assert.ok(x >= 0 && y >= 0 && x + w <= width && y + h <= height, `${width} x ${height}: in view at ${x}, ${y}`);
    }
  }
});

// Winning a game: the summary against par with its stars, "next", a won
// game that taps do not undo, the sweep, the difficulty in words, and the
// keys u, r, n, h and Escape. By roles and names, on a phone upright and
// sideways and on a desktop.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, open, openSettings, session, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

// Cell 5 of a 3 x 3 board pressed once: par 1.
const plusGame = "?puzzle=lights-out:3x3&mode=play&state=010111010";
const cell = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, `) });
const summary = () => page.getByRole("dialog", { name: "Solved!" });

test("the summary names the presses and the par, with three, two or one stars, on a phone and a desktop", async () => {
  for (const [width, height] of [[360, 740], [740, 360], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    for (const [presses, stars] of [[[5], 3], [[1, 1, 5], 2], [[1, 1, 2, 2, 5], 1]]) {
      await open(plusGame);
      await page.getByText("fewest: 1").waitFor();
      await page.getByText("easy", { exact: true }).waitFor();
      for (const n of presses) await cell(n).click();
      await summary().waitFor();
      const said = await summary().textContent();
      assert.match(said, new RegExp(`${presses.length} press(es)?, par 1, in \\d+ s\\.`), `${presses} at ${width}`);
      assert.match(said, new RegExp(`${stars} of 3 stars`), `${presses} at ${width}`);
      assert.ok(await summary().getByRole("button", { name: "next" }).isVisible());
      if (stars === 3) await checkAccessibility(`win summary at ${width}`);
      await page.evaluate(() => localStorage.clear());
    }
  }
});

test("after a win a tap keeps the win and says so; undo goes back; next brings a new puzzle", async () => {
  await open(plusGame);
  await cell(5).click();
  await summary().waitFor();
  // Escape closes the summary, as a dialog's own key.
  await page.keyboard.press("Escape");
  await summary().waitFor({ state: "hidden" });
  await cell(1).click();
  await statusSays("Solved. Press next for a new puzzle, or undo to go back.");
  await page.getByText("Presses so far: 1").waitFor();
  assert.equal(await page.getByRole("button", { name: /^cell \d, row \d, column \d, lit$/ }).count(), 0);
  await page.getByRole("button", { name: "undo" }).click();
  await page.getByText("Presses so far: 0").waitFor();
  await cell(5).click();
  await summary().waitFor();
  await summary().getByRole("button", { name: "next" }).click();
  await summary().waitFor({ state: "hidden" });
  await page.getByText("Presses so far: 0").waitFor();
  assert.ok(await page.getByRole("button", { name: /^cell \d, row \d, column \d, lit$/ }).count() > 0, "the next puzzle has lights on");
});

test("the lights sweep off on a win, and stay still with reduced motion", async () => {
  for (const [motion, animation] of [["no-preference", "sweep"], ["reduce", "none"]]) {
    await page.emulateMedia({ reducedMotion: motion });
    await open(plusGame);
    await cell(5).click();
    await summary().waitFor();
    assert.equal(await cell(9).evaluate((c) => getComputedStyle(c).animationName), animation, motion);
    await page.evaluate(() => localStorage.clear());
  }
});

test("u, r, n and h undo, redo, make a new puzzle and hint, and the settings list them", async () => {
  for (const [width, height] of [[360, 740], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    await open("?puzzle=lights-out:3x3&mode=play&state=111111111");
    await cell(1).click();
    await page.getByText("Presses so far: 1").waitFor();
    await page.keyboard.press("u");
    await page.getByText("Presses so far: 0").waitFor();
    await page.keyboard.press("r");
    await page.getByText("Presses so far: 1").waitFor();
    await page.keyboard.press("h");
    await statusSays(/^Press cell \d\.$/);
    await page.getByRole("button", { name: /^cell \d, row \d, column \d, off$/ }).first().waitFor();
    const before = await page.evaluate(() => Array.from(window.toggleSolver.game.start).join(""));
    await page.keyboard.press("n");
    await page.getByText("Presses so far: 0").waitFor();
    await page.waitForFunction((was) => Array.from(window.toggleSolver.game.start).join("") !== was, before);
    await page.getByRole("button", { name: /^cell 1, / }).click();
    await page.getByText("Presses so far: 1").waitFor();
    await openSettings();
    await page.getByText("u undo, r redo, n new puzzle, h hint, j next light, Escape closes.").waitFor();
    // Typed into a box, the letters are the box's.
    await page.getByRole("spinbutton", { name: "Presses to solve" }).focus();
    await page.keyboard.press("u");
    await page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
    assert.equal(await page.locator("#moves").textContent(), "Presses so far: 1");
    await page.evaluate(() => localStorage.clear());
  }
});

test("big boards: the lights left in view, and next light (the button, or j) goes from one lit cell to the next", async () => {
  const lit = [100, 2000, 4000];
  const state = Array.from({ length: 4096 }, (_, i) => (lit.includes(i) ? "1" : "0")).join("");
  for (const [width, height] of [[360, 740], [740, 360], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    await open(`?puzzle=lights-out:64x64&mode=play&state=${state}`);
    await page.getByText("3 lights left", { exact: true }).waitFor();
    assert.ok(await page.getByText("3 lights left", { exact: true }).isVisible());
    const focused = () => page.evaluate(() => window.toggleSolver.playCanvas.focusIndex);
    await page.getByRole("button", { name: "next light" }).click();
    assert.equal(await focused(), 100);
    await page.getByRole("button", { name: "next light" }).click();
    assert.equal(await focused(), 2000);
    await page.keyboard.press("j");
    assert.equal(await focused(), 4000);
    await page.keyboard.press("j");
    assert.equal(await focused(), 100, "round the board");
    await page.evaluate(() => localStorage.clear());
  }
  // A board of buttons: j lands the focus on the lit cell itself.
  await open("?puzzle=lights-out:5x5&mode=play&state=0000000000001000000000000");
  await page.getByRole("button", { name: "cell 13, row 3, column 3, lit" }).waitFor();
  await page.keyboard.press("j");
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "cell 13, row 3, column 3, lit");
  await checkAccessibility("lights left and next light");
});

test("the summary in Korean and dark names the presses and the par, and axe finds nothing", async () => {
  await page.emulateMedia({ colorScheme: "dark" });
  await open(`${plusGame}&lang=ko`);
  await page.getByRole("button", { name: /^칸 5, / }).click();
  const summary = page.getByRole("dialog", { name: "풀었어요!" });
  await summary.getByText(/^1번 눌렀어요\. 기준은 1번, 걸린 시간은 \d+초예요\.$/).waitFor();
  await summary.getByText("별 3개 중 3개").waitFor();
  await summary.getByRole("button", { name: "다음" }).waitFor();
  await checkAccessibility("win summary, Korean, dark");
});

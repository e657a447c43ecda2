// Solve as the help for a puzzle in one's hands: the board being played,
// the lights as one sees them, the fewest presses marked on the board
// itself and in view, and stepping through them. By roles and names, on a
// phone upright and sideways and on a desktop.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, nativeCounts, open, session, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const screens = [["phone upright", 360, 740], ["phone sideways", 740, 360], ["desktop", 1280, 800]];
const diagonal = [1, 7, 13, 19, 25];

// The presses the board's cells are marked with, by their names.
async function marks() {
  const names = await page.locator("#targets .cell").evaluateAll((cells) => cells.map((c) => c.getAttribute("aria-label")));
  return names.map((name) => {
    const press = /, press(?: (\d+) times)?$/.exec(name);
    return press ? Number(press[1] ?? 1) : 0;
  });
}

// A light by its number: a button with two states, a spinbutton with more.
const light = (n, role = "button") => page.getByRole(role, { name: new RegExp(`^cell ${n}, `) });

// Every element of the locator wholly inside the window.
async function inView(locator, width, height, what) {
  for (const box of await locator.evaluateAll((all) => all.map((e) => e.getBoundingClientRect().toJSON()))) {
    assert.ok(box.top >= 0 && box.left >= 0 && box.bottom <= height + 0.5 && box.right <= width + 0.5, `${what}: ${JSON.stringify(box)}`);
  }
}

test("the diagonal lit: five presses marked on the board itself, all in view, stepped through to every light off", async () => {
  for (const [screen, width, height] of screens) {
    await page.setViewportSize({ width, height });
    await open("?mode=solve&puzzle=lights-out:5x5");
    await page.evaluate(() => localStorage.clear());
    await open("?mode=solve&puzzle=lights-out:5x5");
    // Fewest presses and the board as one sees it, unless asked otherwise.
    assert.equal(await page.getByRole("checkbox", { name: "fewest presses" }).isChecked(), true, screen);
    assert.equal(await page.getByRole("checkbox", { name: /the board as I see it/ }).isChecked(), true, screen);
    await statusSays("Nothing to press: every target already has its value.");
    for (const n of diagonal) await light(n).click();
    await statusSays("Press the 5 marked cells.");
    // The first match needs 13; the fewest is the diagonal itself.
    assert.deepEqual(await marks(), Array.from({ length: 25 }, (_, i) => (diagonal.includes(i + 1) ? 1 : 0)), screen);
    // One board: no second grid of switches.
    assert.equal(await page.getByRole("button", { name: /^switch \d+/ }).count(), 0, screen);
    await inView(page.getByRole("button", { name: /, press$/ }), width, height, `marked cells, ${screen}`);
    await inView(page.getByRole("button", { name: "next press" }), width, height, `next press, ${screen}`);
    await checkAccessibility(`Solve, presses marked, ${screen}`);

    // Each step presses the first marked cell: its light and its
    // neighbours' change, and one mark fewer is left.
    for (let step = 1; step <= diagonal.length; step++) {
      await page.getByRole("button", { name: "next press" }).click();
      if (step < diagonal.length) await statusSays(`Press the ${diagonal.length - step} marked cells`.replace("1 marked cells", "marked cell"));
    }
    await statusSays("Done: every target has its value, after 5 presses.");
    assert.equal(await page.getByRole("button", { name: /^cell \d+, /, pressed: true }).count(), 0, screen);
    assert.equal(await page.getByRole("button", { name: "next press" }).isDisabled(), true, screen);
    await page.getByText("Pressed so far: 1, 7, 13, 19, 25").waitFor();
  }
});

test("a tap on a light moves the marks to the console's fewest for the board as one sees it", async () => {
  const spec = "lights-out:4x5:states=3";
  await open(`?mode=solve&puzzle=${spec}`);
  const values = Array(20).fill(0);
  for (const [n, times] of [[1, 1], [6, 2], [12, 1], [20, 2]]) {
    for (let i = 0; i < times; i++) await light(n, "spinbutton").click();
    values[n - 1] = times;
    const want = nativeCounts(["--puzzle", spec, "--fewest", "--from-state"], values, 20);
    await page.waitForFunction((w) => [...document.querySelectorAll("#targets .cell")]
      .map((c) => { const p = /, press(?: (\d+) times)?$/.exec(c.getAttribute("aria-label")); return p ? Number(p[1] ?? 1) : 0; }).join() === w, want.join());
  }
  // A count past one is a badge on the cell.
  const counted = page.locator("#targets .cell[data-times]");
  assert.ok(await counted.count() > 0);
  assert.match(await counted.first().getAttribute("data-times"), /^×2$/);
  // Values to reach are one setting away: the answer is then another.
  await page.getByRole("checkbox", { name: /the board as I see it/ }).uncheck();
  const typed = nativeCounts(["--puzzle", spec, "--fewest"], values, 20);
  await page.waitForFunction((w) => [...document.querySelectorAll("#targets .cell")]
    .map((c) => { const p = /, press(?: (\d+) times)?$/.exec(c.getAttribute("aria-label")); return p ? Number(p[1] ?? 1) : 0; }).join() === w, typed.join());
});

test("Solve opens on the game being played, and once it is solved on the board that was solved", async () => {
  await open("?puzzle=lights-out:3x3&mode=play");
  const cell = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, `) });
  await cell(9).waitFor();
  await page.getByText(/^fewest: \d+$/).waitFor();
  const start = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
  const fewest = Number((await page.getByText(/^fewest: \d+$/).textContent()).split(": ")[1]);
  await cell(5).click();
  const playing = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
  await page.getByRole("radio", { name: "Solve" }).check();
  await page.getByRole("button", { name: /^cell 9, / }).waitFor();
  const shown = async () => page.locator("#targets .cell").evaluateAll((cells) => cells.map((c) => (c.getAttribute("aria-pressed") === "true" ? 1 : 0)));
  assert.deepEqual(await shown(), playing);
  assert.deepEqual((await marks()), nativeCounts(["--puzzle", "lights-out:3x3", "--fewest", "--from-state"], playing, 9));

  // Back in Play, the game is solved by the page; Solve then shows the board it began as.
  await page.getByRole("radio", { name: "Play" }).check();
  await page.getByRole("button", { name: "restart" }).click();
  await page.getByRole("button", { name: "show me", exact: true }).click();
  await statusSays(/solved in/);
  await page.getByRole("radio", { name: "Solve" }).check();
  await page.getByRole("button", { name: /^cell 9, / }).waitFor();
  assert.deepEqual(await shown(), start);
  assert.equal((await marks()).reduce((a, b) => a + b, 0), fewest);
});

test("Korean and dark: the marked board and its step have names of their own, and axe finds nothing", async () => {
  await page.emulateMedia({ colorScheme: "dark" });
  await open("?mode=solve&puzzle=lights-out:5x5&lang=ko");
  for (const n of diagonal) await page.getByRole("button", { name: new RegExp(`^칸 ${n}, `) }).click();
  await page.getByRole("status").filter({ hasText: "표시한 칸 5개를 누르세요." }).waitFor();
  await page.getByRole("button", { name: "칸 1, 1행 1열, 켜짐, 누르기" }).waitFor();
  await page.getByRole("button", { name: "다음 누르기" }).click();
  await page.getByRole("status").filter({ hasText: "표시한 칸 4개를 누르세요." }).waitFor();
  await checkAccessibility("Solve, Korean, dark");
});

test("a long proof opens with more; the short answer after it has no more beside it", async () => {
  for (const [screen, width, height] of screens) {
    await page.setViewportSize({ width, height });
    await open("?mode=solve&puzzle=lights-out:9x9");
    await light(1).click();
    await statusSays(/^No combination of switches gives these values/);
    const more = page.getByRole("button", { name: "more" });
    if (width < 1000) await more.waitFor();
    await light(1).click();
    await statusSays("Nothing to press: every target already has its value.");
    await more.waitFor({ state: "hidden" });
    await page.evaluate(() => localStorage.clear());
  }
});

// The page's details: the board waiting for its scripts and a tap then
// kept, the status line's "more" only while it serves, the names of the
// cells, the workshop on the board, the look of big boards and their
// overview, and the game's own name in the header. By roles and names,
// on a phone and a desktop, in both themes and both languages.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, open, session, siteUrl, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

// The engine's script held back until release() is called, as a slow
// phone holds it: the page's own scripts wait behind it, in order.
async function holdEngine(tab) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await tab.route("**/toggle-solver-engine.js", async (route) => { await held; await route.continue(); });
  return release;
}

test("before the scripts are live the board waits, dimmed, and a tap on it then is played once they are", async () => {
  for (const viewport of [{ width: 360, height: 740 }, { width: 1280, height: 800 }]) {
    // A first visit each time: nothing remembered.
    const first = await session.browser.newContext({ locale: "en-US", viewport });
    const tab = await first.newPage();
    const release = await holdEngine(tab);
    await tab.goto(siteUrl);
    const board = tab.getByRole("group", { name: "Board" });
    assert.equal(await board.getAttribute("aria-busy"), "true");
    const look = await board.evaluate((element) => ({ opacity: Number(getComputedStyle(element).opacity), animation: getComputedStyle(element).animationName }));
    assert.ok(look.opacity < 1, `the waiting board is dimmed (${look.opacity})`);
    assert.equal(look.animation, "waiting");
    const tool = await tab.getByRole("button", { name: "new puzzle" }).evaluate((element) => Number(getComputedStyle(element).opacity));
    assert.ok(tool < 1, "its tools look waiting too");
    await tab.getByRole("button", { name: "cell 13, row 3, column 3, off" }).click();
    release();
    await tab.locator("body[data-ready='true']").waitFor();
    await tab.getByText("Presses so far: 1").waitFor();
    assert.equal(await board.getAttribute("aria-busy"), null);
    assert.equal(await board.evaluate((element) => getComputedStyle(element).opacity), "1");
    // Undo takes the early tap back, as any press.
    await tab.getByRole("button", { name: "undo" }).click();
    await tab.getByText("Presses so far: 0").waitFor();
    await first.close();
  }
});

test("\"more\" shows only while the status overflows: a short message after a long one, and a wider window, leave none", async () => {
  await page.setViewportSize({ width: 360, height: 740 });
  await open("?puzzle=lights-out:5x5&targets=1000000000000000000000000");
  const more = page.getByRole("button", { name: "more" });
  await more.waitFor();
  // Play brings a short message: the button goes, and the whole message
  // shows.
  await page.getByRole("radio", { name: "Play" }).check();
  await more.waitFor({ state: "hidden" });
  assert.ok(await page.getByRole("status").evaluate((status) => status.textContent !== "" && status.scrollHeight <= status.clientHeight + 1), "the short message shows whole");
  // A long message on a phone needs "more"; the same on a desktop does not.
  await open("?puzzle=lights-out:5x5&targets=1000000000000000000000000");
  await more.waitFor();
  await page.setViewportSize({ width: 1280, height: 800 });
  await more.waitFor({ state: "hidden" });
  assert.ok(await page.getByRole("status").evaluate((status) => status.scrollHeight <= status.clientHeight + 1), "the message fits two lines there");
  // The toolbar's action is named apart from the mode.
  await page.getByRole("radio", { name: "Play" }).check();
  await page.getByRole("button", { name: "show me" }).waitFor();
  assert.equal(await page.getByRole("button", { name: /^solve$/i }).count(), 0);
});

test("a two-state cell is named by its number, its place and lit or off; in Solve a cell to press adds press; both languages", async () => {
  await open("?puzzle=lights-out:3x3&mode=play&state=010111010");
  for (const name of ["cell 1, row 1, column 1, off", "cell 5, row 2, column 2, lit", "cell 9, row 3, column 3, off"]) {
    await page.getByRole("button", { name, exact: true }).waitFor();
  }
  await page.getByRole("button", { name: "cell 5, row 2, column 2, lit", exact: true }).click();
  assert.match(await page.locator("#press-news").textContent(), /^cell 5, row 2, column 2, off; 0 lights left$/);
  // More states keep the number.
  await open("?puzzle=lights-out:2x2:states=3&mode=play&state=1110");
  await page.getByRole("button", { name: "cell 4, row 2, column 2: 0", exact: true }).waitFor();
  // Solve: the board as one sees it, the cell to press says so.
  await open("?mode=solve&puzzle=lights-out:3x3&targets=010111010&fewest=1&from-state=1");
  await page.getByRole("button", { name: "cell 5, row 2, column 2, lit, press", exact: true }).waitFor();
  await page.getByRole("button", { name: "cell 1, row 1, column 1, off", exact: true }).waitFor();
  await checkAccessibility("cells named lit and off, in Solve");
  await open("?puzzle=lights-out:3x3&mode=play&state=010111010&lang=ko");
  await page.getByRole("button", { name: "칸 5, 2행 2열, 켜짐", exact: true }).waitFor();
  await page.getByRole("button", { name: "칸 1, 1행 1열, 꺼짐", exact: true }).waitFor();
});

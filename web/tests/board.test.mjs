// The board on screen: fitted to the window, zoomed and panned, drawn on a
// canvas past 32 x 32 and played there by keyboard and by taps; messages
// where the eye is; and the small faults a new user met, each mended.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, CONSOLE_SOLVE, nativeCounts, open, openSettings, session, statusSays, useBrowser, watch } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

// The one cell a canvas board names: its number, row, column and state.
// Two states say lit or off, more their number.
const canvasCell = () => page.getByRole("button", { name: /^cell \d+, row \d+, column \d+(: \d+|, lit|, off)$/ });
async function canvasName() {
  const [, n, r, c, k] = /^cell (\d+), row (\d+), column (\d+)(?::|,) (\d+|lit|off)$/.exec(await canvasCell().getAttribute("aria-label"));
  return { n: Number(n), r: Number(r), c: Number(c), k: k === "lit" ? 1 : k === "off" ? 0 : Number(k) };
}
const movesSoFar = async () => Number(/(\d+)$/.exec(await page.locator("#moves").textContent())[1]);
const onScreen = (box, width, height) => box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5;

test("lights-out:10x10 fits a phone with cells of 24 px and more, zooms and pans, and fits again", async () => {
  await page.setViewportSize({ width: 360, height: 740 });
  await open("?puzzle=lights-out:10x10&mode=play");
  const cell = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, row \\d+, column \\d+, (lit|off)$`) });
  const first = await cell(1).boundingBox();
  const last = await cell(100).boundingBox();
  assert.ok(first.width >= 24, `cells of ${first.width} px`);
  assert.ok(onScreen(first, 360, 740) && onScreen(last, 360, 740), "the whole board is on screen");
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "nothing scrolls sideways");
  await page.getByRole("button", { name: "zoom in" }).click();
  await page.getByRole("button", { name: "zoom in" }).click();
  const zoomed = await cell(1).boundingBox();
  assert.ok(zoomed.width > first.width * 2, `zoomed to ${zoomed.width} px`);
  // The board pans inside its own box; the page still does not scroll sideways.
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
  const pan = page.locator("#play-targets").locator("..");
  assert.ok(await pan.evaluate((box) => box.scrollWidth > box.clientWidth), "the zoomed board pans");
  await page.getByRole("button", { name: "fit" }).click();
  assert.equal((await cell(1).boundingBox()).width, first.width);
  // The keyboard zooms too.
  await cell(1).focus();
  await page.keyboard.press("+");
  assert.ok((await cell(1).boundingBox()).width > first.width);
  await page.keyboard.press("-");
  assert.equal((await cell(1).boundingBox()).width, first.width);
  await checkAccessibility("lights-out:10x10 on a phone");
});

// A phone held sideways: with the tools above it, the board had 11 px cells.
test("on a phone held sideways the tools stand beside the board, which keeps cells of 24 px", async () => {
  await page.setViewportSize({ width: 740, height: 360 });
  await open("?puzzle=lights-out:10x10&mode=play");
  const cell = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, row \\d+, column \\d+, (lit|off)$`) });
  const first = await cell(1).boundingBox();
  const last = await cell(100).boundingBox();
  assert.ok(first.width >= 24, `cells of ${first.width} px`);
  assert.ok(onScreen(first, 740, 360) && onScreen(last, 740, 360), "the whole board is on screen");
  const tools = await page.locator("#play > .toolbar").boundingBox();
  assert.ok(tools.x + tools.width <= first.x, "the tools stand beside the board");
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "nothing scrolls sideways");
  // Nor down, into space under the sticky top.
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), "nothing scrolls down");
  await cell(100).click();
  await page.getByText("Presses so far: 1").waitFor();
  await checkAccessibility("lights-out:10x10 on a phone held sideways");
});

test("a cell's name gives its row and column past 10 x 10", async () => {
  await open("?puzzle=lights-out:12x12&mode=play");
  await page.getByRole("button", { name: /^cell 14, row 2, column 2, (lit|off)$/ }).waitFor();
  await open("?puzzle=lights-out:10x10&mode=play");
  await page.getByRole("button", { name: /^cell 100, row 10, column 10, (lit|off)$/ }).waitFor();
});

test("a 256 x 256 game is drawn on a canvas and played by keyboard and by taps", async () => {
  for (const [width, height] of [[360, 740], [1280, 800]]) {
    await page.setViewportSize({ width, height });
    await open("?puzzle=lights-out:256x256&mode=play");
    await statusSays("Turn every light off");
    // One focusable cell stands for the board; no button per cell.
    assert.equal(await page.getByRole("button", { name: /^cell / }).count(), 1);
    const box = await canvasCell().boundingBox();
    assert.ok(onScreen(box, width, height), `the board fits at ${width}`);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));

    // By keyboard: the arrows move the named cell; Space presses it, and
    // its right-hand neighbour changes with it.
    await canvasCell().focus();
    assert.deepEqual(await canvasName(), { ...(await canvasName()), n: 1, r: 1, c: 1 });
    await page.keyboard.press("ArrowRight");
    const neighbour = await canvasName();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowLeft");
    assert.equal((await canvasName()).n, 1);
    const before = (await canvasName()).k;
    await page.keyboard.press("Space");
    await page.getByText("Presses so far: 1").waitFor();
    assert.equal((await canvasName()).k, 1 - before);
    await page.keyboard.press("ArrowRight");
    assert.equal((await canvasName()).k, 1 - neighbour.k);

    // By taps: the tapped cell is named, and changes.
    const tapped = { r: 200, c: 100 };
    const pitch = box.width / 256;
    await canvasCell().click({ position: { x: (tapped.c - 0.5) * pitch, y: (tapped.r - 0.5) * pitch } });
    await page.getByText("Presses so far: 2").waitFor();
    const named = await canvasName();
    assert.deepEqual([named.r, named.c, named.n], [tapped.r, tapped.c, (tapped.r - 1) * 256 + tapped.c]);
    await page.getByRole("button", { name: "undo" }).click();
    await page.getByText("Presses so far: 1").waitFor();
    await checkAccessibility(`256 x 256 at ${width}`);
    await page.evaluate(() => localStorage.clear());
  }
});

test("the canvas zooms about the board and keeps the focused cell in view", async () => {
  await page.setViewportSize({ width: 360, height: 740 });
  await open("?puzzle=lights-out:64x64&mode=play");
  // Too large to prove its fewest presses: the count says so, not nothing.
  await page.getByText("fewest: not known").waitFor();
  const fitted = await canvasCell().boundingBox();
  await canvasCell().focus();
  for (let i = 0; i < 4; i++) await page.keyboard.press("+");
  const zoomed = await canvasCell().boundingBox();
  // The canvas stays inside the screen; what is drawn in it grew.
  assert.ok(onScreen(zoomed, 360, 740));
  const pitch = await canvasCell().evaluate((canvas) => window.toggleSolver.playCanvas.pitch / devicePixelRatio);
  assert.ok(pitch > (fitted.width / 64) * 4, `${pitch} px a cell`);
  await page.keyboard.press("End");
  assert.equal((await canvasName()).c, 64);
  await page.keyboard.press("Space");
  await page.getByText("Presses so far: 1").waitFor();
  await page.getByRole("button", { name: "fit" }).click();
  assert.equal(Math.round((await canvasCell().boundingBox()).width), Math.round(fitted.width));
});

test("messages show in the status line in view, above the board, on a phone", async () => {
  await page.setViewportSize({ width: 360, height: 740 });
  for (const [query, said] of [
    ["?puzzle=nonsense", /This link's puzzle cannot be opened: .*nonsense/],
    ["?puzzle=lights-out:3x3&mode=play&state=11", "The link's game state was left out: this puzzle needs 9 values."],
    ["?puzzle=lights-out:4x4&mode=play&state=1000000000000000", "The link's game state cannot be solved"],
  ]) {
    await page.evaluate(() => localStorage.clear()).catch(() => {});
    await open(query);
    const status = page.getByRole("status");
    await statusSays(said);
    const box = await status.boundingBox();
    assert.ok(onScreen(box, 360, 740), `${query}: the message is on screen`);
    const board = await page.locator("main .pan").filter({ visible: true }).first().boundingBox();
    assert.ok(board.y >= box.y + box.height, `${query}: the message is above the board, not over it`);
    assert.equal(await page.getByRole("status").count(), 1, "one status region");
  }
  // A long message shows two lines, and the rest behind "more".
  await open("?puzzle=lights-out:5x5&targets=1000000000000000000000000");
  const more = page.getByRole("button", { name: "more" });
  assert.equal(await more.getAttribute("aria-expanded"), "false");
  const clamped = await page.getByRole("status").evaluate((status) => status.clientHeight < status.scrollHeight);
  assert.ok(clamped, "two lines of the proof show at first");
  await more.click();
  assert.equal(await page.getByRole("button", { name: "less" }).getAttribute("aria-expanded"), "true");
  assert.ok(await page.getByRole("status").evaluate((status) => status.clientHeight >= status.scrollHeight), "all of it shows");
});

test("targets of more states change by ArrowUp and ArrowDown and by digits; the arrows across move on over the rows' ends", async () => {
  await open("?puzzle=lights-out:2x2:states=5");
  const first = page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: \d(, press|$)/ });
  await first.focus();
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp");
  await page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: 2(, press|$)/ }).waitFor();
  await page.keyboard.press("ArrowDown");
  await page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: 1(, press|$)/ }).waitFor();
  // The name without the presses the answer marks on the cell.
  const focused = () => page.evaluate(() => document.activeElement.getAttribute("aria-label").replace(/, press.*$/, ""));
  assert.equal(await focused(), "cell 1, row 1, column 1: 1");
  await page.keyboard.press("ArrowRight");
  assert.equal(await focused(), "cell 2, row 1, column 2: 0");
  // Up and Down are the values', so Left and Right go on across the rows' ends.
  await page.keyboard.press("ArrowRight");
  assert.equal(await focused(), "cell 3, row 2, column 1: 0");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await focused(), "cell 2, row 1, column 2: 0");

  // Two digits typed together make one value where there are more than ten states.
  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:2x2:states=12");
  await page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: \d+(, press|$)/ }).focus();
  await page.keyboard.type("11");
  await page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: 11(, press|$)/ }).waitFor();
  await page.keyboard.type("7");
  await page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: 7(, press|$)/ }).waitFor();
});


test("the built-in puzzle in Play names its two grids apart", async () => {
  await open("?puzzle=built-in&mode=play");
  await page.getByRole("group", { name: "Board" }).waitFor();
  await page.getByRole("group", { name: "Switches" }).getByRole("button", { name: "press switch 1", exact: true }).waitFor();
});

test("a file's prompt is no error, and Cancel of a linked board says what happened", async () => {
  await open(CONSOLE_SOLVE);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
  await statusSays("Choose or paste a puzzle file.");
  assert.doesNotMatch((await page.getByRole("status").getAttribute("class")) ?? "", /error/);

  await page.evaluate(() => localStorage.clear());
  await page.goto(`${page.url().split("?")[0]}?puzzle=lights-out:1024x1024:rule=knight`);
  await page.getByRole("button", { name: "Cancel" }).click();
  await statusSays("Opening the link's puzzle was cancelled. The built-in puzzle is shown instead.");
  await page.getByRole("button", { name: "target 16", exact: true }).waitFor();
});

test("the board as one sees it: Solve brings every target to 0, as the console's --from-state does", async () => {
  const spec = "lights-out:3x3:states=3";
  const values = [1, 0, 0, 0, 2, 0, 0, 0, 0];
  await open(`?puzzle=${spec}&targets=${values.join("")}&fewest=1&from-state=1`);
  const fromState = page.getByRole("checkbox", { name: /the board as I see it/ });
  assert.equal(await fromState.isChecked(), true);
  // The presses are marked on the board's own cells.
  const marks = () => [...document.querySelectorAll("#targets .cell")].map((c) => {
    const press = /, press(?: (\d+) times)?$/.exec(c.getAttribute("aria-label"));
    return press ? Number(press[1] ?? 1) : 0;
  }).join();
  const counts = async () => (await page.evaluate(`(${marks})()`)).split(",").map(Number);
  const seen = nativeCounts(["--puzzle", spec, "--fewest", "--from-state"], values, 9);
  assert.deepEqual(await counts(), seen);
  await fromState.uncheck();
  const typed = nativeCounts(["--puzzle", spec, "--fewest"], values, 9);
  assert.notDeepEqual(typed, seen);
  await page.waitForFunction(`(${marks})() === "${typed.join()}"`);
  await page.waitForURL((url) => url.search.includes("from-state=0"));
  await checkAccessibility("Solve, the board as one sees it");
});

// Where the page opened its puzzle: "worker" or "page".
const openedIn = () => page.evaluate(() => (window.toggleSolver.puzzle instanceof WorkerPuzzle ? "worker" : "page"));

test("the engine's estimate, not the size, sends work to the worker: a tiny costly file, a link, progress and Cancel", async () => {
  await open(CONSOLE_SOLVE);
  // Two short texts: one quick, one whose torus and king rule make it costly.
  for (const [text, where, cells] of [
    ["board 5x5\nrule knight\n", "page", 25],
    ["board 60x60\ntorus\nrule king\n", "worker", 3600],
    ["board 8x8\n", "page", 64],
    // Quick to work out, but 2^20 quiet combinations for each fewest answer.
    [`switches 1x21\ntargets 1x1\n${"1".repeat(21)}\n`, "worker", 1],
  ]) {
    await openSettings();
    await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
    await page.getByRole("textbox", { name: "or paste one" }).fill(text);
    await page.getByRole("button", { name: "Use this puzzle" }).click();
    await page.waitForFunction((n) => window.toggleSolver.info.targets === n, cells);
    assert.equal(await openedIn(), where, text);
  }
  // The same costly board in a link.
  const packed = await page.evaluate(() => packedFile("board 60x60\ntorus\nrule king\n"));
  await page.evaluate(() => localStorage.clear());
  await open(`?file=${packed}&made=board`);
  assert.equal(await openedIn(), "worker");

  // A long piece of work shows its estimate while the bar moves, and Cancel ends it.
  await page.evaluate(() => localStorage.clear());
  await page.goto(`${page.url().split("?")[0]}?puzzle=lights-out:1024x1024:rule=knight`);
  await page.getByText(/^Working it out: about \d+ seconds? by the estimate$/).waitFor();
  assert.ok(await page.getByRole("progressbar").isVisible());
  await page.getByRole("button", { name: "Cancel" }).click();
  await statusSays("Opening the link's puzzle was cancelled. The built-in puzzle is shown instead.");

  // Past the budget: the status line names the estimate and the limit.
  await page.evaluate(() => localStorage.clear());
  await open(`?file=${await page.evaluate(() => packedFile("board 16384x16384\ntorus\nrule knight\n"))}`);
  await statusSays(/cannot be opened: .*too costly to work out: an estimated \d+ s of work and \d+ MiB of memory, past the limits of 60 s and 1024 MiB/);
  assert.equal(await openedIn(), "page");
});

test("a long answer asked of the worker shows its progress and Cancel; after Cancel the page goes on", async () => {
  // lights-out:35x35:states=3 is worked out in the worker, and a fewest
  // answer walks its 3^12 quiet combinations: seconds of work. The values
  // are what a press of every seventh switch makes.
  const spec = "lights-out:35x35:states=3";
  const side = 35;
  const values = new Array(side * side).fill(0);
  for (let s = 0; s < side * side; s += 7) {
    const [r, c] = [Math.floor(s / side), s % side];
    for (const [dr, dc] of [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1]]) {
      if (r + dr >= 0 && r + dr < side && c + dc >= 0 && c + dc < side) values[(r + dr) * side + c + dc] = (values[(r + dr) * side + c + dc] + 1) % 3;
    }
  }
  await open(`?puzzle=${spec}&mode=solve&targets=${values.join("")}`);
  assert.equal(await openedIn(), "worker");
  const fewest = page.getByRole("checkbox", { name: "fewest presses" });
  await fewest.check();
  await page.getByText(/^Working it out: about \d+ seconds? by the estimate$/).waitFor();
  assert.ok(await page.getByRole("progressbar").isVisible());
  await page.getByRole("button", { name: "Cancel" }).click();
  await statusSays("Cancelled; the puzzle is still open.");
  assert.equal(await fewest.isChecked(), false);
  assert.equal(await page.getByRole("progressbar").isVisible(), false);
  // The first match instead, from the worker the puzzle was opened in again,
  // which gives the console's fewest answer too when given the time.
  const total = (args) => nativeCounts(["--puzzle", spec, ...args], values, side * side).reduce((a, b) => a + b, 0);
  await page.getByText(`${total([])} presses`, { exact: true }).waitFor();
  await checkAccessibility("Solve, a long answer cancelled");
  await fewest.check();
  await page.getByText(/^Working it out/).waitFor();
  await page.getByText(`${total(["--fewest"])} presses`, { exact: true }).waitFor({ timeout: 120000 });
  assert.equal(await page.getByRole("progressbar").isVisible(), false);

  // In Play, a hint is such an answer too; the game goes on after its Cancel.
  await page.evaluate(() => localStorage.clear());
  await open(`?puzzle=${spec}&mode=play&state=${values.join("")}`);
  await page.getByRole("button", { name: "hint" }).click();
  await page.getByRole("button", { name: "Cancel" }).click();
  await statusSays("Cancelled; the puzzle is still open.");
  await page.getByText("Presses so far: 0").waitFor();
  await canvasCell().click();
  await page.getByText("Presses so far: 1").waitFor();
  await checkAccessibility("Play, a hint cancelled");
});

test("boards up to 1,024 a side open in the worker, in Play and Solve; larger ones are refused plainly", async () => {
  await open("?puzzle=lights-out:1024x1024&mode=play");
  await statusSays("Turn every light off");
  assert.equal(await openedIn(), "worker");
  await canvasCell().focus();
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Space");
  await page.getByText("Presses so far: 1").waitFor();
  // A reload brings the game back from storage, where a million cells fit.
  const pressed = await page.evaluate(() => Array.from(window.toggleSolver.game.state).join(""));
  await page.evaluate(() => window.toggleSolver.rememberNow());
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await page.getByText("Presses so far: 1").waitFor();
  assert.equal(await page.evaluate(() => Array.from(window.toggleSolver.game.state).join("")), pressed);
  await page.getByRole("button", { name: "hint" }).click();
  await statusSays(/^Press cell \d+, row \d+, column \d+\.$/);

  // Solve: the worker's answer is the console's.
  await page.getByRole("radio", { name: "Solve" }).check();
  // Targets that three presses make, answered in the worker and by the console.
  const cells = 1024 * 1024;
  const { values, presses } = await page.evaluate(async () => {
    const puzzle = window.toggleSolver.puzzle;
    const wanted = new Uint8Array(1024 * 1024);
    for (const s of [0, 5000, 777777]) (await puzzle.pressSteps(s)).forEach((step, t) => { wanted[t] ^= step; });
    const answer = await puzzle.solve(wanted, false);
    return { values: Array.from(wanted), presses: answer.outcome === "solved" ? Array.from(answer.presses) : null };
  });
  assert.deepEqual(presses, nativeCounts(["-p", "lights-out:1024x1024"], values, cells));

  for (const query of ["?puzzle=lights-out:1025x3", "?puzzle=lights-out:2000x2000&mode=play"]) {
    await page.evaluate(() => localStorage.clear());
    await open(query);
    await statusSays(/cannot be opened: a board with a side of \d+ cells is larger than this page opens \(1024 a side\); the console program solves it\./);
  }
});

test("a press says what it changed, in a polite live region", async () => {
  await open("?puzzle=lights-out:3x3&mode=play&state=000000000");
  const news = page.locator("[aria-live='polite']").filter({ hasText: /left$/ });
  await page.getByRole("button", { name: "cell 5, row 2, column 2, off" }).click();
  assert.equal(await news.textContent(), "cell 5, row 2, column 2, lit; 5 lights left");
  await page.getByRole("button", { name: "cell 1, row 1, column 1, off" }).click();
  assert.equal(await news.textContent(), "cell 1, row 1, column 1, lit; 4 lights left");
  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:12x12&mode=play&state=" + "0".repeat(144));
  await page.getByRole("button", { name: "cell 14, row 2, column 2, off" }).click();
  assert.equal(await news.textContent(), "cell 14, row 2, column 2, lit; 5 lights left");
});

// Many web servers refuse an address past 8 KB (414), and a reload of it
// would open nothing: the state of a large game stays out of the address,
// Copy link says so, and the reload brings the game back from storage.
test("a game too large for a link keeps a short address, says so on Copy link, and comes back on reload", async () => {
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  await open("?puzzle=lights-out:128x128&mode=play");
  const cell = canvasCell();
  await cell.focus();
  await page.keyboard.press("Space");
  await page.getByText("Presses so far: 1").waitFor();
  await page.waitForFunction(() => new URLSearchParams(location.search).get("lang") === "en");
  assert.ok(page.url().length <= 8000, `${page.url().length} characters`);
  assert.doesNotMatch(page.url(), /[?&]state=/);
  const pressed = await page.evaluate(() => Array.from(window.toggleSolver.game.state).join(""));

  await openSettings();
  await page.getByRole("button", { name: "Copy link" }).click();
  await statusSays("Link copied. This board is too large for a link to hold the game as well");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());

  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await page.getByText("Presses so far: 1").waitFor();
  assert.equal(await page.evaluate(() => Array.from(window.toggleSolver.game.state).join("")), pressed);

  // Just past the limit with the page's own path: 89 x 89 is 7,921 values.
  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:89x89&mode=play");
  await canvasCell().focus();
  await page.keyboard.press("Space");
  await page.getByText("Presses so far: 1").waitFor();
  await page.evaluate(() => window.toggleSolver.rememberNow());
  assert.ok(page.url().length <= 8000, `${page.url().length} characters`);

  // More than ten states are kept a character a cell, and come back.
  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:4x4:states=11&mode=play");
  await page.getByRole("button", { name: /^cell 6, row 2, column 2: \d+$/ }).click();
  await page.getByText("Presses so far: 1").waitFor();
  const kept = await page.evaluate(() => { window.toggleSolver.rememberNow(); return JSON.parse(localStorage.getItem("toggle-solver")).game.state; });
  assert.match(kept, /^~.{16}$/s);
  const eleven = await page.evaluate(() => Array.from(window.toggleSolver.game.state).join("."));
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await page.getByText("Presses so far: 1").waitFor();
  assert.equal(await page.evaluate(() => Array.from(window.toggleSolver.game.state).join(".")), eleven);

  // Targets in Solve: a small board keeps them in its address and link.
  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:5x5&targets=1" + "0".repeat(24));
  await openSettings();
  await page.getByRole("button", { name: "Copy link" }).click();
  await statusSays("Link copied.");
  assert.match(page.url(), /targets=10{24}/);
});

// Zooming by the buttons keeps what is in the middle of the view there,
// on a canvas and on a board of buttons, and a hint pans to its cell.
test("zooming keeps the middle of the board in view, and a hint brings its cell into view", async () => {
  await page.setViewportSize({ width: 360, height: 740 });
  const zoomIn = page.getByRole("button", { name: "zoom in" });
  const hintedCell = async () => {
    await page.getByRole("button", { name: "hint" }).click();
    await statusSays(/^Press cell \d+, row \d+, column \d+\.$/);
    return Number(/^Press cell (\d+)/.exec(await page.getByRole("status").textContent())[1]);
  };

  await open("?puzzle=lights-out:64x64&mode=play");
  for (let i = 0; i < 4; i++) await zoomIn.click();
  const box = await canvasCell().boundingBox();
  await canvasCell().click({ position: { x: box.width / 2, y: box.height / 2 } });
  const middle = await canvasName();
  assert.ok(Math.abs(middle.r - 32.5) <= 1.5 && Math.abs(middle.c - 32.5) <= 1.5, `row ${middle.r}, column ${middle.c}`);
  const hinted = await hintedCell();
  const inView = await page.evaluate((n) => {
    const canvas = window.toggleSolver.playCanvas, p = canvas.pitch;
    const { x, y } = canvas.cellBox(window.toggleSolver.cellToGrid[n - 1], p);
    return x >= 0 && y >= 0 && x + p <= canvas.canvas.width && y + p <= canvas.canvas.height;
  }, hinted);
  assert.ok(inView, `cell ${hinted} in view`);

  await page.evaluate(() => localStorage.clear());
  await open("?puzzle=lights-out:20x20&mode=play");
  for (let i = 0; i < 3; i++) await zoomIn.click();
  const pan = await page.locator("#play-targets").locator("..").boundingBox();
  // The cell nearest the middle of the board's view.
  const name = await page.evaluate(([x, y]) => {
    const distance = (cell) => { const b = cell.getBoundingClientRect(); return Math.hypot(b.x + b.width / 2 - x, b.y + b.height / 2 - y); };
    const cells = [...document.querySelectorAll("#play-targets .cell")];
    return cells.reduce((best, cell) => (distance(cell) < distance(best) ? cell : best)).getAttribute("aria-label");
  }, [pan.x + pan.width / 2, pan.y + pan.height / 2]);
  const [, r, c] = /row (\d+), column (\d+)/.exec(name).map(Number);
  assert.ok(Math.abs(r - 10.5) <= 1.5 && Math.abs(c - 10.5) <= 1.5, name);
  const cell = page.getByRole("button", { name: new RegExp(`^cell ${await hintedCell()}, `) });
  const shown = await cell.boundingBox();
  const room = await page.locator("#play-targets").locator("..").boundingBox();
  assert.ok(shown.y >= room.y - 0.5 && shown.y + shown.height <= room.y + room.height + 0.5
    && shown.x >= room.x - 0.5 && shown.x + shown.width <= room.x + room.width + 0.5, "the hinted cell is in the board's view");
});

// A pinch over a board of buttons zoomed the whole page, and the toolbar
// went off screen: the board zooms, and the page stays as it was.
test("a pinch and Ctrl with the wheel zoom a board of buttons, not the page", async () => {
  const phone = await session.browser.newContext({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, locale: "en-US" });
  const touch = await phone.newPage();
  watch(touch);
  try {
    await open("?puzzle=lights-out:20x20&mode=play", touch);
    const cell = touch.getByRole("button", { name: /^cell 1, row 1, column 1, (lit|off)$/ });
    const before = (await cell.boundingBox()).width;
    const box = await touch.locator("#play-targets").boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    const cdp = await phone.newCDPSession(touch);
    const fingers = (apart) => [{ x: x - apart, y, id: 0 }, { x: x + apart, y, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
    for (let apart = 30; apart <= 90; apart += 10) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(apart) });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const pinched = (await cell.boundingBox()).width;
    assert.ok(pinched > before * 2, `${before} px, pinched to ${pinched} px`);
    assert.equal(await touch.evaluate(() => visualViewport.scale), 1);
    await touch.getByRole("button", { name: "fit" }).click();
    assert.equal((await cell.boundingBox()).width, before);

    // Ctrl with the wheel, off the middle: the cell under the pointer stays under it.
    const [px, py] = [box.x + box.width * 0.3, box.y + box.height * 0.3];
    const under = () => touch.evaluate(([cx, cy]) => {
      const cells = [...document.querySelectorAll("#play-targets .cell")];
      const distance = (cell) => { const b = cell.getBoundingClientRect(); return Math.hypot(b.x + b.width / 2 - cx, b.y + b.height / 2 - cy); };
      const [, r, c] = /row (\d+), column (\d+)/.exec(cells.reduce((best, cell) => (distance(cell) < distance(best) ? cell : best)).getAttribute("aria-label")).map(Number);
      return { r, c };
    }, [px, py]);
    const aimed = await under();
    await touch.mouse.move(px, py);
    await touch.keyboard.down("Control");
    for (let i = 0; i < 3; i++) await touch.mouse.wheel(0, -200);
    await touch.keyboard.up("Control");
    await touch.waitForFunction((width) => document.querySelector("#play-targets .cell").getBoundingClientRect().width > width * 2, before);
    const held = await under();
    assert.ok(Math.abs(held.r - aimed.r) <= 1 && Math.abs(held.c - aimed.c) <= 1, `row ${aimed.r}, column ${aimed.c} became row ${held.r}, column ${held.c}`);
  } finally {
    await phone.close();
  }
});

// The quiet answer to targets already at their values points at "fewest
// presses" only where that box can be ticked.
test("targets already at their values: fewest presses is offered only where it can be proved", async () => {
  for (const [query, offered] of [["?puzzle=lights-out:4x4&mode=solve&fewest=0&from-state=0", true], ["?puzzle=lights-out:64x64&mode=solve&fewest=0&from-state=0", false]]) {
    await open(query);
    await page.evaluate(() => localStorage.clear());
    await open(query);
    await statusSays(/^Every target already has its value\./);
    const said = await page.getByRole("status").textContent();
    assert.equal(said.includes('"fewest presses" gives none.'), offered, said);
    assert.equal(await page.getByRole("checkbox", { name: "fewest presses" }).isEnabled(), offered);
    // Where it cannot be ticked, it says why.
    assert.equal(await page.getByText(/^Fewest presses cannot be proved for this puzzle/).isVisible(), !offered);
  }
});

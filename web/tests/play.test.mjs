// The page as a game and a workshop, used as a person uses it: by roles and
// names, with the keyboard alone, over a link, offline, in both languages
// and themes, on a phone and a desktop. Answers are checked against the
// native program.
import { random } from "./seeded_random.mjs";
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  CONSOLE_SOLVE, checkAccessibility, nativeCounts, open, openSettings, runNative, screenshots, serveSite, session, siteUrl, statusSays, useBrowser, watch,
} from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });


// The states of the board's cells, by the cells' names.
async function cellStates() {
  const names = await page.getByRole("button", { name: /^cell \d+, row \d+, column \d+(: \d+|, lit|, off)$/ }).evaluateAll((cells) => cells.map((c) => c.getAttribute("aria-label")));
  return names.map((name) => { const [, k, lit] = /(?:: (\d+)|, (lit|off))$/.exec(name); return k !== undefined ? Number(k) : lit === "lit" ? 1 : 0; });
}

// Press counts per switch, by the answer's names.
async function answerCounts() {
  const names = await page.getByRole("button", { name: /^switch \d+: / }).evaluateAll((cells) => cells.map((c) => c.getAttribute("aria-label")));
  if (names.length === 0) {
    // A board marks its presses on its own cells.
    const cells = await page.locator("#targets .cell").evaluateAll((found) => found.map((c) => c.getAttribute("aria-label")));
    return cells.map((name) => {
      const press = /, press(?: (\d+) times)?$/.exec(name);
      return press ? Number(press[1] ?? 1) : 0;
    });
  }
  return names.map((name) => {
    if (name.endsWith(": leave")) return 0;
    const times = /press (\d+) times?$/.exec(name);
    return times ? Number(times[1]) : 1;
  });
}

// A puzzle file of two states with a random wiring.
function randomFile(next, switchGrid, targetGrid, switches, targets) {
  let text = `switches ${switchGrid}\ntargets ${targetGrid}\n`;
  for (let t = 0; t < targets; t++) text += Array.from({ length: switches }, () => (next() < 0.5 ? "1" : "0")).join("") + "\n";
  return text;
}

const movesSoFar = async () => Number(/(\d+)$/.exec(await page.locator("#moves").textContent())[1]);
const cell = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, row \\d+, column \\d+(: \\d+|, lit|, off)$`) });

async function newPuzzle(presses) {
  await openSettings();
  await page.getByRole("spinbutton", { name: "Presses to solve" }).fill(String(presses));
  await page.getByRole("button", { name: "new puzzle" }).click();
  const text = await page.getByRole("status").filter({ hasText: /A new puzzle/ }).textContent();
  return Number(/solved in (\d+) press/.exec(text)[1]);
}

test("play to a solved state through hints, and through Solve, which can be stopped", async () => {
  await open("?puzzle=lights-out:4x4&mode=play");
  const fewest = await newPuzzle(3);
  assert.equal(fewest, 3);
  await checkAccessibility("play, a new puzzle");
  for (let step = 0; step < 10; step++) {
    await page.getByRole("button", { name: "hint" }).click();
    const hint = await page.getByRole("status").filter({ hasText: /^Press cell \d+\.$/ }).textContent();
    assert.match(await cell(/(\d+)/.exec(hint)[1]).getAttribute("class"), /hint/);
    await cell(/(\d+)/.exec(hint)[1]).click();
    if ((await cellStates()).every((k) => k === 0)) break;
  }
  await statusSays("Solved in 3 presses; the fewest possible was 3.");

  await page.goto(`${siteUrl}?puzzle=lights-out:4x4:states=3&mode=play`);
  const steps = await newPuzzle(4);
  await page.getByRole("button", { name: "show me" }).click();
  // Played by the page: the status says so, rather than crediting the player.
  await statusSays(`The page played a fewest answer: solved in ${steps} presses in all.`);
  assert.deepEqual(await cellStates(), new Array(16).fill(0));

  await newPuzzle(9);
  await page.getByRole("button", { name: "show me" }).click();
  await page.locator("#moves").filter({ hasText: /: [1-9]/ }).waitFor();
  await page.getByRole("button", { name: "stop" }).click();
  const stoppedAt = await movesSoFar();
  await page.waitForTimeout(1200);
  assert.equal(await movesSoFar(), stoppedAt);
  assert.notDeepEqual(await cellStates(), new Array(16).fill(0));
  // Focus stays on a button that does something.
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "show me");
});

test("undo and redo, and restart, keep the game and the focus", async () => {
  await open("?puzzle=lights-out:3x3:states=4:rule=king&mode=play");
  const start = await cellStates();
  await cell(1).click();
  const afterOne = await cellStates();
  // The king's square around the corner: cells 1, 2, 4 and 5.
  assert.deepEqual(afterOne, start.map((k, i) => ([0, 1, 3, 4].includes(i) ? (k + 1) % 4 : k)));
  await cell(9).click();
  await page.getByRole("button", { name: "undo" }).click();
  assert.deepEqual(await cellStates(), afterOne);
  await page.getByRole("button", { name: "undo" }).click();
  assert.deepEqual(await cellStates(), start);
  // Undo is off now; focus moved to redo, not to the page.
  assert.equal(await page.evaluate(() => document.activeElement.id), "redo");
  await page.keyboard.press("Enter");
  assert.deepEqual(await cellStates(), afterOne);
  await page.getByRole("button", { name: "restart" }).click();
  assert.deepEqual(await cellStates(), start);
  assert.equal(await movesSoFar(), 0);
});

test("a new puzzle at each difficulty takes the console's --fewest presses", async () => {
  for (const spec of ["lights-out:4x4", "lights-out:4x4:states=3:rule=x"]) {
    const states = spec.includes("states=3") ? 3 : 2;
    await page.goto(`${siteUrl}?puzzle=${spec}&mode=play`);
    for (const wanted of [1, 2, 3, 4, 5]) {
      const said = await newPuzzle(wanted);
      assert.equal(said, wanted, `${spec}, ${wanted} presses`);
      const values = (await cellStates()).map((k) => (states - k) % states);
      const counts = nativeCounts(["--puzzle", spec, "--fewest"], values, 16);
      assert.equal(counts.reduce((a, b) => a + b, 0), wanted, `${spec}: ${values.join(" ")}`);
    }
  }
});

test("Presses to solve stops at the hardest puzzle and gives it: 15 on lights-out:5x5, 8 on its torus, 7 on the built-in puzzle", async () => {
  for (const [query, args, hardest, also] of [
    ["?puzzle=lights-out:5x5&mode=play", ["--puzzle", "lights-out:5x5", "--fewest"], 15, 14],
    // 25 targets, 2^17 patterns: walked by the 17 targets that tell them apart.
    ["?puzzle=lights-out-torus:5x5&mode=play", ["--puzzle", "lights-out-torus:5x5", "--fewest"], 8, 7],
    ["?puzzle=built-in&mode=play", ["--fewest"], 7, 6],
  ]) {
    await page.goto(siteUrl + query);
    for (const [asked, given] of [[30, hardest], [hardest, hardest], [also, also]]) {
      assert.equal(await newPuzzle(asked), given, `${query}: ${asked} asked`);
      const field = page.getByRole("spinbutton", { name: "Presses to solve" });
      assert.equal(await field.getAttribute("max"), String(hardest));
      const { state, cells } = await page.evaluate(() => ({
        state: Array.from(window.toggleSolver.game.state), cells: window.toggleSolver.info.switchRows * window.toggleSolver.info.switchColumns,
      }));
      const counts = nativeCounts(args, state, cells);
      assert.equal(counts.reduce((a, b) => a + b, 0), given, `${query}: ${state.join(" ")}`);
    }
  }
});

// Past what the walks take (2^28 patterns), presses at random may find no
// puzzle as hard as asked: the page says so rather than giving less unsaid.
test("a new puzzle that needs fewer presses than asked says so where the hardest is not known", async () => {
  await open("?puzzle=lights-out-torus:6x6&mode=play");
  const given = await newPuzzle(30);
  assert.equal(await page.getByRole("spinbutton", { name: "Presses to solve" }).getAttribute("max"), "30");
  assert.ok(given < 30);
  await statusSays(`Presses at random found none that needs 30 on this board`);
  const state = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
  assert.equal(nativeCounts(["--puzzle", "lights-out-torus:6x6", "--fewest"], state, 36).reduce((a, b) => a + b, 0), given);
});

test("a long walk to the hardest puzzle leaves the page live, shows progress and Cancel, and gives the console's fewest", async () => {
  // lights-out-torus:15x23 walks 1.9e7 steps to its hardest puzzle: in its
  // own worker. The walk is held back until the test lets it go, so that
  // the page is seen live while it is still to come, however fast the machine.
  const spec = "lights-out-torus:15x23";
  const cellNamed = (n) => page.getByRole("button", { name: new RegExp(`^cell ${n}, row \\d+, column \\d+(: \\d+|, lit|, off)$`) });
  await page.addInitScript(() => {
    const PageWorker = Worker;
    window.heldWalks = [];
    window.Worker = class extends PageWorker {
      postMessage(message, transfer) {
        if (message && message.columns) window.heldWalks.push(() => super.postMessage(message, transfer));
        else super.postMessage(message, transfer);
      }
    };
  });
  await page.goto(`${siteUrl}?puzzle=${spec}&mode=play`);
  await page.getByText(/^Working it out: about \d+ seconds? by the estimate$/).waitFor();
  assert.ok(await page.getByRole("progressbar").isVisible());
  // A tap and the Settings button are handled while the walk is to come.
  await cellNamed(1).click();
  await page.getByText("Presses so far: 1").waitFor();
  const settings = page.getByRole("button", { name: "Settings" });
  await settings.click();
  assert.equal(await settings.getAttribute("aria-expanded"), "true");
  assert.equal(await page.evaluate(() => window.heldWalks.length), 1);
  await checkAccessibility("Play, the walk to the hardest puzzle under way");
  // Cancel ends it: the new puzzle is made by presses at random, and plays.
  await page.getByRole("button", { name: "Cancel" }).click();
  await page.locator("body[data-ready='true']").waitFor();
  assert.equal(await page.getByRole("progressbar").isVisible(), false);
  assert.equal(await page.getByRole("spinbutton", { name: "Presses to solve" }).getAttribute("max"), "30");
  await page.getByText("Presses so far: 0").waitFor();
  assert.ok((await page.evaluate(() => Array.from(window.toggleSolver.game.state))).some((k) => k === 1));
  await cellNamed(2).click();
  await page.getByText("Presses so far: 1").waitFor();

  // Let go, the walk gives the hardest puzzle, which the console needs as many presses for.
  await page.evaluate(() => localStorage.clear());
  await page.goto(`${siteUrl}?puzzle=${spec}&mode=play`);
  await page.waitForFunction(() => window.heldWalks.length === 1);
  await page.evaluate(() => window.heldWalks.shift()());
  await page.locator("body[data-ready='true']").waitFor();
  assert.equal(await newPuzzle(500), 172);
  const state = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
  assert.equal(nativeCounts(["--puzzle", spec, "--fewest"], state, 345).reduce((a, b) => a + b, 0), 172);
});

test("every rule with 2, 3 and 4 states answers as the console does, proofs included", async () => {
  const next = random(2026);
  for (const rule of ["plus", "x", "king", "knight", "row-column"]) {
    for (const states of [2, 3, 4]) {
      const spec = `lights-out:3x4:states=${states}:rule=${rule}`;
      const values = Array.from({ length: 12 }, () => Math.floor(next() * states));
      await page.goto(`${siteUrl}?puzzle=${spec}&targets=${values.join("")}`);
      await page.locator("body[data-ready='true']").waitFor();
      const expected = nativeCounts(["--puzzle", spec], values, 12);
      if (expected) {
        assert.deepEqual(await answerCounts(), expected, spec);
        continue;
      }
      const { stderr } = runNative(["--puzzle", spec], `${values.join(" ")}\n`);
      const status = await page.locator("#status").textContent();
      if (states === 2) {
        const list = /targets? ([\d, and]+), so/.exec(stderr)[1];
        assert.match(status, new RegExp(`targets? ${list}[ ,]`), spec);
      } else {
        const proof = /changes (.+) by a multiple of \d+, but these values make it (\d+)/.exec(stderr);
        assert.match(status.replace(/×/g, "*"), new RegExp(`changes ${proof[1].replace(/[*+]/g, "\\$&")} by a multiple of ${states}, but these values make it ${proof[2]}\\.`), spec);
      }
    }
  }
  // With more states the targets are spinbuttons; a click moves one state on.
  await page.goto(`${siteUrl}?puzzle=lights-out:2x2:states=5`);
  const first = page.getByRole("spinbutton", { name: /^cell 1, row 1, column 1: \d(, press|$)/ });
  await first.click();
  await first.click();
  assert.equal(await first.getAttribute("aria-valuenow"), "2");
  await checkAccessibility("five states, solve mode");
});

test("a workshop puzzle is saved and read back by the console program", async () => {
  await open(CONSOLE_SOLVE);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("workshop");
  await page.getByRole("spinbutton", { name: "States" }).fill("3");
  await page.getByRole("spinbutton", { name: "States" }).dispatchEvent("change");
  await page.getByRole("button", { name: "switch 2", exact: true }).click();
  await page.getByRole("button", { name: "target 1: 0" }).click();
  await page.getByRole("button", { name: "target 1: 1" }).click();
  await page.getByRole("button", { name: "target 3: 0" }).click();
  await page.getByRole("button", { name: "target 2: 1" }).click();
  await page.getByRole("button", { name: "switch 2, chosen" }).waitFor();
  await checkAccessibility("workshop");
  // Switch 2 now moves targets 1 and 2 two steps and target 3 one. Values: 1 0 2 0 0 0 0 0 0.
  await page.getByRole("spinbutton", { name: /^target 1: \d$/ }).click();
  await page.getByRole("spinbutton", { name: /^target 3: \d$/ }).click();
  await page.getByRole("spinbutton", { name: /^target 3: \d$/ }).click();
  const download = page.waitForEvent("download");
  await openSettings();
  await page.getByRole("button", { name: "Save puzzle file" }).click();
  const path = join(mkdtempSync(join(tmpdir(), "ts-workshop-")), "puzzle.txt");
  await (await download).saveAs(path);
  assert.match(readFileSync(path, "utf8"), /states 3/);
  assert.match(readFileSync(path, "utf8"), /^# toggle-solver puzzle: Your own puzzle\n/);
  const expected = nativeCounts(["--puzzle", path], [1, 0, 2, 0, 0, 0, 0, 0, 0], 9);
  assert.deepEqual(await answerCounts(), expected);
});

test("a link carries each kind of puzzle, and its state, to a fresh browser", async () => {
  const lamps = readFileSync(join(process.cwd(), "..", "puzzles", "three-lamps.txt"), "utf8");
  const kinds = [
    ["built-in", async () => { await page.getByRole("button", { name: "target 4", exact: true }).click(); }],
    ["board by name", async () => {
      await page.goto(`${siteUrl}?puzzle=lights-out:4x5:states=3:rule=knight:torus&targets=12000000000000000001`);
    }],
    ["board with holes", async () => {
      await openSettings();
      await page.getByRole("combobox", { name: "Puzzle" }).selectOption("board");
      await page.getByRole("checkbox", { name: "Tap cells to make holes" }).check();
      await page.getByRole("group", { name: "Tap cells to make holes" }).getByRole("button").nth(6).click();
      // Read as the console reads it, the first match may mark cells that change nothing.
      await page.getByRole("button", { name: /^cell 24, / }).waitFor();
      await page.getByRole("button", { name: /^cell 2, / }).click();
    }],
    ["pasted file", async () => {
      await openSettings();
      await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
      await page.getByRole("textbox", { name: "or paste one" }).fill(lamps);
      await page.getByRole("button", { name: "Use this puzzle" }).click();
      await page.getByRole("button", { name: "target 3", exact: true }).click();
    }],
    ["workshop", async () => {
      await openSettings();
      await page.getByRole("combobox", { name: "Puzzle" }).selectOption("workshop");
      await page.getByRole("button", { name: "switch 2", exact: true }).click();
      await page.getByRole("button", { name: "target 3: 0" }).click();
      await page.getByRole("button", { name: "target 3", exact: true }).click();
    }],
    ["play", async () => {
      await page.goto(`${siteUrl}?puzzle=lights-out:3x3:states=3&mode=play`);
      await cell(5).click();
    }],
  ];
  for (const [kind, make] of kinds) {
    await open(CONSOLE_SOLVE);
    await page.evaluate(() => localStorage.clear());
    await open(CONSOLE_SOLVE);
    await make();
    await page.locator("body[data-ready='true']").waitFor();
    const status = await page.locator("#status").textContent();
    await openSettings();
    await page.getByRole("button", { name: "Copy link" }).click();
    await statusSays(/Link copied|Copying is blocked/);
    const link = page.url();
    const info = await page.locator("#puzzle-info").textContent();
    const shown = "#targets .cell, #switches .cell, #play-targets .cell, #play-switches .cell";
    const cells = await page.locator(shown).evaluateAll((all) => all.map((c) => c.getAttribute("aria-label")).join("|"));
    const fresh = await session.browser.newContext({ locale: "en-US" });
    const other = await fresh.newPage();
    watch(other);
    await other.goto(link);
    await other.locator("body[data-ready='true']").waitFor();
    assert.equal(await other.locator("#puzzle-info").textContent(), info, kind);
    if (kind !== "play") assert.equal(await other.locator("#status").textContent(), status, kind);
    assert.equal(await other.locator(shown).evaluateAll((all) => all.map((c) => c.getAttribute("aria-label")).join("|")), cells, kind);
    // A puzzle made on the page comes back in the editor it was made in.
    const editor = { "board with holes": "board", workshop: "workshop", "pasted file": "file" }[kind];
    if (editor) assert.equal(await other.locator("#puzzle-kind").inputValue(), editor, kind);
    if (kind === "board with holes") {
      await openSettings(other);
      await other.getByRole("checkbox", { name: "Tap cells to make holes" }).check();
      await other.getByRole("button", { name: "hole at row 2, column 2", pressed: true }).waitFor();
    }
    await fresh.close();
  }
});

test("a link carries a puzzle of 4,096 random wiring entries in under 2 KB", async () => {
  const text = randomFile(random(4096), "8x8", "8x8", 64, 64);
  await open(CONSOLE_SOLVE);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
  await page.getByRole("textbox", { name: "or paste one" }).fill(text);
  await page.getByRole("button", { name: "Use this puzzle" }).click();
  await page.getByRole("button", { name: "target 64", exact: true }).click();
  const status = await page.locator("#status").textContent();
  await openSettings();
  await page.getByRole("button", { name: "Copy link" }).click();
  await statusSays(/Link copied|Copying is blocked/);
  const link = page.url();
  assert.ok(link.length < 2048, `${link.length} characters`);
  const fresh = await session.browser.newContext({ locale: "en-US" });
  const other = await fresh.newPage();
  watch(other);
  await other.goto(link);
  await other.locator("body[data-ready='true']").waitFor();
  assert.equal(await other.locator("#status").textContent(), status);
  await fresh.close();
});

test("the puzzle, mode and game survive a reload; a link wins; Start over clears them", async () => {
  await open("?puzzle=lights-out:3x3:states=3&mode=play");
  await cell(1).click();
  const states = await cellStates();
  // A reload keeps the address, and the game with its undo.
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  assert.deepEqual(await cellStates(), states);
  assert.equal(await movesSoFar(), 1);
  assert.equal(await page.getByRole("button", { name: "undo" }).isEnabled(), true);
  // A reload that starts just before the page, quiet at last, writes its new
  // address still brings back the game it wrote.
  await cell(2).click();
  const later = await cellStates();
  await page.evaluate(() => { location.reload(); window.toggleSolver.rememberNow(); });
  await page.waitForLoadState("load");
  await page.locator("body[data-ready='true']").waitFor();
  assert.deepEqual(await cellStates(), later);
  assert.equal(await movesSoFar(), 2);
  await page.getByRole("button", { name: "undo" }).click();
  await page.goto(siteUrl);
  await page.locator("body[data-ready='true']").waitFor();
  assert.deepEqual(await cellStates(), states);
  assert.equal(await movesSoFar(), 1);
  await page.goto(`${siteUrl}?puzzle=lights-out:2x2`);
  await page.getByRole("button", { name: /^cell 4, / }).waitFor();
  await openSettings();
  // Start over asks first; a No keeps everything.
  page.once("dialog", (dialog) => dialog.dismiss());
  await page.getByRole("button", { name: "Start over" }).click();
  await page.getByRole("button", { name: /^cell 4, / }).waitFor();
  page.once("dialog", (dialog) => dialog.accept());
  await page.getByRole("button", { name: "Start over" }).click();
  const firstVisit = () => page.getByRole("status").filter({ hasText: "Turn every light off" }).waitFor();
  await firstVisit();
  await page.getByRole("button", { name: /^cell 25, row 5, column 5, (lit|off)$/ }).waitFor();
  // The address starts over too: a reload opens a first visit's game.
  await page.reload();
  await page.getByRole("button", { name: /^cell 25, row 5, column 5, (lit|off)$/ }).waitFor();
  await page.goto(siteUrl);
  await page.getByRole("button", { name: /^cell 25, row 5, column 5, (lit|off)$/ }).waitFor();
  await firstVisit();
});

test("tall files give the console's proofs", async () => {
  const next = random(67);
  const text = randomFile(next, "1x4", "1x67", 4, 67);
  const path = join(mkdtempSync(join(tmpdir(), "ts-tall-")), "tall.txt");
  writeFileSync(path, text);
  await open(CONSOLE_SOLVE);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
  await page.getByRole("textbox", { name: "or paste one" }).fill(text);
  await page.getByRole("button", { name: "Use this puzzle" }).click();
  await page.getByRole("button", { name: "target 67", exact: true }).waitFor();
  for (let round = 0; round < 3; round++) {
    const values = Array.from({ length: 67 }, () => (next() < 0.5 ? 1 : 0));
    await page.getByRole("textbox", { name: "Values" }).fill(values.join(" "));
    await page.getByRole("textbox", { name: "Values" }).dispatchEvent("change");
    const { stderr } = runNative(["--puzzle", path], `${values.join(" ")}\n`);
    const list = /targets? ([\d, and]+), so/.exec(stderr)[1];
    await statusSays(new RegExp(`targets? ${list}[ ,]`));
  }
});

test("over http it installs, and opens offline", async () => {
  const server = await serveSite();
  try {
    await page.goto(server.url);
    await page.locator("body[data-ready='true']").waitFor();
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
    assert.ok(manifest.icons.some((icon) => icon.sizes === "512x512"));
    // The board reaches past a maskable icon's safe circle: no icon claims to be one.
    assert.ok(manifest.icons.every((icon) => !/maskable/.test(icon.purpose)));
    assert.equal(manifest.id, "./");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.locator("body[data-ready='true']").waitFor();
    await session.context.setOffline(true);
    await page.goto(`${server.url}?puzzle=lights-out:3x3&mode=play`);
    await page.locator("body[data-ready='true']").waitFor();
    await cell(1).click();
    assert.equal(await movesSoFar(), 1);
    await session.context.setOffline(false);
  } finally {
    server.close();
  }
});

test("keyboard only: one Tab stop per grid, arrows stop at the edges", async () => {
  await open("?puzzle=lights-out:5x5&mode=play");
  const focused = () => page.evaluate(() => document.activeElement.getAttribute("aria-label") || document.activeElement.id);
  for (let tab = 0; tab < 30 && !/^cell /.test(await focused()); tab++) await page.keyboard.press("Tab");
  assert.match(await focused(), /^cell 1, /);
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowUp");
  assert.match(await focused(), /^cell 1, /);
  await page.keyboard.press("End");
  assert.match(await focused(), /^cell 5, /);
  await page.keyboard.press("ArrowRight");  // no wrap to the next row
  assert.match(await focused(), /^cell 5, /);
  await page.keyboard.press("PageDown");
  assert.match(await focused(), /^cell 25, /);
  await page.keyboard.press("Home");
  assert.match(await focused(), /^cell 21, /);
  await page.keyboard.press("Control+Home");
  assert.match(await focused(), /^cell 1, /);
  await page.keyboard.press("Space");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  assert.equal(await movesSoFar(), 2);
  await page.keyboard.press("Tab");
  assert.doesNotMatch(await focused(), /^cell /);
});

test("bad links give a clear message and a working built-in puzzle", async () => {
  // A bad puzzle gives the built-in one; a bad value of another kind keeps
  // the board the page opens, whose lone corner light has no answer.
  const builtIn = "Press the 5 marked switches.";
  const corner = /^No combination of switches gives these values: every switch flips an even number of targets 1, 3, 5/;
  for (const [query, said, answer] of [
    ["?puzzle=puzzles/three-lamps.txt", /This link's puzzle cannot be opened: .*three-lamps.*The built-in puzzle is shown instead\./, builtIn],
    ["?puzzle=lights-out:0005x5", /This link's puzzle cannot be opened: .*0005x5.*The built-in puzzle is shown instead\./, builtIn],
    ["?file=z.not-deflate", /This link's puzzle is damaged/, builtIn],
    ["?targets=101", /The link's targets were left out: this puzzle needs 25 values\./, corner],
    ["?mode=fly", /The link's "mode" was not understood/, corner],
  ]) {
    await open(query);
    await page.evaluate(() => localStorage.clear());
    await open(query);
    await statusSays(said);
    assert.match(await page.getByRole("status").getAttribute("class"), /error/);
    await page.getByRole("radio", { name: "Solve" }).check();
    await page.getByRole("checkbox", { name: "fewest presses" }).check();
    await page.getByRole("button", { name: "Clear" }).click();
    await page.getByRole("button", { name: /^(target|cell) 1(,|$)/ }).click();
    await statusSays(answer);
  }
});

test("a large file is solved in a worker; a long opening shows progress and can be cancelled", async () => {
  const text = randomFile(random(600), "20x30", "20x30", 600, 600);
  await open(CONSOLE_SOLVE);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
  await page.getByLabel("Load a puzzle file").setInputFiles({ name: "large.txt", mimeType: "text/plain", buffer: Buffer.from(text) });
  await page.getByRole("button", { name: "target 600", exact: true }).waitFor();
  assert.equal(await page.evaluate(() => window.toggleSolver.puzzle instanceof WorkerPuzzle), true);
  assert.equal(await page.getByRole("textbox", { name: "or paste one" }).inputValue(), "");
  await page.getByText(/too large to show here/).waitFor();
  // Neither a reload nor a link can bring such a file back, and the page says so.
  await statusSays(/is in use, but it is too large to keep: a reload will not bring it back, and a link leaves it out/);
  await page.getByRole("button", { name: "Copy link" }).click();
  await statusSays("This puzzle is too large for a link, so the link leaves it out. Save the puzzle file to share it.");
  assert.doesNotMatch(page.url(), /file=/);
  await page.getByRole("button", { name: "target 1", exact: true }).click();
  await statusSays(/Press the \d+ marked switches|No combination/);

  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("built-in");
  await page.getByRole("button", { name: "target 16", exact: true }).waitFor();
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("board");
  await page.getByRole("button", { name: /^cell 25, row 5, column 5, / }).waitFor();
  // Boards are chased in moments; a dense file of three states takes the
  // worker long enough to cancel.
  await page.getByRole("spinbutton", { name: "Rows" }).fill("200");
  await page.getByRole("spinbutton", { name: "Rows" }).dispatchEvent("change");
  // Read as the console reads it, the first match may mark presses that change nothing.
  await page.getByRole("button", { name: /^cell 25, row 5, column 5(: 0|, off)(, press|$)/ }).waitFor();
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle" }).selectOption("file");
  const next = random(7);
  const dense = "switches 40x40\ntargets 40x40\nstates 3\n" +
    Array.from({ length: 1600 }, () => Array.from({ length: 1600 }, () => String(Math.floor(next() * 3))).join("")).join("\n") + "\n";
  await page.getByLabel("Load a puzzle file").setInputFiles({ name: "dense.txt", mimeType: "text/plain", buffer: Buffer.from(dense) });
  await page.getByRole("button", { name: "Cancel" }).click();
  await statusSays(/Cancelled/);
});

test("both languages, light and dark, phone and desktop: nothing for axe, nothing scrolls sideways", async () => {
  mkdirSync(screenshots, { recursive: true });
  for (const language of ["en", "ko"]) {
    await open(`?puzzle=lights-out:5x5:states=3&mode=play&lang=${language}`);
    for (const scheme of ["light", "dark"]) {
      await page.emulateMedia({ colorScheme: scheme });
      for (const [device, width, height] of [["phone", 360, 780], ["desktop", 1280, 900]]) {
        await page.setViewportSize({ width, height });
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${language} ${scheme} ${device}`);
        // What the eye sees: the status stays at the bottom of the screen.
        await page.screenshot({ path: join(screenshots, `play-${language}-${scheme}-${device}.png`) });
        await checkAccessibility(`play, ${language}, ${scheme}, ${device}`);
      }
    }
  }
  // The file controls once made a phone's page 409 px wide.
  await page.setViewportSize({ width: 360, height: 780 });
  await openSettings();
  await page.getByRole("combobox", { name: "퍼즐" }).selectOption("file");
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), "file controls on a phone");
  await checkAccessibility("file controls, Korean, phone");
});

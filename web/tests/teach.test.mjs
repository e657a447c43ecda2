// Teach a puzzle (its wiring told switch by switch, then solved and saved
// as a file the native program reads), the sound and vibration setting,
// and new puzzles on big boards spread over the whole board.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { checkAccessibility, nativeCounts, open, openSettings, screenshots, session, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

// Three lamps in a row, a switch under each: switch 1 flips lamps 1 and 2,
// switch 2 all three, switch 3 lamps 2 and 3. With lamp 1 lit, switches 2
// and 3 turn it off, and nothing else does.
const lamps = [[1, 2], [1, 2, 3], [2, 3]];

const teachCard = () => page.getByRole("region", { name: "Teach a puzzle" });

async function teachLamps(words, whileTeaching = async () => {}) {
  await page.getByRole("button", { name: words.open }).click();
  const card = teachCard();
  await card.getByRole("spinbutton", { name: `${words.switches} ${words.rows}` }).fill("1");
  await card.getByRole("spinbutton", { name: `${words.switches} ${words.columns}` }).fill("3");
  await card.getByRole("spinbutton", { name: `${words.lights} ${words.rows}` }).fill("1");
  await card.getByRole("spinbutton", { name: `${words.lights} ${words.columns}` }).fill("3");
  await card.getByRole("button", { name: words.start }).click();
  for (const [s, changed] of lamps.entries()) {
    await card.getByText(words.asks(s + 1)).waitFor();
    for (const n of changed) await card.getByRole("button", { name: `${words.light} ${n}`, exact: true }).click();
    assert.equal(await card.getByRole("button", { pressed: true }).count(), changed.length);
    if (s === 1) await whileTeaching();
    await card.getByRole("button", { name: words.next }).click();
  }
  await card.getByText(words.now).waitFor();
  // Every light starts off at this step, whatever the last switch changed.
  assert.equal(await card.getByRole("button", { pressed: true }).count(), 0);
  await card.getByRole("button", { name: `${words.light} 1`, exact: true }).click();
}

const english = {
  open: "teach a puzzle", switches: "Switches", lights: "Lights", rows: "Rows", columns: "Columns", start: "start", next: "next",
  light: "light", asks: (s) => `Press switch ${s} of your puzzle: which lights changed?`, now: "Which lights are lit now?",
};

test("a puzzle taught switch by switch is solved, played to solved, and saved as a file the native program reads", async () => {
  for (const [screen, width, height] of [["phone upright", 360, 740], ["desktop", 1280, 800]]) {
    await page.setViewportSize({ width, height });
    await open("?mode=solve");
    await page.evaluate(() => localStorage.clear());
    await open("?mode=solve");
    await teachLamps(english, async () => {
      if (screen === "phone upright" && screenshots) await page.screenshot({ path: join(screenshots, "page-teach-phone.png") });
    });
    await checkAccessibility(`Teach, the lights now, ${screen}`);
    await teachCard().getByRole("button", { name: "solve" }).click();
    await teachCard().getByText("Taught: 3 switches and 3 lights.").waitFor();
    // The lights as they are now, brought to 0 by the fewest presses.
    for (const [s, word] of [[1, "leave"], [2, "press"], [3, "press"]]) {
      await page.getByRole("button", { name: `switch ${s}: ${word}` }).waitFor();
    }
    await checkAccessibility(`Teach, solved, ${screen}`);

    const download = page.waitForEvent("download");
    await teachCard().getByRole("button", { name: "Save puzzle file" }).click();
    const path = join(mkdtempSync(join(tmpdir(), "ts-teach-")), "puzzle.txt");
    await (await download).saveAs(path);
    assert.match(readFileSync(path, "utf8"), /^switches 1x3$/m);
    assert.deepEqual(nativeCounts(["--puzzle", path, "--fewest", "--from-state"], [1, 0, 0], 3), [0, 1, 1], screen);
    assert.deepEqual(nativeCounts(["--puzzle", path, "--fewest", "--from-state"], [0, 0, 1], 3), [1, 1, 0], screen);

    // Played along in the real puzzle, to every light off.
    await page.getByRole("button", { name: "switch 2: press" }).click();
    await page.getByRole("button", { name: "switch 3: press" }).click();
    await statusSays("Done: every target has its value, after 2 presses.");
    await teachCard().getByRole("button", { name: "close" }).click();
    assert.equal(await teachCard().count(), 0);
    await page.getByRole("button", { name: "teach a puzzle" }).waitFor();
  }
});

test("Teach in Korean and dark: each step named, back undoes nothing taught, and axe finds nothing", async () => {
  await page.emulateMedia({ colorScheme: "dark" });
  await page.setViewportSize({ width: 360, height: 740 });
  await open("?mode=solve&lang=ko");
  await page.getByRole("button", { name: "퍼즐 가르치기" }).click();
  await checkAccessibility("Teach, the size, Korean dark");
  const card = page.getByRole("region", { name: "퍼즐 가르치기" });
  await card.getByRole("button", { name: "시작" }).click();
  await card.getByText("퍼즐의 스위치 1번을 누르세요. 어떤 불빛이 바뀌었나요?").waitFor();
  await card.getByRole("button", { name: "불빛 2", exact: true }).click();
  await checkAccessibility("Teach, a switch, Korean dark");
  await card.getByRole("button", { name: "다음" }).click();
  await card.getByText("스위치 2/3.").waitFor();
  await card.getByRole("button", { name: "뒤로" }).click();
  await card.getByText("스위치 1/3.").waitFor();
  assert.equal(await card.getByRole("button", { name: "불빛 2", exact: true }).getAttribute("aria-pressed"), "true");
  // Back in English, the same step in its words.
  await openSettings();
  await page.getByRole("combobox", { name: "Language" }).or(page.getByRole("combobox", { name: "언어" })).selectOption("en");
  await page.getByRole("region", { name: "Teach a puzzle" }).getByText("Switch 1 of 3.").waitFor();
  await page.getByRole("button", { name: "Settings" }).click();
  await checkAccessibility("Teach, a switch, English dark");
  // Play puts the walk away; Solve comes back without it.
  await page.getByRole("radio", { name: "Play" }).check();
  assert.equal(await page.getByRole("region", { name: "Teach a puzzle" }).count(), 0);
  await page.getByRole("radio", { name: "Solve" }).check();
  await page.getByRole("button", { name: "teach a puzzle" }).waitFor();
  assert.equal(await page.getByRole("region", { name: "Teach a puzzle" }).count(), 0);
});

test("a taught puzzle of three states asks how far each light moved", async () => {
  await open("?mode=solve");
  await page.getByRole("button", { name: "teach a puzzle" }).click();
  const card = teachCard();
  await card.getByRole("spinbutton", { name: "Switches Columns" }).fill("2");
  await card.getByRole("spinbutton", { name: "Lights Columns" }).fill("2");
  await card.getByRole("spinbutton", { name: "Switches Rows" }).fill("1");
  await card.getByRole("spinbutton", { name: "Lights Rows" }).fill("1");
  await card.getByRole("spinbutton", { name: "States" }).fill("3");
  await card.getByRole("button", { name: "start" }).click();
  // Switch 1 moves light 1 two steps; switch 2 moves light 2 one step.
  await card.getByRole("button", { name: "light 1: 0" }).click();
  await card.getByRole("button", { name: "light 1: 1" }).click();
  await card.getByRole("button", { name: "next" }).click();
  await card.getByRole("button", { name: "light 2: 0" }).click();
  await card.getByRole("button", { name: "next" }).click();
  await card.getByText("What state is each light in now?").waitFor();
  await card.getByRole("button", { name: "light 1: 0" }).click();
  await card.getByRole("button", { name: "light 2: 0" }).click();
  await card.getByRole("button", { name: "solve" }).click();
  // Both lights at 1: one press of switch 1 takes light 1 two steps on to
  // 0, and light 2 needs two presses of switch 2.
  await page.getByRole("button", { name: "switch 1: press 1 time" }).waitFor();
  await page.getByRole("button", { name: "switch 2: press 2 times" }).waitFor();
  await checkAccessibility("Teach, three states, solved");
});

// Calls to WebAudio and to vibrate, counted by stand-ins.
async function stubSound() {
  await page.addInitScript(() => {
    const calls = { contexts: 0, tones: 0, vibrations: [] };
    window.soundCalls = calls;
    const node = () => ({ connect: (next) => next, start() {}, stop() {}, frequency: { value: 0 },
      gain: { setValueAtTime() {}, exponentialRampToValueAtTime() {} } });
    class StandIn {
      constructor() { calls.contexts++; this.state = "running"; this.currentTime = 0; this.destination = {}; }
      createOscillator() { calls.tones++; return node(); }
      createGain() { return node(); }
      resume() { return Promise.resolve(); }
    }
    window.AudioContext = StandIn;
    window.webkitAudioContext = StandIn;
    navigator.vibrate = (pattern) => { calls.vibrations.push(pattern); return true; };
  });
}

// A 3 x 3 game one press of cell 5 solves.
const oneAway = "?puzzle=lights-out:3x3&mode=play&state=010111010";

async function pressAndWin() {
  await page.getByRole("button", { name: /^cell 1, / }).click();
  await page.getByRole("button", { name: /^cell 1, / }).click();
  await page.getByRole("button", { name: /^cell 5, / }).click();
  await page.getByRole("dialog", { name: "Solved!" }).waitFor();
  await page.getByRole("button", { name: "close" }).click();
}

test("sound and vibration: off by default and then silent, on once asked, kept over a reload", async () => {
  await stubSound();
  await open(oneAway);
  await openSettings();
  const toggle = page.getByRole("checkbox", { name: "sound and vibration" });
  assert.equal(await toggle.isChecked(), false);
  await page.getByRole("button", { name: "Settings" }).click();
  await pressAndWin();
  assert.deepEqual(await page.evaluate(() => window.soundCalls), { contexts: 0, tones: 0, vibrations: [] });

  await openSettings();
  await toggle.check();
  await checkAccessibility("the sound setting on");
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await openSettings();
  assert.equal(await page.getByRole("checkbox", { name: "sound and vibration" }).isChecked(), true);
  await open(oneAway);
  await pressAndWin();
  const calls = await page.evaluate(() => window.soundCalls);
  // Two presses a tone each, the win a chord of four; one context for all.
  assert.deepEqual(calls, { contexts: 1, tones: 6, vibrations: [12, 12, [40, 60, 80]] });

  // Off again: nothing more, and it stays off after a reload.
  await openSettings();
  await page.getByRole("checkbox", { name: "sound and vibration" }).uncheck();
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await open(oneAway);
  await pressAndWin();
  assert.deepEqual(await page.evaluate(() => window.soundCalls), { contexts: 0, tones: 0, vibrations: [] });
});

// How many of the board's blocks of `side` x `side` cells hold a lit cell,
// and how many blocks there are.
const litBlocks = (side) => page.evaluate((side) => {
  const app = window.toggleSolver, info = app.info;
  const rows = info.targetRows, columns = info.targetColumns;
  const blocks = new Set();
  app.game.state.forEach((k, n) => {
    const grid = app.cellToGrid[n];
    if (k) blocks.add(`${Math.floor(Math.floor(grid / columns) / side)},${Math.floor((grid % columns) / side)}`);
  });
  return { lit: blocks.size, all: Math.ceil(rows / side) * Math.ceil(columns / side) };
}, side);

test("a new puzzle on a big board is pressed all over it, its difficulty word true to its fewest presses", async () => {
  await page.setViewportSize({ width: 1280, height: 800 });
  for (const [spec, side] of [["lights-out:256x256", 16], ["lights-out-torus:64x64", 8], ["lights-out:40x40:rule=king", 8], ["lights-out:48x48:states=3", 8]]) {
    await open(`?puzzle=${spec}&mode=play`);
    await page.getByRole("button", { name: "new puzzle" }).click();
    await page.getByRole("status").filter({ hasText: /^A new puzzle/ }).waitFor();
    const blocks = await litBlocks(side);
    assert.equal(blocks.lit, blocks.all, `${spec}: every block of ${side} x ${side} has a lit cell`);
    // Where the fewest presses can be proved, they are the native program's, and hard.
    const { fewest, state } = await page.evaluate(() => ({ fewest: window.toggleSolver.game.fewest, state: Array.from(window.toggleSolver.game.state) }));
    if (typeof fewest === "number") {
      const counts = nativeCounts(["--puzzle", spec, "--fewest", "--from-state"], state, state.length);
      assert.equal(counts.reduce((a, b) => a + b, 0), fewest, spec);
      assert.ok(fewest >= 10, `${spec}: ${fewest}`);
      await page.getByText("hard", { exact: true }).waitFor();
    }
    await page.evaluate(() => localStorage.clear());
  }
  // Settings shows the default, which a reload does not take for a choice;
  // a small board then has its own default again.
  await open("?puzzle=lights-out:256x256&mode=play");
  await openSettings();
  assert.equal(await page.getByRole("spinbutton", { name: "Presses to solve" }).inputValue(), "8192");
  await page.reload();
  await page.locator("body[data-ready='true']").waitFor();
  await page.evaluate(() => window.toggleSolver.newPuzzle());
  await openSettings();
  assert.equal(await page.getByRole("spinbutton", { name: "Presses to solve" }).inputValue(), "8192");
  await page.evaluate(() => window.toggleSolver.open({ kind: "board", name: "lights-out:5x5" }));
  await page.getByText("fewest: 3").waitFor();
  // The count chosen in Settings holds on a big board too.
  await open("?puzzle=lights-out:256x256&mode=play");
  await openSettings();
  await page.getByRole("spinbutton", { name: "Presses to solve" }).fill("3");
  await page.getByRole("button", { name: "new puzzle" }).click();
  await statusSays("A new puzzle");
  const lit = await page.evaluate(() => window.toggleSolver.game.state.reduce((a, k) => a + (k ? 1 : 0), 0));
  assert.ok(lit <= 15, `${lit} lit`);
  await checkAccessibility("a big board's new puzzle");
});

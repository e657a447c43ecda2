// Hexagons, triangles, a cube's net, a box's layers and a graph, played as
// a person plays them: by roles and names, by taps and by the keyboard,
// and solved in Solve. After every press the cells the page shows as
// changed are the cells the engine's wiring says the press reaches.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { checkAccessibility, open, openSettings, screenshots, session, statusSays, useBrowser } from "./harness.mjs";

useBrowser();
let page;
beforeEach(() => { page = session.page; });

const GRAPH = "graph 6\nedges 1-2 2-3 3-4 4-5 5-6 6-1 1-4\nat 1 0 0\nat 2 2 0\nat 3 3 1.5\nat 4 2 3\nat 5 0 3\nat 6 -1 1.5\n";
const CIRCLE = "graph 5\nself no\nedges 1-2 2-3 3-4 4-5\n";
const SHAPES = [
  { what: "a hexagon of side 2", query: "?puzzle=lights-out-hex:2", cells: 7, first: /^cell 1, row 1, column 2, (lit|off)$/ },
  { what: "a hex rhombus", query: "?puzzle=lights-out-hex:3x4", cells: 12, first: /^cell 1, row 1, column 1, (lit|off)$/ },
  { what: "a triangle of side 3", query: "?puzzle=lights-out-triangle:3", cells: 9, first: /^cell 1, row 1, column 1, (lit|off)$/ },
  { what: "a cube of side 2", query: "?puzzle=lights-out-cube:2", cells: 24, first: /^cell 1, face 1, row 1, column 1, (lit|off)$/ },
  { what: "a 2 x 2 x 3 box", query: "?puzzle=lights-out:2x2x3", cells: 12, first: /^cell 1, layer 1, row 1, column 1, (lit|off)$/ },
  { what: "a graph at its places", file: GRAPH, cells: 6, first: /^cell 1, node 1, (lit|off)$/ },
  { what: "a graph around a circle", file: CIRCLE, cells: 5, first: /^cell 1, node 1, (lit|off)$/ },
];

// A graph's file, pasted into the settings and used.
async function openFile(text, mode) {
  await open(`?mode=${mode}`);
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle", exact: true }).selectOption({ label: "Puzzle file" });
  await page.getByRole("textbox", { name: "or paste one" }).fill(text);
  await page.getByRole("button", { name: "Use this puzzle" }).click();
}

async function openShape(shape, mode) {
  if (shape.file) await openFile(shape.file, mode);
  else await open(`${shape.query}&mode=${mode}`);
  await page.getByRole("button", { name: shape.first }).first().waitFor();
}

// The board's cells as their names tell them, by number: [state, name].
async function board(within = "#play-targets") {
  const names = await page.locator(`${within} button`).evaluateAll((cells) => cells.map((cell) => cell.getAttribute("aria-label")));
  // Two states say "lit" or "off"; more states their value.
  const value = (name) => { const k = /: (\d+)(,|$)/.exec(name); return k ? Number(k[1]) : /, (lit|켜짐)(,|$)/.test(name) ? 1 : 0; };
  return names.map((name) => [value(name), name]);
}

const reachedByEngine = (s) => page.evaluate(async (cell) => Array.from(await window.toggleSolver.puzzle.pressSteps(cell)), s);
const answer = () => page.evaluate(async () => {
  const app = window.toggleSolver;
  const found = await app.answerFrom(app.game.state);
  return Array.from(found.presses);
});

// A press, and the cells it changed on the screen against the engine's wiring.
async function pressAndCompare(s, press) {
  const before = await board();
  await press();
  // (On a graph without its own node in a press, the pressed cell stays.)
  await page.waitForFunction((names) => [...document.querySelectorAll("#play-targets button")]
    .map((cell) => cell.getAttribute("aria-label")).join("|") !== names, before.map(([, name]) => name).join("|"));
  const after = await board();
  const steps = await reachedByEngine(s);
  const changed = after.map(([k], n) => (k - before[n][0] + 2) % 2);
  assert.deepEqual(changed, steps.map((k) => k % 2), `press of cell ${s + 1}`);
}

for (const shape of SHAPES) {
  test(`${shape.what}: drawn as itself, played to solved by taps, its cells changing as the engine's wiring says`, async () => {
    await openShape(shape, "play");
    const cells = await board();
    assert.equal(cells.length, shape.cells);
    // Every cell a button of its own, named by its number first.
    cells.forEach(([, name], n) => assert.match(name, new RegExp(`^cell ${n + 1}, `)));
    await checkAccessibility(`${shape.what}, in play`);
    for (const [s, count] of (await answer()).entries()) {
      for (let k = 0; k < count; k++) {
        await pressAndCompare(s, () => page.getByRole("button", { name: new RegExp(`^cell ${s + 1}, `) }).click());
      }
    }
    await page.getByRole("dialog").getByText("Solved!").waitFor();
    await checkAccessibility(`${shape.what}, solved`);
  });

  test(`${shape.what}: the arrow keys reach every cell through its neighbours, and the keyboard solves it`, async () => {
    await openShape(shape, "play");
    const focused = () => page.evaluate(() => Number(/^cell (\d+)/.exec(document.activeElement.getAttribute("aria-label"))[1]) - 1);
    await page.getByRole("button", { name: shape.first }).focus();
    const centres = await page.locator("#play-targets button").evaluateAll((cells) => cells.map((cell) => {
      const box = cell.getBoundingClientRect();
      const look = cell.dataset.look;
      // A triangle's middle is a third of the way from its base.
      const y = look === "up" ? box.top + box.height * 2 / 3 : look === "down" ? box.top + box.height / 3 : box.top + box.height / 2;
      return [box.left + box.width / 2, y];
    }));
    // Each key's move from each cell, found by the keyboard alone.
    const moves = new Map();
    const seen = new Set([0]);
    const waiting = [0];
    while (waiting.length > 0) {
      const from = waiting.shift();
      const neighbours = await page.evaluate((c) => Array.from(window.toggleSolver.shapeLayout.neighbours(c)), from);
      for (const key of ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"]) {
        await page.locator("#play-targets button").nth(from).focus();
        await page.keyboard.press(key);
        const to = await focused();
        if (to === from) continue;
        moves.set(`${from} ${key}`, to);
        // A neighbour, unless none lies within 71 degrees of the key's way
        // on the screen.
        if (!neighbours.includes(to)) {
          const way = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[key];
          const angles = neighbours.map((n) => Math.acos(Math.max(-1, Math.min(1,
            ((centres[n][0] - centres[from][0]) * way[0] + (centres[n][1] - centres[from][1]) * way[1]) /
            Math.hypot(centres[n][0] - centres[from][0], centres[n][1] - centres[from][1])))) * 180 / Math.PI);
          assert.ok(angles.every((angle) => angle > 71), `${key} from cell ${from + 1} to cell ${to + 1}, past a neighbour at ${angles}`);
        }
        if (!seen.has(to)) { seen.add(to); waiting.push(to); }
      }
    }
    assert.equal(seen.size, shape.cells, `cells reached by the arrows on ${shape.what}`);
    // Then along the moves found to each cell of the answer, and Space.
    const path = (from, to) => {
      const back = new Map([[from, null]]);
      const queue = [from];
      while (queue.length > 0) {
        const at = queue.shift();
        for (const key of ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"]) {
          const next = moves.get(`${at} ${key}`);
          if (next !== undefined && !back.has(next)) { back.set(next, [at, key]); queue.push(next); }
        }
      }
      const keys = [];
      for (let at = to; back.get(at); at = back.get(at)[0]) keys.unshift(back.get(at)[1]);
      return keys;
    };
    await page.locator("#play-targets button").nth(0).focus();
    for (const [s, count] of (await answer()).entries()) {
      for (let k = 0; k < count; k++) {
        for (const key of path(await focused(), s)) await page.keyboard.press(key);
        assert.equal(await focused(), s);
        await pressAndCompare(s, () => page.keyboard.press("Space"));
      }
    }
    await page.getByRole("dialog").getByText("Solved!").waitFor();
  });
}

for (const shape of [SHAPES[0], SHAPES[2], SHAPES[3], SHAPES[5]]) {
  test(`${shape.what}: Solve marks the presses on the board's own cells, and stepping through them turns every light off`, async () => {
    await openShape(shape, "play");
    const presses = await answer();
    const lit = (await board()).map(([k]) => k);
    await page.getByRole("radio", { name: "Solve" }).check();
    const count = presses.filter(Boolean).length;
    await statusSays(count === 1 ? "Press the marked cell." : `Press the ${count} marked cells.`);
    // The targets carry the board's lights and, by name, the presses.
    const named = await page.locator("#targets button").evaluateAll((cells) => cells.map((cell) => cell.getAttribute("aria-label")));
    assert.equal(named.length, shape.cells);
    named.forEach((name, n) => {
      assert.match(name, new RegExp(`^cell ${n + 1}, `));
      assert.equal(/, press$/.test(name), presses[n] === 1, name);
      assert.ok(name.includes(lit[n] ? ", lit" : ", off"), name);
    });
    assert.equal(await page.locator("#switches").isVisible(), false);
    await checkAccessibility(`${shape.what}, in Solve`);
    for (let k = 0; k < count; k++) await page.getByRole("button", { name: "next press" }).click();
    await statusSays(`Done: every target has its value, after ${count === 1 ? "1 press" : `${count} presses`}.`);
  });
}

test("in Korean and in the dark theme the shapes are named by their places, and stay clean for axe", async () => {
  await page.emulateMedia({ colorScheme: "dark" });
  for (const [query, name] of [["?puzzle=lights-out-cube:2&mode=play&lang=ko", /^칸 1, 1면 1행 1열, (켜짐|꺼짐)$/],
    ["?puzzle=lights-out:2x2x2&mode=play&lang=ko", /^칸 8, 2층 2행 2열, (켜짐|꺼짐)$/],
    ["?puzzle=lights-out-triangle:3&mode=solve&lang=ko", /^칸 9, 3행 5열, (켜짐|꺼짐)/],
    ["?puzzle=lights-out-hex:3&mode=play&lang=en", /^cell 19, row 5, column 3, (lit|off)$/]]) {
    await open(query);
    await page.getByRole("button", { name }).waitFor();
    await checkAccessibility(`${query}, dark`);
  }
  await page.emulateMedia({ colorScheme: "light" });
  await open("?puzzle=lights-out-hex:3&mode=solve&lang=ko");
  await page.getByRole("button", { name: /^칸 1, 1행 3열, (켜짐|꺼짐)/ }).waitFor();
  await checkAccessibility("hexagon in Solve, Korean, light");
});

test("a link brings each shape back as it was, and the pictures of them are taken", async () => {
  await page.setViewportSize({ width: 900, height: 900 });
  for (const [query, picture] of [["?puzzle=lights-out-hex:4", "page-hexagon.png"], ["?puzzle=lights-out-triangle:6", "page-triangle.png"],
    ["?puzzle=lights-out-cube:3", "page-cube.png"], ["?puzzle=lights-out:3x3x3", "page-box.png"]]) {
    await open(`${query}&mode=play`);
    await page.locator("#play-targets button").first().waitFor();
    await page.reload();
    await page.locator("body[data-ready='true']").waitFor();
    assert.equal(await page.locator("#play-targets.shaped").count(), 1, `${query} after a reload`);
    if (screenshots) {
      mkdirSync(screenshots, { recursive: true });
      await page.locator(".board-area").screenshot({ path: join(screenshots, picture) });
    }
    await page.evaluate(() => localStorage.clear());
  }
  await openFile(GRAPH, "play");
  await page.getByRole("button", { name: /^cell 6, node 6, / }).waitFor();
  assert.equal(await page.locator("#play-targets svg.edges path").count(), 1);
  if (screenshots) await page.locator(".board-area").screenshot({ path: join(screenshots, "page-graph.png") });
});

test("the settings offer the boards on other grids, and a link or a reload brings one back as it was, its fields and all", async () => {
  await open("?mode=play");
  await openSettings();
  await page.getByRole("combobox", { name: "Puzzle", exact: true }).selectOption({ label: "Board on another grid" });
  const grid = page.getByRole("combobox", { name: "Grid" });
  assert.deepEqual(await grid.locator("option").allTextContents(), ["hexagons, rows × columns", "hexagon", "triangle", "box of layers", "cube"]);
  await grid.selectOption({ label: "cube" });
  await page.getByRole("spinbutton", { name: "Side" }).fill("2");
  await page.getByRole("spinbutton", { name: "Side" }).dispatchEvent("change");
  await page.waitForURL(/puzzle=lights-out-cube%3A2(&|$)/);
  await page.getByRole("button", { name: /^cell 24, face 6, row 2, column 2, (lit|off)$/ }).waitFor();
  await grid.selectOption({ label: "box of layers" });
  for (const [name, value] of [["Layers", "2"], ["Rows", "3"], ["Columns", "4"], ["States", "3"]]) {
    const field = page.locator("#grid-controls").getByRole("spinbutton", { name, exact: true });
    await field.fill(value);
    await field.dispatchEvent("change");
  }
  await page.waitForURL(/puzzle=lights-out%3A2x3x4%3Astates%3D3(&|$)/);
  await page.getByRole("button", { name: /^cell 24, layer 2, row 3, column 4: [012]$/ }).waitFor();
  await checkAccessibility("the grid's settings");
  // A link opens the same, in Korean, with its fields.
  const link = new URL(page.url());
  link.searchParams.set("lang", "ko");
  await page.evaluate(() => localStorage.clear());
  await open(link.search);
  await page.getByRole("button", { name: /^칸 24, 2층 3행 4열: [012]$/ }).waitFor();
  await openSettings();
  assert.equal(await page.getByRole("combobox", { name: "퍼즐", exact: true }).inputValue(), "grid");
  assert.equal(await page.getByRole("combobox", { name: "격자" }).inputValue(), "3");
  for (const [name, value] of [["층", "2"], ["행", "3"], ["열", "4"], ["상태 수", "3"]]) {
    assert.equal(await page.locator("#grid-controls").getByRole("spinbutton", { name, exact: true }).inputValue(), value, name);
  }
  await checkAccessibility("the grid's settings, Korean");
});

test("past a thousand cells, hexagons and triangles are drawn on the canvas as themselves: a tap presses the cell under it, the arrows move between neighbours", async () => {
  await page.setViewportSize({ width: 900, height: 900 });
  for (const [query, last] of [["?puzzle=lights-out-hex:40x40", /^cell 1600, row 40, column 40, (lit|off)$/], ["?puzzle=lights-out-triangle:40", /^cell 1600, row 40, column 79, (lit|off)$/],
    ["?puzzle=lights-out-cube:14", /^cell 1176, face 6, row 14, column 14, (lit|off)$/]]) {
    await open(`${query}&mode=play`);
    const board = page.getByRole("button", { name: /^cell \d+, / });
    await board.waitFor();
    assert.equal(await page.locator("#play-targets").isVisible(), false);
    await page.waitForFunction(() => Number.isFinite(window.toggleSolver.playCanvas.pitch));
    for (const s of [0, 41, 777, 1175]) {
      // The cell's middle on the screen, as the canvas lays it out.
      const point = await page.evaluate((cell) => {
        const app = window.toggleSolver, view = app.playCanvas, [x, y] = app.shapeLayout.middle(cell);
        const box = view.canvas.getBoundingClientRect();
        return { x: box.left + (view.offset.x + x * view.pitch) / view.ratio, y: box.top + (view.offset.y + y * view.pitch) / view.ratio };
      }, s);
      const before = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
      const moves = await page.evaluate(() => window.toggleSolver.game.moves.length);
      await page.mouse.click(point.x, point.y);
      await page.waitForFunction((count) => window.toggleSolver.game.moves.length > count, moves);
      const after = await page.evaluate(() => Array.from(window.toggleSolver.game.state));
      const steps = await reachedByEngine(s);
      assert.deepEqual(after.map((k, n) => (k - before[n] + 2) % 2), steps.map((k) => k % 2), `${query}: a tap on cell ${s + 1}`);
      assert.match(await board.getAttribute("aria-label"), new RegExp(`^cell ${s + 1}, `));
    }
    // From the last cell, each arrow goes to a neighbour or stays.
    await board.focus();
    await page.keyboard.press("End");
    await page.getByRole("button", { name: last }).waitFor();
    const neighbours = await page.evaluate(() => Array.from(window.toggleSolver.shapeLayout.neighbours(window.toggleSolver.shapeLayout.count - 1)));
    for (const key of ["ArrowLeft", "ArrowUp"]) {
      await page.keyboard.press("End");
      await page.keyboard.press(key);
      const at = Number(/^cell (\d+)/.exec(await board.getAttribute("aria-label"))[1]) - 1;
      assert.ok(neighbours.includes(at), `${query}: ${key} from the last cell to cell ${at + 1}`);
    }
    await checkAccessibility(`${query} on its canvas`);
    if (screenshots && query.includes("triangle")) await page.locator(".board-area").screenshot({ path: join(screenshots, "page-big-triangle.png") });
    await page.evaluate(() => localStorage.clear());
  }
});

test("the hint names the cell by its place and rings it, and the fewest count is the engine's", async () => {
  for (const [shape, hint] of [[SHAPES[3], /^Press cell (\d+), face \d, row \d, column \d\.$/], [SHAPES[2], /^Press cell (\d+), row \d, column \d\.$/],
    [SHAPES[5], /^Press cell (\d+), node \d\.$/]]) {
    await openShape(shape, "play");
    const presses = await answer();
    await page.getByText(`fewest: ${presses.reduce((a, b) => a + b, 0)}`, { exact: true }).waitFor();
    await page.getByRole("button", { name: "hint", exact: true }).click();
    const said = await page.getByRole("status").filter({ hasText: hint }).textContent();
    const n = Number(hint.exec(said)[1]);
    assert.ok(presses[n - 1] > 0, `${shape.what}: the hint's cell ${n} is in the answer`);
    assert.equal(await page.locator("#play-targets button.hint").getAttribute("aria-label").then((name) => name.startsWith(`cell ${n}, `)), true);
    await page.evaluate(() => localStorage.clear());
  }
  await open("?puzzle=lights-out-cube:2&mode=play&lang=ko");
  await page.getByRole("button", { name: "힌트", exact: true }).click();
  await statusSays(/^\d면 \d행 \d열의 칸 \d+[을를] 누르세요\.$/);
});

// The page's details: the board waiting for its scripts and a tap then
// kept, the status line's "more" only while it serves, the names of the
// cells, the workshop on the board, the look of big boards and their
// overview, and the game's own name in the header. By roles and names,
// on a phone and a desktop, in both themes and both languages.
import { test, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { checkAccessibility, open, openSettings, session, siteUrl, statusSays, useBrowser } from "./harness.mjs";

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

test("the workshop's switches are round keys, unlike its unlit lights; the holes' grid says where holes are made", async () => {
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    await open("?mode=solve");
    await openSettings();
    await page.getByRole("combobox", { name: "Puzzle" }).selectOption("workshop");
    const look = (locator) => locator.evaluate((element) => {
      const style = getComputedStyle(element);
      return { radius: style.borderTopLeftRadius, background: style.backgroundColor, width: element.getBoundingClientRect().width };
    });
    const key = await look(page.getByRole("group", { name: "Switches" }).getByRole("button").nth(1));
    const lamp = await look(page.getByRole("group", { name: "Targets it changes" }).getByRole("button").nth(0));
    assert.equal(key.radius, "50%", `${scheme}: a switch is round`);
    assert.notEqual(lamp.radius, "50%", `${scheme}: a light is a tile`);
    assert.notEqual(key.background, lamp.background, `${scheme}: an unchosen switch is not coloured as an unlit light`);
    await checkAccessibility(`the workshop, ${scheme}`);
    await page.getByRole("combobox", { name: "Puzzle" }).selectOption("board");
    await page.getByRole("checkbox", { name: "Tap cells to make holes" }).check();
    const hint = page.getByText("Holes are made in this grid, or on the board itself");
    assert.ok(await hint.isVisible());
    // The hint stands right over the grid of holes.
    const [said, grid] = [await hint.boundingBox(), await page.getByRole("group", { name: "Tap cells to make holes" }).boundingBox()];
    assert.ok(said.y + said.height <= grid.y + 1 && grid.y - (said.y + said.height) < 40, "the hint is over the grid");
    await checkAccessibility(`the holes' grid, ${scheme}`);
    await page.getByRole("checkbox", { name: "Tap cells to make holes" }).uncheck();
    assert.equal(await hint.isVisible(), false);
    await page.evaluate(() => localStorage.clear());
  }
});

// The canvas's own pixels at a cell's place, by the geometry it draws with.
async function canvasPixels(view, at) {
  return page.evaluate(([view, at]) => {
    const grid = window.toggleSolver[view];
    const context = grid.canvas.getContext("2d");
    return at.map(([row, column, dx, dy]) => {
      const x = Math.floor(grid.offset.x + (column + dx) * grid.pitch), y = Math.floor(grid.offset.y + (row + dy) * grid.pitch);
      return Array.from(context.getImageData(x, y, 1, 1).data.subarray(0, 3));
    });
  }, [view, at]);
}

test("a fitted board's glow spills past its box, and a canvas board keeps rounded tiles and the glow", async () => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await open("?puzzle=lights-out:5x5&mode=play&state=1100010000000000000000000");
  const pan = page.locator("#play-targets").locator("..");
  assert.equal(await pan.evaluate((element) => getComputedStyle(element).overflow), "visible");
  await page.getByRole("button", { name: "zoom in" }).click();
  assert.equal(await pan.evaluate((element) => getComputedStyle(element).overflow), "auto", "zoomed, the board scrolls in its box");
  await page.getByRole("button", { name: "fit" }).click();
  assert.equal(await pan.evaluate((element) => getComputedStyle(element).overflow), "visible");

  // 40 x 40, on its canvas, cell (3, 3) lit.
  const state = Array.from({ length: 1600 }, (_, i) => (i === 2 * 40 + 2 ? 1 : 0)).join("");
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    await open(`?puzzle=lights-out:40x40&mode=play&state=${state}`);
    assert.ok(await page.evaluate(() => window.toggleSolver.playCanvas.pitch >= 10), "cells large enough for tiles");
    const colours = await page.evaluate(() => ({ lit: cssColour("--lit"), unlit: cssColour("--unlit"), background: cssColour("--background") }));
    const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 8);
    // A lit tile's body, the gap beside it; an unlit tile's body, its very
    // corner, the gap beside it.
    const [body, gap, dark, corner, plain] = await canvasPixels("playCanvas", [[2, 2, 0.5, 0.2], [2, 2, 0.02, 0.5], [2, 6, 0.5, 0.5], [2, 6, 0.09, 0.09], [2, 6, 0.02, 0.5]]);
    assert.ok(near(body, colours.lit), `${scheme}: lit ${body}`);
    assert.ok(near(dark, colours.unlit), `${scheme}: unlit ${dark}`);
    const distance = (a, b) => Math.hypot(...a.map((v, i) => v - b[i]));
    assert.ok(distance(corner, colours.background) < distance(corner, colours.unlit), `${scheme}: the tile's corner is rounded off (${corner})`);
    assert.ok(!near(gap, colours.background), `${scheme}: the gap by a lit tile glows (${gap})`);
    assert.ok(near(plain, colours.background), `${scheme}: the gap by an unlit tile does not (${plain})`);
    await checkAccessibility(`a canvas board, ${scheme}`);
    await page.evaluate(() => localStorage.clear());
  }
});

test("on 1,024 x 1,024 at fit, where a cell is under a pixel, every lit cell keeps a pixel nearer lit than unlit, and a board lit in part is not drawn as one lit square", async () => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 360, height: 740 }]) {
    await page.setViewportSize(viewport);
    await open("?puzzle=lights-out:1024x1024&mode=play");
    await statusSays("Turn every light off");
    const colours = await page.evaluate(() => ({ lit: cssColour("--lit"), unlit: window.toggleSolver.playCanvas.colour(0) }));
    // A new puzzle on a big board is pressed after the board is first
    // drawn: the state and the canvas are read together, once the frame is
    // drawn, until they agree, for at most five seconds.
    const { lit, pitch, shown, fullyLit, pixels } = await page.evaluate(async ({ lit: on, unlit: off }) => {
      const app = window.toggleSolver, grid = app.playCanvas;
      const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
      const read = () => {
        const lit = [];
        app.game.state.forEach((k, n) => { if (k) lit.push(app.cellToGrid[n]); });
        const { width, height } = grid.canvas;
        const data = grid.canvas.getContext("2d").getImageData(0, 0, width, height).data;
        const rgb = (x, y) => Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3));
        const shown = lit.map((cell) => {
          // The last row and column may round to just past the canvas, where
          // they are drawn in its last pixel.
          const x = Math.min(width - 1, Math.floor(grid.offset.x + (cell % 1024) * grid.pitch));
          const y = Math.min(height - 1, Math.floor(grid.offset.y + Math.floor(cell / 1024) * grid.pitch));
          return rgb(x, y);
        }).filter((colour) => distance(colour, on) >= distance(colour, off));
        let fullyLit = 0;
        const side = Math.floor(1024 * grid.pitch);
        for (let y = 0; y < side; y++) for (let x = 0; x < side; x++) if (distance(rgb(x, y), on) < 8) fullyLit++;
        return { lit: lit.length, pitch: grid.pitch, shown, fullyLit, pixels: side * side };
      };
      const drawn = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)));
      await drawn();
      let seen = read();
      for (let wait = 0; wait < 50 && seen.shown.length; wait++) {
        await drawn();
        seen = read();
      }
      return seen;
    }, colours);
    assert.ok(pitch < 1, `under a pixel (${pitch})`);
    assert.ok(lit > 0);
    assert.deepEqual(shown, [], `${lit} lit cells at ${viewport.width}`);
    // About two in five cells are lit: the board is not one lit square.
    assert.ok(fullyLit < pixels / 2, `${fullyLit} of ${pixels} pixels wholly lit at ${viewport.width}`);
    await page.evaluate(() => localStorage.clear());
  }
});

test("the header names the game beside the tool, in both languages and themes, and stays one row on a phone held sideways", async () => {
  for (const [lang, name] of [["en", "Nightfall toggle-solver"], ["ko", "해질녘 toggle-solver"]]) {
    for (const scheme of ["light", "dark"]) {
      await page.emulateMedia({ colorScheme: scheme });
      await open(`?lang=${lang}`);
      await page.getByRole("heading", { level: 1, name, exact: true }).waitFor();
      assert.equal(await page.title(), name.replace(" ", " · "));
      await checkAccessibility(`the header, ${lang}, ${scheme}`);
    }
  }
  await page.setViewportSize({ width: 740, height: 360 });
  await open("?lang=en");
  const [title, settings] = [await page.getByRole("heading", { level: 1 }).boundingBox(), await page.getByRole("button", { name: "Settings" }).boundingBox()];
  assert.ok(Math.abs(title.y + title.height / 2 - (settings.y + settings.height / 2)) < 8, "the title stands in the top's one row");
});

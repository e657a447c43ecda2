// A grid of cells that takes one Tab stop: the arrow keys move inside it
// (a roving tabindex), stopping at the edges and stepping over holes; Home
// and End go to the ends of the row, with Ctrl to the ends of the grid, and
// PageUp and PageDown move five rows. Where the cells keep ArrowUp and
// ArrowDown for themselves (spinbuttons), Left and Right go on across the
// ends of the rows, so that every cell is reached. Cells are drawn at a
// fixed size, so a change to one cell never lays out the others; a grid
// wider than its card scrolls, and its cells stay large enough to tap.
"use strict";

const PAGE_ROWS = 5;

class GridView {
  // makeCell(index) gives the element of a cell (a button, usually).
  constructor(container, makeCell) {
    this.container = container;
    this.makeCell = makeCell;
    this.cells = [];
    this.rows = 0;
    this.columns = 0;
    this.focusIndex = -1;
    // A grid of pictures only (false) takes no Tab stop at all.
    this.interactive = true;
    // Set where the cells take the vertical arrows.
    this.acrossRows = false;
    // A puzzle drawn as itself (ShapeLayout): the cells stand at their
    // places, and the arrows move between neighbours.
    this.layout = null;
    container.addEventListener("keydown", (event) => this.onKey(event));
    container.addEventListener("focusin", (event) => {
      const index = this.cells.indexOf(event.target);
      if (index >= 0) this.setFocus(index, false);
    });
  }

  // present: one flag per grid cell (false: a hole), or null for none.
  build(rows, columns, present) {
    this.rows = rows;
    this.columns = columns;
    this.cells = [];
    const fragment = document.createDocumentFragment();
    const layout = this.layout;
    for (let index = 0; index < rows * columns; index++) {
      if (present && !present[index] && layout) {
        this.cells.push(null);
        continue;
      }
      if (present && !present[index]) {
        const hole = document.createElement("span");
        hole.className = "hole";
        hole.setAttribute("aria-hidden", "true");
        fragment.append(hole);
        this.cells.push(null);
        continue;
      }
      const cell = this.makeCell(index);
      if (this.interactive) cell.tabIndex = -1;
      if (layout) layout.place(cell, index);
      fragment.append(cell);
      this.cells.push(cell);
    }
    if (layout && layout.shape.kind === 5) fragment.prepend(layout.edges());
    this.container.classList.toggle("shaped", Boolean(layout));
    this.container.style.setProperty("--columns", String(layout ? layout.width : columns));
    this.container.style.setProperty("--rows", String(layout ? layout.height : rows));
    this.container.dataset.rows = String(layout ? layout.height : rows);
    this.container.classList.toggle("wide", columns > 10);
    this.container.replaceChildren(fragment);
    this.focusIndex = -1;
    const first = this.cells.findIndex((cell) => cell !== null);
    if (first >= 0) this.setFocus(first, false);
  }

  cell(index) { return this.cells[index] ?? null; }

  setFocus(index, focus = true) {
    if (!this.interactive || index < 0 || !this.cells[index]) return;
    if (this.focusIndex >= 0 && this.cells[this.focusIndex]) this.cells[this.focusIndex].tabIndex = -1;
    this.focusIndex = index;
    const cell = this.cells[index];
    cell.tabIndex = 0;
    if (focus) cell.focus();
  }

  // The next cell from `index` by (dr, dc) steps, over holes; -1 past an edge.
  step(index, dr, dc, times = 1) {
    let row = Math.floor(index / this.columns);
    let column = index % this.columns;
    let found = -1;
    for (let moved = 0; moved < times;) {
      row += dr;
      column += dc;
      if (row < 0 || row >= this.rows || column < 0 || column >= this.columns) break;
      const at = row * this.columns + column;
      if (this.cells[at]) { found = at; moved++; }
    }
    return found;
  }

  onKey(event) {
    const at = this.focusIndex;
    if (at < 0) return;
    const row = Math.floor(at / this.columns);
    const rowStart = row * this.columns;
    const firstIn = (from, to) => { for (let i = from; i < to; i++) if (this.cells[i]) return i; return -1; };
    const lastIn = (from, to) => { for (let i = to - 1; i >= from; i--) if (this.cells[i]) return i; return -1; };
    let next;
    if (this.layout && !event.key.startsWith("Page")) {
      const first = firstIn(0, this.cells.length), last = lastIn(0, this.cells.length);
      next = event.key === "Home" ? first : event.key === "End" ? last : this.layout.step(at, event.key);
      if (next === -1 && !SHAPE_ARROWS[event.key]) return;
      event.preventDefault();
      if (next >= 0) this.setFocus(next);
      return;
    }
    switch (event.key) {
      case "ArrowLeft": next = this.acrossRows ? lastIn(0, at) : this.step(at, 0, -1); break;
      case "ArrowRight": next = this.acrossRows ? firstIn(at + 1, this.cells.length) : this.step(at, 0, 1); break;
      case "ArrowUp": next = this.step(at, -1, 0); break;
      case "ArrowDown": next = this.step(at, 1, 0); break;
      case "PageUp": next = this.step(at, -1, 0, PAGE_ROWS); if (next < 0) next = this.farthest(at, -1); break;
      case "PageDown": next = this.step(at, 1, 0, PAGE_ROWS); if (next < 0) next = this.farthest(at, 1); break;
      case "Home": next = event.ctrlKey ? firstIn(0, this.cells.length) : firstIn(rowStart, rowStart + this.columns); break;
      case "End": next = event.ctrlKey ? lastIn(0, this.cells.length) : lastIn(rowStart, rowStart + this.columns); break;
      default: return;
    }
    event.preventDefault();
    if (next >= 0) this.setFocus(next);
  }

  // The last cell in the column going up (-1) or down (1).
  farthest(index, direction) {
    let found = -1;
    for (let next = this.step(index, direction, 0); next >= 0; next = this.step(next, direction, 0)) found = next;
    return found;
  }
}

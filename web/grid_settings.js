// The settings' boards on other grids: hexagons, a hexagon, a triangle, a
// box and a cube, listed by the engine, each opened by the name the
// console program takes ("lights-out-cube:3:states=3"), so that a link or
// a reload brings it back as it was.
"use strict";

// The sides the fields offer; the engine refuses what it cannot answer.
const GRID_SIDE_MOST = 128;

class GridSettings {
  // The engine's list, into the Grid choice: { prefix, form, key } each.
  setUpGrids() {
    const e = this.engine;
    this.gridBoards = [];
    for (let i = 0; i < e._ts_grid_board_count(); i++) {
      const [prefix, form, key] = [0, 1, 2].map((which) => takenText(e, e._ts_grid_board_text(i, which)));
      this.gridBoards.push({ prefix, form, key });
    }
    this.gridBoard = { index: 0, sides: [3, 3, 3], states: 2 };
    $("grid").replaceChildren(...this.gridBoards.map((board, i) => new Option(board.key, String(i))));
    for (const id of ["grid", "grid-side-0", "grid-side-1", "grid-side-2", "grid-states"]) $(id).addEventListener("change", () => this.changeGrid());
  }

  drawGridControls() {
    if (!this.gridBoards) return;
    const t = this.t, g = this.gridBoard, board = this.gridBoards[g.index];
    App.setText($("grid-label"), t.grid);
    App.setText($("grid-states-label"), t.states);
    for (const option of $("grid").options) App.setText(option, t.gridNames[this.gridBoards[Number(option.value)].key]);
    $("grid").value = String(g.index);
    const labels = t.gridSides[board.form];
    for (let at = 0; at < 3; at++) {
      const field = $(`grid-side-${at}`), label = $(`grid-side-label-${at}`);
      field.hidden = label.hidden = at >= labels.length;
      if (at < labels.length) App.setText(label, labels[at]);
      field.max = GRID_SIDE_MOST;
      field.value = g.sides[at];
    }
    $("grid-states").max = this.limits.maxStates;
    $("grid-states").value = g.states;
  }

  gridSource() {
    const g = this.gridBoard, board = this.gridBoards[g.index];
    const size = g.sides.slice(0, board.form.split("x").length).join("x");
    return { kind: "board", name: `${board.prefix}${size}${g.states === 2 ? "" : `:states=${g.states}`}` };
  }

  changeGrid() {
    const index = clampNumber($("grid").value, 0, this.gridBoards.length - 1, 0);
    const sides = [0, 1, 2].map((at) => clampNumber($(`grid-side-${at}`).value, 1, GRID_SIDE_MOST, 3));
    this.gridBoard = { index, sides, states: clampNumber($("grid-states").value, 2, this.limits.maxStates, 2) };
    this.drawGridControls();
    this.open(this.gridSource());
  }

  // The Grid fields follow a board on another grid opened by its name;
  // false for any other name.
  gridFromName(name) {
    if (!this.gridBoards) return false;
    const size = /^([^:]*:)(\d+(?:[xX]\d+)*)(?::states=(\d+))?$/.exec(name);
    const sides = size ? size[2].split(/[xX]/).map(Number) : [];
    const index = this.gridBoards.findIndex((board) => size && board.prefix === size[1] && board.form.split("x").length === sides.length);
    if (index < 0) return false;
    this.gridBoard = { index, sides: [...sides, 3, 3].slice(0, 3), states: size[3] ? Number(size[3]) : 2 };
    return true;
  }
}
mixInto(App, GridSettings);

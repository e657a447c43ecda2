// New puzzles on a big board: a few presses there make a few small shapes
// lost in the board, so by default a new puzzle presses about one cell in
// eight, spread over the whole board. A press's changes are worked out here
// from the middle cell's, moved to the pressed cell, rather than asked of
// the engine press by press (a copy of the whole board each time).
"use strict";

const BIG_PUZZLE_CELLS_PER_PRESS = 8;
const PRESSES_KEY = "toggle-solver-presses";

class BigPuzzle {
  wireBigPuzzle() {
    // Once the person sets "Presses to solve", their number holds on every
    // board; else each board has its default. Where nothing says which, as
    // after an earlier page, a number other than the field's first is a choice.
    const field = $("difficulty");
    let kept = null;
    try { kept = localStorage.getItem(PRESSES_KEY); } catch { /* blocked: as the field says */ }
    this.pressesChosen = kept ? kept === "chosen" : field.value !== field.defaultValue;
    const chosen = () => { this.pressesChosen = true; BigPuzzle.keepPresses("chosen"); };
    field.addEventListener("input", chosen);
    field.addEventListener("change", chosen);
  }

  static keepPresses(word) {
    try { localStorage.setItem(PRESSES_KEY, word); } catch { /* blocked: for this visit */ }
  }

  // How a new puzzle on this board is pressed: null on a board drawn with
  // buttons, or where a press is not the middle one's moved; else the
  // presses by default and how to apply one.
  async bigPuzzlePlan() {
    const info = this.info;
    if (!info.isBoard || info.targetRows * info.targetColumns <= DOM_CELLS) return null;
    const footprint = await this.boardFootprint();
    if (!footprint) return null;
    // The field is about to show the default: it is no choice after a reload.
    if (!this.pressesChosen) BigPuzzle.keepPresses("default");
    const most = info.switches * (this.states - 1);
    return { footprint, presses: Math.min(most, Math.max(30, Math.round(info.targets / BIG_PUZZLE_CELLS_PER_PRESS))) };
  }

  // The middle switch's changes as offsets from it, with whether they wrap
  // round the edges or stop at them, checked against the engine at the
  // corners and the edges; null where they do not hold (holes, or presses
  // that depend on the place).
  async boardFootprint() {
    if (this.footprintOf && this.footprintOf.puzzle === this.puzzle) return this.footprintOf.footprint;
    const puzzle = this.puzzle, info = this.info;
    const rows = info.targetRows, columns = info.targetColumns;
    let footprint = null;
    if (info.switches === rows * columns && info.targets === rows * columns) {
      const middle = Math.floor(rows / 2) * columns + Math.floor(columns / 2);
      const steps = await puzzle.pressSteps(this.gridToCell[middle]);
      const offsets = [];
      for (let t = 0; t < steps.length; t++) {
        if (!steps[t]) continue;
        const grid = this.cellToGrid[t];
        offsets.push([Math.floor(grid / columns) - Math.floor(middle / columns), (grid % columns) - (middle % columns), steps[t]]);
      }
      const last = rows * columns - 1;
      const checked = [0, columns - 1, last - columns + 1, last, Math.floor(columns / 2), Math.floor(rows / 2) * columns, last - Math.floor(columns / 2),
        Math.floor(rows / 2) * columns + columns - 1, Math.floor(Math.random() * (last + 1))];
      for (const wrap of [false, true]) {
        const candidate = { offsets, wrap, rows, columns };
        let holds = true;
        for (const grid of checked) {
          const exact = await puzzle.pressSteps(this.gridToCell[grid]);
          const moved = zeros(info.targets);
          this.addFootprint(moved, candidate, grid, 1);
          if (!moved.every((k, t) => k === exact[t])) { holds = false; break; }
        }
        if (holds) { footprint = candidate; break; }
      }
    }
    if (this.puzzle === puzzle) this.footprintOf = { puzzle, footprint };
    return footprint;
  }

  // `times` presses of the cell at `grid`, added to `values`.
  addFootprint(values, footprint, grid, times) {
    const { offsets, wrap, rows, columns } = footprint;
    const m = this.states;
    const row = Math.floor(grid / columns), column = grid % columns;
    for (const [dr, dc, k] of offsets) {
      let r = row + dr, c = column + dc;
      if (wrap) { r = ((r % rows) + rows) % rows; c = ((c % columns) + columns) % columns; }
      else if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
      const t = this.gridToCell[r * columns + c];
      values[t] = (values[t] + times * k) % m;
    }
  }

  // The state that `wanted` presses at random leave, to be brought back to 0.
  spreadAtRandom(wanted, footprint) {
    const info = this.info, m = this.states;
    const counts = this.randomPressCounts(wanted);
    const state = zeros(info.targets);
    for (let s = 0; s < counts.length; s++) if (counts[s]) this.addFootprint(state, footprint, this.cellToGrid[s], counts[s]);
    for (let t = 0; t < state.length; t++) state[t] = (m - state[t]) % m;
    return state;
  }
}
mixInto(App, BigPuzzle);

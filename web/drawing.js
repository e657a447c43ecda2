// Drawing the open puzzle's grids, and writing to the page only what changed.
"use strict";

// Boards past this many cells (32 x 32) are drawn on a canvas.
const DOM_CELLS = 1024;
// A colour of the style sheet as [r, g, b] (its custom properties are written in hex).
function cssColour(name) {
  const hex = getComputedStyle(document.documentElement).getPropertyValue(name).trim().replace("#", "");
  const full = hex.length === 3 ? [...hex].map((d) => d + d).join("") : hex;
  return [0, 2, 4].map((at) => Number.parseInt(full.slice(at, at + 2), 16) || 0);
}
// A cell at most this large when a board fits the window, and zoomed at most this much past that.
const MAX_CELL = 72;
const MAX_ZOOM = 16;
// Solve's grids scroll rather than draw a cell smaller than a fingertip can hit.
const MIN_SOLVE_CELL = 28;
const MAX_SOLVE_CELL = 48;
// The row of a board's answer below it in Solve: next press and undo.
const SOLVE_ROW_BELOW = 60;
// A board in Solve shrinks a little further to stay whole on a phone held sideways.
const MIN_SOLVE_BOARD_CELL = 22;

class Drawing {
  redraw() {
    if (!this.info) return;
    const info = this.info;
    const t = this.t;
    $("puzzle-info").textContent = this.shapeLayout ? t.shapeInfo(info.targets, info.shape.kind, info.states) : info.isBoard
      ? t.boardInfo(info.targets, info.targetRows, info.targetColumns, info.states)
      : t.info(info.switches, info.targets, info.switchRows, info.switchColumns, info.targetRows, info.targetColumns, info.states);
    $("targets-hint").textContent = t.targetsHint;
    // While holes are made on the board, a hole is a cell to bring back.
    const present = info.isBoard && !this.holesInView() ? info.holes.map((hole) => !hole) : null;
    this.big = info.isBoard && info.targetRows * info.targetColumns > DOM_CELLS;
    const big = this.big;
    const two = info.states === 2;
    for (const id of ["targets", "play-targets", "workshop-targets"]) $(id).classList.toggle("two", two);
    $("play-targets").removeAttribute("aria-busy");
    for (const view of [this.playCanvas, this.targetsCanvas, this.switchesCanvas]) view.build(0, 0, null);
    this.playTargetsView.layout = this.targetsView.layout = this.shapeLayout;
    this.playCanvas.layout = this.targetsCanvas.layout = this.switchesCanvas.layout = this.shapeLayout;
    for (const id of ["targets", "switches", "play-targets"]) $(id).hidden = big;
    if (this.mode === "solve") {
      const [targets, switches] = big ? [this.targetsCanvas, this.switchesCanvas] : [this.targetsView, this.switchesView];
      (big ? this.targetsView : this.targetsCanvas).build(0, 0, null);
      (big ? this.switchesView : this.switchesCanvas).build(0, 0, null);
      this.targetsView.acrossRows = !two;
      targets.build(info.targetRows, info.targetColumns, present);
      switches.build(info.switchRows, info.switchColumns, present);
      this.renderSolve();
    } else {
      this.playTargetsView.interactive = info.isBoard;
      if (big) this.playTargetsView.build(0, 0, null);
      (big ? this.playCanvas : this.playTargetsView).build(info.targetRows, info.targetColumns, present);
      if (info.isBoard) this.playSwitchesView.build(0, 0, null);
      else this.playSwitchesView.build(info.switchRows, info.switchColumns, null);
      $("play-switches").parentElement.hidden = info.isBoard;
      this.renderPlay();
    }
    this.zoom = 1;
    this.fitBoard();
  }

  // The grids in view, sized to the window: a board fits it whole when it
  // opens (zoom 1), and zooms from there; the pan around it then scrolls.
  fitBoard() {
    if (!this.info) return;
    const grids = this.mode === "solve" ? [$("targets"), $("switches")]
      : this.info.isBoard ? [$("play-targets")] : [$("play-targets"), $("play-switches")];
    // Play's pan is as wide as its board: the room is its section's, less
    // the tools where they stand beside the board (a short, wide window,
    // where nothing stands below the board either).
    const beside = this.mode === "play" && getComputedStyle($("play")).display === "grid";
    const top = grids[0].parentElement.getBoundingClientRect().top + scrollY;
    const height = Math.max(120, innerHeight - top - (beside ? 8 : 16)) / (this.mode === "play" ? grids.length : 1);
    const tools = beside ? document.querySelector("#play > .toolbar").offsetWidth + 12 : 0;
    const room = (pan) => (this.mode === "play" ? $("play").clientWidth - tools : pan.clientWidth) || document.documentElement.clientWidth - 24;
    for (const grid of grids) {
      const pan = grid.parentElement;
      const canvas = this.canvasIn(grid);
      if (canvas && canvas.shown) {
        canvas.zoom = this.zoom;
        canvas.fit(room(pan) - 4, this.mode === "play" ? height - 8 : Math.min(height, innerHeight * 0.75));
        pan.style.maxHeight = "";
        pan.classList.remove("whole");
        continue;
      }
      const width = room(pan);
      const rows = Number(grid.dataset.rows) || 1;
      const columns = Number(grid.style.getPropertyValue("--columns")) || 1;
      const pad = 14;  // the grid's padding and the cells' borders
      // Play fits the board whole; Solve fits the width, and a tall puzzle scrolls in its pan.
      // A board in Solve fits whole too, above the row that steps through its answer.
      const tall = this.mode === "play" ? height : this.info.isBoard && grid.id === "targets" ? height - SOLVE_ROW_BELOW : Infinity;
      const fitted = Math.min((width - pad) / columns, (tall - pad) / rows, this.mode === "play" ? MAX_CELL : MAX_SOLVE_CELL);
      const per = this.mode === "play" ? fitted : Math.max(this.info.isBoard ? MIN_SOLVE_BOARD_CELL : MIN_SOLVE_CELL, fitted);
      const size = Math.max(2, per * this.zoom);
      const gap = Math.min(6, Math.max(1, Math.round(size * 0.12)));
      grid.style.setProperty("--cell", `${Math.max(1, Math.floor(size - gap))}px`);
      grid.style.setProperty("--gap", `${gap}px`);
      pan.style.maxHeight = this.mode === "play" ? `${Math.floor(height)}px` : "";
      pan.classList.toggle("whole", this.zoom === 1 && tall !== Infinity && per === fitted);
    }
  }

  // Zooms Play's board about a point in the window's coordinates (a pinch,
  // the wheel), else the middle of its view; from the keyboard
  // (followFocus) so that the focused cell stays in view.
  zoomBy(factor, followFocus = false, around = null) {
    const canvas = this.mode === "play" ? this.playCanvas : null;
    if (canvas && canvas.shown) { canvas.zoomBy(factor, around, followFocus); this.zoom = canvas.zoom; return; }
    const pan = $("play-targets").parentElement;
    // The point in the pan's box; the box grows and stays centred.
    const inPan = () => {
      if (!around) return { x: pan.clientWidth / 2, y: pan.clientHeight / 2 };
      const box = pan.getBoundingClientRect();
      return { x: around.x - box.left, y: around.y - box.top };
    };
    const at = inPan();
    const x = (pan.scrollLeft + at.x) / Math.max(1, pan.scrollWidth), y = (pan.scrollTop + at.y) / Math.max(1, pan.scrollHeight);
    this.zoom = factor === 0 ? 1 : Math.min(MAX_ZOOM, Math.max(1, this.zoom * factor));
    this.fitBoard();
    const to = inPan();
    pan.scrollLeft = x * pan.scrollWidth - to.x;
    pan.scrollTop = y * pan.scrollHeight - to.y;
    if (followFocus && pan.contains(document.activeElement)) document.activeElement.scrollIntoView({ block: "nearest", inline: "nearest" });
  }

  // Brings a cell of Play's board into view, zoomed as it is.
  showPlayCell(gridIndex) {
    if (this.big) { this.playCanvas.showCell(gridIndex); return; }
    const cell = this.playTargetsView.cells[gridIndex];
    if (cell) cell.scrollIntoView({ block: "nearest", inline: "nearest" });
  }

  canvasIn(grid) {
    return { "play-targets": this.playCanvas, targets: this.targetsCanvas, switches: this.switchesCanvas }[grid.id];
  }

  // The fill of state k as [r, g, b]: unlit, lit, or the palette's.
  stateColour(k) {
    if (k === 0) return cssColour("--unlit");
    if (this.states === 2) return cssColour("--lit");
    return stateRgb(k, this.states);
  }

  // The one name of a board's cell, in Play and in Solve: its number
  // first, then its place, then its state ("cell 7, row 2, column 2, lit";
  // with more states "cell 7, row 2, column 2: 3").
  cellName(n, k) {
    const place = this.placeWords(n) || this.t.shapePlace(1, this.cellSpot(n));
    return this.t.cellName(n + 1, place, k, this.states === 2);
  }

  // A board's cell's row and column from 1.
  cellSpot(n) {
    const grid = this.cellToGrid[n];
    const columns = this.info.targetColumns;
    return [Math.floor(grid / columns) + 1, (grid % columns) + 1];
  }

  // The place a hint says, past 10 x 10; else null.
  cellPlace(n) {
    const info = this.info;
    if (!info.isBoard || (info.targetRows <= 10 && info.targetColumns <= 10)) return null;
    return this.cellSpot(n);
  }

  // A target in Solve: on a board, its cell's name.
  targetName(n) {
    const info = this.info;
    const k = this.values[n];
    if (info.isBoard) return this.cellName(n, k);
    return info.states === 2 ? this.t.target(n + 1) : this.t.targetState(n + 1, k);
  }

  switchName(n) {
    const count = this.answer && this.answer.outcome === "solved" ? this.answer.presses[n] : 0;
    const t = this.t;
    return count === 0 ? t.switchLeave(n + 1) : this.states === 2 ? t.switchPress(n + 1) : t.switchPressTimes(n + 1, count);
  }

  numberAt(gridIndex) { return this.info.isBoard ? this.gridToCell[gridIndex] : gridIndex; }

  // Touches the element only when what it shows changes: a tap then costs
  // the cells it changed, not the whole board.
  setStateCell(element, k, marks = "") {
    const look = `cell s${k}${marks}`;
    if (element.className !== look) element.className = look;
    if (element.shownState !== k) {
      // Two states show no digit: lit or not says it, with its mark.
      element.textContent = this.states === 2 ? "" : String(k);
      element.shownState = k;
    }
  }

  // Rewriting a text, even with itself, lays out the page around it again.
  static setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // Likewise a name or a state that stays what it was.
  static setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  static setLabel(element, name) {
    App.setAttribute(element, "aria-label", name);
  }
}
mixInto(App, Drawing);

// Holes made on Play's board itself: while it is on, a tap (or Enter or
// Space on the focused cell) leaves a cell out of the board or brings it
// back, and the board opens again with its new shape, its link and name
// following. A hole stays a button meanwhile, drawn dashed, so that it can
// be brought back. Canvas boards (past 32 x 32) keep the grid in Settings.
"use strict";

class HoleMaking {
  wireHoleMaking() {
    $("make-holes").addEventListener("click", () => this.startMakingHoles());
    $("holes-done").addEventListener("click", () => this.stopMakingHoles());
    // Escape ends it too, as it folds the page's other panels away.
    $("play").addEventListener("keydown", (event) => {
      if (event.key === "Escape" && !event.isComposing && this.makingHoles) this.stopMakingHoles();
    });
  }

  // Only a board of buttons, in Play, whose form is the one open.
  canMakeHoles() {
    const info = this.info, b = this.board;
    return Boolean(info && info.isBoard && !this.shapeLayout && $("puzzle-kind").value === "board"
      && b.rows === info.targetRows && b.columns === info.targetColumns && b.rows * b.columns <= DOM_CELLS);
  }

  async startMakingHoles() {
    if (!this.canMakeHoles()) return;
    this.makingHoles = true;
    this.toggleSettings(false);
    if (this.mode !== "play") await this.setMode("play");
    else this.redraw();
    $("holes-done").focus();
  }

  // The focus goes back to the board, on the cell it was on where that is one.
  stopMakingHoles() {
    const at = this.playTargetsView.focusIndex;
    this.makingHoles = false;
    this.redraw();
    const view = this.playTargetsView;
    view.setFocus(view.cells[at] ? at : view.focusIndex);
  }

  // Called as the board is drawn: hole-making ends where it cannot go on.
  holesInView() {
    this.makingHoles = Boolean(this.makingHoles) && this.mode === "play" && this.canMakeHoles();
    $("hole-bar").hidden = !this.makingHoles;
    $("make-holes").disabled = !this.canMakeHoles() || this.makingHoles;
    $("play-targets").classList.toggle("making-holes", this.makingHoles);
    return this.makingHoles;
  }

  makeHoleCell(gridIndex) {
    return actionButton(() => this.toggleHole(gridIndex));
  }

  async toggleHole(gridIndex) {
    const b = this.board;
    const holes = b.holes ? [...b.holes] : new Array(b.rows * b.columns).fill(false);
    holes[gridIndex] = !holes[gridIndex];
    if (holes.every(Boolean)) { this.say(this.t.holesKeepOne, "error"); return; }
    const before = b.holes;
    b.holes = holes;
    const opened = await this.open(this.boardSource());
    if (!opened.ok) { this.board.holes = before; return; }
    this.playTargetsView.setFocus(gridIndex);
  }

  // The cells while holes are made: a hole is a pressed toggle, drawn
  // dashed; a cell keeps its light and its name.
  renderHoleCells() {
    const game = this.game;
    this.playTargetsView.cells.forEach((element, gridIndex) => {
      const n = this.gridToCell[gridIndex];
      if (n < 0) {
        element.className = "cell hole-mark";
        element.textContent = "";
        element.shownState = -1;
        const columns = this.info.targetColumns;
        App.setLabel(element, this.t.holeName(this.t.shapePlace(1, [Math.floor(gridIndex / columns) + 1, (gridIndex % columns) + 1])));
      } else {
        const k = game ? game.state[n] : 0;
        this.setStateCell(element, k);
        App.setLabel(element, this.cellName(n, k));
      }
      App.setAttribute(element, "aria-pressed", String(n < 0));
    });
  }
}
mixInto(App, HoleMaking);

// Choosing and opening puzzles: the settings panel's kinds of puzzle, the
// board's form with its stencil and shape editors, files, and progress while
// a large puzzle opens.
"use strict";

class PuzzleSettings {
  chooseKind() {
    const kind = $("puzzle-kind").value;
    this.chosenByPage = false;
    this.showKindControls(kind);
    if (kind === "built-in") this.open({ kind: "built-in" });
    else if (kind === "board") this.open(this.boardSource());
    else if (kind === "grid") this.open(this.gridSource());
    else if (kind === "workshop") { this.drawWorkshop(); this.openWorkshop(); }
    else this.say(this.t.waitingForFile, "", true);  // a file waits until one is chosen or pasted
  }

  showKindControls(kind) {
    $("puzzle-kind").value = kind;
    $("board-controls").hidden = kind !== "board";
    $("grid-controls").hidden = kind !== "grid";
    if (kind === "grid") this.drawGridControls();
    $("file-controls").hidden = kind !== "file";
    $("workshop-controls").hidden = kind !== "workshop";
    if (kind === "board") this.drawBoardControls();
    if (kind === "workshop" && this.workshopSwitchesView.cells.length === 0) this.drawWorkshop();
  }

  drawBoardControls() {
    const b = this.board;
    $("rows").value = b.rows; $("columns").value = b.columns; $("states").value = b.states;
    $("rule").value = b.rule; $("torus").checked = b.torus;
    $("stencil-editor").hidden = b.rule !== "drawn";
    if (b.rule === "drawn") this.drawStencil();
    this.drawShapeEditor();
  }

  changeBoard() {
    const maxStates = this.limits.maxStates;
    const states = clampNumber($("states").value, 2, maxStates, 2);
    const side = Math.min(this.limits.boardSide(states), PAGE_BOARD_SIDE);
    const rows = clampNumber($("rows").value, 1, side, 5);
    const columns = clampNumber($("columns").value, 1, side, 5);
    const resized = rows !== this.board.rows || columns !== this.board.columns;
    const b = this.board;
    if (!resized && states === b.states && $("rule").value === b.rule && $("torus").checked === b.torus) return;
    this.board = {
      ...this.board, rows, columns, states, rule: $("rule").value, torus: $("torus").checked,
      holes: resized ? null : this.board.holes,
    };
    for (const id of ["rows", "columns"]) $(id).max = side;
    this.drawBoardControls();
    this.open(this.boardSource());
  }

  // A board by its name when one can say it, else in the board form.
  boardSource() {
    const b = this.board;
    const holes = b.holes && b.holes.some(Boolean);
    const name = !holes && b.rule !== "drawn" && engineBoardName(this.engine, this.rules, b);
    if (name) return { kind: "board", name };
    const lines = [`board ${b.rows}x${b.columns}`];
    if (b.states !== 2) lines.push(`states ${b.states}`);
    if (b.torus) lines.push("torus");
    if (b.rule === "drawn") {
      lines.push("stencil");
      for (let r = 0; r < STENCIL_SIDE; r++) {
        lines.push(Array.from(b.stencil.subarray(r * STENCIL_SIDE, (r + 1) * STENCIL_SIDE), (k) => k === 0 ? "." : String(k)).join(""));
      }
    } else if (b.rule !== this.rules[0].name) {
      lines.push(`rule ${b.rule}`);
    }
    if (holes) {
      lines.push("shape");
      for (let r = 0; r < b.rows; r++) {
        let row = "";
        for (let c = 0; c < b.columns; c++) row += b.holes[r * b.columns + c] ? "." : "o";
        lines.push(row);
      }
    }
    return { kind: "file", text: `${lines.join("\n")}\n`, fileName: "board", fromBoard: true };
  }

  drawStencil() {
    this.stencilView.build(STENCIL_SIDE, STENCIL_SIDE, null);
    this.renderStencil();
  }

  makeStencilCell(index) {
    return actionButton(() => {
      const most = Math.min(9, this.board.states - 1);
      this.board.stencil[index] = (this.board.stencil[index] + 1) % (most + 1);
      this.renderStencil();
      this.open(this.boardSource());
    });
  }

  renderStencil() {
    const middle = (STENCIL_SIDE - 1) / 2;
    this.stencilView.cells.forEach((button, index) => {
      const k = this.board.stencil[index];
      const r = Math.floor(index / STENCIL_SIDE) - middle, c = (index % STENCIL_SIDE) - middle;
      button.setAttribute("aria-label", `${this.t.stencilCell(r, c)}: ${k}`);
      button.textContent = String(k);
      button.className = `cell ${k ? "s1" : "s0"}${r === 0 && c === 0 ? " centre" : ""}`;
    });
  }

  // Holes are drawn in a grid of their own: a hole is no button on the board.
  drawShapeEditor() {
    const b = this.board;
    const editing = $("edit-shape").checked && $("puzzle-kind").value === "board";
    $("edit-shape").disabled = b.rows > SHAPE_EDITOR_SIDE || b.columns > SHAPE_EDITOR_SIDE;
    let container = $("shape");
    $("shape-hint").hidden = !editing || $("edit-shape").disabled;
    if (!editing || $("edit-shape").disabled) { if (container) container.parentElement.remove(); this.shapeView = null; return; }
    if (!container) {
      const pan = document.createElement("div");
      pan.className = "pan";
      container = document.createElement("div");
      container.id = "shape";
      container.className = "grid";
      container.setAttribute("role", "group");
      container.setAttribute("aria-labelledby", "edit-shape-label");
      container.setAttribute("aria-describedby", "shape-hint");
      pan.append(container);
      // The hint stands right over the grid it speaks of.
      $("board-controls").append($("shape-hint"), pan);
      this.shapeView = new GridView(container, (i) => this.makeShapeCell(i));
    }
    this.shapeView.build(b.rows, b.columns, null);
    this.renderShape();
  }

  makeShapeCell(index) {
    return actionButton(() => {
      const b = this.board;
      if (!b.holes) b.holes = new Array(b.rows * b.columns).fill(false);
      b.holes[index] = !b.holes[index];
      if (b.holes.every(Boolean)) { b.holes[index] = false; return; }  // a board keeps one cell
      this.renderShape();
      this.open(this.boardSource());
    });
  }

  renderShape() {
    const b = this.board;
    this.shapeView.cells.forEach((button, index) => {
      const hole = Boolean(b.holes && b.holes[index]);
      const r = Math.floor(index / b.columns) + 1, c = (index % b.columns) + 1;
      button.setAttribute("aria-label", this.t.shapeCell(r, c));
      button.setAttribute("aria-pressed", hole ? "true" : "false");
      button.className = `cell ${hole ? "hole-mark" : "s0"}`;
      button.textContent = hole ? "·" : "";
    });
  }

  // A chosen file. One short enough to show, in UTF-8, is kept as text, so
  // that a reload and a link bring it back; any other is said not to be kept.
  async loadFile() {
    const file = $("puzzle-file").files[0];
    if (!file) {
      this.say(this.t.noFileChosen, "", true);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const shown = bytes.length <= SHOWN_TEXT_LIMIT;
    let text = null;
    try { if (shown) text = new TextDecoder("utf-8", { fatal: true }).decode(bytes); } catch { /* kept as bytes only */ }
    $("puzzle-text").value = shown ? new TextDecoder().decode(bytes) : "";
    $("file-not-shown").hidden = true;
    const opened = await this.open({ kind: "file", bytes, text, fileName: file.name });
    // Said once the file is in use, not while it is read.
    $("file-not-shown").hidden = shown || !opened.ok;
    $("file-not-shown").textContent = shown ? "" : this.t.fileNotShown(sizeText(bytes.length));
    if (opened.ok && text === null) this.say(this.t.fileNotKept(sizeText(bytes.length)), "", true);
  }

  // Opens a source; on a refusal the puzzle before it stays open, and says so.
  // Opening here only reads the puzzle and the engine's estimate; the
  // work runs here when it is estimated to be quick, else in a worker.
  async open(source, { quiet = false, draw = true } = {}) {
    this.stopSolving(false);
    if (this.opening) this.cancelOpening();
    // An answer still coming for the puzzle before is no longer wanted,
    // nor a walk to its hardest puzzle.
    if (this.asked) {
      if (this.asked.walker) this.asked.walker.close();
      this.asked = null;
      this.hideProgress();
    }
    const bytes = source.kind === "file" ? source.bytes || new TextEncoder().encode(source.text) : null;
    const request = { kind: source.kind, name: source.name, bytes, fileName: source.fileName };
    const workers = typeof Worker === "function";
    let puzzle = null;
    if (source.kind === "board" && this.sideNamed(source.name) > PAGE_BOARD_SIDE) {
      return this.refuse(this.pageSideFault(this.sideNamed(source.name)), quiet);
    }
    if (source.kind === "built-in" && this.spareBuiltIn) {
      puzzle = this.spareBuiltIn;
      this.spareBuiltIn = null;
    } else if (!workers || !bytes || bytes.length <= WORKER_FILE_BYTES) {
      puzzle = openEnginePuzzle(this.engine, request);
      const open = !puzzle.fault && !tooLargeForPage(puzzle.info, PAGE_BOARD_SIDE);
      if (open && workers && puzzle.info.work > WORKER_WORK) { puzzle.close(); puzzle = null; }
      else if (open && !puzzle.workOut()) {
        puzzle.close();
        return this.refuse({ outOfMemory: true }, quiet);
      } else if (open && workers && fewestWork(puzzle.info) > WORKER_WORK) {
        // Quick to work out, but each fewest answer walks many quiet
        // combinations: the worker answers it.
        puzzle.close();
        puzzle = null;
      }
    }
    if (!puzzle) {
      // The progress and Cancel speak while the worker opens it; an earlier
      // prompt ("Choose a file") would contradict them.
      this.say("", "");
      this.showProgress(0, true);
      const opening = { puzzle: new WorkerPuzzle(), cancelled: false };
      this.opening = opening;
      try {
        puzzle = await opening.puzzle.load(request, PAGE_BOARD_SIDE, (news) => this.showProgress(news, false));
      } catch {
        if (opening.cancelled) return { ok: false, cancelled: true };
        this.opening = null;
        this.hideProgress();
        this.say(this.t.engineFailed, "error");
        return { ok: false };
      }
      this.opening = null;
      this.hideProgress();
    }
    if (puzzle.fault || tooLargeForPage(puzzle.info, PAGE_BOARD_SIDE)) {
      const fault = puzzle.fault || this.pageSideFault(Math.max(puzzle.info.switchRows, puzzle.info.switchColumns));
      puzzle.close();
      return this.refuse(fault, quiet);
    }
    if (this.puzzle) this.puzzle.close();
    this.dropHardest();
    this.puzzle = puzzle;
    this.info = puzzle.info;
    this.source = source.kind === "file"
      ? { kind: "file", text: source.text ?? null, fileName: source.fileName, fromBoard: Boolean(source.fromBoard) } : source;
    this.linkNotes = [];
    this.packedFileLink = null;
    this.release();
    this.chosenByPage = false;
    this.values = zeros(this.info.targets);
    this.along = [];
    this.game = null;
    this.numberCells();
    document.getElementById("state-colours").textContent = stateStyleSheet(this.states);
    const named = source.kind === "board" && this.gridFromName(source.name) ? "grid" : source.kind;
    const kind = source.kind === "file" ? (source.fromBoard ? "board" : source.fileName === "workshop" ? "workshop" : "file") : named;
    this.showKindControls(kind);
    if (kind === "board" && source.kind === "board") this.boardFromName(source.name);
    if (!draw) return { ok: true };
    if (this.mode === "play") await this.newPuzzle(false);
    this.redraw();
    this.rememberNow();
    return { ok: true };
  }

  // A puzzle not opened: the one before it stays, and the status says why
  // (a link's refusal is said once the page has opened another).
  refuse(fault, quiet) {
    const worded = fault.outOfMemory ? { en: TEXTS.en.outOfMemory, ko: TEXTS.ko.outOfMemory } : fault;
    if (!quiet) {
      // The engine's reason is a clause; the status line speaks in sentences.
      const reason = worded[this.language];
      const text = this.t.fileRefused(/[.!?]$/.test(reason) ? reason : `${reason}.`);
      this.say(this.puzzle ? `${text} ${this.t.kept}` : text, "error");
    }
    return { ok: false, fault: worded };
  }

  pageSideFault(side) {
    return { en: TEXTS.en.pageSide(side, PAGE_BOARD_SIDE), ko: TEXTS.ko.pageSide(side, PAGE_BOARD_SIDE) };
  }

  // The longer side of a board named "lights-out:RxC...", or 0.
  sideNamed(name) {
    const size = /^lights-out(?:-torus)?:(\d+)[xX](\d+)/.exec(name);
    return size ? Math.max(Number(size[1]), Number(size[2])) : 0;
  }

  // The board controls follow a board opened by its name.
  boardFromName(name) {
    const named = engineReadBoardName(this.engine, this.rules, name);
    if (!named) return;
    this.board = { ...this.board, ...named, holes: null };
    this.drawBoardControls();
  }

  // While a worker opens a puzzle: how much of the file is read, then how
  // far the work has come by the clock against the engine's estimate
  // (steps of about a nanosecond natively; the page runs them slower).
  showProgress(news, starting) {
    $("progress").hidden = false;
    clearInterval(this.progressTimer);
    if (starting || news.progress !== undefined) {
      const percent = starting ? 0 : news.progress;
      $("progress-bar").value = percent;
      $("progress-text").textContent = starting || percent >= 100 ? this.t.solving : this.t.reading(percent);
      return;
    }
    const seconds = (news.estimate.work * WASM_SLOWDOWN) / 1e9;
    const began = performance.now();
    const tick = () => {
      const spent = (performance.now() - began) / 1000;
      $("progress-bar").value = Math.min(99, Math.floor((100 * spent) / Math.max(seconds, 0.001)));
      $("progress-text").textContent = this.t.working(Math.max(1, Math.ceil(seconds)));
    };
    tick();
    this.progressTimer = setInterval(tick, 250);
  }

  hideProgress() {
    clearInterval(this.progressTimer);
    $("progress").hidden = true;
  }

  cancelOpening() {
    if (!this.opening) return;
    this.opening.cancelled = true;
    this.opening.puzzle.cancel();
    this.opening = null;
    this.hideProgress();
    this.say(this.t.cancelled, "error");
  }

  // Grid cells to cell numbers and back: a board's holes are skipped.
  numberCells() {
    this.layOutShape();
    const info = this.info;
    this.gridToCell = [];
    this.cellToGrid = [];
    if (info.isBoard) {
      info.holes.forEach((hole, grid) => {
        this.gridToCell.push(hole ? -1 : this.cellToGrid.length);
        if (!hole) this.cellToGrid.push(grid);
      });
    }
  }

  // The board's form from the text boardSource wrote; false when it is not one.
  boardFromText(text) {
    const lines = text.split("\n");
    const size = /^board (\d+)x(\d+)$/.exec(lines[0] || "");
    if (!size) return false;
    const b = { ...this.board, rows: Number(size[1]), columns: Number(size[2]), states: 2, rule: this.rules[0].name, torus: false, holes: null, stencil: defaultStencil() };
    for (let at = 1; at < lines.length; at++) {
      const line = lines[at];
      if (line.startsWith("states ")) b.states = Number(line.slice(7));
      else if (line === "torus") b.torus = true;
      else if (line.startsWith("rule ")) b.rule = line.slice(5);
      else if (line === "stencil") {
        b.rule = "drawn";
        const rows = lines.slice(at + 1, at + 1 + STENCIL_SIDE);
        b.stencil = Uint8Array.from(rows.join(""), (ch) => (ch === "." ? 0 : Number(ch)));
        at += STENCIL_SIDE;
      } else if (line === "shape") {
        b.holes = Array.from(lines.slice(at + 1, at + 1 + b.rows).join(""), (ch) => ch === ".");
        at += b.rows;
      }
    }
    const fine = b.stencil.length === STENCIL_SIDE * STENCIL_SIDE && b.stencil.every(Number.isInteger)
      && (!b.holes || b.holes.length === b.rows * b.columns) && (b.rule === "drawn" || this.rules.some((rule) => rule.name === b.rule));
    if (fine) this.board = b;
    return fine;
  }
}
mixInto(App, PuzzleSettings);

// toggle-solver in the browser: the page around the engine. The engine
// (toggle-solver-engine.js, WebAssembly inside) answers; this script keeps
// the puzzle, the mode and the game, draws them, and keeps the address and
// the browser's storage in step, so that a link or a reload brings them back.
"use strict";

const $ = (id) => document.getElementById(id);

// Past these, opening and solving go to a worker so that the page never freezes.
const WORKER_FILE_BYTES = 1 << 18;
const WORKER_BOARD_CELLS = 4096;
// A longer file is not copied into the text box: that alone froze the page.
const SHOWN_TEXT_LIMIT = 1 << 16;
// The shape editor draws a button per cell; past this side it is off.
const SHAPE_EDITOR_SIDE = 64;
const STENCIL_SIDE = 5;
const SOLVE_STEP_MS = 400;
const NEW_PUZZLE_TRIES = 60;
const PROOF_TERMS_SHOWN = 24;
const RULES = ["plus", "x", "king", "knight", "row-column"];

const zeros = (n) => new Uint8Array(n);
// A grid's cell that does something when activated: a plain button.
const actionButton = (onClick) => {
  const button = document.createElement("button");
  button.type = "button";
  button.addEventListener("click", onClick);
  return button;
};
const defaultStencil = () => {
  const stencil = zeros(STENCIL_SIDE * STENCIL_SIDE);
  const middle = (STENCIL_SIDE * STENCIL_SIDE - 1) / 2;
  for (const at of [middle, middle - 1, middle + 1, middle - STENCIL_SIDE, middle + STENCIL_SIDE]) stencil[at] = 1;
  return stencil;
};
const clampNumber = (text, low, high, fallback) => {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) ? Math.min(high, Math.max(low, value)) : fallback;
};
const sizeText = (bytes) => bytes >= 1 << 20 ? `${(bytes / (1 << 20)).toFixed(1)} MB` : `${Math.ceil(bytes / 1024)} KB`;

class App {
  // The page's parts that need no engine are set up while its WebAssembly
  // compiles; start() then opens the puzzle.
  constructor() {
    this.engine = null;
    this.builtInSize = null;
    this.puzzle = null;
    this.info = null;
    this.source = { kind: "built-in" };
    this.mode = "solve";
    this.values = zeros(0);
    this.along = [];  // switches pressed in play along, in order
    this.game = null;
    this.solving = null;  // the timer of Solve in Play mode
    this.opening = null;  // a worker puzzle being opened, until it is
    this.board = { rows: 5, columns: 5, states: 2, rule: "plus", torus: false, holes: null, stencil: defaultStencil() };
    this.workshop = { switchRows: 3, switchColumns: 3, targetRows: 3, targetColumns: 3, states: 2, wiring: null, chosen: 0 };
    this.targetsView = new GridView($("targets"), (i) => this.makeSolveTarget(i));
    this.switchesView = new GridView($("switches"), (i) => this.makeSolveSwitch(i));
    this.playTargetsView = new GridView($("play-targets"), (i) => this.makePlayTarget(i));
    this.playSwitchesView = new GridView($("play-switches"), (i) => this.makePlaySwitch(i));
    this.stencilView = new GridView($("stencil"), (i) => this.makeStencilCell(i));
    this.shapeView = null;
    this.workshopSwitchesView = new GridView($("workshop-switches"), (i) => this.makeWorkshopSwitch(i));
    this.workshopTargetsView = new GridView($("workshop-targets"), (i) => this.makeWorkshopTarget(i));
  }

  get t() { return TEXTS[this.language]; }
  get states() { return this.info ? this.info.states : 2; }

  // The link, then what the browser remembers, then the built-in puzzle:
  // the language and the mode at once, the puzzle once the engine is there.
  prepare() {
    const params = new URLSearchParams(location.search);
    const remembered = store.load();
    const notes = [];
    const wantedLanguage = params.get("lang") || (remembered && remembered.lang) || (navigator.language || "en").slice(0, 2);
    this.language = wantedLanguage === "ko" ? "ko" : "en";
    if (params.has("lang") && !["en", "ko"].includes(params.get("lang"))) notes.push(() => this.t.droppedValue("lang"));
    this.applyLanguage();
    // A reload keeps the address the page last wrote: that is no new link,
    // and the game behind it, undo and all, comes back from storage.
    const reloaded = remembered && remembered.address === location.search;
    const linked = !reloaded && (params.has("puzzle") || params.has("file"));
    const memory = linked ? null : remembered;
    if (reloaded) {
      for (const name of ["puzzle", "file", "targets", "state", "mode"]) params.delete(name);
    }
    let mode = params.get("mode") || (memory && memory.mode) || "solve";
    if (!["solve", "play"].includes(mode)) { notes.push(() => this.t.droppedValue("mode")); mode = "solve"; }
    const fewest = params.get("fewest") ?? (memory && memory.fewest ? "1" : "0");
    if (!["0", "1"].includes(fewest)) notes.push(() => this.t.droppedValue("fewest"));
    $("fewest").checked = fewest === "1";
    if (memory && memory.board) this.board = { ...this.board, ...memory.board, stencil: Uint8Array.from(memory.board.stencil || defaultStencil()) };
    if (memory && memory.workshop) this.workshop = { ...this.workshop, ...memory.workshop, wiring: memory.workshop.wiring ? Uint8Array.from(memory.workshop.wiring) : null };
    if (memory && memory.difficulty) $("difficulty").value = memory.difficulty;
    this.showMode(mode);
    this.plan = { params, memory, notes, mode };
  }

  async start(engine) {
    this.engine = engine;
    this.limits = {
      fewestDimension: engine._ts_fewest_dimension_limit(),
      fewestCombinations: engine._ts_fewest_combination_limit(),
      maxStates: engine._ts_max_states(),
      boardSide: (states) => engine._ts_max_board_side(states),
    };
    const builtIn = new EnginePuzzle(engine, engine._ts_open_built_in());
    this.builtInSize = [builtIn.info.switches, builtIn.info.targets];
    this.spareBuiltIn = builtIn;  // the puzzle most visits open first
    $("kind-built-in").textContent = this.t.kindBuiltIn(...this.builtInSize);
    this.wire();
    const { params, memory, notes, mode } = this.plan;
    let source = memory && memory.source ? memory.source : { kind: "built-in" };
    let linkFault = null;
    if (params.has("file")) {
      try {
        const bytes = await unpackedFile(params.get("file"));
        source = { kind: "file", text: new TextDecoder().decode(bytes), fileName: "puzzle" };
      } catch {
        linkFault = () => this.t.badLinkData;
        source = { kind: "built-in" };
      }
    } else if (params.has("puzzle")) {
      const name = params.get("puzzle");
      source = name === "built-in" ? { kind: "built-in" } : { kind: "board", name };
    }
    const opened = await this.open(source, { quiet: true, draw: false });
    if (!opened.ok) {
      const text = opened.fault ? opened.fault[this.language] : "";
      linkFault = linkFault || (() => this.t.badLink(text));
      await this.open({ kind: "built-in" }, { quiet: true, draw: false });
    }
    if (linkFault) notes.unshift(linkFault);
    const count = this.info.targets;
    const linkedValues = valuesFrom(params.get("targets"), this.states, count);
    if (linkedValues === undefined) notes.push(() => this.t.droppedTargets(count));
    else if (linkedValues) this.values = linkedValues;
    else if (memory && memory.values) this.values = valuesFrom(memory.values, this.states, count) || this.values;
    const linkedState = valuesFrom(params.get("state"), this.states, count);
    if (linkedState === undefined) notes.push(() => this.t.droppedTargets(count));
    if (linkedState) this.game = this.freshGame(linkedState);
    else if (memory && memory.game) this.game = this.restoredGame(memory.game, count);
    this.linkNotes = notes;
    this.showNotes();
    if (mode === "play" && !this.game) await this.newPuzzle(false);
    this.redraw();
    this.rememberNow();
  }

  showNotes() {
    $("puzzle-message").textContent = (this.linkNotes || []).map((note) => note()).join(" ");
  }

  wire() {
    $("language").addEventListener("change", () => { this.language = $("language").value; this.applyLanguage(); this.showNotes(); this.redraw(); this.rememberNow(); });
    // What is waiting to be kept is kept before the page goes.
    addEventListener("pagehide", () => { if (this.rememberTimer) this.rememberNow({ leaving: true }); });
    $("start-over").addEventListener("click", () => this.startOver());
    $("puzzle-kind").addEventListener("change", () => this.chooseKind());
    for (const id of ["rows", "columns", "states", "rule", "torus"]) $(id).addEventListener("change", () => this.changeBoard());
    $("edit-shape").addEventListener("change", () => this.drawShapeEditor());
    $("use-text").addEventListener("click", () => this.open({ kind: "file", text: $("puzzle-text").value, fileName: "puzzle" }));
    $("puzzle-file").addEventListener("change", () => this.loadFile());
    $("cancel").addEventListener("click", () => this.cancelOpening());
    $("save-puzzle").addEventListener("click", () => this.savePuzzle());
    $("copy-link").addEventListener("click", () => this.copyLink());
    for (const id of ["mode-solve", "mode-play"]) $(id).addEventListener("change", (event) => this.setMode(event.target.value));
    $("fewest").addEventListener("change", () => { this.renderSolve(); this.remember(); });
    $("values").addEventListener("change", () => this.typeValues());
    $("copy").addEventListener("click", () => this.copyValues());
    $("clear").addEventListener("click", () => { this.values.fill(0); this.along = []; this.renderSolve(); this.remember(); });
    $("new-puzzle").addEventListener("click", () => this.newPuzzle());
    $("hint").addEventListener("click", () => this.hint());
    $("solve").addEventListener("click", () => this.autoSolve());
    $("stop").addEventListener("click", () => this.stopSolving(true));
    $("undo").addEventListener("click", () => this.undo());
    $("redo").addEventListener("click", () => this.redo());
    $("restart").addEventListener("click", () => this.restart());
    $("along-undo").addEventListener("click", () => this.undoAlong());
    $("difficulty").addEventListener("change", () => this.remember());
    for (const id of ["workshop-switch-rows", "workshop-switch-columns", "workshop-target-rows", "workshop-target-columns", "workshop-states"]) {
      $(id).addEventListener("change", () => this.resizeWorkshop());
    }
  }

  applyLanguage() {
    const t = this.t;
    document.documentElement.lang = this.language;
    $("language").value = this.language;
    const labels = {
      "language-label": t.languageLabel, "start-over": t.startOver, "puzzle-heading": t.puzzleHeading, "puzzle-kind-label": t.kindLabel,
      "kind-built-in": this.builtInSize ? t.kindBuiltIn(...this.builtInSize) : t.kindBuiltInShort, "kind-board": t.kindBoard, "kind-file": t.kindFile, "kind-workshop": t.kindWorkshop,
      "rows-label": t.rows, "columns-label": t.columns, "states-label": t.states, "rule-label": t.rule, "torus-label": t.torus,
      "edit-shape-label": t.editShape, "stencil-heading": t.stencilHeading, "stencil-hint": t.stencilHint,
      "puzzle-file-label": t.fileLabel, "puzzle-text-label": t.textLabel, "use-text": t.useText,
      "workshop-hint": t.workshopHint, "switch-grid-label": t.switchGrid, "target-grid-label": t.targetGrid,
      "workshop-switches-heading": t.workshopSwitches, "workshop-targets-heading": t.workshopTargets, "workshop-states-label": t.states,
      "save-puzzle": t.savePuzzle, "copy-link": t.copyLink, cancel: t.cancel, "mode-legend": t.modeLegend,
      "mode-solve-label": t.solveMode, "mode-play-label": t.playMode, "targets-heading": t.targetsHeading,
      "values-label": t.valuesLabel, copy: t.copy, clear: t.clear, "answer-heading": t.answerHeading, "fewest-label": t.fewest,
      "board-heading": t.boardHeading, "difficulty-label": t.difficulty, "new-puzzle": t.newPuzzle, hint: t.hint, solve: t.solve,
      stop: t.stop, undo: t.undo, "along-undo": t.undo, redo: t.redo, restart: t.restart, footer: t.footer,
    };
    for (const [id, text] of Object.entries(labels)) $(id).textContent = text;
    for (const option of $("rule").options) option.textContent = t.ruleNames[option.value];
    $("link-feedback").textContent = "";
    $("copy-feedback").textContent = "";
  }

  // ---- Choosing and opening puzzles ----

  chooseKind() {
    const kind = $("puzzle-kind").value;
    this.showKindControls(kind);
    if (kind === "built-in") this.open({ kind: "built-in" });
    else if (kind === "board") this.open(this.boardSource());
    else if (kind === "workshop") { this.drawWorkshop(); this.openWorkshop(); }
    else $("puzzle-message").textContent = this.t.waitingForFile;  // a file waits until one is chosen or pasted
  }

  showKindControls(kind) {
    $("puzzle-kind").value = kind;
    $("board-controls").hidden = kind !== "board";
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
    const side = this.limits.boardSide(states);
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
    if (!holes && b.rule !== "drawn") {
      let name = `lights-out:${b.rows}x${b.columns}`;
      if (b.states !== 2) name += `:states=${b.states}`;
      if (b.rule !== "plus") name += `:rule=${b.rule}`;
      if (b.torus) name += ":torus";
      return { kind: "board", name };
    }
    const lines = [`board ${b.rows}x${b.columns}`];
    if (b.states !== 2) lines.push(`states ${b.states}`);
    if (b.torus) lines.push("torus");
    if (b.rule === "drawn") {
      lines.push("stencil");
      for (let r = 0; r < STENCIL_SIDE; r++) {
        lines.push(Array.from(b.stencil.subarray(r * STENCIL_SIDE, (r + 1) * STENCIL_SIDE), (k) => k === 0 ? "." : String(k)).join(""));
      }
    } else if (b.rule !== "plus") {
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
    if (!editing || $("edit-shape").disabled) { if (container) container.parentElement.remove(); this.shapeView = null; return; }
    if (!container) {
      const pan = document.createElement("div");
      pan.className = "pan";
      container = document.createElement("div");
      container.id = "shape";
      container.className = "grid";
      container.setAttribute("role", "group");
      container.setAttribute("aria-labelledby", "edit-shape-label");
      pan.append(container);
      $("board-controls").append(pan);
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

  async loadFile() {
    const file = $("puzzle-file").files[0];
    if (!file) {
      $("puzzle-message").textContent = this.t.noFileChosen;
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const shown = bytes.length <= SHOWN_TEXT_LIMIT;
    $("puzzle-text").value = shown ? new TextDecoder().decode(bytes) : "";
    $("file-not-shown").hidden = shown;
    $("file-not-shown").textContent = shown ? "" : this.t.fileNotShown(sizeText(bytes.length));
    await this.open({ kind: "file", bytes, fileName: file.name });
  }

  // Opens a source; on a refusal the puzzle before it stays open, and says so.
  async open(source, { quiet = false, draw = true } = {}) {
    this.stopSolving(false);
    if (this.opening) this.cancelOpening();
    const bytes = source.kind === "file" ? source.bytes || new TextEncoder().encode(source.text) : null;
    const boardCells = source.kind === "board" ? this.cellsNamed(source.name) : 0;
    const inWorker = typeof Worker === "function" && ((bytes && bytes.length > WORKER_FILE_BYTES) || boardCells > WORKER_BOARD_CELLS);
    const request = { kind: source.kind, name: source.name, bytes, fileName: source.fileName };
    let puzzle;
    if (inWorker) {
      this.showProgress(0, true);
      const opening = { puzzle: new WorkerPuzzle(), cancelled: false };
      this.opening = opening;
      try {
        puzzle = await opening.puzzle.load(request, (percent) => this.showProgress(percent, false));
      } catch {
        if (opening.cancelled) return { ok: false };
        this.opening = null;
        this.hideProgress();
        $("puzzle-message").textContent = this.t.engineFailed;
        return { ok: false };
      }
      this.opening = null;
      this.hideProgress();
    } else if (source.kind === "built-in" && this.spareBuiltIn) {
      puzzle = this.spareBuiltIn;
      this.spareBuiltIn = null;
    } else {
      puzzle = openEnginePuzzle(this.engine, request);
    }
    if (puzzle.fault) {
      const fault = puzzle.fault;
      puzzle.close();
      if (!quiet) {
        const text = this.t.fileRefused(fault[this.language]);
        $("puzzle-message").textContent = this.puzzle ? `${text} ${this.t.kept}` : text;
      }
      return { ok: false, fault };
    }
    if (this.puzzle) this.puzzle.close();
    this.puzzle = puzzle;
    this.info = puzzle.info;
    this.source = source.kind === "file"
      ? { kind: "file", text: source.text ?? null, fileName: source.fileName, fromBoard: Boolean(source.fromBoard) } : source;
    this.linkNotes = [];
    this.packedFileLink = null;
    $("puzzle-message").textContent = "";
    this.values = zeros(this.info.targets);
    this.along = [];
    this.game = null;
    this.numberCells();
    document.getElementById("state-colours").textContent = stateStyleSheet(this.states);
    const kind = source.kind === "file" ? (source.fromBoard ? "board" : source.fileName === "workshop" ? "workshop" : "file") : source.kind;
    this.showKindControls(kind);
    if (kind === "board" && source.kind === "board") this.boardFromName(source.name);
    if (!draw) return { ok: true };
    if (this.mode === "play") await this.newPuzzle(false);
    this.redraw();
    this.rememberNow();
    return { ok: true };
  }

  cellsNamed(name) {
    const size = /^lights-out(?:-torus)?:(\d+)x(\d+)/.exec(name);
    return size ? Number(size[1]) * Number(size[2]) : 0;
  }

  // The board controls follow a board opened by its name.
  boardFromName(name) {
    const parts = name.split(":");
    const size = /^(\d+)x(\d+)$/.exec(parts[1] || "");
    if (!size) return;
    const b = { ...this.board, rows: Number(size[1]), columns: Number(size[2]), states: 2, rule: "plus", torus: parts[0] === "lights-out-torus", holes: null };
    for (const option of parts.slice(2)) {
      if (option === "torus") b.torus = true;
      else if (option.startsWith("states=")) b.states = Number(option.slice(7));
      else if (option.startsWith("rule=") && RULES.includes(option.slice(5))) b.rule = option.slice(5);
    }
    this.board = b;
    this.drawBoardControls();
  }

  showProgress(percent, starting) {
    $("progress").hidden = false;
    $("progress-bar").value = percent;
    $("progress-text").textContent = starting ? this.t.solving : percent >= 100 ? this.t.solving : this.t.reading(percent);
  }

  hideProgress() { $("progress").hidden = true; }

  cancelOpening() {
    if (!this.opening) return;
    this.opening.cancelled = true;
    this.opening.puzzle.cancel();
    this.opening = null;
    this.hideProgress();
    $("puzzle-message").textContent = this.t.cancelled;
  }

  // Grid cells to cell numbers and back: a board's holes are skipped.
  numberCells() {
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

  // ---- Drawing ----

  redraw() {
    if (!this.info) return;
    const info = this.info;
    const t = this.t;
    $("puzzle-info").textContent = info.isBoard
      ? t.boardInfo(info.targets, info.targetRows, info.targetColumns, info.states)
      : t.info(info.switches, info.targets, info.switchRows, info.switchColumns, info.targetRows, info.targetColumns, info.states);
    $("targets-hint").textContent = t.targetsHint;
    const present = info.isBoard ? info.holes.map((hole) => !hole) : null;
    if (this.mode === "solve") {
      this.targetsView.build(info.targetRows, info.targetColumns, present);
      this.switchesView.build(info.switchRows, info.switchColumns, present);
      this.renderSolve();
    } else {
      this.playTargetsView.interactive = info.isBoard;
      this.playTargetsView.build(info.targetRows, info.targetColumns, present);
      if (info.isBoard) this.playSwitchesView.build(0, 0, null);
      else this.playSwitchesView.build(info.switchRows, info.switchColumns, null);
      $("play-switches").parentElement.hidden = info.isBoard;
      this.renderPlay();
    }
  }

  numberAt(gridIndex) { return this.info.isBoard ? this.gridToCell[gridIndex] : gridIndex; }

  // Touches the element only when what it shows changes: a tap then costs
  // the cells it changed, not the whole board.
  setStateCell(element, k, marks = "") {
    const look = `cell s${k}${marks}`;
    if (element.className !== look) element.className = look;
    if (element.shownState !== k) {
      element.textContent = String(k);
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

  // ---- Solve mode ----

  makeSolveTarget(gridIndex) {
    const number = this.numberAt(gridIndex);
    const states = this.states;
    const element = states === 2 ? document.createElement("button") : document.createElement("div");
    if (states === 2) element.type = "button";
    else {
      element.setAttribute("role", "spinbutton");
      element.setAttribute("aria-valuemin", "0");
      element.setAttribute("aria-valuemax", String(states - 1));
      element.addEventListener("keydown", (event) => {
        const digit = /^\d$/.test(event.key) ? Number(event.key) : -1;
        if (event.key === " " || event.key === "Enter" || event.key === "+") this.setValue(number, this.values[number] + 1);
        else if (event.key === "-") this.setValue(number, this.values[number] + states - 1);
        else if (digit >= 0 && digit < states) this.setValue(number, digit);
        else return;
        event.preventDefault();
      });
    }
    element.addEventListener("click", () => this.setValue(number, this.values[number] + 1));
    return element;
  }

  setValue(target, value) {
    this.values[target] = value % this.states;
    this.along = [];
    this.renderSolve();
    this.remember();
  }

  makeSolveSwitch(gridIndex) {
    const number = this.numberAt(gridIndex);
    return actionButton(() => this.pressAlong(number));
  }

  // Adds `times` presses of switch s to the states in `values` (M - 1 of
  // them take one press back) and gives what one press does.
  async applyPress(values, s, times) {
    const steps = await this.puzzle.pressSteps(s);
    const m = this.states;
    for (let t = 0; t < steps.length; t++) {
      if (steps[t]) values[t] = (values[t] + times * steps[t]) % m;
    }
    return steps;
  }

  // Play along: a switch named "press" was pressed in the real puzzle, so
  // the targets keep what is left to do. A switch named "leave" does nothing.
  async pressAlong(s) {
    if (!this.answer || this.answer.outcome !== "solved" || this.answer.presses[s] === 0 || this.doneAlong) return;
    await this.applyPress(this.values, s, this.states - 1);
    this.along.push(s);
    await this.renderSolve();
    this.remember();
    const cell = this.switchesView.cell(this.info.isBoard ? this.cellToGrid[s] : s);
    if (cell) this.switchesView.setFocus(this.switchesView.cells.indexOf(cell));
  }

  // Takes back the last switch ticked off in play along.
  async undoAlong() {
    const s = this.along.pop();
    if (s === undefined) return;
    const hadFocus = document.activeElement === $("along-undo");
    await this.applyPress(this.values, s, 1);
    await this.renderSolve();
    // The button is off now that nothing is left to take back: focus goes to the switch.
    if (this.along.length === 0 && hadFocus) {
      const grid = this.info.isBoard ? this.cellToGrid[s] : s;
      this.switchesView.setFocus(grid);
    }
    this.remember();
  }

  async renderSolve() {
    const info = this.info;
    const t = this.t;
    const m = info.states;
    const exact = info.fewestIsExact;
    $("fewest").disabled = !exact && !$("fewest").checked;
    const allZero = this.values.every((v) => v === 0);
    this.doneAlong = this.along.length > 0 && allZero;
    // A large puzzle answers from its worker; past a moment, say it is working.
    const waiting = setTimeout(() => { $("status").textContent = t.solving; }, 200);
    const answer = this.doneAlong ? { outcome: "solved", presses: zeros(info.switches), weights: zeros(info.targets) }
      : await this.puzzle.solve(Uint8Array.from(this.values), $("fewest").checked && exact);
    clearTimeout(waiting);
    this.answer = answer;
    this.targetsView.cells.forEach((element, gridIndex) => {
      if (!element) return;
      const n = this.numberAt(gridIndex);
      const k = this.values[n];
      const proof = answer.outcome === "unsolvable" && answer.weights[n] > 0;
      this.setStateCell(element, k, proof ? " proof" : "");
      App.setLabel(element, t.target(n + 1));
      if (m === 2) App.setAttribute(element, "aria-pressed", k ? "true" : "false");
      else App.setAttribute(element, "aria-valuenow", String(k));
    });
    let presses = 0;
    this.switchesView.cells.forEach((button, gridIndex) => {
      if (!button) return;
      const n = this.numberAt(gridIndex);
      const count = answer.outcome === "solved" ? answer.presses[n] : 0;
      presses += count;
      const name = count === 0 ? t.switchLeave(n + 1) : m === 2 ? t.switchPress(n + 1) : t.switchPressTimes(n + 1, count);
      if (button.getAttribute("aria-label") === name) return;
      button.setAttribute("aria-label", name);
      button.setAttribute("aria-disabled", count === 0 ? "true" : "false");
      button.className = `cell ${count ? "press" : "leave"}`;
      const text = m === 2 || count === 0 ? String(n + 1) : `${n + 1}×${count}`;
      App.setText(button, text);
    });
    const status = $("status");
    status.classList.toggle("unsolvable", answer.outcome === "unsolvable");
    if (answer.outcome === "unsolvable") {
      App.setText(status, this.proofText(answer.weights));
      App.setText($("presses"), "");
    } else if (this.doneAlong) {
      App.setText(status, t.done(this.along.length));
      App.setText($("presses"), "");
    } else {
      let text = presses === 0 ? t.solvedNone : t.solved(answer.presses.filter(Boolean).length);
      if ($("fewest").checked && !exact) text = `${t.fewestRefused(this.fewestLimitText())} ${text}`;
      App.setText(status, text);
      App.setText($("presses"), t.presses(presses));
    }
    const typed = Array.from(this.values).join(" ");
    if ($("values").value !== typed) $("values").value = typed;
    App.setText($("pressed-so-far"), t.pressedSoFar(this.along.map((i) => i + 1)));
    $("along-undo").disabled = this.along.length === 0;
  }

  fewestLimitText() {
    return this.states === 2 ? `2^${this.limits.fewestDimension}` : String(this.limits.fewestCombinations);
  }

  proofText(weights) {
    const t = this.t;
    const m = this.states;
    const terms = [];
    let sum = 0;
    weights.forEach((w, i) => { if (w) { terms.push(i + 1); sum = (sum + w * this.values[i]) % m; } });
    // A proof on a large board can name thousands of targets: the line names
    // the first few, and the marks show them all.
    const shown = terms.length > PROOF_TERMS_SHOWN ? terms.slice(0, PROOF_TERMS_SHOWN) : terms;
    const rest = terms.length - shown.length;
    if (m === 2) {
      if (terms.length === 1) return t.unsolvableOne(terms[0]);
      return t.unsolvable(t.list(rest ? [...shown, t.more(rest)] : shown));
    }
    const weighted = shown.map((n) => t.weighted(weights[n - 1], n)).join(" + ") + (rest ? ` + … (${t.more(rest)})` : "");
    return t.unsolvableStates(weighted, m, sum);
  }

  typeValues() {
    const m = this.states;
    const values = $("values").value.trim().split(/[\s,]+/).filter(Boolean);
    if (values.length !== this.info.targets || values.some((v) => !/^\d+$/.test(v) || Number(v) >= m)) {
      $("status").textContent = this.t.badValues(m);
      return;
    }
    this.values = Uint8Array.from(values, Number);
    this.along = [];
    this.renderSolve();
    this.remember();
  }

  async copyValues() {
    $("values").select();
    let copied = true;
    try { await navigator.clipboard.writeText($("values").value); } catch { copied = document.execCommand("copy"); }
    $("copy-feedback").textContent = copied ? this.t.copied : this.t.copyFailed;
  }

  // ---- Play mode ----

  showMode(mode) {
    this.mode = mode;
    $(`mode-${mode}`).checked = true;
    $("solve-targets").hidden = mode !== "solve";
    $("solve-answer").hidden = mode !== "solve";
    $("play").hidden = mode !== "play";
    $("status").classList.remove("unsolvable");
  }

  async setMode(mode) {
    this.stopSolving(false);
    this.showMode(mode);
    if (mode === "play" && !this.game) await this.newPuzzle(false);
    this.redraw();
    this.remember();
  }

  freshGame(start) {
    return { start: Uint8Array.from(start), state: Uint8Array.from(start), moves: [], undone: [], fewest: null, hint: -1 };
  }

  restoredGame(saved, count) {
    const ok = (list) => Array.isArray(list) && list.length === count && list.every((v) => Number.isInteger(v) && v >= 0 && v < this.states);
    const moves = (list) => Array.isArray(list) && list.every((s) => Number.isInteger(s) && s >= 0 && s < this.info.switches);
    if (!ok(saved.start) || !ok(saved.state) || !moves(saved.moves) || !moves(saved.undone)) return null;
    return { start: Uint8Array.from(saved.start), state: Uint8Array.from(saved.state), moves: saved.moves, undone: saved.undone, fewest: saved.fewest ?? null, hint: -1 };
  }

  makePlayTarget(gridIndex) {
    const number = this.numberAt(gridIndex);
    if (!this.info.isBoard) {
      const view = document.createElement("span");
      view.setAttribute("role", "img");
      return view;
    }
    return actionButton(() => this.playPress(number, true));
  }

  makePlaySwitch(index) {
    return actionButton(() => this.playPress(index, true));
  }

  // A press in the game: forward adds the switch's steps, back takes them away.
  async playPress(s, byPlayer) {
    if (byPlayer) this.stopSolving(false);
    const game = this.game;
    const steps = await this.applyPress(game.state, s, 1);
    game.moves.push(s);
    game.undone = [];
    game.hint = -1;
    this.renderPlayCells(steps);
    this.renderPlayStatus();
    this.remember();
  }

  async undo() {
    const game = this.game;
    if (!game || game.moves.length === 0) return;
    this.stopSolving(false);
    const hadFocus = document.activeElement === $("undo");
    const s = game.moves.pop();
    const steps = await this.applyPress(game.state, s, this.states - 1);
    game.undone.push(s);
    game.hint = -1;
    this.renderPlayCells(steps);
    this.renderPlayStatus();
    // A disabled button drops focus to the page: move it to the one that undoes this.
    if (game.moves.length === 0 && hadFocus) $("redo").focus();
    this.remember();
  }

  async redo() {
    const game = this.game;
    if (!game || game.undone.length === 0) return;
    const hadFocus = document.activeElement === $("redo");
    const undone = game.undone.slice(0, -1);
    const s = game.undone[game.undone.length - 1];
    await this.playPress(s, true);
    game.undone = undone;
    this.renderPlayStatus();
    if (undone.length === 0 && hadFocus) $("undo").focus();
    this.remember();
  }

  restart() {
    const game = this.game;
    if (!game) return;
    this.stopSolving(false);
    game.state = Uint8Array.from(game.start);
    game.moves = [];
    game.undone = [];
    game.hint = -1;
    const hadFocus = document.activeElement === $("restart");
    this.renderPlay();
    if (hadFocus) $("hint").focus();
    this.remember();
  }

  // Presses that bring the state to all 0: the fewest where that can be
  // proved, else the first match; null when none does.
  async answerFrom(state) {
    const m = this.states;
    const wanted = Uint8Array.from(state, (k) => (m - k) % m);
    const fewest = this.info.fewestIsExact;
    const answer = await this.puzzle.solve(wanted, fewest);
    if (answer.outcome !== "solved") return null;
    return { presses: answer.presses, total: answer.presses.reduce((a, b) => a + b, 0), fewest };
  }

  async newPuzzle(draw = true) {
    this.stopSolving(false);
    const info = this.info;
    const m = this.states;
    const most = Math.max(1, Math.min(info.switches * (m - 1), 30));
    const wanted = clampNumber($("difficulty").value, 1, most, Math.min(3, most));
    $("difficulty").max = most;
    $("difficulty").value = wanted;
    let best = null;
    for (let attempt = 0; attempt < NEW_PUZZLE_TRIES; attempt++) {
      const counts = zeros(info.switches);
      for (let placed = 0; placed < wanted;) {
        const s = Math.floor(Math.random() * info.switches);
        if (counts[s] < m - 1) { counts[s]++; placed++; }
      }
      const state = zeros(info.targets);
      for (let s = 0; s < counts.length; s++) {
        if (counts[s]) await this.applyPress(state, s, counts[s]);
      }
      // The presses must bring the state to 0: it starts at their negative.
      for (let t = 0; t < state.length; t++) state[t] = (m - state[t]) % m;
      const answer = await this.answerFrom(state);
      if (!answer) continue;
      const score = answer.fewest ? answer.total : wanted;
      if (!best || Math.abs(score - wanted) < Math.abs(best.score - wanted)) best = { state, score, answer };
      if (!answer.fewest || score === wanted) break;
    }
    if (!best) best = { state: zeros(info.targets), score: 0, answer: { fewest: info.fewestIsExact } };
    this.game = this.freshGame(best.state);
    this.game.fewest = best.answer.fewest ? best.score : null;
    if (draw) {
      this.renderPlay();
      $("status").textContent = best.answer.fewest ? this.t.newPuzzleMade(best.score) : this.t.newPuzzleUnproved;
    }
    this.remember();
  }

  async hint() {
    const game = this.game;
    const answer = await this.answerFrom(game.state);
    const t = this.t;
    if (!answer) { $("status").textContent = t.hintUnsolvable; return; }
    const s = answer.presses.findIndex((count) => count > 0);
    if (s < 0) { $("status").textContent = t.hintNone; return; }
    game.hint = s;
    this.renderPlay();
    $("status").textContent = this.info.isBoard ? t.hintCell(s + 1) : t.hintSwitch(s + 1);
  }

  // Plays an answer one press at a time, until done or stopped.
  async autoSolve() {
    const answer = await this.answerFrom(this.game.state);
    if (!answer) { $("status").textContent = this.t.hintUnsolvable; return; }
    const queue = [];
    answer.presses.forEach((count, s) => { for (let i = 0; i < count; i++) queue.push(s); });
    if (queue.length === 0) { this.renderPlayStatus(); return; }
    $("solve").hidden = true;
    $("stop").hidden = false;
    $("stop").focus();
    const step = async () => {
      const s = queue.shift();
      await this.playPress(s, false);
      if (queue.length && this.solving) this.solving = setTimeout(step, SOLVE_STEP_MS);
      else this.stopSolving(false);
    };
    this.solving = setTimeout(step, 0);
  }

  stopSolving(byPlayer) {
    if (this.solving) clearTimeout(this.solving);
    const wasSolving = this.solving !== null;
    this.solving = null;
    const hadFocus = document.activeElement === $("stop");
    $("solve").hidden = false;
    $("stop").hidden = true;
    if (wasSolving && (byPlayer || hadFocus)) $("solve").focus();
  }

  renderPlay() {
    this.renderPlayCells(null);
    this.playSwitchesView.cells.forEach((button, s) => {
      if (!button) return;
      button.setAttribute("aria-label", this.t.pressSwitch(s + 1));
      button.className = `cell switch${this.game && this.game.hint === s ? " hint" : ""}`;
      button.textContent = String(s + 1);
    });
    this.renderPlayStatus();
  }

  // Only the cells a press changed are touched: the rest keep their layout.
  renderPlayCells(steps) {
    const game = this.game;
    if (!game) return;
    const t = this.t;
    const isBoard = this.info.isBoard;
    this.playTargetsView.cells.forEach((element, gridIndex) => {
      if (!element) return;
      const n = this.numberAt(gridIndex);
      if (steps && !steps[n] && !element.classList.contains("hint")) return;
      const k = game.state[n];
      this.setStateCell(element, k, isBoard && game.hint === n ? " hint" : "");
      App.setLabel(element, isBoard ? t.cell(n + 1, k) : t.targetState(n + 1, k));
    });
    if (!isBoard) {
      this.playSwitchesView.cells.forEach((button, s) => button && button.classList.toggle("hint", game.hint === s));
    }
  }

  renderPlayStatus() {
    const game = this.game;
    if (!game) return;
    const t = this.t;
    App.setText($("moves"), t.moves(game.moves.length));
    $("undo").disabled = game.moves.length === 0;
    $("redo").disabled = game.undone.length === 0;
    $("restart").disabled = game.moves.length === 0;
    const solved = game.state.every((k) => k === 0);
    if (solved && game.moves.length > 0) App.setText($("status"), t.playSolved(game.moves.length, game.fewest));
    else if (game.hint < 0) App.setText($("status"), t.playGoal);
  }

  // ---- Your own puzzle ----

  resizeWorkshop() {
    const w = this.workshop;
    const read = (id, fallback) => clampNumber($(id).value, 1, 16, fallback);
    const next = {
      switchRows: read("workshop-switch-rows", 3), switchColumns: read("workshop-switch-columns", 3),
      targetRows: read("workshop-target-rows", 3), targetColumns: read("workshop-target-columns", 3),
      states: clampNumber($("workshop-states").value, 2, this.limits.maxStates, 2),
    };
    // A change event comes again on blur: redrawing then would move the grid under the pointer.
    if (Object.keys(next).every((key) => next[key] === w[key])) return;
    const switches = next.switchRows * next.switchColumns, targets = next.targetRows * next.targetColumns;
    const wiring = zeros(switches * targets);
    if (w.wiring) {
      const oldSwitches = w.switchRows * w.switchColumns, oldTargets = w.targetRows * w.targetColumns;
      for (let s = 0; s < Math.min(switches, oldSwitches); s++) {
        for (let t = 0; t < Math.min(targets, oldTargets); t++) wiring[t * switches + s] = w.wiring[t * oldSwitches + s] % next.states;
      }
    }
    this.workshop = { ...w, ...next, wiring, chosen: Math.min(w.chosen, switches - 1) };
    this.drawWorkshop();
    this.openWorkshop();
  }

  drawWorkshop() {
    const w = this.workshop;
    const switches = w.switchRows * w.switchColumns, targets = w.targetRows * w.targetColumns;
    if (!w.wiring || w.wiring.length !== switches * targets) {
      // A start that does something: each switch changes the target of its own number.
      w.wiring = zeros(switches * targets);
      for (let s = 0; s < Math.min(switches, targets); s++) w.wiring[s * switches + s] = 1;
    }
    $("workshop-switch-rows").value = w.switchRows; $("workshop-switch-columns").value = w.switchColumns;
    $("workshop-target-rows").value = w.targetRows; $("workshop-target-columns").value = w.targetColumns;
    $("workshop-states").value = w.states;
    this.workshopSwitchesView.build(w.switchRows, w.switchColumns, null);
    this.workshopTargetsView.build(w.targetRows, w.targetColumns, null);
    this.renderWorkshop();
  }

  makeWorkshopSwitch(s) {
    return actionButton(() => { this.workshop.chosen = s; this.renderWorkshop(); });
  }

  makeWorkshopTarget(t) {
    return actionButton(() => {
      const w = this.workshop;
      const switches = w.switchRows * w.switchColumns;
      const at = t * switches + w.chosen;
      w.wiring[at] = (w.wiring[at] + 1) % w.states;
      this.renderWorkshop();
      this.openWorkshop();
    });
  }

  renderWorkshop() {
    const w = this.workshop;
    const t = this.t;
    const switches = w.switchRows * w.switchColumns;
    this.workshopSwitchesView.cells.forEach((button, s) => {
      button.setAttribute("aria-label", t.chooseSwitch(s + 1, s === w.chosen));
      button.setAttribute("aria-pressed", s === w.chosen ? "true" : "false");
      button.className = `cell ${s === w.chosen ? "press" : "leave"}`;
      button.textContent = String(s + 1);
    });
    document.getElementById("state-colours").textContent = stateStyleSheet(w.states);
    this.workshopTargetsView.cells.forEach((button, target) => {
      const k = w.wiring[target * switches + w.chosen];
      button.setAttribute("aria-label", t.wireTarget(target + 1, k));
      this.setStateCell(button, k);
    });
  }

  workshopText() {
    const w = this.workshop;
    const switches = w.switchRows * w.switchColumns, targets = w.targetRows * w.targetColumns;
    const lines = [`switches ${w.switchRows}x${w.switchColumns}`, `targets ${w.targetRows}x${w.targetColumns}`];
    if (w.states !== 2) lines.push(`states ${w.states}`);
    for (let t = 0; t < targets; t++) {
      const row = Array.from(w.wiring.subarray(t * switches, (t + 1) * switches));
      lines.push(w.states <= 10 ? row.join("") : row.join(" "));
    }
    return `${lines.join("\n")}\n`;
  }

  openWorkshop() {
    return this.open({ kind: "file", text: this.workshopText(), fileName: "workshop" });
  }

  // ---- Keeping the puzzle: files, links, storage ----

  async savePuzzle() {
    const text = await this.puzzle.fileText();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = "puzzle.txt";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async copyLink() {
    // A file travels in the link itself; once made, the address keeps it.
    if (this.source.kind === "file" && !this.packedFileLink) {
      this.packedFileLink = await packedFile(await this.puzzle.fileText());
    }
    this.rememberNow();
    let copied = true;
    try { await navigator.clipboard.writeText(location.href); } catch { copied = false; }
    $("link-feedback").textContent = copied ? this.t.linkCopied : this.t.copyFailed;
  }

  // The address follows a named puzzle; storage keeps everything. Both are
  // written once the page is quiet: many changes come in a row (taps, an
  // animated solution), and writing history takes milliseconds that held
  // a tap's frame back. When the page goes first, its address stays as it
  // was, since a reload opens that one: storage, which keeps the latest,
  // is then filed under it, and the reload brings the latest back.
  remember() {
    if (this.rememberTimer) return;
    this.rememberTimer = setTimeout(() => this.rememberNow(), 250);
  }

  rememberNow({ leaving = false } = {}) {
    clearTimeout(this.rememberTimer);
    this.rememberTimer = null;
    const address = leaving ? location.search : this.writeAddress();
    const game = this.game && {
      start: Array.from(this.game.start), state: Array.from(this.game.state), moves: this.game.moves, undone: this.game.undone, fewest: this.game.fewest,
    };
    const source = this.source.kind === "file" && this.source.text === null ? { kind: "built-in" } : this.source;
    store.save({
      address, source, mode: this.mode, lang: this.language, fewest: $("fewest").checked,
      values: valuesText(this.values, this.states), game, difficulty: $("difficulty").value,
      board: { ...this.board, stencil: Array.from(this.board.stencil) },
      workshop: { ...this.workshop, wiring: this.workshop.wiring ? Array.from(this.workshop.wiring) : null },
    });
  }

  writeAddress() {
    const params = new URLSearchParams();
    if (this.source.kind === "board") params.set("puzzle", this.source.name);
    // A file's link is made on request (Copy link); once made, the address keeps it.
    const linked = this.source.kind !== "file" || this.packedFileLink;
    if (this.source.kind === "file" && this.packedFileLink) params.set("file", this.packedFileLink);
    if (this.mode === "play") {
      params.set("mode", "play");
      if (linked && this.game) params.set("state", valuesText(this.game.state, this.states));
    } else if (this.values.some(Boolean) && linked) {
      params.set("targets", valuesText(this.values, this.states));
    }
    if ($("fewest").checked) params.set("fewest", "1");
    params.set("lang", this.language);
    const address = `?${params}`;
    if (address !== location.search) {
      try { history.replaceState(null, "", `${location.pathname}${address}`); } catch { /* file:// may refuse */ }
    }
    return location.search;
  }

  async startOver() {
    clearTimeout(this.rememberTimer);
    this.rememberTimer = null;
    store.clear();
    this.board = { rows: 5, columns: 5, states: 2, rule: "plus", torus: false, holes: null, stencil: defaultStencil() };
    this.workshop = { switchRows: 3, switchColumns: 3, targetRows: 3, targetColumns: 3, states: 2, wiring: null, chosen: 0 };
    $("fewest").checked = false;
    $("puzzle-text").value = "";
    this.mode = "solve";
    await this.open({ kind: "built-in" });
    await this.setMode("solve");
    clearTimeout(this.rememberTimer);
    this.rememberTimer = null;
    store.clear();
  }
}

// The page first, the engine's answers as soon as its WebAssembly is
// compiled; without it the page can do nothing, and says so.
(async () => {
  const app = new App();
  window.toggleSolver = app;
  app.prepare();
  let engine;
  try {
    engine = await window.toggleSolverEngine;
  } catch {
    const language = (navigator.language || "en").startsWith("ko") ? "ko" : "en";
    $("engine-error").textContent = TEXTS[language].engineFailed;
    $("engine-error").hidden = false;
    document.body.dataset.ready = "failed";
    return;
  }
  await app.start(engine);
  // The answer drawn ahead into the page showed at its first paint, unless
  // it was another puzzle's; now the page's own answer stands in any case.
  const drawnAhead = !document.documentElement.classList.contains("redrawing");
  document.documentElement.classList.remove("redrawing");
  document.body.dataset.ready = "true";
  // Since the page began to load: what bench/web.sh reports. An answer
  // drawn ahead was on screen at the first contentful paint.
  const firstPaint = performance.getEntriesByName("first-contentful-paint")[0];
  document.body.dataset.firstAnswerMs = String(drawnAhead && firstPaint ? firstPaint.startTime : performance.now());
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register("sw.js").catch(() => { /* the page works without it */ });
  }
})();

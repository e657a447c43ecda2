// toggle-solver in the browser: the page around the engine. The engine
// (toggle-solver-engine.js, WebAssembly inside) answers; this script keeps
// the puzzle, the mode and the game, draws them, and keeps the address and
// the browser's storage in step, so that a link or a reload brings them back.
"use strict";

const $ = (id) => document.getElementById(id);

// Work the engine estimates at more than this many steps runs in a worker,
// so that the page never freezes. A step is about a nanosecond natively;
// the engine in WebAssembly took 8 to 60 times that in Chromium and node
// (bench/web.sh), so this is a few milliseconds on the page. A file longer
// than WORKER_FILE_BYTES is read there too, reading being work of its own.
const WORKER_WORK = 1e5;
const WORKER_FILE_BYTES = 1 << 18;
// The steps of one fewest answer: a walk over the quiet combinations, a
// few words of the switches each.
const fewestWork = (info) => (info.fewestIsExact ? info.states ** info.quietDimension * Math.ceil(info.switches / 32) : 0);
// The slowdown the progress bar counts with, against the estimate.
const WASM_SLOWDOWN = 25;
// Boards up to this side open on the page (drawn on a canvas, the engine
// in its worker); larger ones are left to the console program.
const PAGE_BOARD_SIDE = 1024;
// An address longer than this is refused by many web servers (414), so a
// reload or a shared link would open nothing: a game's state or targets
// past it stay out of the address (storage still keeps them), and a packed
// file that leaves too little room for the rest stays out of the link.
const ADDRESS_LIMIT = 8000;
const LINK_FILE_LIMIT = 7000;
// A longer file is not copied into the text box: that alone froze the page.
const SHOWN_TEXT_LIMIT = 1 << 16;
// The shape editor draws a button per cell; past this side it is off.
const SHAPE_EDITOR_SIDE = 64;
const STENCIL_SIDE = 5;
const SOLVE_STEP_MS = 400;
const NEW_PUZZLE_TRIES = 60;
const PROOF_TERMS_SHOWN = 24;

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
    this.mode = "play";
    // The page chose the puzzle (no link, nothing remembered, nothing
    // chosen since): each mode then opens its own, Play a Lights Out game
    // and Solve the built-in puzzle.
    this.chosenByPage = false;
    this.held = false;
    this.values = zeros(0);
    this.along = [];  // switches pressed in play along, in order
    this.game = null;
    this.solving = null;  // the timer of Solve in Play mode
    this.opening = null;  // a worker puzzle being opened, until it is
    this.asked = null;  // an answer the worker is working out (long_work.js)
    this.hardest = null;  // the open puzzle's walk to its hardest puzzle (game.js)
    // The rule is the engine's default until the engine is there (start).
    this.board = { rows: 5, columns: 5, states: 2, rule: null, torus: false, holes: null, stencil: defaultStencil() };
    this.workshop = { switchRows: 3, switchColumns: 3, targetRows: 3, targetColumns: 3, states: 2, wiring: null, chosen: 0 };
    this.targetsView = new GridView($("targets"), (i) => this.makeSolveTarget(i));
    this.switchesView = new GridView($("switches"), (i) => this.makeSolveSwitch(i));
    this.playTargetsView = new GridView($("play-targets"), (i) => this.makePlayTarget(i));
    this.playSwitchesView = new GridView($("play-switches"), (i) => this.makePlaySwitch(i));
    // Past 32 x 32 a board is drawn on a canvas, in the same places.
    this.playCanvas = new CanvasGrid($("play-targets").parentElement, {
      onPress: (grid) => this.playPress(this.gridToCell[grid], true),
      nameOf: (grid) => this.cellName(this.gridToCell[grid], this.game ? this.game.state[this.gridToCell[grid]] : 0),
      colourOf: (k) => this.stateColour(k), markOf: (k) => this.states === 2 && k === 1,
    });
    this.targetsCanvas = new CanvasGrid($("targets").parentElement, {
      onPress: (grid) => this.setValue(this.gridToCell[grid], this.values[this.gridToCell[grid]] + 1),
      nameOf: (grid) => this.solveCellName(this.gridToCell[grid]),
      colourOf: (k) => this.stateColour(k), markOf: (k) => this.states === 2 && k === 1,
    });
    this.switchesCanvas = new CanvasGrid($("switches").parentElement, {
      onPress: (grid) => this.pressAlong(this.gridToCell[grid]),
      nameOf: (grid) => this.switchName(this.gridToCell[grid]),
      colourOf: (k) => (k ? cssColour("--accent") : cssColour("--card")),
    });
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
    // A reload that began as the page wrote its new address opens the one
    // before: that is no link either.
    const navigation = performance.getEntriesByType("navigation")[0];
    const reloading = navigation && navigation.type === "reload";
    const reloaded = remembered && (remembered.address === location.search ||
      (reloading && remembered.formerAddress === location.search));
    const linked = !reloaded && (params.has("puzzle") || params.has("file"));
    const memory = linked ? null : remembered;
    if (reloaded) {
      for (const name of ["puzzle", "file", "targets", "state", "mode"]) params.delete(name);
    }
    // A link to a puzzle or its targets without a mode is for Solve, as
    // links always were; a first visit plays.
    const linkedForSolve = ["puzzle", "file", "targets"].some((name) => params.has(name));
    let mode = params.get("mode") || (linkedForSolve ? "solve" : memory && memory.mode) || "play";
    if (!["solve", "play"].includes(mode)) { notes.push(() => this.t.droppedValue("mode")); mode = "play"; }
    // Fewest presses and the board as one sees it, unless a link or the
    // person said otherwise: the answer to a puzzle in one's hands.
    // A link with targets but neither names the console's reading, as
    // such links always did.
    const kept = (name) => (params.has("targets") ? "0" : memory && typeof memory[name] === "boolean" ? (memory[name] ? "1" : "0") : "1");
    const fewest = params.get("fewest") ?? kept("fewest");
    if (!["0", "1"].includes(fewest)) notes.push(() => this.t.droppedValue("fewest"));
    $("fewest").checked = fewest === "1";
    const fromState = params.get("from-state") ?? kept("fromState");
    if (!["0", "1"].includes(fromState)) notes.push(() => this.t.droppedValue("from-state"));
    $("from-state").checked = fromState === "1";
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
    // The rules come from the engine, listed before the drawn stencil.
    this.rules = engineRules(engine);
    this.setUpGrids();
    const drawn = $("rule").querySelector("option[value=drawn]");
    for (const rule of this.rules) {
      const option = document.createElement("option");
      option.value = rule.name;
      option.dataset.textKey = rule.key;
      option.textContent = this.t.ruleNames[rule.key];
      drawn.before(option);
    }
    if (!this.board.rule) this.board.rule = this.rules[0].name;
    const builtIn = new EnginePuzzle(engine, engine._ts_open_built_in());
    builtIn.workOut();
    this.builtInSize = [builtIn.info.switches, builtIn.info.targets];
    this.spareBuiltIn = builtIn;  // the puzzle most visits open first
    $("kind-built-in").textContent = this.t.kindBuiltIn(...this.builtInSize);
    this.wire();
    const { params, memory, notes, mode } = this.plan;
    let source = memory && memory.source && !memory.chosenByPage ? memory.source : null;
    const pageChose = !source && !params.has("file") && !params.has("puzzle");
    if (pageChose) source = this.pageChoice(mode);
    let linkFault = null;
    if (params.has("file")) {
      try {
        const bytes = await unpackedFile(params.get("file"));
        const text = new TextDecoder().decode(bytes);
        source = { kind: "file", text, fileName: "puzzle" };
        // A board's form or the workshop, read back into its editor.
        const made = params.get("made");
        if (made === "board" && this.boardFromText(text)) source = { ...source, fileName: "board", fromBoard: true };
        else if (made === "workshop" && this.workshopFromText(text)) source = { ...source, fileName: "workshop" };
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
      linkFault = linkFault || (opened.cancelled ? () => this.t.linkCancelled : () => this.t.badLink(text));
      await this.open({ kind: "built-in" }, { quiet: true, draw: false });
    }
    if (linkFault) notes.unshift(linkFault);
    this.chosenByPage = pageChose && opened.ok;
    const count = this.info.targets;
    const linkedValues = valuesFrom(params.get("targets"), this.states, count);
    if (linkedValues === undefined) notes.push(() => this.t.droppedTargets(count));
    else if (linkedValues) this.values = linkedValues;
    else if (memory && memory.values) this.values = keptValues(memory.values, this.states, count) || this.values;
    const linkedState = valuesFrom(params.get("state"), this.states, count);
    if (linkedState === undefined) notes.push(() => this.t.droppedState(count));
    if (linkedState) {
      this.game = this.freshGame(linkedState);
      const answer = await this.answerFrom(linkedState);
      if (!answer) notes.push(() => this.t.stateUnsolvable);
      else if (answer.fewest) this.game.fewest = answer.total;
    }
    else if (memory && memory.game) this.game = this.restoredGame(memory.game, count);
    // The day's puzzle, unless this device is playing it already.
    let daily = null;
    if (params.has("daily")) {
      const asked = params.get("daily");
      const day = asked === "" ? dayOf(new Date()) : isDay(asked) ? asked : null;
      if (day === null) notes.push(() => this.t.droppedValue("daily"));
      else if (this.game && this.game.daily === day) daily = this.game;
      else daily = await this.openDaily(day);
    }
    // A level, likewise.
    let level = null;
    if (params.has("level")) {
      const asked = params.get("level");
      const at = levelFrom(asked);
      if (!at) notes.push(() => this.t.droppedValue("level"));
      else if (this.game && this.game.level === asked) level = this.game;
      else level = await this.openLevel(at);
    }
    if (this.mode === "play" && !this.game) await this.newPuzzle(false);
    this.redraw();
    if (daily && daily.fewest !== null) this.showStatus(this.t.dailyGoal(daily.daily, daily.fewest));
    if (level && level.fewest !== null) this.showStatus(`${this.t.levelGoal(level.level, level.fewest)} ${this.goalText()}`);
    App.setText($("levels-line"), this.levelsText());
    App.setText($("statistics-line"), this.statisticsText(statistics.load()));
    this.linkNotes = notes;
    this.showNotes();
    this.rememberNow();
  }

  // The puzzle the page opens while it chooses, in either mode: Solve then
  // opens on the board being played.
  pageChoice() {
    return { kind: "board", name: "lights-out:5x5" };
  }

  showNotes() {
    const notes = (this.linkNotes || []).map((note) => note()).join(" ");
    if (notes) this.say(notes, "error");
  }

  // The one status line. What the person must see (a refusal, a bad link)
  // holds the line until they act again; the page's own news waits till then.
  showStatus(text, kind = "") {
    if (!this.held) this.writeStatus(text, kind);
  }

  say(text, kind = "", hold = kind === "error") {
    this.writeStatus(text, kind);
    this.held = hold;
  }

  release() { this.held = false; }

  writeStatus(text, kind) {
    const status = $("status");
    if (status.className !== kind) status.className = kind;
    if (status.textContent === text) return;
    status.textContent = text;
    // Two lines are shown; a longer text (a proof) opens with "more". A new
    // text starts folded.
    const more = $("status-more");
    status.classList.remove("expanded");
    more.setAttribute("aria-expanded", "false");
    App.setText(more, this.t.more2);
    this.measureStatus();
  }

  // Whether the status needs "more", measured with the frame's own layout,
  // once the rest of a tap's changes are in, rather than forcing one now;
  // again when the window's width changes, so that no "more" outlives the
  // text it served.
  measureStatus() {
    const status = $("status");
    const more = $("status-more");
    if (!this.measuringStatus) {
      this.measuringStatus = true;
      requestAnimationFrame(() => {
        this.measuringStatus = false;
        // Measured without the button, whose room would make a short text
        // overflow and so keep it.
        more.hidden = true;
        more.hidden = !(status.scrollHeight > status.clientHeight + 1);
      });
    }
  }

  toggleStatus() {
    const status = $("status");
    const open = status.classList.toggle("expanded");
    $("status-more").setAttribute("aria-expanded", String(open));
    $("status-more").textContent = open ? this.t.less : this.t.more2;
  }

  toggleSettings(open = $("settings").hidden) {
    $("settings").hidden = !open;
    $("settings-toggle").setAttribute("aria-expanded", String(open));
    if (!open) this.fitBoard();
  }

  wire() {
    $("language").addEventListener("change", () => { this.language = $("language").value; this.applyLanguage(); this.showNotes(); this.redraw(); this.rememberNow(); });
    // What is waiting to be kept is kept before the page goes.
    addEventListener("pagehide", () => { if (this.rememberTimer) this.rememberNow({ leaving: true }); });
    $("start-over").addEventListener("click", () => this.startOver());
    $("settings-toggle").addEventListener("click", () => this.toggleSettings());
    $("status-more").addEventListener("click", () => this.toggleStatus());
    $("zoom-in").addEventListener("click", () => this.zoomBy(1.5));
    $("zoom-out").addEventListener("click", () => this.zoomBy(1 / 1.5));
    $("fit").addEventListener("click", () => this.zoomBy(0));
    // A pinch on a board of buttons zooms the board, not the page; so does
    // Ctrl with the wheel, as a touchpad's pinch comes. A canvas board
    // zooms itself.
    const pan = $("play-targets").parentElement;
    pan.addEventListener("wheel", (event) => {
      if (!event.ctrlKey || this.playCanvas.shown) return;
      event.preventDefault();
      this.zoomBy(Math.exp(-event.deltaY / 200), false, { x: event.clientX, y: event.clientY });
    }, { passive: false });
    let pinched = 0;
    const spread = ([a, b]) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
    pan.addEventListener("touchstart", (event) => { pinched = event.touches.length === 2 ? spread(event.touches) : 0; }, { passive: true });
    pan.addEventListener("touchmove", (event) => {
      if (event.touches.length !== 2 || !pinched || this.playCanvas.shown) return;
      event.preventDefault();
      const now = spread(event.touches);
      const [a, b] = event.touches;
      this.zoomBy(now / pinched, false, { x: (a.clientX + b.clientX) / 2, y: (a.clientY + b.clientY) / 2 });
      pinched = now;
    }, { passive: false });
    pan.addEventListener("touchend", () => { pinched = 0; });
    // + and - zoom the board in Play, from wherever the focus is on it.
    $("play").addEventListener("keydown", (event) => {
      if (event.target.matches("input, select, textarea")) return;
      const factor = { "+": 1.5, "=": 1.5, "-": 1 / 1.5, "−": 1 / 1.5 }[event.key];
      if (factor) { event.preventDefault(); this.zoomBy(factor, true); }
    });
    // A canvas reads the theme's colours when it is built.
    matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => this.redraw());
    addEventListener("resize", () => { this.fitBoard(); if (!$("status").classList.contains("expanded")) this.measureStatus(); });
    // The top is see-through until the page has scrolled under it.
    const top = document.querySelector(".top");
    const markScrolled = () => top.classList.toggle("scrolled", scrollY > 0);
    addEventListener("scroll", markScrolled, { passive: true });
    markScrolled();
    $("puzzle-kind").addEventListener("change", () => this.chooseKind());
    for (const id of ["rows", "columns", "states", "rule", "torus"]) $(id).addEventListener("change", () => this.changeBoard());
    $("edit-shape").addEventListener("change", () => this.drawShapeEditor());
    // A pasted puzzle in use: the panel folds away, so that its board is in view.
    $("use-text").addEventListener("click", async () => {
      if (!(await this.open({ kind: "file", text: $("puzzle-text").value, fileName: "puzzle" })).ok) return;
      this.toggleSettings(false);
      $("settings-toggle").focus();
    });
    // Escape folds the settings away, and the focus goes back to their button.
    addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.isComposing || $("settings").hidden) return;
      const inside = $("settings").contains(document.activeElement);
      this.toggleSettings(false);
      if (inside) $("settings-toggle").focus();
    });
    $("puzzle-file").addEventListener("change", () => this.loadFile());
    $("cancel").addEventListener("click", () => this.cancelWork());
    $("save-puzzle").addEventListener("click", () => this.savePuzzle());
    $("copy-link").addEventListener("click", () => this.copyLink());
    for (const id of ["mode-solve", "mode-play"]) $(id).addEventListener("change", (event) => this.setMode(event.target.value));
    $("fewest").addEventListener("change", () => { this.renderSolve(); this.remember(); });
    $("from-state").addEventListener("change", () => { this.along = []; this.renderSolve(); this.remember(); });
    $("values").addEventListener("change", () => this.typeValues());
    $("copy").addEventListener("click", () => this.copyValues());
    $("clear").addEventListener("click", () => { this.release(); this.values.fill(0); this.along = []; this.renderSolve(); this.remember(); });
    $("new-puzzle").addEventListener("click", () => this.newPuzzle());
    $("hint").addEventListener("click", () => this.hint());
    $("solve").addEventListener("click", () => this.autoSolve());
    $("stop").addEventListener("click", () => this.stopSolving(true));
    $("undo").addEventListener("click", () => this.undo());
    $("redo").addEventListener("click", () => this.redo());
    $("restart").addEventListener("click", () => this.restart());
    $("along-undo").addEventListener("click", () => this.undoAlong());
    $("win-next").addEventListener("click", () => this.nextAfterWin());
    $("win-close").addEventListener("click", () => $("win").close());
    $("win-share").addEventListener("click", () => this.shareResult());
    $("next-lit").addEventListener("click", () => this.jumpToLit());
    // Play's keys, as puzzle collections have them: u undo, r redo, n new
    // puzzle, h hint (Escape closes the summary and the settings).
    addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing || this.mode !== "play" || $("win").open) return;
      if (event.target instanceof Element && event.target.matches("input, select, textarea")) return;
      const act = { u: () => this.undo(), r: () => this.redo(), n: () => this.newPuzzle(), h: () => this.hint(), j: () => this.jumpToLit() }[event.key];
      if (!act) return;
      event.preventDefault();
      act();
    });
    $("step").addEventListener("click", () => this.stepAlong());
    $("difficulty").addEventListener("change", () => this.remember());
    this.wireTeach();
    this.wireKeptRecords();
    this.wireSound();
    this.wireBigPuzzle();
    this.wireHoleMaking();
    for (const id of ["workshop-switch-rows", "workshop-switch-columns", "workshop-target-rows", "workshop-target-columns", "workshop-states"]) {
      $(id).addEventListener("change", () => this.resizeWorkshop());
    }
  }

  applyLanguage() {
    const t = this.t;
    document.documentElement.lang = this.language;
    $("language").value = this.language;
    const labels = {
      "language-label": t.languageLabel, "start-over": t.startOver, "settings-label": t.settings, "settings-heading": t.settings, "puzzle-kind-label": t.kindLabel,
      "kind-built-in": this.builtInSize ? t.kindBuiltIn(...this.builtInSize) : t.kindBuiltInShort, "kind-board": t.kindBoard, "kind-grid": t.kindGrid, "kind-file": t.kindFile, "kind-workshop": t.kindWorkshop,
      "rows-label": t.rows, "columns-label": t.columns, "states-label": t.states, "rule-label": t.rule, "torus-label": t.torus,
      "edit-shape-label": t.editShape, "make-holes": t.makeHoles, "hole-note": t.holeNote, "holes-done": t.holesDone, "shape-hint": t.shapeHint, "stencil-heading": t.stencilHeading, "stencil-hint": t.stencilHint,
      "puzzle-file-label": t.fileLabel, "puzzle-text-label": t.textLabel, "use-text": t.useText,
      "workshop-hint": t.workshopHint, "switch-grid-label": t.switchGrid, "target-grid-label": t.targetGrid,
      "workshop-switches-heading": t.workshopSwitches, "workshop-targets-heading": t.workshopTargets, "workshop-states-label": t.states,
      "save-puzzle": t.savePuzzle, "copy-link": t.copyLink, cancel: t.cancel, "mode-legend": t.modeLegend,
      "mode-solve-label": t.solveMode, "mode-play-label": t.playMode, "targets-heading": t.targetsHeading,
      "values-label": t.valuesLabel, copy: t.copy, clear: t.clear, "answer-heading": t.answerHeading, "fewest-label": t.fewest, "teach-open": t.teachOpen, "from-state-label": t.fromState,
      "board-heading": t.boardHeading, "play-switches-heading": t.workshopSwitches, fit: t.fit, "difficulty-label": t.difficulty, "new-puzzle": t.newPuzzle, hint: t.hint, solve: t.solve,
      stop: t.stop, "next-lit": t.nextLit, "statistics-heading": t.statisticsHeading, "win-share": t.share, "keys-heading": t.keysHeading, keys: t.keys, undo: t.undo, "along-undo": t.undo, step: t.step, redo: t.redo, restart: t.restart, footer: t.footer,
    };
    for (const [id, text] of Object.entries(labels)) $(id).textContent = text;
    App.setText($("game-name"), t.gameName);
    document.title = `${t.gameName} · toggle-solver`;
    $("zoom-in").setAttribute("aria-label", t.zoomIn);
    $("zoom-out").setAttribute("aria-label", t.zoomOut);
    for (const option of $("rule").options) option.textContent = t.ruleNames[option.dataset.textKey || option.value];
    this.drawGridControls();
  }
}

// The App's methods live in files by what they do (the game, Solve mode, the
// workshop, ...); each file's class lends its methods, and its static
// helpers, to App. Classic scripts, so that the page opens from file://.
function mixInto(target, source) {
  for (const [name, descriptor] of Object.entries(Object.getOwnPropertyDescriptors(source.prototype))) {
    if (name !== "constructor") Object.defineProperty(target.prototype, name, descriptor);
  }
  for (const [name, descriptor] of Object.entries(Object.getOwnPropertyDescriptors(source))) {
    if (!["length", "name", "prototype"].includes(name)) Object.defineProperty(target, name, descriptor);
  }
}

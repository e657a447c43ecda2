// The engine as the page uses it: a puzzle behind a handle, answered on
// this thread when it is small, or in a Web Worker when opening or solving
// it could take long enough to freeze the page. Both kinds of puzzle have
// the same methods; the page awaits every answer.
"use strict";

const STEPS_KEPT = 256;

// A text the engine handed out, which the page frees once it is read.
function takenText(engine, pointer) {
  const text = engine.UTF8ToString(pointer);
  engine._free(pointer);
  return text;
}

// A puzzle opened in an engine on this thread (or inside the worker).
// Opening reads only what is known before any work: the puzzle's size and
// the engine's estimate of working it out (steps of about a nanosecond
// each, and bytes). workOut() then does the work; the page decides first
// where it is done.
class EnginePuzzle {
  constructor(engine, handle) {
    this.engine = engine;
    this.handle = handle;
    this.stepsCache = new Map();
    const e = engine;
    const text = (pointer) => takenText(e, pointer);
    // A null handle: memory ran out while opening.
    const english = handle ? text(e._ts_fault_text(handle, 0)) : "";
    this.fault = !handle ? { outOfMemory: true } : english ? { en: english, ko: text(e._ts_fault_text(handle, 1)) } : null;
    if (this.fault) return;
    const grid = [e._ts_switch_rows(handle), e._ts_switch_columns(handle), e._ts_target_rows(handle), e._ts_target_columns(handle)];
    this.info = {
      states: e._ts_states(handle),
      switchRows: grid[0], switchColumns: grid[1], targetRows: grid[2], targetColumns: grid[3],
      switches: e._ts_switch_count(handle), targets: e._ts_target_count(handle),
      isBoard: e._ts_is_board(handle) === 1, holes: [],
      work: e._ts_cost_work(handle), memory: e._ts_cost_memory(handle),
    };
  }

  // The work itself, and what it tells; false when memory ran out.
  workOut() {
    const e = this.engine, info = this.info;
    if (info.isBoard) for (let cell = 0; cell < info.switchRows * info.switchColumns; cell++) info.holes.push(e._ts_is_hole(this.handle, cell) === 1);
    info.shape = this.shape();
    info.quietDimension = e._ts_quiet_dimension(this.handle);
    const exact = e._ts_fewest_is_exact(this.handle);
    info.fewestIsExact = exact === 1;
    return info.quietDimension >= 0 && exact >= 0;
  }

  // Where each cell is drawn, for a graph or a board on another grid
  // (cell_places.hpp): its kind (1 hex, 2 triangle, 3 box, 4 cube, 5
  // graph), six numbers a cell (x, y, look, the place's numbers from 1)
  // and the neighbours of cell c, list[starts[c]] up to list[starts[c + 1]].
  shape() {
    const e = this.engine, h = this.handle, cells = this.info.targets;
    const kind = e._ts_shape_kind(h);
    if (!kind) return null;
    const places = e._malloc(cells * 48), starts = e._malloc((cells + 1) * 4);
    const total = e._ts_shape_neighbour_total(h), list = e._malloc(Math.max(1, total) * 4);
    try {
      e._ts_shape_places(h, places);
      e._ts_shape_neighbours(h, starts, list);
      return { kind, places: new Float64Array(e.HEAPU8.buffer.slice(places, places + cells * 48)),
        starts: new Int32Array(e.HEAPU8.buffer.slice(starts, starts + (cells + 1) * 4)),
        list: new Int32Array(e.HEAPU8.buffer.slice(list, list + total * 4)) };
    } finally {
      e._free(places); e._free(starts); e._free(list);
    }
  }

  // { outcome: "solved" | "unsolvable" | "refused", presses, weights }
  solve(targets, fewest) {
    const e = this.engine;
    const { switches, targets: count } = this.info;
    const t = e._malloc(count), s = e._malloc(switches), w = e._malloc(count);
    try {
      e.HEAPU8.set(targets, t);
      const result = e._ts_solve(this.handle, t, fewest ? 1 : 0, s, w);
      if (result === -3) return { outcome: "out-of-memory", presses: null, weights: null };
      if (result < 0) return { outcome: "refused", presses: null, weights: null };
      return {
        outcome: result === 1 ? "solved" : "unsolvable",
        presses: e.HEAPU8.slice(s, s + switches),
        weights: e.HEAPU8.slice(w, w + count),
      };
    } finally {
      e._free(t); e._free(s); e._free(w);
    }
  }

  // The steps a press of switch s advances each target.
  pressSteps(s) {
    let steps = this.stepsCache.get(s);
    if (!steps) {
      const e = this.engine;
      const out = e._malloc(this.info.targets);
      e._ts_press_steps(this.handle, s, out);
      steps = e.HEAPU8.slice(out, out + this.info.targets);
      e._free(out);
      // A board's steps are as long as the board: only the latest few are kept.
      if (this.stepsCache.size >= STEPS_KEPT) this.stepsCache.clear();
      this.stepsCache.set(s, steps);
    }
    return steps;
  }

  fileText() { return takenText(this.engine, this.engine._ts_file_text(this.handle)); }

  close() { this.engine._ts_close(this.handle); }
}

// Opens a puzzle: "built-in", a board's name, or a file's bytes, fed in
// pieces so that a long file can report how far it has got.
function openEnginePuzzle(engine, source, onProgress) {
  const e = engine;
  const withString = (text, call) => {
    const length = e.lengthBytesUTF8(text);
    const buffer = e._malloc(length + 1);
    e.stringToUTF8(text, buffer, length + 1);
    try { return call(buffer); } finally { e._free(buffer); }
  };
  if (source.kind === "built-in") return new EnginePuzzle(e, e._ts_open_built_in());
  if (source.kind === "board") return new EnginePuzzle(e, withString(source.name, (name) => e._ts_open_board(name)));
  const bytes = source.bytes;
  const parser = withString(source.fileName || "puzzle", (name) => e._ts_parser_new(name));
  const piece = 1 << 20;
  const buffer = e._malloc(Math.min(piece, Math.max(bytes.length, 1)));
  try {
    for (let at = 0; at < bytes.length; at += piece) {
      const chunk = bytes.subarray(at, Math.min(at + piece, bytes.length));
      e.HEAPU8.set(chunk, buffer);
      const going = e._ts_parser_feed(parser, buffer, chunk.length) === 1;
      if (!going) break;
      if (onProgress) onProgress(Math.floor(((at + chunk.length) * 100) / bytes.length));
    }
  } finally {
    e._free(buffer);
  }
  return new EnginePuzzle(e, e._ts_parser_finish(parser));
}

// The rules of boards as the engine lists them, the default first: each
// rule's name and the key of its texts (TEXTS[lang].ruleNames).
function engineRules(engine) {
  const rules = [];
  for (let i = 0; i < engine._ts_rule_count(); i++) {
    rules.push({ name: takenText(engine, engine._ts_rule_name(i)), key: takenText(engine, engine._ts_rule_text_key(i)) });
  }
  return rules;
}

// A board's name as the engine writes it, for { rows, columns, states,
// rule (its name), torus }; null when the engine names no such board.
function engineBoardName(engine, rules, board) {
  const rule = rules.findIndex((r) => r.name === board.rule);
  if (rule < 0) return null;
  const pointer = engine._ts_board_name(board.rows, board.columns, board.states, rule, board.torus ? 1 : 0);
  return pointer ? takenText(engine, pointer) : null;
}

// The board a name gives, as the engine reads it ({ rows, columns,
// states, rule, torus }), or null when it names no board that opens.
function engineReadBoardName(engine, rules, name) {
  const length = engine.lengthBytesUTF8(name);
  const text = engine._malloc(length + 1), fields = engine._malloc(5 * 4);
  try {
    engine.stringToUTF8(name, text, length + 1);
    if (engine._ts_read_board_name(text, fields) !== 1) return null;
    const [rows, columns, states, rule, torus] = new Int32Array(engine.HEAPU8.buffer, fields, 5);
    return { rows, columns, states, rule: rules[rule].name, torus: torus === 1 };
  } finally {
    engine._free(text); engine._free(fields);
  }
}

// Whether a board is wider or taller than the page opens: its engine would
// take it, but drawing and playing it would not be worth the wait.
function tooLargeForPage(info, largestSide) {
  return info.isBoard && Math.max(info.switchRows, info.switchColumns) > largestSide;
}

// The worker's side: an engine of its own, and one puzzle at a time.
function engineWorkerMain() {
  let puzzle = null;
  const ready = createToggleSolverEngine();
  self.onmessage = async (event) => {
    const { id, op } = event.data;
    const engine = await ready;
    try {
      if (op === "open") {
        if (puzzle) puzzle.close();
        puzzle = openEnginePuzzle(engine, event.data.source, (percent) => self.postMessage({ id, progress: percent }));
        // The page hears the estimate before the work begins; a board past
        // the page's largest side is not worked out at all.
        const info = puzzle.fault ? null : puzzle.info;
        if (info) self.postMessage({ id, estimate: { work: info.work, memory: info.memory } });
        const worked = !info || tooLargeForPage(info, event.data.largestSide) || puzzle.workOut();
        self.postMessage({ id, value: { fault: puzzle.fault || (worked ? null : { outOfMemory: true }), info: puzzle.info } });
      } else if (op === "solve") {
        const answer = puzzle.solve(event.data.targets, event.data.fewest);
        self.postMessage({ id, value: answer });
      } else if (op === "steps") {
        self.postMessage({ id, value: puzzle.pressSteps(event.data.s) });
      } else if (op === "fileText") {
        self.postMessage({ id, value: puzzle.fileText() });
      }
    } catch (error) {
      self.postMessage({ id, error: String(error) });
    }
  };
}

// The script of a worker, made from the engine already loaded on the page:
// from file:// a worker cannot be loaded from a file, but one made from a
// Blob URL can, and the engine's factory carries the WebAssembly inside it.
function engineWorkerSource() {
  return [
    "\"use strict\";",
    "var _scriptDir;",
    `const STEPS_KEPT = ${STEPS_KEPT};`,
    `var createToggleSolverEngine = (${createToggleSolverEngine.toString()});`,
    takenText.toString(),
    EnginePuzzle.toString(),
    openEnginePuzzle.toString(),
    tooLargeForPage.toString(),
    `(${engineWorkerMain.toString()})();`,
  ].join("\n");
}

// What a call to a worker that was ended rejects with.
const cancelledError = () => Object.assign(new Error("cancelled"), { cancelled: true });

const newEngineWorker = () => {
  const url = URL.createObjectURL(new Blob([engineWorkerSource()], { type: "text/javascript" }));
  const worker = new Worker(url);
  URL.revokeObjectURL(url);
  return worker;
};

// A puzzle opened in a worker. Cancel ends the worker, and with it whatever
// it was doing.
class WorkerPuzzle {
  constructor() {
    this.nextId = 1;
    this.pending = new Map();
    this.stepsCache = new Map();
    this.setUp(newEngineWorker());
  }

  // Resolves once the puzzle is open, or refused (see `fault`).
  // onProgress hears { progress: percent read } and { estimate: { work, memory } }.
  async load(source, largestSide, onProgress) {
    this.opened = { source, largestSide };
    const opened = await this.call({ op: "open", source, largestSide }, onProgress);
    this.fault = opened.fault;
    this.info = opened.info;
    return this;
  }

  // Ends the answers being worked out (they reject as cancelled) and opens
  // the same puzzle again in a new worker; what else was asked of the old
  // one (a press's steps) is asked again there, after it. Resolves once
  // the puzzle is open again.
  reopen(onProgress) {
    this.worker.terminate();
    const waiting = [...this.pending.values()];
    this.pending.clear();
    this.setUp(newEngineWorker());
    const { source, largestSide } = this.opened;
    const reopened = this.call({ op: "open", source, largestSide }, onProgress);
    for (const call of waiting) {
      if (call.message.op === "solve") call.reject(cancelledError());
      else this.send(call);
    }
    return reopened;
  }

  setUp(worker) {
    this.worker = worker;
    worker.onmessage = (event) => {
      const { id, progress, estimate, value, error } = event.data;
      const call = this.pending.get(id);
      if (!call) return;
      if (progress !== undefined || estimate !== undefined) { if (call.onProgress) call.onProgress(event.data); return; }
      this.pending.delete(id);
      if (error) call.reject(new Error(error)); else call.resolve(value);
    };
    worker.onerror = (event) => this.failAll(new Error(event.message || "worker failed"));
  }

  call(message, onProgress) {
    return new Promise((resolve, reject) => this.send({ message, resolve, reject, onProgress }));
  }

  send(call) {
    const id = this.nextId++;
    this.pending.set(id, call);
    this.worker.postMessage({ id, ...call.message });
  }

  failAll(error) {
    for (const call of this.pending.values()) call.reject(error);
    this.pending.clear();
  }

  solve(targets, fewest) { return this.call({ op: "solve", targets, fewest }); }

  async pressSteps(s) {
    let steps = this.stepsCache.get(s);
    if (!steps) {
      steps = await this.call({ op: "steps", s });
      // A board's steps are as long as the board: only the latest few are kept.
      if (this.stepsCache.size >= STEPS_KEPT) this.stepsCache.clear();
      this.stepsCache.set(s, steps);
    }
    return steps;
  }

  fileText() { return this.call({ op: "fileText" }); }

  cancel() {
    this.worker.terminate();
    this.failAll(cancelledError());
  }

  close() { this.worker.terminate(); }
}

// The walk to the hardest puzzle of two states, done by the engine
// (hardest_puzzle_walk.hpp): the most presses a puzzle needs, and puzzles
// of any difficulty up to that. A walk the engine plans past a few
// milliseconds runs in a worker of its own, with an engine of its own,
// which keeps what it found and chooses each new puzzle there too; Cancel
// ends that worker.
class EngineWalk {
  // Each switch's targets as bits, (t + 31) >>> 5 words a switch; an
  // elimination past `quickSteps` is left to run().
  constructor(engine, columns, n, t, quickSteps) {
    this.engine = engine;
    this.targets = t;
    const words = engine._malloc(Math.max(columns.byteLength, 4));
    engine.HEAPU8.set(new Uint8Array(columns.buffer, columns.byteOffset, columns.byteLength), words);
    this.handle = engine._ts_walk_new(words, n, t, quickSteps);
    engine._free(words);
  }

  get steps() { return this.engine._ts_walk_steps(this.handle); }

  // The most presses a puzzle needs, or null past the walk's limits.
  run() {
    const hardest = this.engine._ts_walk_run(this.handle);
    return hardest >= 0 ? hardest : null;
  }

  // The targets' states, needing `wanted` presses, chosen at random; null
  // once closed, or when memory ran out.
  stateNeeding(wanted) {
    const e = this.engine;
    if (!this.handle) return null;
    const out = e._malloc(Math.max(this.targets, 1));
    try {
      if (e._ts_walk_state(this.handle, wanted, Math.floor(Math.random() * 2 ** 53), out) !== 0) return null;
      return e.HEAPU8.slice(out, out + this.targets);
    } finally {
      e._free(out);
    }
  }

  close() {
    if (this.handle) this.engine._ts_walk_close(this.handle);
    this.handle = 0;
  }
}

// How hard the open puzzle can be ({ hardest, stateNeeding(wanted) },
// stateNeeding resolving to the targets' states), or null when it is past
// the limits, or its walk was cancelled. What must be closed once the
// puzzle is dropped is handed to kept(walk), false when it already was.
// A long walk's worker is handed to whileLong(walker, steps), which
// resolves to the walk's answer ({ hardest } or null) while it shows the
// progress and Cancel.
async function hardestPuzzles(engine, puzzle, info, kept, whileLong) {
  const n = info.switches, t = info.targets;
  const side = engine._ts_walk_side_limit();
  if (info.states !== 2 || n > side || t > side) return null;
  const tw = (t + 31) >>> 5;
  const columns = new Uint32Array(n * tw);
  for (let s = 0; s < n; s++) {
    const steps = await puzzle.pressSteps(s);
    for (let k = 0; k < t; k++) if (steps[k] & 1) columns[s * tw + (k >>> 5)] |= 1 << (k & 31);
  }
  const walk = new EngineWalk(engine, columns, n, t, WORKER_WORK);
  if (!walk.handle) return null;
  if (!kept(walk)) { walk.close(); return null; }
  const steps = walk.steps;
  if (steps <= WORKER_WORK || typeof Worker !== "function") {
    const hardest = walk.run();
    return hardest === null ? null : { hardest, stateNeeding: async (wanted) => walk.stateNeeding(wanted) };
  }
  walk.close();
  const walker = new HardestWalker(columns, n, t);
  const walked = await whileLong(walker, steps);
  if (!walked) { walker.close(); return null; }
  return { hardest: walked.hardest, stateNeeding: (wanted) => walker.stateNeeding(wanted) };
}

// The walker's side: one walk, then the puzzles chosen from it, in the
// order asked. It hears { columns, n, t } and answers { hardest } (or
// null); then { wanted }, and answers the targets' states.
function hardestWorkerMain() {
  let walk = null;
  const ready = createToggleSolverEngine();
  self.onmessage = async (event) => {
    const { columns, n, t, wanted } = event.data;
    const engine = await ready;
    if (columns) {
      walk = new EngineWalk(engine, columns, n, t, Infinity);
      const hardest = walk.handle ? walk.run() : null;
      self.postMessage(hardest === null ? null : { hardest });
    } else {
      const state = walk && walk.handle ? walk.stateNeeding(wanted) : null;
      self.postMessage(state, state ? [state.buffer] : []);
    }
  };
}

// A walk in a worker of its own, made from the engine already loaded on the
// page (as the engine's worker is). Each answer asked of it resolves in
// turn; close() ends it, and what is still asked resolves as null.
class HardestWalker {
  constructor(columns, n, t) {
    const source = [
      "\"use strict\";",
      "var _scriptDir;",
      `var createToggleSolverEngine = (${createToggleSolverEngine.toString()});`,
      EngineWalk.toString(),
      `(${hardestWorkerMain.toString()})();`,
    ].join("\n");
    const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.waiting = [];
    this.worker.onmessage = (event) => this.waiting.shift()(event.data);
    this.worker.onerror = () => this.close();
    this.found = this.ask({ columns, n, t }, [columns.buffer]);
  }

  ask(message, transfer = []) {
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.worker.postMessage(message, transfer);
    });
  }

  stateNeeding(wanted) { return this.ask({ wanted }); }

  close() {
    this.worker.terminate();
    for (const resolve of this.waiting.splice(0)) resolve(null);
  }
}

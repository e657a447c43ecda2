// toggle-solver in the browser: the page around the engine. The engine
// (toggle-solver-engine.js, WebAssembly inside) answers; this script keeps
// the state, draws the boards, and keeps the address in step, so that a
// link brings the same board back.
"use strict";

const TEXTS = {
  en: {
    languageLabel: "Language",
    puzzleHeading: "Puzzle",
    kindLabel: "Puzzle",
    kindBuiltIn: (s, t) => `Built-in (${s} switches, ${t} targets)`,
    kindPlane: "Lights Out",
    kindTorus: "Lights Out on a torus",
    kindFile: "Puzzle file",
    rows: "Rows",
    columns: "Columns",
    fileLabel: "Load a puzzle file",
    textLabel: "or paste one",
    useText: "Use this puzzle",
    targetsHeading: "Targets",
    targetsHint: "Tap a target, or move with the arrow keys and press Space, to set the value it must end up with.",
    valuesLabel: "Values",
    copy: "Copy",
    copied: "Copied.",
    clear: "Clear",
    answerHeading: "Answer",
    fewest: "fewest presses",
    playHeading: "Play along",
    playHint: "Tap a switch once you have pressed it in the puzzle: the targets then show what is left to do.",
    undo: "Undo",
    footer: "Solved in your browser; nothing leaves this page.",
    target: (n) => `target ${n}`,
    switchPress: (n) => `switch ${n}: press`,
    switchLeave: (n) => `switch ${n}: leave`,
    info: (s, t, sr, sc, tr, tc) => `${s} switches (${sr} × ${sc}), ${t} targets (${tr} × ${tc}).`,
    solvedNone: "Nothing to press: every target already has its value.",
    solved: (n) => `Press the ${n === 1 ? "marked switch" : `${n} marked switches`}.`,
    presses: (n) => `${n} ${n === 1 ? "press" : "presses"}`,
    unsolvable: (list) => `No combination of switches gives these values: every switch flips an even number of targets ${list}, so their values must add up to an even number. They are marked.`,
    unsolvableOne: (n) => `No combination of switches gives these values: no switch flips target ${n}, so its value cannot change. It is marked.`,
    list: (numbers) => numbers.length < 2 ? numbers.join("") : `${numbers.slice(0, -1).join(", ")} and ${numbers[numbers.length - 1]}`,
    fewestRefused: (k) => `Fewest presses cannot be proved for this puzzle: its null-space dimension is ${k}, above the limit of 20. The first match is shown.`,
    pressedSoFar: (list) => list.length ? `Pressed so far: ${list.join(", ")}` : "",
    badValues: "Type one 0 or 1 per target, separated by spaces.",
    fileRefused: (where, what) => `This puzzle file cannot be used: ${where}${what}`,
    line: (n) => `line ${n}: `,
    faults: [
      "cannot open it", "it is a folder", "cannot read it", "no puzzle here: a puzzle file starts with a line 'switches RxC'",
      "expected 'switches RxC', saw {saw}", "expected 'targets RxC', saw {saw}", "unknown keyword {saw}",
      "a second '{0}' line; each header comes once", "bad size {saw} after '{0}'",
      "the wiring row of target {0} is short: it needs a digit per switch, {2} in all, and has {1}",
      "the wiring row of target {0} is long: it needs a digit per switch, {1} in all, and has more",
      "the wiring row of target {0} holds {saw}; a row holds only 0 and 1", "the file ends after {0} of {1} wiring rows",
      "one wiring row too many: there is a row per target, {0} in all", "bad board name {saw}",
    ],
    endOfFile: "the end of the file",
  },
  ko: {
    languageLabel: "언어",
    puzzleHeading: "퍼즐",
    kindLabel: "퍼즐",
    kindBuiltIn: (s, t) => `내장 퍼즐(스위치 ${s}개, 대상 ${t}개)`,
    kindPlane: "라이츠 아웃",
    kindTorus: "가장자리가 이어진 라이츠 아웃",
    kindFile: "퍼즐 파일",
    rows: "행",
    columns: "열",
    fileLabel: "퍼즐 파일 불러오기",
    textLabel: "또는 붙여 넣기",
    useText: "이 퍼즐 쓰기",
    targetsHeading: "대상",
    targetsHint: "대상을 누르거나, 화살표 키로 옮겨 가 스페이스를 눌러 마지막에 가져야 할 값을 정하세요.",
    valuesLabel: "값",
    copy: "복사",
    copied: "복사했어요.",
    clear: "지우기",
    answerHeading: "답",
    fewest: "가장 적게 누르기",
    playHeading: "따라 하기",
    playHint: "퍼즐에서 스위치를 눌렀으면 여기서도 그 스위치를 누르세요. 대상에 남은 일이 보여요.",
    undo: "되돌리기",
    footer: "브라우저 안에서 풀어요. 아무것도 이 페이지 밖으로 나가지 않아요.",
    target: (n) => `대상 ${n}`,
    switchPress: (n) => `스위치 ${n}: 누르기`,
    switchLeave: (n) => `스위치 ${n}: 그대로`,
    info: (s, t, sr, sc, tr, tc) => `스위치 ${s}개(${sr} × ${sc}), 대상 ${t}개(${tr} × ${tc}).`,
    solvedNone: "누를 것이 없어요. 모든 대상이 이미 그 값이에요.",
    solved: (n) => `표시한 스위치 ${n}개를 누르세요.`,
    presses: (n) => `${n}번 누르기`,
    unsolvable: (list) => `이 값을 만드는 스위치 조합이 없어요: 모든 스위치가 대상 ${list} 중 짝수 개를 바꾸므로 이 대상들의 값을 더하면 짝수여야 해요. 표시해 두었어요.`,
    unsolvableOne: (n) => `이 값을 만드는 스위치 조합이 없어요: 대상 ${n}의 값을 바꾸는 스위치가 없어서 그 값은 바뀌지 않아요. 표시해 두었어요.`,
    list: (numbers) => numbers.join(", "),
    fewestRefused: (k) => `이 퍼즐에서는 가장 적게 누르는 답을 증명할 수 없어요: 영공간의 차원이 ${k}로 한계 20보다 커요. 처음 맞는 답을 보여 줘요.`,
    pressedSoFar: (list) => list.length ? `지금까지 누른 스위치: ${list.join(", ")}` : "",
    badValues: "대상마다 0 또는 1을 공백으로 구분해 입력하세요.",
    fileRefused: (where, what) => `이 퍼즐 파일은 쓸 수 없어요: ${where}${what}`,
    line: (n) => `${n}번째 줄: `,
    faults: [
      "열 수 없어요", "폴더예요", "읽을 수 없어요", "퍼즐이 없어요. 퍼즐 파일은 'switches RxC' 줄로 시작해요",
      "'switches RxC' 줄이 와야 해요. 읽은 내용: {saw}", "'targets RxC' 줄이 와야 해요. 읽은 내용: {saw}", "알 수 없는 키워드예요: {saw}",
      "'{0}' 줄이 또 있어요", "'{0}' 뒤의 크기가 잘못됐어요: {saw}",
      "대상 {0}의 배선 줄에 숫자가 {1}개 있어요. {2}개가 있어야 해요", "대상 {0}의 배선 줄에 숫자가 {1}개보다 많아요",
      "대상 {0}의 배선 줄에 0과 1이 아닌 것이 있어요: {saw}", "배선 줄 {1}개 중 {0}개 뒤에서 파일이 끝났어요",
      "대상은 {0}개인데 배선 줄이 더 있어요", "잘못된 보드 이름이에요: {saw}",
    ],
    endOfFile: "파일의 끝",
  },
};

const $ = (id) => document.getElementById(id);

// The engine's puzzle behind a handle, with byte arrays for its calls.
class EnginePuzzle {
  constructor(engine, handle) {
    this.engine = engine;
    this.handle = handle;
  }
  get fault() {
    const kind = this.engine._ts_fault_kind(this.handle);
    if (kind < 0) return null;
    const details = [];
    for (let i = 0; i < this.engine._ts_fault_detail_count(this.handle); i++) {
      details.push(this.engine.UTF8ToString(this.engine._ts_fault_detail(this.handle, i)));
    }
    return { kind, line: this.engine._ts_fault_line(this.handle), details, saw: this.engine.UTF8ToString(this.engine._ts_fault_saw(this.handle)) };
  }
  get switchRows() { return this.engine._ts_switch_rows(this.handle); }
  get switchColumns() { return this.engine._ts_switch_columns(this.handle); }
  get targetRows() { return this.engine._ts_target_rows(this.handle); }
  get targetColumns() { return this.engine._ts_target_columns(this.handle); }
  get switches() { return this.switchRows * this.switchColumns; }
  get targets() { return this.targetRows * this.targetColumns; }
  get nullSpaceDimension() { return this.engine._ts_null_space_dimension(this.handle); }
  get fewestIsExact() { return this.engine._ts_fewest_is_exact(this.handle) === 1; }

  // { solved, switches: [0/1...], proof: [0/1...] } or null when refused.
  solve(targets, fewest) {
    const e = this.engine;
    const t = e._malloc(this.targets), s = e._malloc(this.switches), p = e._malloc(this.targets);
    try {
      e.HEAPU8.set(targets, t);
      const result = e._ts_solve(this.handle, t, fewest ? 1 : 0, s, p);
      if (result < 0) return null;
      return {
        solved: result === 1,
        switches: Array.from(e.HEAPU8.subarray(s, s + this.switches)),
        proof: Array.from(e.HEAPU8.subarray(p, p + this.targets)),
      };
    } finally {
      e._free(t); e._free(s); e._free(p);
    }
  }
  flips(switchIndex) {
    const e = this.engine;
    const out = e._malloc(this.targets);
    try {
      e._ts_flips(this.handle, switchIndex, out);
      return Array.from(e.HEAPU8.subarray(out, out + this.targets));
    } finally {
      e._free(out);
    }
  }
  close() { this.engine._ts_close(this.handle); }
}

function openPuzzle(engine, spec, fileText) {
  if (spec === "built-in") return new EnginePuzzle(engine, engine._ts_open_built_in());
  if (spec === "file") {
    const length = engine.lengthBytesUTF8(fileText);
    const buffer = engine._malloc(length + 1);
    engine.stringToUTF8(fileText, buffer, length + 1);
    const puzzle = new EnginePuzzle(engine, engine._ts_open_file(buffer, length));
    engine._free(buffer);
    return puzzle;
  }
  const length = engine.lengthBytesUTF8(spec);
  const buffer = engine._malloc(length + 1);
  engine.stringToUTF8(spec, buffer, length + 1);
  const puzzle = new EnginePuzzle(engine, engine._ts_open_board(buffer));
  engine._free(buffer);
  return puzzle;
}

class App {
  constructor(engine) {
    this.engine = engine;
    this.puzzle = null;
    this.spec = "built-in";
    this.fileText = "";
    this.targets = [];
    this.pressed = [];  // switches ticked off in play-along, in order
    this.focusIndex = 0;
    // The built-in puzzle's size, as the engine has it.
    const builtIn = openPuzzle(engine, "built-in");
    this.builtInSize = [builtIn.switches, builtIn.targets];
    builtIn.close();
    const params = new URLSearchParams(location.search);
    const wanted = params.get("lang") || (navigator.language || "en").slice(0, 2);
    this.language = wanted === "ko" ? "ko" : "en";
    $("fewest").checked = params.get("fewest") === "1";
    this.wire();
    this.applyLanguage();
    this.open(params.get("puzzle") || "built-in", "", params.get("targets"));
  }

  get t() { return TEXTS[this.language]; }

  wire() {
    $("language").addEventListener("change", () => { this.language = $("language").value; this.applyLanguage(); this.render(); this.saveAddress(); });
    $("puzzle-kind").addEventListener("change", () => this.chooseKind());
    for (const id of ["rows", "columns"]) $(id).addEventListener("change", () => this.chooseKind());
    $("use-text").addEventListener("click", () => this.open("file", $("puzzle-text").value));
    $("puzzle-file").addEventListener("change", async () => {
      const file = $("puzzle-file").files[0];
      if (!file) return;
      const text = await file.text();
      $("puzzle-text").value = text;
      this.open("file", text);
    });
    $("fewest").addEventListener("change", () => { this.render(); this.saveAddress(); });
    $("values").addEventListener("change", () => this.typeValues());
    $("copy").addEventListener("click", async () => {
      $("values").select();
      try { await navigator.clipboard.writeText($("values").value); } catch { document.execCommand("copy"); }
    });
    $("clear").addEventListener("click", () => { this.targets.fill(0); this.pressed = []; this.render(); this.saveAddress(); });
    $("undo").addEventListener("click", () => {
      const last = this.pressed.pop();
      if (last !== undefined) this.press(last, false);
    });
    $("targets").addEventListener("keydown", (event) => this.moveFocus(event));
  }

  applyLanguage() {
    const t = this.t;
    document.documentElement.lang = this.language;
    $("language").value = this.language;
    const labels = {
      "language-label": t.languageLabel, "puzzle-heading": t.puzzleHeading, "puzzle-kind-label": t.kindLabel,
      "kind-built-in": t.kindBuiltIn(...this.builtInSize), "kind-plane": t.kindPlane, "kind-torus": t.kindTorus, "kind-file": t.kindFile,
      "rows-label": t.rows, "columns-label": t.columns, "puzzle-file-label": t.fileLabel, "puzzle-text-label": t.textLabel,
      "use-text": t.useText, "targets-heading": t.targetsHeading, "targets-hint": t.targetsHint, "values-label": t.valuesLabel,
      copy: t.copy, clear: t.clear, "answer-heading": t.answerHeading, "fewest-label": t.fewest,
      "play-heading": t.playHeading, "play-hint": t.playHint, undo: t.undo, footer: t.footer,
    };
    for (const [id, text] of Object.entries(labels)) $(id).textContent = text;
  }

  chooseKind() {
    const kind = $("puzzle-kind").value;
    $("board-size").hidden = !kind.startsWith("lights-out");
    $("file-controls").hidden = kind !== "file";
    if (kind === "file") return;  // waits for a file
    const clamp = (id) => Math.min(20, Math.max(1, Number.parseInt($(id).value, 10) || 1));
    this.open(kind === "built-in" ? "built-in" : `${kind}:${clamp("rows")}x${clamp("columns")}`);
  }

  open(spec, fileText = "", targetText = null) {
    const board = /^(lights-out|lights-out-torus):(\d+)x(\d+)$/.exec(spec);
    if (board && (Number(board[2]) > 20 || Number(board[3]) > 20 || Number(board[2]) < 1 || Number(board[3]) < 1)) spec = "built-in";
    if (spec !== "built-in" && spec !== "file" && !board) spec = "built-in";
    const puzzle = openPuzzle(this.engine, spec, fileText);
    const fault = puzzle.fault;
    if (fault) {
      puzzle.close();
      this.showFault(fault);
      return;
    }
    if (this.puzzle) this.puzzle.close();
    this.puzzle = puzzle;
    this.spec = spec;
    this.fileText = fileText;
    this.pressed = [];
    this.targets = new Array(puzzle.targets).fill(0);
    if (targetText && targetText.length === puzzle.targets && /^[01]+$/.test(targetText)) {
      this.targets = Array.from(targetText, (c) => Number(c));
    }
    $("puzzle-kind").value = spec === "built-in" || spec === "file" ? spec : board[1];
    if (board) { $("rows").value = board[2]; $("columns").value = board[3]; }
    $("board-size").hidden = !board;
    $("file-controls").hidden = spec !== "file";
    this.focusIndex = 0;
    this.buildGrids();
    this.render();
    this.saveAddress();
  }

  showFault(fault) {
    const t = this.t;
    const text = t.faults[fault.kind]
      .replace("{saw}", fault.saw ? `"${fault.saw}"` : t.endOfFile)
      .replace(/\{(\d)\}/g, (_, i) => fault.details[Number(i)] ?? "");
    $("puzzle-info").textContent = t.fileRefused(fault.line ? t.line(fault.line) : "", text);
  }

  buildGrids() {
    const p = this.puzzle;
    const build = (container, rows, columns, count, onClick) => {
      container.replaceChildren();
      container.style.gridTemplateColumns = `repeat(${columns}, minmax(0, 1fr))`;
      container.classList.toggle("dense", columns > 10);
      for (let i = 0; i < count; i++) {
        const button = document.createElement("button");
        button.type = "button";
        button.addEventListener("click", () => onClick(i));
        container.append(button);
      }
    };
    build($("targets"), p.targetRows, p.targetColumns, p.targets, (i) => {
      this.focusIndex = i;
      this.targets[i] ^= 1;
      this.render();
      this.saveAddress();
    });
    build($("switches"), p.switchRows, p.switchColumns, p.switches, (i) => {
      this.pressed.push(i);
      this.press(i, true);
    });
  }

  // A switch pressed in the real puzzle (or, undone, pressed again): the
  // targets it flips are flipped in what is left to do.
  press(switchIndex, forward) {
    const flips = this.puzzle.flips(switchIndex);
    for (let i = 0; i < flips.length; i++) this.targets[i] ^= flips[i];
    this.render();
    this.saveAddress();
    if (forward) $("switches").children[switchIndex].focus();
  }

  moveFocus(event) {
    const p = this.puzzle;
    const steps = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -p.targetColumns, ArrowDown: p.targetColumns };
    if (!(event.key in steps)) return;
    event.preventDefault();
    const next = this.focusIndex + steps[event.key];
    if (next < 0 || next >= p.targets) return;
    this.focusIndex = next;
    this.render();
    $("targets").children[next].focus();
  }

  typeValues() {
    const values = $("values").value.trim().split(/[\s,]+/).filter(Boolean);
    if (values.length !== this.puzzle.targets || values.some((v) => v !== "0" && v !== "1")) {
      $("status").textContent = this.t.badValues;
      return;
    }
    this.targets = values.map(Number);
    this.pressed = [];
    this.render();
    this.saveAddress();
  }

  render() {
    const t = this.t;
    const p = this.puzzle;
    $("puzzle-info").textContent = t.info(p.switches, p.targets, p.switchRows, p.switchColumns, p.targetRows, p.targetColumns);
    const exact = p.fewestIsExact;
    $("fewest").disabled = !exact;
    const answer = p.solve(Uint8Array.from(this.targets), $("fewest").checked && exact);
    const targetButtons = $("targets").children;
    for (let i = 0; i < p.targets; i++) {
      const button = targetButtons[i];
      button.setAttribute("aria-pressed", this.targets[i] ? "true" : "false");
      button.setAttribute("aria-label", t.target(i + 1));
      button.textContent = String(i + 1);
      button.tabIndex = i === this.focusIndex ? 0 : -1;
      button.classList.toggle("proof", !answer.solved && answer.proof[i] === 1);
    }
    const switchButtons = $("switches").children;
    let presses = 0;
    for (let i = 0; i < p.switches; i++) {
      const press = answer.solved && answer.switches[i] === 1;
      presses += press ? 1 : 0;
      const button = switchButtons[i];
      button.setAttribute("aria-label", press ? t.switchPress(i + 1) : t.switchLeave(i + 1));
      button.className = press ? "press" : "leave";
      button.textContent = String(i + 1);
    }
    const status = $("status");
    status.classList.toggle("unsolvable", !answer.solved);
    if (!answer.solved) {
      const proof = [];
      answer.proof.forEach((bit, i) => { if (bit) proof.push(i + 1); });
      status.textContent = proof.length === 1 ? t.unsolvableOne(proof[0]) : t.unsolvable(t.list(proof));
      $("presses").textContent = "";
    } else {
      let text = presses === 0 ? t.solvedNone : t.solved(presses);
      if ($("fewest").checked && !exact) text = `${t.fewestRefused(p.nullSpaceDimension)} ${text}`;
      status.textContent = text;
      $("presses").textContent = t.presses(presses);
    }
    $("values").value = this.targets.join(" ");
    $("undo").disabled = this.pressed.length === 0;
    $("pressed-so-far").textContent = t.pressedSoFar(this.pressed.map((i) => i + 1));
  }

  // The board, its values and the mode live in the address.
  saveAddress() {
    const params = new URLSearchParams();
    if (this.spec !== "file") params.set("puzzle", this.spec);
    if (this.targets.some(Boolean)) params.set("targets", this.targets.join(""));
    if ($("fewest").checked) params.set("fewest", "1");
    params.set("lang", this.language);
    try {
      history.replaceState(null, "", `${location.pathname}?${params}`);
    } catch {
      // Some browsers refuse to change a file:// address; the page works on.
    }
  }
}

createToggleSolverEngine().then((engine) => {
  window.toggleSolver = new App(engine);
  document.body.dataset.ready = "true";
  // Since the page began to load: what bench/web.sh reports.
  document.body.dataset.firstAnswerMs = String(performance.now());
});

// Teach a puzzle: for a puzzle whose wiring nobody wrote down, the page asks
// what each switch does, one at a time (the person presses it in the real
// puzzle and taps the lights that changed), then which lights are lit now,
// and solves them. What it learns is the workshop's wiring, so the puzzle
// opens as the workshop's, and saves as a puzzle file the console reads.
"use strict";

// Kept while teaching, so that a reload half-way loses nothing.
const TEACH_KEY = "toggle-solver-teach";
const TEACH_SIDE_LIMIT = 16;

class Teach {
  wireTeach() {
    // step: -1 the size, 0 .. switches - 1 a switch, switches the lights now, past that done.
    this.teaching = null;
    this.teachView = new GridView($("teach-lights"), (t) => actionButton(() => this.tapTaughtLight(t)));
    $("teach-open").addEventListener("click", () => this.startTeaching());
    $("teach-next").addEventListener("click", () => this.teachStep(1));
    $("teach-back").addEventListener("click", () => this.teachStep(-1));
    $("teach-save").addEventListener("click", () => this.savePuzzle());
    $("teach-close").addEventListener("click", () => this.stopTeaching());
    $("language").addEventListener("change", () => this.renderTeach());
  }

  startTeaching() {
    this.release();
    this.teaching = { step: -1 };
    $("solve-targets").hidden = true;
    $("solve-answer").hidden = true;
    $("teach").hidden = false;
    this.renderTeach();
    $("teach-switch-rows").focus();
  }

  stopTeaching(focus = true) {
    if (!this.teaching) return;
    this.teaching = null;
    this.keepTeaching();
    $("teach").hidden = true;
    $("state-colours").textContent = stateStyleSheet(this.states);
    if (this.mode === "solve") {
      $("solve-targets").hidden = false;
      $("solve-answer").hidden = false;
      if (focus) $("teach-open").focus();
    }
  }

  async teachStep(by) {
    const k = this.teaching;
    if (!k) return;
    if (k.step === -1) {
      const read = (id, fallback) => clampNumber($(id).value, 1, TEACH_SIDE_LIMIT, fallback);
      k.switches = read("teach-switch-rows", 1) * read("teach-switch-columns", 3);
      k.switchRows = read("teach-switch-rows", 1);
      k.switchColumns = read("teach-switch-columns", 3);
      k.rows = read("teach-light-rows", 1);
      k.columns = read("teach-light-columns", 3);
      k.states = clampNumber($("teach-states").value, 2, this.limits.maxStates, 2);
      k.wiring = zeros(k.switches * k.rows * k.columns);
      k.now = zeros(k.rows * k.columns);
      $("state-colours").textContent = stateStyleSheet(k.states);
      // Two states draw a lit light with its mark, as the boards do.
      $("teach-lights").classList.toggle("two", k.states === 2);
      this.teachView.build(k.rows, k.columns, null);
    }
    if (k.step === k.switches && by > 0) { await this.solveTaught(); return; }
    k.step = Math.max(-1, k.step + by);
    this.renderTeach();
    this.keepTeaching();
    const first = this.teachView.cells[0];
    if (first && k.step >= 0) first.focus();
  }

  tapTaughtLight(t) {
    const k = this.teaching;
    if (!k || k.step < 0 || k.step > k.switches) return;
    if (k.step === k.switches) k.now[t] = (k.now[t] + 1) % k.states;
    else {
      const at = t * k.switches + k.step;
      k.wiring[at] = (k.wiring[at] + 1) % k.states;
    }
    this.renderTeach();
    this.keepTeaching();
  }

  // The sizes, the counts taught and the step, kept while a switch or the
  // lights are being taught; nothing once taught or closed.
  keepTeaching() {
    const k = this.teaching;
    try {
      if (k && k.step >= 0 && k.step <= k.switches) {
        const { step, switchRows, switchColumns, rows, columns, states } = k;
        localStorage.setItem(TEACH_KEY, JSON.stringify({ step, switchRows, switchColumns, rows, columns, states, wiring: Array.from(k.wiring), now: Array.from(k.now) }));
      } else localStorage.removeItem(TEACH_KEY);
    } catch { /* blocked: kept for this visit only */ }
  }

  // After a reload in Solve, the card comes back where it was left.
  resumeTeaching() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(TEACH_KEY) || "null"); } catch { /* blocked or unreadable: nothing kept */ }
    if (!kept || this.mode !== "solve" || this.teaching) return;
    const side = (n) => Number.isInteger(n) && n >= 1 && n <= TEACH_SIDE_LIMIT;
    const { step, switchRows, switchColumns, rows, columns, states } = kept;
    if (![switchRows, switchColumns, rows, columns].every(side) || !Number.isInteger(states) || states < 2 || states > this.limits.maxStates) return;
    const switches = switchRows * switchColumns;
    const counts = (list, length) => Array.isArray(list) && list.length === length && list.every((v) => Number.isInteger(v) && v >= 0 && v < states);
    if (!Number.isInteger(step) || step < 0 || step > switches || !counts(kept.wiring, switches * rows * columns) || !counts(kept.now, rows * columns)) return;
    this.release();
    this.teaching = { step, switches, switchRows, switchColumns, rows, columns, states, wiring: Uint8Array.from(kept.wiring), now: Uint8Array.from(kept.now) };
    const fields = { "teach-switch-rows": switchRows, "teach-switch-columns": switchColumns, "teach-light-rows": rows, "teach-light-columns": columns, "teach-states": states };
    for (const [id, value] of Object.entries(fields)) $(id).value = String(value);
    $("solve-targets").hidden = true;
    $("solve-answer").hidden = true;
    $("teach").hidden = false;
    $("state-colours").textContent = stateStyleSheet(states);
    $("teach-lights").classList.toggle("two", states === 2);
    this.teachView.build(rows, columns, null);
    this.renderTeach();
  }

  // What a light shows at this step: the amount the switch moves it, or its state now.
  taughtLight(t) {
    const k = this.teaching;
    return k.step === k.switches ? k.now[t] : k.wiring[t * k.switches + k.step];
  }

  // The taught wiring opens as the workshop's puzzle, the lights as they are
  // now to be brought to 0.
  async solveTaught() {
    const k = this.teaching;
    this.workshop = {
      ...this.workshop, switchRows: k.switchRows, switchColumns: k.switchColumns,
      targetRows: k.rows, targetColumns: k.columns, states: k.states, wiring: Uint8Array.from(k.wiring), chosen: 0,
    };
    this.drawWorkshop();
    if (!(await this.openWorkshop()).ok) return;
    $("from-state").checked = true;
    this.values = Uint8Array.from(k.now);
    this.along = [];
    k.step = k.switches + 1;
    this.keepTeaching();
    $("solve-targets").hidden = false;
    $("solve-answer").hidden = false;
    await this.renderSolve();
    this.renderTeach();
    this.remember();
    $("teach-save").focus();
  }

  renderTeach() {
    const k = this.teaching;
    if (!k) return;
    const t = this.t;
    App.setText($("teach-heading"), t.teachHeading);
    App.setText($("teach-switches-label"), t.teachSwitches);
    App.setText($("teach-lights-label"), t.teachLights);
    App.setText($("teach-states-label"), t.states);
    App.setText($("teach-back"), t.teachBack);
    App.setText($("teach-save"), t.savePuzzle);
    App.setText($("teach-close"), t.teachClose);
    const done = k.step > k.switches;
    const walking = k.step >= 0 && !done;
    $("teach-size").hidden = k.step !== -1;
    $("teach-lights").parentElement.hidden = !walking;
    $("teach-back").hidden = !walking;
    $("teach-next").hidden = done;
    $("teach-save").hidden = !done;
    App.setText($("teach-next"), k.step === -1 ? t.teachBegin : k.step === k.switches ? t.teachSolve : t.teachNext);
    App.setText($("teach-prompt"), k.step === -1 ? t.teachSize : done ? t.teachDone(k.switches, k.now.length)
      : k.step === k.switches ? t.teachNow(k.states) : t.teachSwitch(k.step + 1, k.switches, k.states));
    // The card asks; news of the puzzle behind it would answer something else.
    if (!done) this.showStatus("");
    if (!walking) return;
    this.teachView.cells.forEach((button, n) => {
      const value = this.taughtLight(n);
      App.setLabel(button, t.teachLight(n + 1, value, k.states));
      if (k.states === 2) App.setAttribute(button, "aria-pressed", value ? "true" : "false");
      const look = `cell s${value}`;
      if (button.className !== look) button.className = look;
      App.setText(button, k.states === 2 ? "" : String(value));
    });
  }
}
mixInto(App, Teach);

// Your own puzzle: a switch is chosen, then the targets it changes are tapped.
"use strict";

class Workshop {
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

  // The workshop from the text workshopText wrote; false when it is not one.
  workshopFromText(text) {
    const lines = text.split("\n").filter(Boolean);
    const switchGrid = /^switches (\d+)x(\d+)$/.exec(lines[0] || "");
    const targetGrid = /^targets (\d+)x(\d+)$/.exec(lines[1] || "");
    if (!switchGrid || !targetGrid) return false;
    let at = 2;
    let states = 2;
    if (/^states \d+$/.test(lines[at] || "")) states = Number(lines[at++].slice(7));
    const w = {
      ...this.workshop, switchRows: Number(switchGrid[1]), switchColumns: Number(switchGrid[2]),
      targetRows: Number(targetGrid[1]), targetColumns: Number(targetGrid[2]), states, chosen: 0,
    };
    const switches = w.switchRows * w.switchColumns, targets = w.targetRows * w.targetColumns;
    const rows = lines.slice(at).map((row) => (states <= 10 ? Array.from(row, Number) : row.split(" ").map(Number)));
    if (rows.length !== targets || rows.some((row) => row.length !== switches || row.some((k) => !(k >= 0 && k < states)))) return false;
    w.wiring = Uint8Array.from(rows.flat());
    this.workshop = w;
    return true;
  }
}
mixInto(App, Workshop);

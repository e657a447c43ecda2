// Play mode: a game on the open puzzle, with new puzzles, hints, an animated
// solution, undo, redo and restart.
"use strict";

// How hard a game is, in words, by its exact fewest presses.
const levelOf = (fewest) => (fewest <= 4 ? "easy" : fewest <= 9 ? "medium" : "hard");

class Game {
  showMode(mode) {
    this.mode = mode;
    $(`mode-${mode}`).checked = true;
    $("solve-targets").hidden = mode !== "solve";
    $("solve-answer").hidden = mode !== "solve";
    $("play").hidden = mode !== "play";
    if (mode !== "solve") this.stopTeaching(false);
    // Solve's two cards take the page's width; Play keeps to the game's column.
    document.documentElement.classList.toggle("solve-mode", mode === "solve");
  }

  async setMode(mode) {
    this.stopSolving(false);
    this.showMode(mode);
    this.release();
    if (mode === "solve") this.valuesFromGame();
    if (mode === "play" && !this.game) await this.newPuzzle(false);
    this.redraw();
    this.remember();
  }

  // Solve opens on the board being played, or on the one just solved, as
  // lights to turn off.
  valuesFromGame() {
    const game = this.game;
    if (!game || !$("from-state").checked || game.state.length !== this.values.length) return;
    const lit = game.state.some((k) => k !== 0);
    this.values = Uint8Array.from(lit ? game.state : game.start);
    this.along = [];
  }

  freshGame(start) {
    return { start: Uint8Array.from(start), state: Uint8Array.from(start), moves: [], undone: [], fewest: null, hint: -1, won: false, startedAt: Date.now() };
  }

  restoredGame(saved, count) {
    // The states as storage keeps them, or as lists, which earlier pages kept.
    const states = (kept) => typeof kept === "string" ? keptValues(kept, this.states, count)
      : Array.isArray(kept) && kept.length === count && kept.every((v) => Number.isInteger(v) && v >= 0 && v < this.states) ? Uint8Array.from(kept) : null;
    const moves = (list) => Array.isArray(list) && list.every((s) => Number.isInteger(s) && s >= 0 && s < this.info.switches);
    const start = states(saved.start), state = states(saved.state);
    if (!start || !state || !moves(saved.moves) || !moves(saved.undone)) return null;
    return { start, state, moves: saved.moves, undone: saved.undone, fewest: saved.fewest ?? null, hint: -1, won: saved.won === true, startedAt: Date.now(),
      daily: typeof saved.daily === "string" && isDay(saved.daily) ? saved.daily : undefined,
      level: levelFrom(saved.level) ? saved.level : undefined };
  }

  makePlayTarget(gridIndex) {
    const number = this.numberAt(gridIndex);
    if (this.makingHoles) return this.makeHoleCell(gridIndex);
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
    // A solved game stays solved: a tap says so rather than play on.
    if (byPlayer && this.game && this.game.won) { this.say(this.t.wonAlready); return; }
    if (byPlayer) { this.stopSolving(false); this.release(); }
    const game = this.game;
    const steps = await this.applyPress(game.state, s, 1);
    game.moves.push(s);
    game.undone = [];
    game.hint = -1;
    this.renderPlayCells(steps);
    this.renderPlayStatus();
    if (byPlayer) this.announcePress(s);
    const won = byPlayer && !game.played && game.state.every((k) => k === 0);
    if (byPlayer) this.feel(won ? "win" : "press");
    if (won) this.win();
    this.remember();
  }

  // Taps on the board drawn into the page before the scripts were live (a
  // first visit's 5 x 5, by place), played on the game it opened.
  async playEarlyTaps(taps) {
    const info = this.info;
    if (this.mode !== "play" || !this.game || !info.isBoard || info.targetRows !== 5 || info.targetColumns !== 5) return;
    for (const grid of taps.splice(0)) {
      const n = this.gridToCell[grid];
      if (n !== undefined && n >= 0 && !this.game.won) await this.playPress(n, true);
    }
  }

  // The player solved it: the lights sweep off, then the summary.
  win() {
    const game = this.game;
    game.won = true;
    const par = typeof game.fewest === "number" ? game.fewest : null;
    game.seconds = Math.max(1, Math.round((Date.now() - game.startedAt) / 1000));
    const stats = this.countWin(game.moves.length, par, game.seconds);
    App.setText($("statistics-line"), this.statisticsText(stats));
    game.stars = par === null ? 1 : game.moves.length <= par ? 3 : game.moves.length <= par + 2 ? 2 : 1;
    if (game.level) levelStars.record(game.level, game.stars);
    App.setText($("levels-line"), this.levelsText());
    const board = $("play-targets");
    const still = matchMedia("(prefers-reduced-motion: reduce)").matches;
    let wait = 0;
    if (!this.big && this.info.isBoard && !still) {
      const columns = this.info.targetColumns;
      this.playTargetsView.cells.forEach((cell, grid) => cell && cell.style.setProperty("--at", String(Math.floor(grid / columns) + (grid % columns))));
      board.classList.remove("sweep");
      void board.offsetWidth;  // the sweep starts again on a second win
      board.classList.add("sweep");
      wait = Math.min(900, (this.info.targetRows + columns) * 40 + 400);
    }
    const shown = game;
    setTimeout(() => { if (this.game === shown && shown.won && this.mode === "play") this.showWin(); }, wait);
  }

  // Presses against par, the time and the stars: par or fewer three, up
  // to par + 2 two, else one.
  showWin() {
    const game = this.game, t = this.t;
    const presses = game.moves.length;
    const par = typeof game.fewest === "number" ? game.fewest : null;
    const seconds = game.seconds;
    const stars = game.stars;
    App.setText($("win-heading"), t.winHeading);
    App.setText($("win-stars"), "★".repeat(stars) + "☆".repeat(3 - stars));
    App.setText($("win-stars-text"), t.stars(stars));
    App.setText($("win-text"), par === null ? t.winTextNoPar(presses, seconds) : t.winText(presses, par, seconds));
    App.setText($("win-next"), t.next);
    App.setText($("win-close"), t.close);
    App.setText($("win-stats"), this.statisticsText(statistics.load()));
    App.setText($("win-shared"), "");
    $("win-share").hidden = !game.daily;
    if (!$("win").open) $("win").showModal();
    $("win-next").focus();
  }

  // The summary's "next": a new puzzle on the same board.
  async nextAfterWin() {
    $("win").close();
    // After a level, the next level; else a new puzzle on the board.
    const after = this.game && this.game.level ? this.levelAfter(this.game.level) : null;
    if (after) {
      const level = await this.openLevel(after);
      this.redraw();
      if (level && level.fewest !== null) this.say(`${this.t.levelGoal(level.level, level.fewest)} ${this.goalText()}`);
      this.remember();
    } else await this.newPuzzle();
    const first = this.playTargetsView.cells.find(Boolean);
    if (first && !this.big) this.playTargetsView.setFocus(this.playTargetsView.cells.indexOf(first));
  }

  // What a press changed, for a screen reader: the pressed cell's new
  // state and how many are left to clear ("cell 7: 1; 3 lights left").
  announcePress(s) {
    const game = this.game, info = this.info;
    let left = 0;
    for (const k of game.state) if (k) left++;
    const name = info.isBoard ? this.cellName(s, game.state[s]) : this.t.switchPressed(s + 1);
    const kind = !info.isBoard ? "targets" : info.states === 2 ? "lights" : "cells";
    App.setText($("press-news"), this.t.pressed(name, left, kind));
  }

  async undo() {
    const game = this.game;
    if (!game || game.moves.length === 0) return;
    this.stopSolving(false);
    this.release();
    const hadFocus = document.activeElement === $("undo");
    const s = game.moves.pop();
    game.won = false;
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
    this.release();
    game.state = Uint8Array.from(game.start);
    game.moves = [];
    game.undone = [];
    game.hint = -1;
    game.played = false;
    game.won = false;
    game.startedAt = Date.now();
    const hadFocus = document.activeElement === $("restart");
    this.renderPlay();
    if (hadFocus) $("hint").focus();
    this.remember();
  }

  // Presses that bring the state to all 0: the fewest where that can be
  // proved, else the first match; null when none does, { cancelled } when
  // Cancel ended the work.
  async answerFrom(state) {
    const m = this.states;
    const wanted = Uint8Array.from(state, (k) => (m - k) % m);
    const fewest = this.info.fewestIsExact;
    const answer = await this.askEngine(wanted, fewest);
    if (answer.outcome === "cancelled") return { cancelled: true };
    if (answer.outcome !== "solved") return null;
    return { presses: answer.presses, total: answer.presses.reduce((a, b) => a + b, 0), fewest };
  }

  // A new game needing the presses asked for. Where the hardest puzzle is
  // known (two states, small enough), the field is capped at it and the
  // puzzle is made to need exactly that many; else presses at random, the
  // nearest of several tries, up to 30.
  async newPuzzle(draw = true) {
    this.stopSolving(false);
    // The last puzzle's news would stand for this one while a worker makes it.
    if (draw) this.say("", "");
    const puzzle = this.puzzle;
    const info = this.info;
    const m = this.states;
    const found = await this.hardestPuzzles();
    // Another puzzle was opened while the walk ran: it makes its own game.
    if (this.puzzle !== puzzle) return;
    // A big board is pressed all over by default (big_puzzle.js).
    const spread = found ? null : await this.bigPuzzlePlan();
    if (this.puzzle !== puzzle) return;
    const byDefault = spread && !this.pressesChosen;
    const most = found ? Math.max(1, found.hardest) : spread ? spread.presses : Math.max(1, Math.min(info.switches * (m - 1), 30));
    const field = $("difficulty");
    const asked = this.pressesChosen ? field.value : field.defaultValue;
    const wanted = byDefault ? spread.presses : clampNumber(asked, 1, most, Math.min(3, most));
    field.max = most;
    field.value = wanted;
    let best = null;
    let cancelled = false;
    let byChance = !found;
    for (let attempt = 0; attempt < (found || byDefault ? 1 : NEW_PUZZLE_TRIES); attempt++) {
      // Null when the walk's worker was ended meanwhile.
      let state = found && await found.stateNeeding(Math.min(wanted, found.hardest));
      if (!state) { byChance = true; state = spread ? this.spreadAtRandom(wanted, spread.footprint) : await this.pressedAtRandom(wanted); }
      if (this.puzzle !== puzzle) return;
      const answer = await this.answerFrom(state);
      if (answer && answer.cancelled) {
        // Made by presses, so it can be solved; how few it needs is not known.
        cancelled = true;
        if (!best) best = { state, score: wanted, answer: { fewest: false } };
        break;
      }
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
      // Made by presses at random, it may need fewer than were asked: said so.
      const fewer = byChance && !byDefault && best.answer.fewest && best.score < wanted;
      if (!cancelled) this.say(!best.answer.fewest ? this.t.newPuzzleUnproved : fewer ? this.t.newPuzzleFewer(best.score, wanted) : this.t.newPuzzleMade(best.score));
    }
    this.remember();
  }

  // How hard the open puzzle can be (the engine's walk), worked out once; null
  // once Cancel ended its walk. While a long walk runs in its worker, the
  // board is live, its lights off, until the new puzzle comes.
  hardestPuzzles() {
    if (!this.info.fewestIsExact) return null;
    if (!this.hardest || this.hardest.puzzle !== this.puzzle) {
      this.dropHardest();
      const hardest = { puzzle: this.puzzle, walker: null };
      const kept = (walk) => { hardest.walker = walk; return this.hardest === hardest; };
      hardest.found = hardestPuzzles(this.engine, this.puzzle, this.info, kept, (walker, steps) => {
        hardest.walker = walker;
        if (this.hardest !== hardest) { walker.close(); return null; }
        if (!this.game) {
          this.game = this.freshGame(zeros(this.info.targets));
          // Still to be worked out, rather than not known.
          this.game.fewest = undefined;
          this.redraw();
          // A link's board, drawn at last: the page shows it while it opens.
          document.documentElement.classList.remove("redrawing");
        }
        return this.walkHardest(walker, steps);
      });
      this.hardest = hardest;
    }
    return this.hardest.found;
  }

  // The puzzle before's walk, or the worker that keeps what it found, ends.
  dropHardest() {
    if (this.hardest && this.hardest.walker) this.hardest.walker.close();
    this.hardest = null;
  }

  // Each switch's share of `wanted` presses at random, none a full turn.
  randomPressCounts(wanted) {
    const switches = this.info.switches, m = this.states;
    const counts = zeros(switches);
    for (let placed = 0; placed < wanted;) {
      const s = Math.floor(Math.random() * switches);
      if (counts[s] < m - 1) { counts[s]++; placed++; }
    }
    return counts;
  }

  // The state that `wanted` presses at random leave, to be brought back to 0.
  async pressedAtRandom(wanted) {
    const info = this.info, m = this.states;
    const counts = this.randomPressCounts(wanted);
    const state = zeros(info.targets);
    for (let s = 0; s < counts.length; s++) {
      if (counts[s]) await this.applyPress(state, s, counts[s]);
    }
    // The presses must bring the state to 0: it starts at their negative.
    for (let t = 0; t < state.length; t++) state[t] = (m - state[t]) % m;
    return state;
  }

  async hint() {
    const game = this.game;
    const answer = await this.answerFrom(game.state);
    const t = this.t;
    if (answer && answer.cancelled) return;
    if (!answer) { this.say(t.hintUnsolvable, "unsolvable"); return; }
    const s = answer.presses.findIndex((count) => count > 0);
    if (s < 0) { this.say(t.hintNone); return; }
    game.hint = s;
    this.renderPlay();
    if (this.info.isBoard) this.showPlayCell(this.cellToGrid[s]);
    const place = this.placeWords(s);
    this.say(place ? t.hintPlaced(s + 1, place) : this.info.isBoard ? t.hintCell(s + 1, this.cellPlace(s)) : t.hintSwitch(s + 1));
  }

  // Plays an answer one press at a time, until done or stopped.
  async autoSolve() {
    const answer = await this.answerFrom(this.game.state);
    if (answer && answer.cancelled) return;
    if (!answer) { this.say(this.t.hintUnsolvable, "unsolvable"); return; }
    const queue = [];
    answer.presses.forEach((count, s) => { for (let i = 0; i < count; i++) queue.push(s); });
    if (queue.length === 0) { this.renderPlayStatus(); return; }
    // Solved by the page, not the player: the status says so at the end.
    this.game.played = true;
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
    if (this.makingHoles) { this.renderHoleCells(); return; }
    if (this.big) {
      // On the canvas: the cells a press changed, and the hint's, old and new.
      const canvas = this.playCanvas;
      const look = (n) => game.state[n] | (game.hint === n ? LOOK_HINT : 0);
      for (let n = 0; n < game.state.length; n++) if (!steps || steps[n]) canvas.setLook(this.cellToGrid[n], look(n));
      const flagged = game.hint >= 0 ? [this.cellToGrid[game.hint]] : [];
      for (const grid of canvas.flagged || []) canvas.setLook(grid, look(this.gridToCell[grid]));
      for (const grid of flagged) canvas.setLook(grid, look(this.gridToCell[grid]));
      if (String(flagged) !== String(canvas.flagged || [])) canvas.setFlagged(flagged);
      canvas.name();
      return;
    }
    this.playTargetsView.cells.forEach((element, gridIndex) => {
      if (!element) return;
      const n = this.numberAt(gridIndex);
      if (steps && !steps[n] && !element.classList.contains("hint")) return;
      const k = game.state[n];
      this.setStateCell(element, k, isBoard && game.hint === n ? " hint" : "");
      App.setLabel(element, isBoard ? this.cellName(n, k) : t.targetState(n + 1, k));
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
    // Unknown where the board is too large to prove it, or its working out was cancelled.
    App.setText($("fewest-count"), game.fewest === undefined ? "" : game.fewest === null ? t.fewestUnknown : t.fewestCount(game.fewest));
    App.setText($("level"), typeof game.fewest === "number" && game.fewest > 0 ? t.level(levelOf(game.fewest)) : "");
    // What is left, in view: on a big board the eye cannot count it.
    let left = 0;
    if (this.big) for (const k of game.state) if (k) left++;
    const kind = !this.info.isBoard ? "targets" : this.info.states === 2 ? "lights" : "cells";
    // Shown on a board drawn on its canvas, where a lit cell can be a pixel.
    App.setText($("left"), this.big ? this.t.left(left, kind) : "");
    $("next-lit").hidden = !this.big;
    $("next-lit").disabled = left === 0;
    $("undo").disabled = game.moves.length === 0;
    $("redo").disabled = game.undone.length === 0;
    $("restart").disabled = game.moves.length === 0;
    const solved = game.state.every((k) => k === 0);
    if (solved && game.moves.length > 0) this.showStatus(game.played ? t.pageSolved(game.moves.length) : t.playSolved(game.moves.length, game.fewest));
    else if (game.hint < 0) this.showStatus(this.goalText());
  }

  // Focus moves to the next cell not at 0 after the focused one, round the
  // board, and brings it into view.
  jumpToLit() {
    const game = this.game;
    if (!game || !this.info.isBoard) return;
    const view = this.big ? this.playCanvas : this.playTargetsView;
    const cells = this.info.targetRows * this.info.targetColumns;
    const from = Math.max(0, view.focusIndex);
    for (let step = 1; step <= cells; step++) {
      const grid = (from + step) % cells;
      const n = this.gridToCell[grid];
      if (n >= 0 && game.state[n]) {
        view.setFocus(grid);
        this.showPlayCell(grid);
        return;
      }
    }
  }

  // The one line on how to play, for the open puzzle.
  goalText() {
    const info = this.info;
    return info.isBoard && info.states === 2 ? this.t.lightsGoal : info.isBoard ? this.t.playGoal : this.t.switchesGoal;
  }
}
mixInto(App, Game);

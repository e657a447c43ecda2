// The daily puzzle and the statistics. A day's puzzle is made from its date
// alone, by a seeded generator, so that it is the same on every device and
// offline; its par is the engine's fewest presses. What was won is kept on
// the device.
"use strict";

// A board every state of which can be solved, in one way only: the
// presses the generator chooses are then the fewest.
const DAILY_BOARD = "lights-out:6x6";
const DAILY_PRESSES_LOW = 6;
const DAILY_PRESSES_SPREAD = 6;
const STATS_KEY = "toggle-solver-statistics";

// The date as the page names a day, from the device's clock, in its own time zone.
const dayOf = (date) => `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
// The day before a YYYY-MM-DD day.
const dayBefore = (day) => {
  const [y, m, d] = day.split("-").map(Number);
  return dayOf(new Date(y, m - 1, d - 1));
};
// A real day, written as the page writes one.
const isDay = (text) => {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(text)) return false;
  const [y, m, d] = text.split("-").map(Number);
  return dayOf(new Date(y, m - 1, d)) === text;
};

// A small seeded generator (mulberry32), seeded by the day's text: the same
// numbers on every platform, as JavaScript's 32-bit integer arithmetic is.
function seededRandom(text) {
  let seed = 2166136261;
  for (let i = 0; i < text.length; i++) seed = Math.imul(seed ^ text.charCodeAt(i), 16777619);
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const statistics = {
  load() {
    const empty = { solved: 0, atPar: 0, streak: 0, bestStreak: 0, lastDaily: null, bestSeconds: {} };
    const kept = readKept(STATS_KEY);
    return kept ? { ...empty, ...kept } : empty;
  },
  // Combined with what is stored: a win counted from an older view keeps the newer records.
  save(stats) {
    return keepCombined(STATS_KEY, stats, combinedStatistics);
  },
};

class Daily {
  // The presses of a day's puzzle, from its date alone.
  dailyPresses(day, switches) {
    const next = seededRandom(day);
    const count = DAILY_PRESSES_LOW + Math.floor(next() * DAILY_PRESSES_SPREAD);
    const chosen = new Set();
    while (chosen.size < count) chosen.add(Math.floor(next() * switches));
    return [...chosen].sort((a, b) => a - b);
  }

  // Opens the day's puzzle in Play, with its par; null where the board
  // would not open.
  async openDaily(day) {
    const opened = await this.open({ kind: "board", name: DAILY_BOARD }, { quiet: true, draw: false });
    if (!opened.ok) return null;
    const state = zeros(this.info.targets);
    for (const s of this.dailyPresses(day, this.info.switches)) await this.applyPress(state, s, 1);
    for (let t = 0; t < state.length; t++) state[t] = (this.states - state[t]) % this.states;
    this.game = this.freshGame(state);
    this.game.daily = day;
    const answer = await this.answerFrom(state);
    this.game.fewest = answer && answer.fewest ? answer.total : null;
    this.showMode("play");
    return this.game;
  }

  // A win counted: solved, at par, the best time on the board, and for a
  // day's puzzle the streak of days in a row.
  countWin(presses, par, seconds) {
    const game = this.game;
    const stats = statistics.load();
    const day = game.daily;
    if (day && stats.lastDaily === day) return stats;  // a day counts once
    stats.solved++;
    if (par !== null && presses <= par) stats.atPar++;
    const board = day ? DAILY_BOARD : this.puzzleName();
    const best = stats.bestSeconds[board];
    if (!(best <= seconds)) stats.bestSeconds[board] = seconds;
    if (day) {
      stats.streak = stats.lastDaily === dayBefore(day) ? stats.streak + 1 : 1;
      stats.bestStreak = Math.max(stats.bestStreak, stats.streak);
      stats.lastDaily = day;
    }
    return statistics.save(stats);
  }

  statisticsText(stats) {
    const board = this.game && this.game.daily ? DAILY_BOARD : this.puzzleName();
    const best = stats.bestSeconds[board];
    const text = this.t.statistics(stats.solved, stats.atPar, stats.streak, stats.bestStreak);
    return typeof best === "number" ? `${text} ${this.t.bestTime(best)}` : text;
  }

  // The result as text, with the day's link, for a message.
  async shareResult() {
    const game = this.game;
    const url = `${location.href.split("?")[0]}?daily=${game.daily}`;
    const text = `${this.t.shareText(game.daily, game.moves.length, game.fewest)} ${url}`;
    let shared = true;
    try { await navigator.clipboard.writeText(text); } catch { shared = false; }
    App.setText($("win-shared"), shared ? this.t.resultCopied : text);
  }
}
mixInto(App, Daily);

// Levels: packs of puzzles, each made by a seeded generator from its pack
// and number, so that a level is the same everywhere; its par is the
// engine's fewest presses. The stars won are kept on the device.
"use strict";

const LEVEL_PACKS = [
  { name: "first-steps", board: "lights-out:3x3", presses: [1, 2, 3, 3, 4, 5] },
  { name: "classic", board: "lights-out:5x5", presses: [3, 4, 5, 6, 7, 8] },
  { name: "crosses", board: "lights-out:5x5:rule=x", presses: [3, 4, 5, 6] },
  { name: "kings", board: "lights-out:5x5:rule=king", presses: [3, 4, 5, 6] },
  { name: "knights", board: "lights-out:5x5:rule=knight", presses: [3, 4, 5, 6] },
  { name: "rows-and-columns", board: "lights-out:4x4:rule=row-column", presses: [2, 3, 4, 5] },
  { name: "three-states", board: "lights-out:4x4:states=3", presses: [2, 3, 4, 5] },
  { name: "five-states", board: "lights-out:4x4:states=5", presses: [2, 3, 4] },
  { name: "wide", board: "lights-out:8x8", presses: [8, 10, 12] },
  { name: "big", board: "lights-out:16x16", presses: [16, 24, 32] },
];
const LEVELS_KEY = "toggle-solver-levels";

// A pack's level by its link, "PACK/N" (N from 1); null when there is none.
function levelFrom(text) {
  const match = /^([a-z-]+)\/(\d+)$/.exec(text || "");
  const pack = match && LEVEL_PACKS.find((p) => p.name === match[1]);
  const number = match ? Number(match[2]) : 0;
  return pack && number >= 1 && number <= pack.presses.length ? { pack, number } : null;
}

const levelStars = {
  load() {
    return readKept(LEVELS_KEY) || {};
  },
  // Keeps the best stars a level was won with, whatever an older view held.
  record(id, stars) {
    return keepCombined(LEVELS_KEY, { ...this.load(), [id]: stars }, combinedStars);
  },
};

class Levels {
  // The level's state: its presses, chosen from its id, at one press each
  // (a state of more states moves on by one per press).
  async openLevel({ pack, number }) {
    const opened = await this.open({ kind: "board", name: pack.board }, { quiet: true, draw: false });
    if (!opened.ok) return null;
    const next = seededRandom(`${pack.name}/${number}`);
    const chosen = new Set();
    const wanted = Math.min(pack.presses[number - 1], this.info.switches);
    while (chosen.size < wanted) chosen.add(Math.floor(next() * this.info.switches));
    const state = zeros(this.info.targets);
    for (const s of chosen) await this.applyPress(state, s, 1);
    for (let t = 0; t < state.length; t++) state[t] = (this.states - state[t]) % this.states;
    this.game = this.freshGame(state);
    this.game.level = `${pack.name}/${number}`;
    const answer = await this.answerFrom(state);
    this.game.fewest = answer && answer.fewest ? answer.total : null;
    this.showMode("play");
    return this.game;
  }

  // The level after this one, in its pack or the next pack; null after the last.
  levelAfter(id) {
    const at = levelFrom(id);
    if (!at) return null;
    if (at.number < at.pack.presses.length) return { pack: at.pack, number: at.number + 1 };
    const next = LEVEL_PACKS[LEVEL_PACKS.indexOf(at.pack) + 1];
    return next ? { pack: next, number: 1 } : null;
  }

  levelsText() {
    const kept = levelStars.load();
    const all = LEVEL_PACKS.reduce((sum, pack) => sum + pack.presses.length, 0);
    const stars = Object.values(kept).reduce((sum, k) => sum + k, 0);
    return this.t.levelsProgress(Object.keys(kept).length, all, stars);
  }
}
mixInto(App, Levels);

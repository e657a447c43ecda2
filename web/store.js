// What survives a reload: the puzzle, the mode and the game, in
// localStorage. Where storage is blocked, the page simply forgets.
"use strict";

const STORE_KEY = "toggle-solver";
// A longer file is not kept: storage is small, and such a file can be loaded again.
const STORED_FILE_LIMIT = 1 << 20;

const store = {
  load() {
    try {
      const text = localStorage.getItem(STORE_KEY);
      return text ? JSON.parse(text) : null;
    } catch {
      return null;
    }
  },
  save(snapshot) {
    try {
      if (snapshot.source && snapshot.source.text && snapshot.source.text.length > STORED_FILE_LIMIT) return;
      localStorage.setItem(STORE_KEY, JSON.stringify(snapshot));
    } catch {
      // Full or blocked: nothing is lost but the memory of this visit.
    }
  },
  clear() {
    try { localStorage.removeItem(STORE_KEY); } catch { /* blocked: nothing kept */ }
  },
};

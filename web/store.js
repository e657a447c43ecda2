// What survives a reload: the puzzle, the mode and the game, in
// localStorage. Where storage is blocked, the page simply forgets.
"use strict";

const STORE_KEY = "toggle-solver";
// A longer file is not kept: storage is small, and such a file can be loaded again.
const STORED_FILE_LIMIT = 1 << 20;

// States as storage keeps them: as a link holds them below 10 states (a
// digit each), else "~" and a character each, from "0" up, so that a board
// of 1,024 a side fits whatever its states (the storage holds about five
// million characters; numbers with dots between them took four a cell).
const keptText = (values, states) => {
  if (states <= 10) return valuesText(values, states);
  let text = "~";
  for (let i = 0; i < values.length; i += 0x8000) text += String.fromCharCode(...Array.from(values.subarray(i, i + 0x8000), (k) => 48 + k));
  return text;
};
// The states kept, or null where they do not fit the puzzle.
function keptValues(text, states, count) {
  if (typeof text !== "string" || !text.startsWith("~")) return valuesFrom(text ?? null, states, count) || null;
  if (text.length !== count + 1) return null;
  const values = new Uint8Array(count);
  for (let i = 0; i < count; i++) {
    const k = text.charCodeAt(i + 1) - 48;
    if (!(k >= 0 && k < states)) return null;
    values[i] = k;
  }
  return values;
}

// Tells the page's first script, which reads no storage, that a page is
// remembered (where cookies can be set: not from file://).
function keptCookie(kept) {
  try { document.cookie = `toggle-solver-kept=${kept ? "1; max-age=31536000" : "; max-age=0"}; path=/; SameSite=Lax`; } catch { /* no cookies */ }
}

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
    if (snapshot.source && snapshot.source.text && snapshot.source.text.length > STORED_FILE_LIMIT) return;
    try {
      localStorage.setItem(STORE_KEY, JSON.stringify(snapshot));
      keptCookie(true);
    } catch {
      // Full: the puzzle, the mode and the language are kept without the
      // game and the targets. Blocked: the page simply forgets.
      try { localStorage.setItem(STORE_KEY, JSON.stringify({ ...snapshot, game: null, values: null })); } catch { /* forgotten */ }
    }
  },
  clear() {
    try { localStorage.removeItem(STORE_KEY); } catch { /* blocked: nothing kept */ }
    keptCookie(false);
  },
};

// Records kept on the device (statistics, streaks, stars): every write
// reads what is stored just before and combines the two, so that a view of
// storage older than the stored one, from another tab or from a page read
// too early after a reload, never undoes a newer record.
"use strict";

// A stored JSON object, or null where there is none or storage is blocked.
function readKept(key) {
  try {
    const kept = JSON.parse(localStorage.getItem(key) || "null");
    return kept && typeof kept === "object" && !Array.isArray(kept) ? kept : null;
  } catch {
    return null;
  }
}

// Writes the record combined with what is stored now; returns the combined record.
function keepCombined(key, record, combine) {
  const stored = readKept(key);
  const combined = stored ? combine(stored, record) : record;
  try { localStorage.setItem(key, JSON.stringify(combined)); } catch { /* blocked: forgotten */ }
  return combined;
}

const countOf = (n) => (Number.isFinite(n) && n > 0 ? Math.floor(n) : 0);

// Counts and best streaks only grow, best times only fall; the streak is
// the one of the later day, or the longer on the same day.
function combinedStatistics(a, b) {
  const dayA = typeof a.lastDaily === "string" ? a.lastDaily : "";
  const dayB = typeof b.lastDaily === "string" ? b.lastDaily : "";
  const streak = dayA === dayB ? Math.max(countOf(a.streak), countOf(b.streak)) : countOf((dayA > dayB ? a : b).streak);
  const bestSeconds = {};
  for (const side of [a.bestSeconds, b.bestSeconds]) {
    if (!side || typeof side !== "object") continue;
    for (const [board, seconds] of Object.entries(side)) {
      if (countOf(seconds) > 0 && !(bestSeconds[board] <= seconds)) bestSeconds[board] = seconds;
    }
  }
  return {
    solved: Math.max(countOf(a.solved), countOf(b.solved)),
    atPar: Math.max(countOf(a.atPar), countOf(b.atPar)),
    streak,
    bestStreak: Math.max(countOf(a.bestStreak), countOf(b.bestStreak), streak),
    lastDaily: (dayA > dayB ? dayA : dayB) || null,
    bestSeconds,
  };
}

// A level keeps the most stars it was ever won with.
function combinedStars(a, b) {
  const stars = {};
  for (const side of [a, b]) {
    for (const [id, k] of Object.entries(side)) {
      if (Number.isInteger(k) && k >= 1 && k <= 3 && !(stars[id] >= k)) stars[id] = k;
    }
  }
  return stars;
}

class KeptRecords {
  // Another tab's win shows here at once, and this tab's next write
  // combines with it.
  wireKeptRecords() {
    addEventListener("storage", (event) => {
      if (event.key === STATS_KEY || event.key === null) App.setText($("statistics-line"), this.statisticsText(statistics.load()));
      if (event.key === LEVELS_KEY || event.key === null) App.setText($("levels-line"), this.levelsText());
    });
  }
}
mixInto(App, KeptRecords);

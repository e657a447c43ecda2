// How hard a two-state game can be, and a puzzle of any difficulty up to
// that. A press pattern x needs, at the fewest, the lightest of x + q over
// the quiet patterns q. Which quiet patterns hold a switch sorts the
// switches into classes; only how many of each class x presses matters.
// So walking every such count finds the hardest puzzle exactly (5 x 5: 15),
// where pressing at random seldom gets past 12.
"use strict";

// Worked out for puzzles up to this many switches and targets, and up to
// this many steps of either walk: over the solvable patterns themselves,
// breadth first from 0, when they are few (the built-in puzzle: 2^16);
// else over the classes' counts (lights-out:5x5: 343 of them).
const HARDEST_SIDE = 512;
const HARDEST_WORK = 2e7;
const PATTERN_TARGETS = 24;

// How hard the open puzzle can be ({ hardest, stateNeeding(wanted) }),
// or null when it is past the limits.
async function hardestPuzzles(puzzle, info) {
  const n = info.switches, t = info.targets;
  if (info.states !== 2 || n > HARDEST_SIDE || t > HARDEST_SIDE) return null;
  // Each switch's targets as bits.
  const tw = (t + 31) >>> 5;
  const columns = [];
  for (let s = 0; s < n; s++) {
    const column = new Uint32Array(tw);
    const steps = await puzzle.pressSteps(s);
    for (let k = 0; k < t; k++) if (steps[k] & 1) column[k >>> 5] |= 1 << (k & 31);
    columns.push(column);
  }
  const state = (bits) => Uint8Array.from({ length: t }, (_, k) => (bits[k >>> 5] >>> (k & 31)) & 1);
  const walked = t <= PATTERN_TARGETS ? patternWalk(columns, t) : null;
  if (walked) return { hardest: walked.hardest, stateNeeding: (wanted) => state([walked.patternNeeding(wanted)]) };
  const found = switchClasses(columns, tw);
  if (!found) return null;
  return {
    hardest: found.hardest,
    stateNeeding(wanted) {
      const bits = new Uint32Array(tw);
      pressesNeeding(found, wanted, n).forEach((pressed, s) => { if (pressed) for (let w = 0; w < tw; w++) bits[w] ^= columns[s][w]; });
      return state(bits);
    },
  };
}

// Breadth first from 0 over the patterns of at most PATTERN_TARGETS
// targets: each pattern's fewest presses; null past the work limit.
function patternWalk(columns, t) {
  const masks = columns.map((column) => column[0]);
  const distance = new Uint8Array(2 ** t).fill(255);
  distance[0] = 0;
  let frontier = [0], hardest = 0, steps = 0;
  while (frontier.length) {
    const next = [];
    for (const pattern of frontier) {
      steps += masks.length;
      if (steps > HARDEST_WORK) return null;
      for (const mask of masks) {
        const reached = (pattern ^ mask) >>> 0;
        if (distance[reached] === 255) { distance[reached] = distance[pattern] + 1; next.push(reached); }
      }
    }
    if (next.length) hardest++;
    frontier = next;
  }
  return {
    hardest,
    patternNeeding(wanted) {
      let chosen = 0, seen = 0;
      for (let pattern = 0; pattern < distance.length; pattern++) {
        if (distance[pattern] === wanted && Math.random() * ++seen < 1) chosen = pattern;
      }
      return chosen;
    },
  };
}

// The classes of the switches, or null past the limits.
function switchClasses(columns, tw) {
  const n = columns.length;
  // Each switch's targets, beside the switch itself; once eliminated, the
  // rows with no target left name the quiet patterns.
  const width = tw + ((n + 31) >>> 5);
  const rows = columns.map((column, s) => {
    const row = new Uint32Array(width);
    row.set(column);
    row[tw + (s >>> 5)] |= 1 << (s & 31);
    return row;
  });
  let rank = 0;
  for (let k = 0; k < tw * 32 && rank < n; k++) {
    const word = k >>> 5, bit = 1 << (k & 31);
    const at = rows.findIndex((row, i) => i >= rank && (row[word] & bit) !== 0);
    if (at < 0) continue;
    [rows[rank], rows[at]] = [rows[at], rows[rank]];
    const pivot = rows[rank];
    for (let i = rank + 1; i < n; i++) {
      if (rows[i][word] & bit) for (let w = word; w < width; w++) rows[i][w] ^= pivot[w];
    }
    rank++;
  }
  const quiet = rows.slice(rank);
  if (quiet.length > 16) return null;
  const members = new Map();
  for (let s = 0; s < n; s++) {
    let signature = 0;
    quiet.forEach((row, j) => { if (row[tw + (s >>> 5)] & (1 << (s & 31))) signature |= 1 << j; });
    if (!members.has(signature)) members.set(signature, []);
    members.get(signature).push(s);
  }
  const free = members.get(0) || [];
  members.delete(0);
  const classes = [...members.entries()].map(([signature, list]) => ({ signature, list }));
  let sums = 1;
  for (const c of classes) sums *= c.list.length + 1;
  if (sums * classes.length * (1 << quiet.length) > HARDEST_WORK) return null;
  // For each count of the classes (as a mixed-radix number), the fewest
  // presses it leaves without the free switches.
  const codewords = 1 << quiet.length;
  const odd = classes.map((c) => Array.from({ length: codewords }, (_, q) => parity(q & c.signature)));
  const fewest = new Uint16Array(sums);
  const counts = new Array(classes.length).fill(0);
  let most = 0;
  for (let index = 0; index < sums; index++) {
    let least = Infinity;
    for (let q = 0; q < codewords && least > 0; q++) {
      let d = 0;
      for (let c = 0; c < classes.length; c++) d += odd[c][q] ? classes[c].list.length - counts[c] : counts[c];
      if (d < least) least = d;
    }
    fewest[index] = least;
    if (least > most) most = least;
    for (let c = 0; c < classes.length && ++counts[c] > classes[c].list.length; c++) counts[c] = 0;
  }
  return { classes, free, fewest, hardest: most + free.length };
}

function parity(bits) {
  let odd = 0;
  for (; bits; bits &= bits - 1) odd ^= 1;
  return odd;
}

// A press pattern that needs exactly `wanted` presses at the fewest (at
// most the hardest), chosen at random among the classes' counts that give it.
function pressesNeeding(found, wanted, switches) {
  const { classes, free, fewest } = found;
  let chosen = -1, seen = 0;
  for (let index = 0; index < fewest.length; index++) {
    const rest = wanted - fewest[index];
    if (rest >= 0 && rest <= free.length && Math.random() * ++seen < 1) chosen = index;
  }
  const presses = new Uint8Array(switches);
  const pressSome = (list, count) => {
    const order = list.slice();
    for (let i = 0; i < count; i++) {
      const j = i + Math.floor(Math.random() * (order.length - i));
      [order[i], order[j]] = [order[j], order[i]];
      presses[order[i]] = 1;
    }
  };
  let index = chosen;
  for (const c of classes) {
    pressSome(c.list, index % (c.list.length + 1));
    index = Math.floor(index / (c.list.length + 1));
  }
  pressSome(free, wanted - fewest[chosen]);
  return presses;
}

// How hard a two-state game can be, and a puzzle of any difficulty up to
// that. A press pattern x needs, at the fewest, the lightest of x + q over
// the quiet patterns q. Which quiet patterns hold a switch sorts the
// switches into classes; only how many of each class x presses matters.
// So walking every such count finds the hardest puzzle exactly (5 x 5: 15),
// where pressing at random seldom gets past 12.
//
// The walk's steps are known before it starts, and one past a few
// milliseconds runs in a worker of its own, which keeps what it found and
// chooses each new puzzle there too; Cancel ends that worker.
"use strict";

// Worked out for puzzles up to this many switches and targets, and up to
// this many steps of either walk: over the solvable patterns themselves,
// breadth first from 0, when they are few (the built-in puzzle: 2^16,
// lights-out-torus:5x5: 2^17); else over the classes' counts
// (lights-out:5x5: 343 of them).
const HARDEST_SIDE = 512;
const HARDEST_WORK = 2e7;
// Steps the page walks itself. A step of either walk took 8 to 13 ns in
// Chromium here and up to 60 in node, near what an engine step takes on
// the page, so the page's budget for the engine's work serves here too (a
// few milliseconds), and so does its progress by the clock.
const HARDEST_PAGE_STEPS = WORKER_WORK;

// How hard the open puzzle can be ({ hardest, stateNeeding(wanted) },
// stateNeeding resolving to the targets' states), or null when it is past
// the limits, or its walk was cancelled. A long walk's worker is handed to
// whileLong(walker, steps), which resolves to the walk's answer
// ({ hardest } or null) while it shows the progress and Cancel.
async function hardestPuzzles(puzzle, info, whileLong) {
  const n = info.switches, t = info.targets;
  if (info.states !== 2 || n > HARDEST_SIDE || t > HARDEST_SIDE) return null;
  // Each switch's targets as bits, tw words a switch, in one array.
  const tw = (t + 31) >>> 5;
  const columns = new Uint32Array(n * tw);
  for (let s = 0; s < n; s++) {
    const steps = await puzzle.pressSteps(s);
    for (let k = 0; k < t; k++) if (steps[k] & 1) columns[s * tw + (k >>> 5)] |= 1 << (k & 31);
  }
  const plan = walkPlan(columns, n, t);
  if (plan.steps <= HARDEST_PAGE_STEPS || typeof Worker !== "function") {
    const walked = hardestWalk(columns, n, t, plan);
    return walked && { hardest: walked.hardest, stateNeeding: async (wanted) => walked.stateNeeding(wanted) };
  }
  const walker = new HardestWalker(columns, n, t, plan);
  const walked = await whileLong(walker, plan.steps);
  if (!walked) { walker.close(); return null; }
  return { hardest: walked.hardest, stateNeeding: (wanted) => walker.stateNeeding(wanted) };
}

// What the walk will do, and its steps, before it does it. An elimination
// comes first, done here when that is quick: it XORs at most n^2 words of
// its rows' width, 16 of them about a step's time; one too long for the
// page counts two and the longest walk they could lead to. The walk over
// the patterns reaches 2^rank of them, takes n steps at each, then
// chooses among them; else the switches' classes come from a second
// elimination, and their walk takes a step a class and a quiet pattern
// for each count of the classes, unless that is past the limit. The steps
// are those of the walk still to come; the classes' walk counts its
// elimination as well, as a margin.
function walkPlan(columns, n, t) {
  const tw = (t + 31) >>> 5;
  const width = tw + ((n + 31) >>> 5);
  const elimination = (n * n * width) / 16;
  if (elimination > HARDEST_PAGE_STEPS) return { steps: 2 * elimination + HARDEST_WORK };
  const pivots = patternPivots(columns, n, tw);
  const reachable = 2 ** pivots.length;
  if (reachable * n <= HARDEST_WORK) return { pivots, steps: reachable * (n + 1) };
  const found = quietClasses(columns, n, tw);
  const walk = found ? classWalkSteps(found) : 0;
  return { found, steps: elimination + (walk <= HARDEST_WORK ? walk : 0) };
}

// The walk itself, on this thread or in the worker: { hardest,
// stateNeeding(wanted) }, or null past the limits.
function hardestWalk(columns, n, t, plan) {
  const tw = (t + 31) >>> 5;
  const state = (bits) => Uint8Array.from({ length: t }, (_, k) => (bits[k >>> 5] >>> (k & 31)) & 1);
  // A plan made in the worker's stead has neither pivots nor classes yet.
  const pivots = plan.pivots || ("found" in plan ? null : patternPivots(columns, n, tw));
  if (pivots && 2 ** pivots.length * n <= HARDEST_WORK) {
    const walked = patternWalk(columns, n, tw, pivots);
    return { hardest: walked.hardest, stateNeeding: (wanted) => state(walked.patternNeeding(wanted)) };
  }
  const found = "found" in plan ? plan.found : quietClasses(columns, n, tw);
  if (!found || !classWalk(found)) return null;
  return {
    hardest: found.hardest,
    stateNeeding(wanted) {
      const bits = new Uint32Array(tw);
      pressesNeeding(found, wanted, n).forEach((pressed, s) => { if (pressed) for (let w = 0; w < tw; w++) bits[w] ^= columns[s * tw + w]; });
      return state(bits);
    },
  };
}

// The targets that tell the switches' patterns apart: an elimination's
// pivots. A pattern the switches make is known by its bits there, so a
// walk over those bits is a walk over the patterns themselves.
function patternPivots(columns, n, tw) {
  const basis = [], pivots = [];
  for (let s = 0; s < n; s++) {
    const row = columns.slice(s * tw, s * tw + tw);
    basis.forEach((kept, i) => {
      if ((row[pivots[i] >>> 5] >>> (pivots[i] & 31)) & 1) for (let w = 0; w < tw; w++) row[w] ^= kept[w];
    });
    const word = row.findIndex((bits) => bits !== 0);
    if (word < 0) continue;
    basis.push(row);
    pivots.push(word * 32 + 31 - Math.clz32(row[word] & -row[word]));
  }
  return pivots;
}

// Breadth first from 0 over the patterns, each known by its bits at the
// pivots: each pattern's fewest presses, and the press that reached it,
// by which a pattern is walked back to its targets' bits.
function patternWalk(columns, n, tw, pivots) {
  const masks = Array.from({ length: n }, (_, s) => pivots.reduce(
    (mask, k, i) => mask | (((columns[s * tw + (k >>> 5)] >>> (k & 31)) & 1) << i), 0) >>> 0);
  const distance = new Uint8Array(2 ** pivots.length).fill(255);
  const reachedBy = new Uint16Array(distance.length);
  distance[0] = 0;
  let frontier = [0], hardest = 0;
  while (frontier.length) {
    const next = [];
    for (const pattern of frontier) {
      for (let s = 0; s < n; s++) {
        const reached = (pattern ^ masks[s]) >>> 0;
        if (distance[reached] === 255) { distance[reached] = distance[pattern] + 1; reachedBy[reached] = s; next.push(reached); }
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
      const bits = new Uint32Array(tw);
      for (let at = chosen; at !== 0;) {
        const s = reachedBy[at];
        for (let w = 0; w < tw; w++) bits[w] ^= columns[s * tw + w];
        at = (at ^ masks[s]) >>> 0;
      }
      return bits;
    },
  };
}

// The classes of the switches ({ classes, free, quiet, sums }), or null
// past the limits.
function quietClasses(columns, n, tw) {
  // Each switch's targets, beside the switch itself; once eliminated, the
  // rows with no target left name the quiet patterns.
  const width = tw + ((n + 31) >>> 5);
  const rows = Array.from({ length: n }, (_, s) => {
    const row = new Uint32Array(width);
    row.set(columns.subarray(s * tw, s * tw + tw));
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
  return { classes, free, quiet: quiet.length, sums };
}

const classWalkSteps = (found) => found.sums * found.classes.length * (1 << found.quiet);

// For each count of the classes (as a mixed-radix number), the fewest
// presses it leaves without the free switches: found gains them (fewest)
// and the hardest; false past the work limit.
function classWalk(found) {
  const { classes, free, sums } = found;
  if (classWalkSteps(found) > HARDEST_WORK) return false;
  const codewords = 1 << found.quiet;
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
  found.fewest = fewest;
  found.hardest = most + free.length;
  return true;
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

// The walker's side: one walk, then the puzzles chosen from it, in the
// order asked. It hears { columns, n, t, plan } and answers { hardest }
// (or null); then { wanted }, and answers the targets' states.
function hardestWorkerMain() {
  let walked = null;
  self.onmessage = (event) => {
    const { columns, n, t, plan, wanted } = event.data;
    if (columns) {
      walked = hardestWalk(columns, n, t, plan);
      self.postMessage(walked && { hardest: walked.hardest });
    } else {
      const state = walked.stateNeeding(wanted);
      self.postMessage(state, [state.buffer]);
    }
  };
}

// A walk in a worker of its own, made from this script's functions (a
// page from file:// cannot load a worker's file). Each answer asked of it
// resolves in turn; close() ends it, and what is still asked resolves as null.
class HardestWalker {
  constructor(columns, n, t, plan) {
    const source = [
      "\"use strict\";",
      `const HARDEST_WORK = ${HARDEST_WORK}, classWalkSteps = ${classWalkSteps.toString()};`,
      ...[hardestWalk, patternPivots, patternWalk, quietClasses, classWalk, parity, pressesNeeding].map((f) => f.toString()),
      `(${hardestWorkerMain.toString()})();`,
    ].join("\n");
    const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.waiting = [];
    this.worker.onmessage = (event) => this.waiting.shift()(event.data);
    this.worker.onerror = () => this.close();
    this.found = this.ask({ columns, n, t, plan }, [columns.buffer]);
  }

  ask(message, transfer = []) {
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.worker.postMessage(message, transfer);
    });
  }

  stateNeeding(wanted) { return this.ask({ wanted }); }

  close() {
    this.worker.terminate();
    for (const resolve of this.waiting.splice(0)) resolve(null);
  }
}

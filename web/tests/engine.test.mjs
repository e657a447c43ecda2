// The engine in WebAssembly gives the native program's answers: every
// pattern of the built-in puzzle, random Lights Out boards and random
// puzzle files, in both modes, proofs included; and on tall files and large
// boards, where 32-bit sizes once changed the proofs, the same proofs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const createEngine = require(join(process.env.SITE, "toggle-solver-engine.js"));
const native = process.env.NATIVE_PROGRAM;

// A small random generator with a seed, so that runs compare.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// What the native program answers, puzzle by puzzle: the pressed switches,
// or the targets of the proof when there is none.
function nativeAnswers(args, patterns, switches) {
  const input = patterns.map((p) => p.join(" ")).join("\n") + "\n";
  const errorsFile = join(mkdtempSync(join(tmpdir(), "ts-")), "errors");
  const output = execFileSync("sh", ["-c", `"$0" "$@" 2>"${errorsFile}"`, native, ...args], {
    input, env: { LC_ALL: "C" }, maxBuffer: 1 << 30,
  }).toString();
  const proofs = execFileSync("cat", [errorsFile]).toString().split("\n").filter(Boolean).map((line) => {
    const list = /targets? ([\d, and]+), so/.exec(line)[1];
    return list.split(/, | and /).map(Number);
  });
  const lines = output.split("\n");
  const answers = [];
  let at = 0;
  while (at < lines.length) {
    if (!/^\d+$/.test(lines[at])) { at++; continue; }  // prompts
    at++;
    const cleared = lines[at] === "클리어!";
    if (cleared) at++;
    const cells = [];
    while (cells.length < switches) cells.push(...lines[at++].trim().split(" "));
    answers.push(cleared ? { switches: cells.map(Number) } : { proof: proofs.shift() });
  }
  return answers;
}

function engineAnswers(engine, open, patterns, fewest) {
  const handle = open(engine);
  const targets = engine._ts_target_rows(handle) * engine._ts_target_columns(handle);
  const switches = engine._ts_switch_rows(handle) * engine._ts_switch_columns(handle);
  const t = engine._malloc(targets), s = engine._malloc(switches), p = engine._malloc(targets);
  const answers = patterns.map((pattern) => {
    engine.HEAPU8.set(pattern, t);
    const solved = engine._ts_solve(handle, t, fewest ? 1 : 0, s, p);
    assert.notEqual(solved, -1);
    if (solved === 1) return { switches: Array.from(engine.HEAPU8.subarray(s, s + switches)) };
    const proof = [];
    engine.HEAPU8.subarray(p, p + targets).forEach((bit, i) => { if (bit) proof.push(i + 1); });
    return { proof };
  });
  engine._free(t); engine._free(s); engine._free(p);
  engine._ts_close(handle);
  return { answers, switches };
}

function withString(engine, text, call) {
  const length = engine.lengthBytesUTF8(text);
  const buffer = engine._malloc(length + 1);
  engine.stringToUTF8(text, buffer, length + 1);
  try { return call(buffer, length); } finally { engine._free(buffer); }
}

function compare(engine, name, args, open, patterns, modes = [false, true]) {
  for (const fewest of modes) {
    const ours = engineAnswers(engine, open, patterns, fewest);
    const theirs = nativeAnswers(fewest ? [...args, "--fewest"] : args, patterns, ours.switches);
    assert.equal(ours.answers.length, theirs.length, name);
    for (let i = 0; i < theirs.length; i++) {
      assert.deepEqual(ours.answers[i], theirs[i], `${name}${fewest ? " --fewest" : ""}, puzzle ${i + 1}: ${patterns[i].join("")}`);
    }
  }
}

const engine = await createEngine();

test("every pattern of the built-in puzzle, both modes", () => {
  const patterns = [];
  for (let n = 0; n < 65536; n++) patterns.push(Array.from({ length: 16 }, (_, bit) => (n >> bit) & 1));
  compare(engine, "built-in", [], (e) => e._ts_open_built_in(), patterns);
});

test("random lights-out:5x5 and lights-out:7x7 boards", () => {
  const next = random(55);
  for (const [side, count] of [[5, 3000], [7, 1500]]) {
    const spec = `lights-out:${side}x${side}`;
    const patterns = Array.from({ length: count }, () => Array.from({ length: side * side }, () => (next() < 0.5 ? 1 : 0)));
    compare(engine, spec, ["--puzzle", spec], (e) => withString(e, spec, (b) => e._ts_open_board(b)), patterns);
  }
});

test("random puzzle files, rank-deficient and tall ones included", () => {
  const next = random(77);
  const folder = mkdtempSync(join(tmpdir(), "ts-files-"));
  for (const [rows, columns, targets, density] of [[2, 5, 12, 0.5], [3, 4, 20, 0.3], [1, 9, 6, 0.2], [4, 4, 16, 0.5]]) {
    let text = `switches ${rows}x${columns}\ntargets 1x${targets}\n`;
    for (let t = 0; t < targets; t++) {
      text += Array.from({ length: rows * columns }, () => (next() < density ? "1" : "0")).join("") + "\n";
    }
    const path = join(folder, `random-${rows}x${columns}-${targets}.txt`);
    writeFileSync(path, text);
    const patterns = Array.from({ length: 800 }, () => Array.from({ length: targets }, () => (next() < 0.5 ? 1 : 0)));
    compare(engine, path, ["--puzzle", path], (e) => withString(e, text, (b, n) => e._ts_open_file(b, n)), patterns);
  }
});

test("tall files and large boards: the native program's proofs, byte for byte", () => {
  const next = random(33);
  const folder = mkdtempSync(join(tmpdir(), "ts-tall-"));
  // [targets, switches]: 63 checks, 63 again, 40 and 55 (past 32 bits of
  // combinations), and thousands.
  for (const [targets, switches] of [[67, 4], [128, 65], [80, 40], [100, 45], [2000, 12]]) {
    let text = `switches 1x${switches}\ntargets 1x${targets}\n`;
    for (let t = 0; t < targets; t++) {
      text += Array.from({ length: switches }, () => (next() < 0.5 ? "1" : "0")).join("") + "\n";
    }
    const path = join(folder, `tall-${targets}x${switches}.txt`);
    writeFileSync(path, text);
    const patterns = Array.from({ length: 20 }, () => Array.from({ length: targets }, () => (next() < 0.5 ? 1 : 0)));
    compare(engine, path, ["--puzzle", path], (e) => withString(e, text, (b, n) => e._ts_open_file(b, n)), patterns,
      switches <= 20 ? [false, true] : [false]);
  }
  for (const [spec, cells] of [["lights-out:128x128", 16384], ["lights-out:63x95", 5985], ["lights-out-torus:60x60", 3600]]) {
    const patterns = Array.from({ length: 3 }, () => Array.from({ length: cells }, () => (next() < 0.5 ? 1 : 0)));
    compare(engine, spec, ["--puzzle", spec], (e) => withString(e, spec, (b) => e._ts_open_board(b)), patterns, [false]);
  }
});

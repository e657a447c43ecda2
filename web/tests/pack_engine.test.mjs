// The engine script's packing of its WebAssembly, seven bits to a
// character: every byte comes back, whatever the length and wherever an
// escaped group falls (the last one included), and the text is one that a
// string literal holds as it is.
import { test } from "node:test";
import assert from "node:assert/strict";
import { runInNewContext } from "node:vm";
import { random } from "./seeded_random.mjs";
import { sevenBitText, unpackSource } from "../tools/pack_engine.mjs";

const unpack = runInNewContext(`(${unpackSource})`);

// The bytes whose seven-bit groups are these, the last padded with zeros.
function bytesOfGroups(groups) {
  const bits = groups.map((g) => g.toString(2).padStart(7, "0")).join("");
  return Uint8Array.from({ length: Math.floor(bits.length / 8) }, (_, i) => parseInt(bits.slice(i * 8, i * 8 + 8), 2));
}

const cases = [
  ["nothing", new Uint8Array(0)],
  ["every byte value", Uint8Array.from({ length: 256 }, (_, i) => i)],
  // All zeros: every group is NUL, which is escaped, so each character
  // carries two groups; at lengths of an odd number of groups the last
  // escaped group has only padding after it.
  ...Array.from({ length: 9 }, (_, n) => [`${n + 1} zero bytes`, new Uint8Array(n + 1)]),
  ...Array.from({ length: 9 }, (_, n) => [`${n + 1} bytes of 0xff`, new Uint8Array(n + 1).fill(255)]),
  // Every escaped group, after one another and after plain ones.
  ["quotes, backslashes, line breaks", bytesOfGroups([34, 92, 10, 13, 39, 0, 8, 9, 11, 12, 65, 34, 66, 92, 10, 67, 13, 13])],
];
const next = random(37);
for (let length = 1; length <= 200; length += 7) {
  cases.push([`${length} random bytes`, Uint8Array.from({ length }, () => Math.floor(next() * 256))]);
}

test("every byte comes back from the text, at every length", () => {
  for (const [name, bytes] of cases) {
    const text = sevenBitText(bytes);
    assert.deepEqual(Array.from(unpack(text, bytes.length)), Array.from(bytes), name);
  }
});

test("the text is a string literal as it is, at a byte of UTF-8 per seven bits", () => {
  for (const [name, bytes] of cases) {
    const text = sevenBitText(bytes);
    assert.equal(runInNewContext(`"${text}"`), text, name);
    assert.ok([...text].every((c) => c.charCodeAt(0) < 0x800), `${name}: no character past two bytes of UTF-8`);
    const utf8 = Buffer.byteLength(text, "utf8");
    assert.ok(utf8 <= Math.ceil((bytes.length * 8) / 7) + 1, `${name}: ${utf8} bytes of UTF-8 for ${bytes.length}`);
  }
});

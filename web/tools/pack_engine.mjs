// The engine script as the site ships it: emscripten's one-file script with
// its WebAssembly gzipped (by zopfli, which packs tighter than zlib) and
// written out seven bits to a character, then the whole minified by terser.
// createToggleSolverEngine() unpacks the WebAssembly, unzips it with the
// browser's own DecompressionStream and hands it to emscripten's factory.
// All of it is one function, since the page makes its worker from that
// function's text.
//
// Seven bits to a character: each group of seven bits is the ASCII
// character of that code, unless that character would need escaping in a
// string literal (or could be taken for a line break); then it goes, with
// the group after it, into one character of two UTF-8 bytes (U+0080 to
// U+057F). Both cost a byte for every seven bits, where base64 costs a byte
// for every six. The script is UTF-8, as the page is.
//
// node pack_engine.mjs <emscripten's script> <the site's script>
import { readFileSync, writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { gzipAsync } from "@gfx/zopfli";
import { minify } from "terser";

// The groups that stand for characters a string literal cannot hold as they
// are (NUL, line breaks, quotes, the backslash) or that a minifier would
// write as escapes (\b \t \v \f).
const ESCAPED = [0, 8, 9, 10, 11, 12, 13, 34, 39, 92];

export function sevenBitText(bytes) {
  const groups = [];
  let held = 0;
  let bits = 0;
  for (const byte of bytes) {
    held = (held << 8) | byte;
    bits += 8;
    while (bits >= 7) {
      bits -= 7;
      groups.push((held >> bits) & 127);
    }
    held &= (1 << bits) - 1;
  }
  if (bits > 0) groups.push((held << (7 - bits)) & 127);
  let text = "";
  for (let i = 0; i < groups.length; i++) {
    const escaped = ESCAPED.indexOf(groups[i]);
    if (escaped < 0) {
      text += String.fromCharCode(groups[i]);
    } else {
      // The last group, if escaped, takes a group of padding after it.
      const next = i + 1 < groups.length ? groups[++i] : 0;
      text += String.fromCharCode(128 + escaped * 128 + next);
    }
  }
  return text;
}

// The page's side of sevenBitText, as it runs in the browser (kept in the
// same style as the factory: no syntax newer than it needs). Bits past the
// last byte are padding: a typed array ignores writes past its end.
export const unpackSource = `function unpackEngine(text, length) {
  var escaped = [${ESCAPED.join(", ")}];
  var bytes = new Uint8Array(length), held = 0, bits = 0, at = 0;
  var take = function (group) {
    held = (held << 7) | group;
    bits += 7;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = held >> bits;
      held &= (1 << bits) - 1;
    }
  };
  for (var i = 0; i < text.length; i++) {
    var c = text.charCodeAt(i);
    if (c < 128) {
      take(c);
    } else {
      take(escaped[(c - 128) >> 7]);
      take(c & 127);
    }
  }
  return bytes;
}`;

// A name that appears nowhere else, put where the packed text goes once the
// script is minified, so that the minifier neither copies nor re-escapes it.
const PLACEHOLDER = "TOGGLE_SOLVER_PACKED_ENGINE";

async function main() {
  const [from, to] = process.argv.slice(2);
  const script = readFileSync(from, "utf8");
  const embedded = /"data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/.exec(script);
  if (!embedded) throw new Error(`${from}: no WebAssembly embedded in it`);
  const wasm = Buffer.from(embedded[1], "base64");
  const zipped = Buffer.from(await gzipAsync(wasm, { numiterations: 15 }));
  // The factory keeps its data URI, emptied: given wasmBinary, it reads nothing.
  const exportsAt = script.lastIndexOf("if (typeof exports === 'object' && typeof module === 'object')");
  if (exportsAt < 0) throw new Error(`${from}: the factory's exports were not recognised`);
  const factory = script.slice(0, exportsAt).replace(embedded[0], '"data:application/octet-stream;base64,"');
  if (script.includes(PLACEHOLDER)) throw new Error(`${from} already holds ${PLACEHOLDER}`);

  const source = `var createToggleSolverEngine = function (options) {
${factory.trim()}
${unpackSource}
var bytes = unpackEngine(${PLACEHOLDER}, ${zipped.length});
return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer().then(function (wasm) {
return toggleSolverEngineFactory(Object.assign({}, options, { wasmBinary: new Uint8Array(wasm) }));
});
};
if (typeof module === "object" && module.exports) module.exports = createToggleSolverEngine;
`;
  const minified = (await minify(source, { ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } })).code;
  const parts = minified.split(PLACEHOLDER);
  if (parts.length !== 2) throw new Error(`the minified engine script holds ${parts.length - 1} places for the WebAssembly`);
  writeFileSync(to, `${parts[0]}"${sevenBitText(zipped)}"${parts[1]}\n`);
}

// Run as a program; imported, it lends its packing to the tests.
if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await main();

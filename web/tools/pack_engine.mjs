// The engine script as the site ships it: emscripten's one-file script, its
// WebAssembly gzipped before it is written out in base64, which makes the
// script half as large. createToggleSolverEngine() unzips it with the
// browser's own DecompressionStream and hands it to emscripten's factory.
// All of it is one function, since the page makes its worker from that
// function's text.
//
// node pack_engine.mjs <emscripten's script> <the site's script>
import { readFileSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";

const [from, to] = process.argv.slice(2);
const script = readFileSync(from, "utf8");
const embedded = /"data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/.exec(script);
if (!embedded) throw new Error(`${from}: no WebAssembly embedded in it`);
const wasm = Buffer.from(embedded[1], "base64");
const packed = gzipSync(wasm, { level: 9 }).toString("base64");
// The factory keeps its data URI, emptied: given wasmBinary, it reads nothing.
const exportsAt = script.lastIndexOf("if (typeof exports === 'object' && typeof module === 'object')");
if (exportsAt < 0) throw new Error(`${from}: the factory's exports were not recognised`);
const factory = script.slice(0, exportsAt).replace(embedded[0], '"data:application/octet-stream;base64,"');

writeFileSync(to, `var createToggleSolverEngine = function (options) {
${factory.trim()}
var packed = "${packed}";
var bytes = Uint8Array.from(atob(packed), function (c) { return c.charCodeAt(0); });
return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer().then(function (wasm) {
return toggleSolverEngineFactory(Object.assign({}, options, { wasmBinary: new Uint8Array(wasm) }));
});
};
if (typeof module === "object" && module.exports) module.exports = createToggleSolverEngine;
`);

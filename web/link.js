// The puzzle and its state in a link. A board travels by its name; any
// other puzzle travels as its file, compressed (deflate) and in base64url,
// so that a link carries the whole puzzle.
"use strict";

const base64url = {
  encode(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  },
  decode(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error("not base64url");
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  },
};

async function throughStream(bytes, stream) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

// "z." and deflate where the browser has it, "t." and the plain text where not.
async function packedFile(text) {
  const bytes = new TextEncoder().encode(text);
  if (typeof CompressionStream === "function") {
    return `z.${base64url.encode(await throughStream(bytes, new CompressionStream("deflate-raw")))}`;
  }
  return `t.${base64url.encode(bytes)}`;
}

// The file's bytes, or an Error when the link's data is damaged.
async function unpackedFile(packed) {
  const [kind, data] = [packed.slice(0, 2), packed.slice(2)];
  if (kind === "t.") return base64url.decode(data);
  if (kind === "z." && typeof DecompressionStream === "function") {
    return throughStream(base64url.decode(data), new DecompressionStream("deflate-raw"));
  }
  throw new Error("unknown packing");
}

// Values as a link holds them: a digit each below 10 states, else numbers
// separated by dots.
const valuesText = (values, states) => states <= 10 ? Array.from(values).join("") : Array.from(values).join(".");
function valuesFrom(text, states, count) {
  if (text === null) return null;
  const parts = states <= 10 ? Array.from(text) : text.split(".");
  if (parts.length !== count || parts.some((p) => !/^\d+$/.test(p) || Number(p) >= states)) return undefined;
  return Uint8Array.from(parts, Number);
}

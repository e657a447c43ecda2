// The colours of the states past two. State 0 is the unlit tile, dark in
// both themes; then the states alternate between bright (odd) and middling
// (even), each with a hue of its own, so that a state and the next, the
// last and 0 included, stand at least 3:1 apart, and a tap is seen at once.
// Each tile carries its number too, so colour is never the only cue.
"use strict";

const BRIGHT_LUMINANCE = 0.7;
const MIDDLE_LUMINANCE = 0.17;

function luminance([r, g, b]) {
  const linear = (v) => { const c = v / 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function hsl(h, s, l) {
  const k = (n) => (n + h / 30) % 12;
  const a = s * Math.min(l, 1 - l);
  const f = (n) => l - a * Math.max(-1, Math.min(k(n) - 3, Math.min(9 - k(n), 1)));
  return [f(0), f(8), f(4)].map((v) => Math.round(v * 255));
}

// The fill of state k of m (k > 0) as [r, g, b]: the hue's lightness that
// reaches the wanted luminance, brighter for odd states.
function stateRgb(k, m) {
  const hue = (48 + ((k - 1) * 360 * 0.618)) % 360;
  const wanted = k % 2 === 1 ? BRIGHT_LUMINANCE : MIDDLE_LUMINANCE;
  let rgb = [0, 0, 0];
  for (let step = 0; step <= 200; step++) {
    rgb = hsl(hue, 0.85, step / 200);
    if (luminance(rgb) >= wanted) break;
  }
  return rgb;
}

// A style sheet with a class per state, s1 to s(m-1); two states have the
// lamp look of the style sheet itself.
function stateStyleSheet(m) {
  if (m === 2) return "";
  const lines = [];
  for (let k = 1; k < m; k++) {
    const text = k % 2 === 1 ? "#1f2430" : "#ffffff";
    lines.push(`.grid .cell.s${k} { background: rgb(${stateRgb(k, m).join(" ")}); border-color: var(--tile-edge); color: ${text}; }`);
  }
  return lines.join("\n");
}

// The colours of the states. State 0 is the card itself with a border;
// every other state gets its own hue, made dark enough (light theme) or
// light enough (dark theme) that its fill stands at least 4.5:1 against the
// card, and its number, drawn in the card's colour, as much against the
// fill. The number is the second cue, so colour is never the only one.
"use strict";

const CARD = { light: [255, 255, 255], dark: [30, 35, 43] };

function luminance([r, g, b]) {
  const linear = (v) => { const c = v / 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a, b) {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

function hsl(h, s, l) {
  const k = (n) => (n + h / 30) % 12;
  const a = s * Math.min(l, 1 - l);
  const f = (n) => l - a * Math.max(-1, Math.min(k(n) - 3, Math.min(9 - k(n), 1)));
  return [f(0), f(8), f(4)].map((v) => Math.round(v * 255));
}

// The fill of state k of m, for the theme.
function stateFill(k, m, theme) {
  const hue = (45 + ((k - 1) * 360) / Math.max(1, m - 1)) % 360;
  const card = CARD[theme];
  // From the card's own lightness outwards until the fill stands out.
  for (let step = 0; step <= 100; step++) {
    const lightness = theme === "light" ? 0.55 - step * 0.005 : 0.6 + step * 0.004;
    const rgb = hsl(hue, 0.9, lightness);
    if (contrast(rgb, card) >= 4.5) return `rgb(${rgb.join(" ")})`;
  }
  return theme === "light" ? "rgb(0 0 0)" : "rgb(255 255 255)";
}

// A style sheet with a class per state, s0 to s(m-1), for both themes.
function stateStyleSheet(m) {
  const rules = [];
  for (const theme of ["light", "dark"]) {
    const lines = [];
    for (let k = 1; k < m; k++) lines.push(`.grid .cell.s${k} { background: ${stateFill(k, m, theme)}; border-color: transparent; color: var(--card); }`);
    rules.push(theme === "light" ? lines.join("\n") : `@media (prefers-color-scheme: dark) {\n${lines.join("\n")}\n}`);
  }
  return rules.join("\n");
}

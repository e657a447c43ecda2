// Copies the page, a script or the style sheet into the site without what
// only its readers need: lines that are only a comment, and indentation.
// The page's scripts hold no template literal across lines, and its HTML
// no preformatted text, so nothing shown changes. With a style sheet as a
// third argument, the page takes it in place of its link to it: a style
// sheet of its own file held the first paint back until it was read.
// Usage: node shrink.mjs SOURCE DESTINATION [STYLE_SHEET]
import { readFileSync, writeFileSync } from "node:fs";
import { basename } from "node:path";

const shrunk = (file) => {
  let text = readFileSync(file, "utf8");
  if (file.endsWith(".css")) text = text.replace(/\/\*[\s\S]*?\*\//g, "");
  return text.split("\n").map((line) => line.trim()).filter((line) => line !== "" && !line.startsWith("//")).join("\n");
};

const [source, destination, styleSheet] = process.argv.slice(2);
let text = shrunk(source);
if (styleSheet) {
  const link = `<link rel="stylesheet" href="${basename(styleSheet)}">`;
  if (!text.includes(link)) throw new Error(`${source} has no ${link}`);
  text = text.replace(link, () => `<style>\n${shrunk(styleSheet)}\n</style>`);
}
writeFileSync(destination, `${text}\n`);

// Copies the page, a script or the style sheet into the site without what
// only its readers need: lines that are only a comment, and indentation.
// The page's scripts hold no template literal across lines, and its HTML
// no preformatted text, so nothing shown changes. Usage: node shrink.mjs SOURCE DESTINATION
import { readFileSync, writeFileSync } from "node:fs";

const [source, destination] = process.argv.slice(2);
let text = readFileSync(source, "utf8");
if (source.endsWith(".css")) text = text.replace(/\/\*[\s\S]*?\*\//g, "");
const lines = text.split("\n").map((line) => line.trim()).filter((line) => line !== "" && !line.startsWith("//"));
writeFileSync(destination, `${lines.join("\n")}\n`);

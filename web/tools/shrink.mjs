// Copies the page, a script or the style sheet into the site minified: the
// scripts by terser, the style sheet by csso, the page without indentation
// and with its inline script minified too. The sources stay as they are
// written, commented and indented.
//
// The page's scripts are classic scripts that share their top-level names
// (App, TEXTS, the engine's classes, which the worker is also made of), so
// only the names inside functions are shortened; top-level names, property
// names and strings stay. With a style sheet as a third argument, the page
// takes it in place of its link to it: a style sheet of its own file held
// the first paint back until it was read.
// Usage: node shrink.mjs SOURCE DESTINATION [STYLE_SHEET]
import { readFileSync, writeFileSync } from "node:fs";
import { basename } from "node:path";
import { minify as minifyCss } from "csso";
import { minify as minifyScript } from "terser";

const scriptOptions = {
  ecma: 2020,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
};

const shrunkScript = async (text, name) => {
  const result = await minifyScript({ [name]: text }, scriptOptions);
  return result.code;
};

// Rules are kept in their order, as written: the cascade is the author's.
const shrunkStyle = (text) => minifyCss(text, { restructure: false }).css;

// The HTML has no preformatted text, so indentation and blank lines carry
// nothing; line breaks stay where they were, as the spaces they stand for.
const shrunkPage = async (text, name) => {
  const lines = text.split("\n").map((line) => line.trim()).filter((line) => line !== "");
  let page = lines.join("\n");
  const inline = /<script>\n([\s\S]*?)\n<\/script>/g;
  const scripts = [...page.matchAll(inline)];
  for (const found of scripts) {
    const code = await shrunkScript(found[1], `${name} (inline script)`);
    page = page.replace(found[0], () => `<script>${code}</script>`);
  }
  return page;
};

const [source, destination, styleSheet] = process.argv.slice(2);
const text = readFileSync(source, "utf8");
let shrunk;
if (source.endsWith(".js")) shrunk = await shrunkScript(text, basename(source));
else if (source.endsWith(".css")) shrunk = shrunkStyle(text);
else shrunk = await shrunkPage(text, basename(source));
if (styleSheet) {
  const link = `<link rel="stylesheet" href="${basename(styleSheet)}">`;
  if (!shrunk.includes(link)) throw new Error(`${source} has no ${link}`);
  shrunk = shrunk.replace(link, () => `<style>${shrunkStyle(readFileSync(styleSheet, "utf8"))}</style>`);
}
writeFileSync(destination, `${shrunk}\n`);

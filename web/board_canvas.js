// A board too large for a button per cell, drawn on a canvas. One pixel per
// cell is kept in an image the size of the board; the screen shows it
// scaled, with gaps, marks and rings drawn on top where cells are large
// enough to hold them. The canvas is the one focusable element: its name is
// the focused cell's, the arrow keys move that cell, Space and Enter press
// it. A tap changes a few cells, and only those are drawn again.
"use strict";

const LOOK_HINT = 0x100;
const LOOK_PROOF = 0x200;
const LOOK_VALUE = 0xff;
// From this pitch (device pixels) on, cells are drawn one by one as the
// button board draws them: rounded tiles, a lit lamp glowing into the gap
// around it. Smaller, the scaled image with its gaps is all there is room for.
const TILE_PITCH = 10;

class CanvasGrid {
  // onPress(gridIndex) acts on a cell; nameOf(gridIndex) names it; colourOf(look) gives [r, g, b].
  constructor(pan, { onPress, nameOf, colourOf, markOf }) {
    this.pan = pan;
    this.onPress = onPress;
    this.nameOf = nameOf;
    this.colourOf = colourOf;
    this.markOf = markOf || (() => false);
    this.canvas = document.createElement("canvas");
    this.canvas.className = "board-canvas";
    this.canvas.tabIndex = 0;
    this.canvas.setAttribute("role", "button");
    this.canvas.hidden = true;
    pan.append(this.canvas);
    this.rows = 0;
    this.columns = 0;
    this.focusIndex = 0;
    this.zoom = 1;
    this.offset = { x: 0, y: 0 };
    this.dirty = new Set();
    this.whole = true;
    this.frame = 0;
    this.canvas.addEventListener("keydown", (event) => this.onKey(event));
    this.canvas.addEventListener("pointerdown", (event) => this.onPointerDown(event));
    this.canvas.addEventListener("pointermove", (event) => this.onPointerMove(event));
    this.canvas.addEventListener("pointerup", (event) => this.onPointerUp(event));
    this.canvas.addEventListener("pointercancel", (event) => this.pointers.delete(event.pointerId));
    this.canvas.addEventListener("wheel", (event) => this.onWheel(event), { passive: false });
    for (const name of ["focus", "blur"]) this.canvas.addEventListener(name, () => this.refresh());
    this.pointers = new Map();
    // A puzzle drawn as itself (ShapeLayout): its cells' outlines at their
    // places rather than the grid's squares.
    this.layout = null;
  }

  // The drawing's width and height, in cells.
  get across() { return this.layout ? this.layout.width : this.columns; }
  get down() { return this.layout ? this.layout.height : this.rows; }

  get shown() { return !this.canvas.hidden; }

  // present: a flag per cell (false: a hole), or null.
  build(rows, columns, present) {
    this.rows = rows;
    this.columns = columns;
    this.present = present;
    this.looks = new Uint16Array(rows * columns);
    this.image = new ImageData(Math.max(1, columns), Math.max(1, rows));
    this.pixels = new Uint32Array(this.image.data.buffer);
    this.backing = document.createElement("canvas");
    this.backing.width = Math.max(1, columns);
    this.backing.height = Math.max(1, rows);
    this.focusIndex = present ? Math.max(0, present.indexOf(true)) : 0;
    this.zoom = 1;
    this.canvas.hidden = rows * columns === 0;
    this.readColours();
    // Every cell starts as state 0; a hole shows the page behind it.
    const pack = ([r, g, b]) => ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0;
    const zero = pack(this.colour(0)), hole = pack(cssColour("--background"));
    for (let index = 0; index < rows * columns; index++) this.pixels[index] = present && !present[index] ? hole : zero;
    this.whole = true;
    this.imageDirty = true;
  }

  // The theme's colours, read again when it changes.
  readColours() {
    const style = getComputedStyle(document.documentElement);
    const read = (name) => style.getPropertyValue(name).trim();
    this.theme = { background: read("--background"), hint: read("--hint"), accent: read("--accent"), proof: read("--proof"), hole: read("--background"), glow: read("--glow"), muted: read("--muted") };
    this.palette = new Map();
  }

  colour(look) {
    const value = look & LOOK_VALUE;
    let rgb = this.palette.get(value);
    if (!rgb) {
      rgb = this.colourOf(value);
      this.palette.set(value, rgb);
    }
    return rgb;
  }

  // Sets a cell's look (its value, with hint and proof flags); drawn at the next frame.
  setLook(index, look) {
    if (this.looks[index] === look) return;
    this.looks[index] = look;
    const [r, g, b] = this.colour(look);
    this.pixels[index] = (255 << 24) | (b << 16) | (g << 8) | r;
    this.imageDirty = true;
    this.dirty.add(index);
    this.schedule();
  }

  schedule() {
    if (!this.frame) this.frame = requestAnimationFrame(() => { this.frame = 0; this.draw(); });
  }

  // Sizes the canvas to the room given (CSS pixels): the board fits it at zoom 1.
  fit(width, height) {
    this.room = { width: Math.max(1, width), height: Math.max(1, height) };
    this.fitted = Math.min(this.room.width / this.across, this.room.height / this.down);
    this.layOut();
  }

  layOut() {
    if (!this.room) return;
    const pitch = this.fitted * this.zoom;
    const width = Math.min(this.room.width, this.across * pitch);
    const height = Math.min(this.room.height, this.down * pitch);
    const ratio = devicePixelRatio || 1;
    this.canvas.style.width = `${Math.floor(width)}px`;
    this.canvas.style.height = `${Math.floor(height)}px`;
    this.canvas.width = Math.floor(width * ratio);
    this.canvas.height = Math.floor(height * ratio);
    this.ratio = ratio;
    this.clampOffset();
    this.whole = true;
    this.schedule();
  }

  get pitch() { return this.fitted * this.zoom * this.ratio; }

  clampOffset() {
    const p = this.pitch;
    const spareX = this.canvas.width - this.across * p, spareY = this.canvas.height - this.down * p;
    this.offset.x = spareX >= 0 ? spareX / 2 : Math.min(0, Math.max(spareX, this.offset.x));
    this.offset.y = spareY >= 0 ? spareY / 2 : Math.min(0, Math.max(spareY, this.offset.y));
  }

  // around: the point to zoom about, in the window's coordinates (a pinch,
  // the wheel), else the middle (a button). followFocus: zoomed from the
  // keyboard, which keeps the focused cell in view.
  zoomBy(factor, around = null, followFocus = false) {
    const before = this.pitch;
    const next = factor === 0 ? 1 : Math.min(MAX_ZOOM * 4, Math.max(1, this.zoom * factor));
    // The point under the pointer (or the middle) stays where it is on the
    // screen, though the canvas grows and moves to stay centred.
    const inCanvas = () => {
      if (!around) return { x: this.canvas.width / 2, y: this.canvas.height / 2 };
      const box = this.canvas.getBoundingClientRect();
      return { x: (around.x - box.left) * this.ratio, y: (around.y - box.top) * this.ratio };
    };
    const at = inCanvas();
    const cellX = (at.x - this.offset.x) / before, cellY = (at.y - this.offset.y) / before;
    this.zoom = next;
    this.layOut();
    if (factor !== 0) {
      const to = inCanvas();
      this.offset.x = to.x - cellX * this.pitch;
      this.offset.y = to.y - cellY * this.pitch;
      this.clampOffset();
    }
    if (followFocus) this.showFocus();
  }

  draw() {
    const context = this.canvas.getContext("2d");
    if (this.imageDirty) {
      this.backing.getContext("2d").putImageData(this.image, 0, 0);
      this.imageDirty = false;
    }
    const p = this.pitch;
    const tiles = p >= TILE_PITCH;
    const gap = tiles ? Math.max(2, Math.round(p * 0.16)) : p >= 6 ? Math.max(1, Math.round(p * 0.1)) : 0;
    if (this.layout) {
      this.drawShaped(context, p);
    } else if (this.whole || this.dirty.size > 512 || p < 1) {
      // Under a pixel a cell shares it with others: the whole board is drawn again.
      context.fillStyle = this.theme.background;
      context.fillRect(0, 0, this.canvas.width, this.canvas.height);
      if (p < 1) {
        this.drawDense(context, p);
      } else if (tiles) {
        this.forVisible((index) => this.drawTile(context, index, p, gap));
      } else {
        context.imageSmoothingEnabled = false;
        context.drawImage(this.backing, this.offset.x, this.offset.y, this.columns * p, this.rows * p);
        if (gap) this.drawGaps(context, p, gap);
      }
      this.forFlagged(context, p, gap);
    } else {
      for (const index of this.dirty) this.drawCell(context, index, p, gap);
    }
    this.drawFocus(context, p);
    this.whole = false;
    this.dirty.clear();
  }

  // Each cell in view as its outline, with its marks; a tap's cells alone.
  drawShaped(context, p) {
    const layout = this.layout;
    const whole = this.whole || this.dirty.size > 512;
    if (whole) {
      context.fillStyle = this.theme.background;
      context.fillRect(0, 0, this.canvas.width, this.canvas.height);
      if (layout.shape.kind === 5) {
        context.beginPath();
        for (let a = 0; a < layout.count; a++) for (const b of layout.neighbours(a)) {
          if (b < a) continue;
          const [ax, ay] = layout.middle(a), [bx, by] = layout.middle(b);
          context.moveTo(this.offset.x + ax * p, this.offset.y + ay * p);
          context.lineTo(this.offset.x + bx * p, this.offset.y + by * p);
        }
        context.strokeStyle = this.theme.muted;
        context.lineWidth = Math.max(1, this.ratio);
        context.stroke();
      }
    }
    const each = (grid) => {
      const c = layout.toCell(grid);
      if (c === undefined || c < 0) return;
      const [mx, my] = layout.middle(c), x = this.offset.x + mx * p, y = this.offset.y + my * p;
      if (x < -p || y < -p || x > this.canvas.width + p || y > this.canvas.height + p) return;
      if (!whole) { layout.outline(context, c, x, y, p, 1); context.fillStyle = this.theme.background; context.fill(); }
      const look = this.looks[grid];
      const [r, g, b] = this.colour(look);
      layout.outline(context, c, x, y, p, p >= 6 ? 0.88 : 1);
      context.fillStyle = `rgb(${r} ${g} ${b})`;
      context.fill();
      if (p >= 10 && this.markOf(look & LOOK_VALUE)) {
        context.beginPath();
        context.arc(x, y, p * 0.14, 0, 2 * Math.PI);
        context.fillStyle = "#fff8d6";
        context.fill();
        context.lineWidth = Math.max(1, p * 0.04);
        context.strokeStyle = "#8a5a00";
        context.stroke();
      }
      if (look & (LOOK_HINT | LOOK_PROOF)) {
        context.beginPath();
        context.arc(x, y, Math.max(p * 0.26, 4 * this.ratio), 0, 2 * Math.PI);
        context.lineWidth = Math.max(2, p * 0.08);
        context.strokeStyle = look & LOOK_HINT ? this.theme.hint : this.theme.proof;
        context.setLineDash(look & LOOK_HINT ? [] : [4, 3]);
        context.stroke();
        context.setLineDash([]);
      }
    };
    if (whole) for (let grid = 0; grid < this.looks.length; grid++) each(grid);
    else for (const grid of this.dirty) each(grid);
    // A tap's redraw covers the focus ring it drew before.
    if (!whole && document.activeElement === this.canvas) each(this.focusIndex);
  }

  forVisible(each) {
    const p = this.pitch;
    const c0 = Math.max(0, Math.floor(-this.offset.x / p)), c1 = Math.min(this.columns, Math.ceil((this.canvas.width - this.offset.x) / p));
    const r0 = Math.max(0, Math.floor(-this.offset.y / p)), r1 = Math.min(this.rows, Math.ceil((this.canvas.height - this.offset.y) / p));
    for (let r = r0; r < r1; r++) for (let c = c0; c < c1; c++) each(r * this.columns + c);
  }

  drawGaps(context, p, gap) {
    context.fillStyle = this.theme.background;
    const width = this.columns * p, height = this.rows * p;
    for (let c = 0; c <= this.columns; c++) {
      const x = this.offset.x + c * p - gap / 2;
      if (x > -gap && x < this.canvas.width) context.fillRect(x, this.offset.y, gap, height);
    }
    for (let r = 0; r <= this.rows; r++) {
      const y = this.offset.y + r * p - gap / 2;
      if (y > -gap && y < this.canvas.height) context.fillRect(this.offset.x, y, width, gap);
    }
  }

  // Hints and proofs are drawn wherever they are, however small the cells.
  forFlagged(context, p, gap) {
    if (!this.flagged) return;
    for (const index of this.flagged) this.drawRing(context, index, p, gap);
  }

  cellBox(index, p) {
    if (this.layout) {
      const [x, y] = this.layout.middle(this.layout.toCell(index));
      return { x: this.offset.x + (x - 0.5) * p, y: this.offset.y + (y - 0.5) * p };
    }
    const r = Math.floor(index / this.columns), c = index % this.columns;
    return { x: this.offset.x + c * p, y: this.offset.y + r * p };
  }

  drawCell(context, index, p, gap) {
    const { x, y } = this.cellBox(index, p);
    if (x + p < 0 || y + p < 0 || x > this.canvas.width || y > this.canvas.height) return;
    context.fillStyle = this.theme.background;
    context.fillRect(x, y, p, p);
    const hole = this.present && !this.present[index];
    if (!hole && p >= TILE_PITCH) {
      this.drawTile(context, index, p, gap);
      this.drawRing(context, index, p, gap);
    } else if (!hole) {
      const [r, g, b] = this.colour(this.looks[index]);
      context.fillStyle = `rgb(${r} ${g} ${b})`;
      context.fillRect(x + gap / 2, y + gap / 2, p - gap, p - gap);
      if (p >= 10) this.drawMarks(context, index, p, gap);
      this.drawRing(context, index, p, gap);
    }
  }

  // A cell as the button board draws it: a rounded tile, and a lit lamp's
  // glow in the gap around it, which stays inside the cell's own pitch so
  // that a tap draws only the cells it changed.
  drawTile(context, index, p, gap) {
    if (this.present && !this.present[index]) return;
    const { x, y } = this.cellBox(index, p);
    const look = this.looks[index];
    const size = p - gap, radius = size * 0.18;
    const rounded = (left, top, side, corner) => {
      context.beginPath();
      context.roundRect ? context.roundRect(left, top, side, side, corner) : context.rect(left, top, side, side);
      context.fill();
    };
    if (this.markOf(look & LOOK_VALUE)) {
      // Two halos, fainter outward, for a soft edge without a blur's cost.
      context.fillStyle = this.theme.glow;
      context.globalAlpha = 0.3;
      rounded(x, y, p, radius + gap / 2);
      rounded(x + gap / 4, y + gap / 4, p - gap / 2, radius + gap / 4);
      context.globalAlpha = 1;
    }
    const [r, g, b] = this.colour(look);
    context.fillStyle = `rgb(${r} ${g} ${b})`;
    rounded(x + gap / 2, y + gap / 2, size, radius);
    this.drawMarks(context, index, p);
  }

  // A board whose cells are under a device pixel: the scaled image would
  // keep one cell of each pixel and drop most lights. Each pixel is drawn
  // from all its cells instead: unlit where none is lit, else between the
  // unlit colour and a lit cell's, half-way for one light and whole where
  // every cell is lit. A single light stays in view, and a board lit in
  // part shows as lit in part rather than as one lit square.
  drawDense(context, p) {
    const width = this.canvas.width, height = this.canvas.height;
    if (!this.dense || this.dense.width !== width || this.dense.height !== height) {
      this.dense = document.createElement("canvas");
      this.dense.width = width;
      this.dense.height = height;
    }
    const screen = new ImageData(width, height);
    const out = new Uint32Array(screen.data.buffer);
    const cells = new Uint16Array(width * height), lit = new Uint16Array(width * height);
    const litColour = new Uint32Array(width * height);
    for (let index = 0; index < this.looks.length; index++) {
      let x = Math.floor(this.offset.x + (index % this.columns) * p), y = Math.floor(this.offset.y + Math.floor(index / this.columns) * p);
      // The last row and column may round to just past the canvas.
      if (x === width) x--;
      if (y === height) y--;
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const at = y * width + x;
      if (cells[at] < 65535) cells[at]++;
      if (this.looks[index] & LOOK_VALUE) {
        if (lit[at] < 65535) lit[at]++;
        litColour[at] = this.pixels[index];
      } else if (!lit[at]) {
        out[at] = this.pixels[index];
      }
    }
    const [r, g, b] = this.colour(0);
    const unlit = ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0;
    for (let at = 0; at < out.length; at++) {
      if (!lit[at]) continue;
      const share = 0.5 + 0.5 * (lit[at] / cells[at]);
      const on = litColour[at], off = out[at] || unlit;
      let mixed = 255 << 24;
      for (let shift = 0; shift < 24; shift += 8) {
        const from = (off >>> shift) & 255, to = (on >>> shift) & 255;
        mixed |= Math.round(from + (to - from) * share) << shift;
      }
      out[at] = mixed >>> 0;
    }
    this.dense.getContext("2d").putImageData(screen, 0, 0);
    context.drawImage(this.dense, 0, 0);
  }

  // The round mark of a lit cell: its second cue, beside colour.
  drawMarks(context, index, p) {
    if (!this.markOf(this.looks[index] & LOOK_VALUE)) return;
    const { x, y } = this.cellBox(index, p);
    context.beginPath();
    context.arc(x + p / 2, y + p / 2, p * 0.18, 0, 2 * Math.PI);
    context.fillStyle = "#fff8d6";
    context.fill();
    context.lineWidth = Math.max(1, p * 0.05);
    context.strokeStyle = "#8a5a00";
    context.stroke();
  }

  drawRing(context, index, p, gap) {
    const look = this.looks[index];
    if (!(look & (LOOK_HINT | LOOK_PROOF))) return;
    const { x, y } = this.cellBox(index, p);
    const size = Math.max(p - gap, 8 * this.ratio);
    const middle = { x: x + p / 2, y: y + p / 2 };
    context.lineWidth = Math.max(2, p * 0.12);
    context.strokeStyle = look & LOOK_HINT ? this.theme.hint : this.theme.proof;
    context.setLineDash(look & LOOK_HINT ? [] : [4, 3]);
    context.strokeRect(middle.x - size / 2 + context.lineWidth / 2, middle.y - size / 2 + context.lineWidth / 2, size - context.lineWidth, size - context.lineWidth);
    context.setLineDash([]);
  }

  // The focused cell, dashed, once the canvas has focus.
  drawFocus(context, p) {
    if (document.activeElement !== this.canvas) return;
    const { x, y } = this.cellBox(this.focusIndex, p);
    const size = Math.max(p, 12 * this.ratio);
    context.lineWidth = 2 * this.ratio;
    context.strokeStyle = this.theme.accent;
    context.setLineDash([4 * this.ratio, 3 * this.ratio]);
    context.strokeRect(x + p / 2 - size / 2, y + p / 2 - size / 2, size, size);
    context.setLineDash([]);
  }

  // Marks (hints, proofs) are few: the view keeps their cells to draw them at any size.
  setFlagged(indices) {
    this.flagged = indices;
    this.whole = true;
    this.schedule();
  }

  refresh() {
    this.whole = true;
    this.schedule();
  }

  name() {
    const label = this.nameOf(this.focusIndex);
    if (this.canvas.getAttribute("aria-label") !== label) this.canvas.setAttribute("aria-label", label);
  }

  setFocus(index, focus = true) {
    if (index < 0 || index >= this.rows * this.columns || (this.present && !this.present[index])) return;
    this.focusIndex = index;
    this.name();
    if (focus) this.canvas.focus();
    this.showFocus();
  }

  // Pans so that the focused cell is in view.
  showFocus() { this.showCell(this.focusIndex); }

  // Pans so that a cell is in view.
  showCell(index) {
    const p = this.pitch;
    const { x, y } = this.cellBox(index, p);
    if (x < 0) this.offset.x -= x;
    else if (x + p > this.canvas.width) this.offset.x -= x + p - this.canvas.width;
    if (y < 0) this.offset.y -= y;
    else if (y + p > this.canvas.height) this.offset.y -= y + p - this.canvas.height;
    this.clampOffset();
    this.whole = true;
    this.schedule();
  }

  step(dr, dc, times = 1) {
    let r = Math.floor(this.focusIndex / this.columns), c = this.focusIndex % this.columns;
    let found = -1;
    for (let moved = 0; moved < times;) {
      r += dr; c += dc;
      if (r < 0 || r >= this.rows || c < 0 || c >= this.columns) break;
      const at = r * this.columns + c;
      if (!this.present || this.present[at]) { found = at; moved++; }
    }
    return found;
  }

  onKey(event) {
    const moves = { ArrowLeft: [0, -1, 1], ArrowRight: [0, 1, 1], ArrowUp: [-1, 0, 1], ArrowDown: [1, 0, 1], PageUp: [-1, 0, PAGE_ROWS], PageDown: [1, 0, PAGE_ROWS] };
    const row = Math.floor(this.focusIndex / this.columns);
    let next = -1;
    if (this.layout && SHAPE_ARROWS[event.key]) next = this.layout.step(this.focusIndex, event.key);
    else if (this.layout && ["Home", "End", "PageUp", "PageDown"].includes(event.key)) next = this.layout.toGrid(event.key === "End" ? this.layout.count - 1 : 0);
    else if (moves[event.key]) next = this.step(...moves[event.key]);
    else if (event.key === "Home") next = event.ctrlKey ? 0 : row * this.columns;
    else if (event.key === "End") next = event.ctrlKey ? this.rows * this.columns - 1 : row * this.columns + this.columns - 1;
    else if (event.key === " " || event.key === "Enter") { event.preventDefault(); this.onPress(this.focusIndex); return; }
    else return;
    event.preventDefault();
    if (next >= 0) this.setFocus(next);
  }

  cellAt(event) {
    const box = this.canvas.getBoundingClientRect();
    const p = this.pitch;
    if (this.layout) {
      const c = this.layout.near(((event.clientX - box.left) * this.ratio - this.offset.x) / p, ((event.clientY - box.top) * this.ratio - this.offset.y) / p);
      return c < 0 ? -1 : this.layout.toGrid(c);
    }
    const c = Math.floor(((event.clientX - box.left) * this.ratio - this.offset.x) / p);
    const r = Math.floor(((event.clientY - box.top) * this.ratio - this.offset.y) / p);
    if (r < 0 || r >= this.rows || c < 0 || c >= this.columns) return -1;
    return r * this.columns + c;
  }

  // A tap presses; a drag pans; two fingers pinch to zoom.
  onPointerDown(event) {
    this.canvas.setPointerCapture(event.pointerId);
    this.pointers.set(event.pointerId, { x: event.clientX, y: event.clientY, startX: event.clientX, startY: event.clientY, moved: false });
  }

  onPointerMove(event) {
    const pointer = this.pointers.get(event.pointerId);
    if (!pointer) return;
    const dx = event.clientX - pointer.x, dy = event.clientY - pointer.y;
    if (Math.abs(event.clientX - pointer.startX) + Math.abs(event.clientY - pointer.startY) > 6) pointer.moved = true;
    if (this.pointers.size === 2) {
      const [a, b] = [...this.pointers.values()];
      const before = Math.hypot(a.x - b.x, a.y - b.y);
      pointer.x = event.clientX; pointer.y = event.clientY;
      const after = Math.hypot(a.x - b.x, a.y - b.y);
      if (before > 0) this.zoomBy(after / before, { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
      return;
    }
    pointer.x = event.clientX; pointer.y = event.clientY;
    if (pointer.moved && this.zoom > 1) {
      this.offset.x += dx * this.ratio;
      this.offset.y += dy * this.ratio;
      this.clampOffset();
      this.refresh();
    }
  }

  onPointerUp(event) {
    const pointer = this.pointers.get(event.pointerId);
    this.pointers.delete(event.pointerId);
    if (!pointer || pointer.moved || this.pointers.size > 0) return;
    const index = this.cellAt(event);
    if (index < 0 || (this.present && !this.present[index])) return;
    this.focusIndex = index;
    this.name();
    this.onPress(index);
  }

  onWheel(event) {
    if (event.ctrlKey) {
      // A pinch on a touchpad comes as a wheel with Ctrl.
      event.preventDefault();
      this.zoomBy(Math.exp(-event.deltaY / 200), { x: event.clientX, y: event.clientY });
    } else if (this.zoom > 1) {
      event.preventDefault();
      this.offset.x -= event.deltaX * this.ratio;
      this.offset.y -= event.deltaY * this.ratio;
      this.clampOffset();
      this.refresh();
    }
  }
}

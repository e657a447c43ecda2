// Puzzles drawn as themselves: hexagons, triangles pointing up and down,
// a cube's net, a box's layers side by side, a graph's nodes and edges.
// The engine says where each cell stands and which cells are its
// neighbours (EnginePuzzle.shape); this lays the cells out from that, names
// them by their place, and moves the focus from a cell to its neighbours.
"use strict";

const SHAPE_LOOKS = ["square", "hexagon", "up", "down", "node"];
// A cell's box about its centre, in widths of a cell, by its look.
const SHAPE_BOX = [[1, 1], [1, 2 / Math.sqrt(3)], [1, Math.sqrt(3) / 2], [1, Math.sqrt(3) / 2], [1, 1]];
// The arrow keys' directions on the screen.
const SHAPE_ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

class ShapeLayout {
  // toCell(grid) and toGrid(cell): the view's indices and the cells' numbers.
  constructor(shape, toCell, toGrid) {
    this.shape = shape;
    this.toCell = toCell;
    this.toGrid = toGrid;
    const p = shape.places;
    this.count = p.length / 6;
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (let c = 0; c < this.count; c++) {
      const [w, h] = SHAPE_BOX[p[6 * c + 2]];
      left = Math.min(left, p[6 * c] - w / 2); right = Math.max(right, p[6 * c] + w / 2);
      top = Math.min(top, p[6 * c + 1] - h / 2); bottom = Math.max(bottom, p[6 * c + 1] + h / 2);
    }
    this.left = left; this.top = top;
    this.width = right - left; this.height = bottom - top;
  }

  x(c) { return this.shape.places[6 * c]; }
  y(c) { return this.shape.places[6 * c + 1]; }
  look(c) { return this.shape.places[6 * c + 2]; }
  at(c) { return Array.from(this.shape.places.subarray(6 * c + 3, 6 * c + 6)); }
  neighbours(c) { return this.shape.list.subarray(this.shape.starts[c], this.shape.starts[c + 1]); }

  // Sets the cell's place and look on its element, in widths of a cell.
  place(element, grid) {
    const c = this.toCell(grid), look = this.look(c);
    const [w, h] = SHAPE_BOX[look];
    element.style.setProperty("--x", (this.x(c) - w / 2 - this.left).toFixed(4));
    element.style.setProperty("--y", (this.y(c) - h / 2 - this.top).toFixed(4));
    element.style.setProperty("--h", h.toFixed(4));
    element.dataset.look = SHAPE_LOOKS[look];
  }

  // The middle of a cell, a triangle's a third of its height from its
  // base, in widths of a cell from the drawing's top left.
  middle(c) { return [this.x(c) - this.left, this.y(c) - this.top + [0, 0, 1, -1, 0][this.look(c)] * Math.sqrt(3) / 12]; }

  // A canvas path of the cell's outline, its middle at (x, y) pixels, a
  // cell `p` pixels wide, shrunk to `scale` about its middle.
  outline(context, c, x, y, p, scale) {
    const look = this.look(c), s = (p * scale) / 2;
    context.beginPath();
    if (look === 4) { context.arc(x, y, s, 0, 2 * Math.PI); return; }
    const corners = look === 0 ? [[-1, -1], [1, -1], [1, 1], [-1, 1]]
      : look === 1 ? [[0, -2], [1, -1], [1, 1], [0, 2], [-1, 1], [-1, -1]].map(([a, b]) => [a, b / Math.sqrt(3)])
      : [[0, -4 / Math.sqrt(3)], [1, 2 / Math.sqrt(3)], [-1, 2 / Math.sqrt(3)]].map(([a, b]) => [a, look === 2 ? b / 2 : -b / 2]);
    corners.forEach(([a, b], k) => (k ? context.lineTo : context.moveTo).call(context, x + a * s, y + b * s));
    context.closePath();
  }

  // The cell whose middle is nearest a point (in widths of a cell from the
  // drawing's top left), within half a cell or so; -1 for none.
  near(x, y) {
    if (!this.buckets) {
      this.buckets = new Map();
      for (let c = 0; c < this.count; c++) {
        const [cx, cy] = this.middle(c), key = `${Math.floor(cx)} ${Math.floor(cy)}`;
        if (!this.buckets.has(key)) this.buckets.set(key, []);
        this.buckets.get(key).push(c);
      }
    }
    let found = -1, nearest = 0.6;
    for (let dx = -1; dx <= 1; dx++) for (let dy = -1; dy <= 1; dy++) {
      for (const c of this.buckets.get(`${Math.floor(x) + dx} ${Math.floor(y) + dy}`) || []) {
        const [cx, cy] = this.middle(c), d = Math.hypot(cx - x, cy - y);
        if (d < nearest) { nearest = d; found = c; }
      }
    }
    return found;
  }

  // A graph's edges, drawn once behind its nodes.
  edges() {
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("class", "edges");
    svg.setAttribute("viewBox", `0 0 ${this.width} ${this.height}`);
    svg.setAttribute("preserveAspectRatio", "none");
    let path = "";
    for (let a = 0; a < this.count; a++) {
      for (const b of this.neighbours(a)) {
        if (b > a) path += `M${(this.x(a) - this.left).toFixed(3)} ${(this.y(a) - this.top).toFixed(3)}L${(this.x(b) - this.left).toFixed(3)} ${(this.y(b) - this.top).toFixed(3)}`;
      }
    }
    const line = document.createElementNS("http://www.w3.org/2000/svg", "path");
    line.setAttribute("d", path);
    svg.append(line);
    return svg;
  }

  // The cell an arrow key moves to: the neighbour the arrow points at most
  // nearly; where none lies within 70 degrees of it, the nearest cell that way; -1 for none.
  step(grid, key) {
    const arrow = SHAPE_ARROWS[key];
    if (!arrow) return -1;
    const from = this.toCell(grid);
    const toward = (c, within) => {
      const [x, y] = this.middle(c), [x0, y0] = this.middle(from);
      const dx = x - x0, dy = y - y0;
      const length = Math.hypot(dx, dy);
      const cos = length > 0 ? (dx * arrow[0] + dy * arrow[1]) / length : -1;
      return cos > within ? length / (cos + 1) : Infinity;
    };
    const best = (cells, within) => {
      let found = -1, score = Infinity;
      for (const c of cells) {
        const s = toward(c, within);
        if (s < score) { score = s; found = c; }
      }
      return found;
    };
    let to = best(this.neighbours(from), 0.34);
    if (to < 0) to = best(Array.from({ length: this.count }, (_, c) => c), 0.7);
    return to < 0 ? -1 : this.toGrid(to);
  }
}

class BoardShapes {
  // A cell's place in words ("face 2, row 1, column 3"), or null for a
  // puzzle without places.
  placeWords(n) {
    const layout = this.shapeLayout;
    return layout ? this.t.shapePlace(layout.shape.kind, layout.at(n)) : null;
  }

  // The open puzzle's layout, once it is open: a graph or a board on
  // another grid is played as a board, switch k being target k, cell k.
  layOutShape() {
    const info = this.info;
    this.shapeLayout = null;
    if (!info.shape) return;
    if (!info.isBoard) {
      info.isBoard = true;
      info.holes = new Array(info.targets).fill(false);
    }
    this.shapeLayout = new ShapeLayout(info.shape, (grid) => this.gridToCell[grid], (cell) => this.cellToGrid[cell]);
  }
}
mixInto(App, BoardShapes);

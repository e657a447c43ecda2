#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/grid_shape.hpp"

namespace toggle_solver {

enum class BoardEdges {
    plane,  // cells on the edge have fewer neighbours
    torus,  // neighbours wrap around the edges
};

// Which cells a press reaches, the pressed cell always among them.
enum class BoardRule {
    plus,        // the cell and its 4 orthogonal neighbours
    x,           // the cell and its 4 diagonal neighbours
    king,        // the 3 x 3 square around the cell
    knight,      // the cell and the 8 cells a knight's move away
    row_column,  // the cell's whole row and whole column
};

// What a press does around the pressed cell, drawn: an odd number of rows
// of the same odd length, the pressed cell in the middle, and at each offset
// how many steps the cell there advances (0 for none).
struct Stencil {
    std::size_t rows = 1;
    std::size_t columns = 1;
    std::vector<std::uint8_t> steps;  // row by row

    friend bool operator==(const Stencil&, const Stencil&) = default;
};

// A board described by its rule: every cell that is not a hole is both a
// switch and a target, numbered row by row from 1, skipping holes.
struct Board {
    GridShape grid;
    unsigned states = 2;
    BoardEdges edges = BoardEdges::plane;
    BoardRule rule = BoardRule::plus;  // unless a stencil is drawn
    std::optional<Stencil> stencil;
    std::vector<bool> holes;  // per cell of the grid; empty: none

    [[nodiscard]] bool is_hole(std::size_t cell) const { return !holes.empty() && holes[cell]; }
    [[nodiscard]] std::size_t cells() const;
    friend bool operator==(const Board&, const Board&) = default;
};

}  // namespace toggle_solver

#pragma once

#include <cstddef>

#include "solver/bit_matrix.hpp"

namespace toggle_solver {

// Rows and columns of a grid; its cells are numbered row by row from 1.
struct GridShape {
    std::size_t rows = 0;
    std::size_t columns = 0;

    [[nodiscard]] std::size_t cells() const { return rows * columns; }
    friend bool operator==(const GridShape&, const GridShape&) = default;
};

// At most this many switches, and as many targets, in one puzzle.
inline constexpr std::size_t max_cells = 16384;

// A toggle puzzle: switches on one grid, targets on another, and the wiring,
// one row per target with a one for each switch that flips it.
struct Puzzle {
    GridShape switches;
    GridShape targets;
    BitMatrix wiring;
};

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/board.hpp"
#include "puzzle/grid_shape.hpp"
#include "solver/two_states/bit_matrix.hpp"
#include "solver/more_states/byte_matrix.hpp"

namespace toggle_solver {

// At most this many switches, and as many targets, in one puzzle.
inline constexpr std::size_t max_cells = 16384;

// A target has from 2 to this many states.
inline constexpr unsigned max_states = 255;

// With more than two states, at most this many switches and targets
// together: the elimination keeps a square of them, a byte each.
inline constexpr std::size_t max_cells_beyond_two_states = 8192;

// A toggle puzzle: switches on one grid, targets on another, and the wiring,
// one row per target. A target has `states` states, 0 to states - 1, and a
// press of a switch advances each target it is wired to by some steps,
// around from states - 1 to 0.
struct Puzzle {
    GridShape switches;
    GridShape targets;
    unsigned states = 2;
    BitMatrix wiring;  // two states: a one for each switch that flips the target
    ByteMatrix steps;  // more states: the steps each switch advances the target
    // A board's description, when the puzzle is one: the two grids are its
    // grid, and its holes are neither switches nor targets.
    std::optional<Board> board;
};

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "matrices/byte_matrix.hpp"
#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

// The plus rule on a torus without holes, at least 3 x 3: chased a whole
// row at a time like the plane (plus_plane.hpp), T now adding each cell to
// its neighbours around the row. The last two rows' presses are the
// unknowns, b = x_(R-2) then a = x_(R-1); every other row follows as
// x_r = t_(r+1) - T x_(r+1) - x_(r+2), and the lights of the first and last
// rows are the leftover ones.
[[nodiscard]] bool is_plus_torus(const ChasePlan& plan);
// The same from the board and its places (ChasePlan::reaches_of), before any plan.
[[nodiscard]] bool is_plus_torus(const Board& board, const std::vector<ChaseReach>& reaches);

// Each of the leftover system's four blocks (first or last row's lights
// against b or a) is a polynomial in T and the turn of the torus by a
// column, so it commutes with that turn: it is circulant, and two chases of
// a single unknown, b_0 and a_0, give all of it.
[[nodiscard]] BitMatrix plus_torus_matrix_over_two(const ChasePlan& plan);
// Those blocks' first columns over GF(2), a bit a column: what b_0 alone
// brings the first and the last row, then what a_0 alone does.
struct PlusTorusBlocks {
    std::vector<Word> b_first;
    std::vector<Word> b_last;
    std::vector<Word> a_first;
    std::vector<Word> a_last;
};
[[nodiscard]] PlusTorusBlocks plus_torus_blocks_over_two(const ChasePlan& plan);
[[nodiscard]] ByteMatrix plus_torus_matrix_over_states(const ChasePlan& plan);
// The same first columns over Z/M, a byte a column.
struct PlusTorusByteBlocks {
    std::vector<std::uint8_t> b_first;
    std::vector<std::uint8_t> b_last;
    std::vector<std::uint8_t> a_first;
    std::vector<std::uint8_t> a_last;
};
[[nodiscard]] PlusTorusByteBlocks plus_torus_blocks_over_states(const ChasePlan& plan);

// chase_press_bits (value_chase.hpp) on such a board, a word of presses at a
// time.
[[nodiscard]] std::vector<std::uint64_t> plus_torus_press_bits(const ChasePlan& plan,
                                                               std::span<const std::uint64_t> targets,
                                                               std::span<const std::uint8_t> unknowns,
                                                               std::vector<std::uint8_t>& leftover_sums);
// The same into `presses` (a bit per cell, all 0 before), or, when that is
// empty, only the leftover sums worked out, in a few rows of memory.
void plus_torus_chase_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums);

// chase_presses (value_chase.hpp) on such a board, a row of bytes at a time,
// kept in `presses` (a byte per cell) or, when that is empty, only the
// leftover sums worked out, in three rows of memory.
void plus_torus_chase_bytes(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                            std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                            std::vector<std::uint8_t>& leftover_sums);

// chase_weighting (value_chase.hpp) on such a board: the first and last rows
// weighted as the leftover lights are, press (r, c) for r < R - 2 leaves the
// weighting unchanged when w_(r+1) = -(T w_r + w_(r-1)), w_(-1) being w_(R-1).
[[nodiscard]] std::vector<std::uint8_t> plus_torus_weighting(const ChasePlan& plan,
                                                             std::span<const std::uint8_t> leftover_weights);
// The same over two states a bit a cell, from a bit a leftover light: a
// row of words a step, w_(r+1) = T w_r + w_(r-1).
[[nodiscard]] std::vector<std::uint64_t> plus_torus_weighting_bits(const ChasePlan& plan,
                                                                   std::span<const std::uint64_t> leftover_weights);

}  // namespace toggle_solver

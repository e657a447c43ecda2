#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "matrices/byte_matrix.hpp"
#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

// The plus rule on a plane without holes, each place one step: the commonest
// board, chased a whole row at a time. Row r's presses x_r clear the lights
// of row r + 1, so x_r = t_(r+1) - T x_(r+1) - x_(r+2), T adding each cell
// to its left and right neighbours; the last row is the unknowns and the
// first row's lights the leftover ones.
[[nodiscard]] bool is_plus_plane(const ChasePlan& plan);
// Whether the places (sorted as ChasePlan keeps them) are the plus rule's,
// each one step.
[[nodiscard]] bool reaches_plus(const std::vector<ChaseReach>& reaches);
// The same from the board and its places (ChasePlan::reaches_of), before any plan.
[[nodiscard]] bool is_plus_plane(const Board& board, const std::vector<ChaseReach>& reaches);

// The leftover system of such a board is a polynomial in T, so it commutes
// with T and, T being symmetric, is symmetric too. Its first column comes
// from one chase of a single unknown; since e_(j+1) = T e_j - e_j - e_(j-1),
// every other column follows from the two before it, a row of words each.
[[nodiscard]] BitMatrix plus_plane_matrix_over_two(const ChasePlan& plan);
[[nodiscard]] ByteMatrix plus_plane_matrix_over_states(const ChasePlan& plan);

// chase_press_bits (value_chase.hpp) on such a board, a word of presses at a
// time, kept in `presses` (a bit per cell, all 0 before), or, when that is
// empty, only the leftover sums worked out, in three rows of memory. Empty
// targets are all 0.
void plus_plane_chase_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums);
[[nodiscard]] std::vector<std::uint64_t> plus_plane_press_bits(const ChasePlan& plan,
                                                               std::span<const std::uint64_t> targets,
                                                               std::span<const std::uint8_t> unknowns,
                                                               std::vector<std::uint8_t>& leftover_sums);

// chase_presses (value_chase.hpp) on such a board, a row of bytes at a time,
// kept in `presses` (a byte per cell) or, when that is empty, only the
// leftover sums worked out.
void plus_plane_chase_bytes(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                            std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                            std::vector<std::uint8_t>& leftover_sums);

// chase_weighting (value_chase.hpp) on such a board: press (r, c) leaves the
// weighting unchanged when w_(r+1) = -(T w_r + w_(r-1)), row by row.
[[nodiscard]] std::vector<std::uint8_t> plus_plane_weighting(const ChasePlan& plan,
                                                             std::span<const std::uint8_t> leftover_weights);
// The same over two states, a bit a cell: w_(r+1) = T w_r + w_(r-1).
[[nodiscard]] std::vector<std::uint64_t> plus_plane_weighting_bits(const ChasePlan& plan,
                                                                   std::span<const std::uint8_t> leftover_weights);

}  // namespace toggle_solver

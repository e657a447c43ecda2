#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

// The presses chased from the targets and the unknowns' counts, a byte per
// cell of the grid (holes 0; targets likewise). `unknowns` may be empty:
// all zero. Gives, per leftover light, the steps the presses bring it.
[[nodiscard]] std::vector<std::uint8_t> chase_presses(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                                                      std::span<const std::uint8_t> unknowns,
                                                      std::vector<std::uint8_t>& leftover_sums);

// The same step by step on any board (the plus rule on a plane is chased a
// row at a time by chase_presses).
[[nodiscard]] std::vector<std::uint8_t> chase_presses_by_steps(const ChasePlan& plan,
                                                               std::span<const std::uint8_t> targets,
                                                               std::span<const std::uint8_t> unknowns,
                                                               std::vector<std::uint8_t>& leftover_sums);

// The same over two states with a bit per cell of the grid (Word order);
// the plus rule a row of words at a time (plus_plane.hpp, plus_torus.hpp), any
// other board step by step as chase_press_bits_by_steps.
[[nodiscard]] std::vector<std::uint64_t> chase_press_bits(const ChasePlan& plan,
                                                          std::span<const std::uint64_t> targets,
                                                          std::span<const std::uint8_t> unknowns,
                                                          std::vector<std::uint8_t>& leftover_sums);
[[nodiscard]] std::vector<std::uint64_t> chase_press_bits_by_steps(const ChasePlan& plan,
                                                                   std::span<const std::uint64_t> targets,
                                                                   std::span<const std::uint8_t> unknowns,
                                                                   std::vector<std::uint8_t>& leftover_sums);

// The same two into `presses`, all 0 before, or, when `presses` is empty,
// only the leftover sums: the plus rule on a plane in a few rows of memory
// (plus_plane.hpp), any other board through a grid of presses of its own.
void chase_presses_into(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                        std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                        std::vector<std::uint8_t>& leftover_sums);
void chase_press_bits_into(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums);

// A weighting of the whole grid's lights that every press changes by a
// multiple of M, from one of the leftover lights alone (`leftover_weights`,
// one per leftover light, that every unknown changes by a multiple of M):
// carried back through the chase, from the first cell to the last, each
// worked-out press's light weighted so that the press changes nothing.
// The plus rule is weighted a row at a time (plus_plane.hpp, plus_torus.hpp).
[[nodiscard]] std::vector<std::uint8_t> chase_weighting(const ChasePlan& plan,
                                                        std::span<const std::uint8_t> leftover_weights);
[[nodiscard]] std::vector<std::uint8_t> chase_weighting_by_steps(const ChasePlan& plan,
                                                                 std::span<const std::uint8_t> leftover_weights);

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/puzzle.hpp"
#include "solver/engine_cost.hpp"

namespace toggle_solver {

// What chasing a board's lights would spend (ChasingBoardEngine), from its
// shape alone: a pass over every press for each strip of unknowns, the
// leftover lights' system, and two chases with values. Nothing when the
// puzzle is no board or its rule cannot be chased (ChasePlan::of).
[[nodiscard]] std::optional<Cost> chasing_cost(const Puzzle& puzzle);

// Below this much work (about a tenth of a second) the Z/M engine keeps a
// board even where a chase would be cheaper.
inline constexpr std::uint64_t chasing_preferred_above = 100'000'000;

}  // namespace toggle_solver

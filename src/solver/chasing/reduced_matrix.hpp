#pragma once

#include "matrices/bit_matrix.hpp"
#include "matrices/byte_matrix.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/progress_report.hpp"

namespace toggle_solver {

// What the leftover lights ask of the unknowns: row i gives, per unknown,
// the steps leftover light i takes when the unknown is pressed once and the
// presses chased from it (all targets 0). The unknowns, ascending by switch
// number, are the columns. Each press's steps as a function of the unknowns
// are kept only for the rows a chase still reads, and worked out a strip of
// unknowns at a time so that they stay in the cache; the plus rule on a
// plane has a quicker way (plus_plane.hpp). `progress` hears of each strip
// done, out of the strips' units.
[[nodiscard]] BitMatrix reduced_matrix_over_two(const ChasePlan& plan, const ProgressReport& progress = {});
[[nodiscard]] ByteMatrix reduced_matrix_over_states(const ChasePlan& plan, const ProgressReport& progress = {});

// The same by strips on every board.
[[nodiscard]] BitMatrix reduced_matrix_by_strips_over_two(const ChasePlan& plan, const ProgressReport& progress = {});
[[nodiscard]] ByteMatrix reduced_matrix_by_strips_over_states(const ChasePlan& plan,
                                                              const ProgressReport& progress = {});

}  // namespace toggle_solver

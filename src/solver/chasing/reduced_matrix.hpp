#pragma once

#include "solver/two_states/bit_matrix.hpp"
#include "solver/more_states/byte_matrix.hpp"
#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

// What the leftover lights ask of the unknowns: row i gives, per unknown,
// the steps leftover light i takes when the unknown is pressed once and the
// presses chased from it (all targets 0). The unknowns, ascending by switch
// number, are the columns. Each press's steps as a function of the unknowns
// are kept only for the rows a chase still reads, and worked out a strip of
// unknowns at a time so that they stay in the cache.
[[nodiscard]] BitMatrix reduced_matrix_over_two(const ChasePlan& plan);
[[nodiscard]] ByteMatrix reduced_matrix_over_states(const ChasePlan& plan);

}  // namespace toggle_solver

#pragma once

#include <span>

#include "matrices/bit_matrix.hpp"

namespace toggle_solver {

// Over GF(2), every answer is one answer plus a sum of quiet patterns (the
// rows of `quiet_basis`). Walks all 2^rows sums in Gray-code order, one
// pattern changing per step, and leaves in `switches` the one with the
// fewest switches on, the smaller candidate on a tie. `trial` is scratch of
// the same size. A step costs the words of one row, whatever engine found
// the basis.
void keep_lightest_quiet_sum(const BitMatrix& quiet_basis, std::span<Word> switches, std::span<Word> trial);

}  // namespace toggle_solver

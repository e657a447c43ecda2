#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/board.hpp"
#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

// What a chase of a board with holes costs beyond one without, from the
// board alone (a pass over its holes, no plan): how many unknowns it has,
// and how many cells lie in the rows whose programs are built again at
// every pass over the board, since a hole near a row makes its program its
// own (ChasePlan::program).
struct HoledChaseShape {
    std::uint64_t unknowns = 0;
    std::uint64_t rebuilt_cells = 0;  // of the grid, holes counted
};

// On a plane a press is worked out exactly when the light its last place
// reaches is a cell of the board (every other press on that light comes
// later in the numbering), so the unknowns are counted exactly; around a
// torus they are ChasePlan::estimated_unknowns. A board without holes
// rebuilds nothing.
[[nodiscard]] HoledChaseShape holed_chase_shape(const Board& board, const std::vector<ChaseReach>& reaches);

}  // namespace toggle_solver

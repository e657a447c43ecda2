#pragma once

#include <array>

#include "solver/answer_table.hpp"

namespace toggle_solver {

// Five lines of five "d " cells, switch 1 at the top left, switch 25 at the
// bottom right; every line ends in a space and then the line break.
inline constexpr std::size_t switch_grid_bytes = 5 * 11;

[[nodiscard]] std::array<char, switch_grid_bytes> render_switch_grid(Candidate switches);

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <vector>

#include "solver/linear_system.hpp"

namespace toggle_solver {

// Every answer of a small puzzle (fits_answer_table), indexed by the targets
// as bits; Answers::no_answer where no combination gives them.
[[nodiscard]] std::vector<std::uint64_t> first_match_table(const LinearSystem& system);
[[nodiscard]] std::vector<std::uint64_t> fewest_switches_table(const LinearSystem& system);

}  // namespace toggle_solver

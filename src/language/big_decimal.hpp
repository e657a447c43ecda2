#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace toggle_solver {

// Exact products of small factors in decimal, however large: the number of
// candidates, of solvable patterns, of answers.
[[nodiscard]] std::string decimal_product(std::span<const unsigned> factors);
[[nodiscard]] std::string decimal_power(unsigned base, std::size_t exponent);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace toggle_solver {

// Exact products of small factors in decimal, however large: the number of
// candidates, of solvable patterns, of answers.
// A product goes factor by factor; a power goes by squaring, fast at any size.
[[nodiscard]] std::string decimal_product(std::span<const unsigned> factors);
[[nodiscard]] std::string decimal_power(unsigned base, std::uint64_t exponent);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace toggle_solver {

// Exact products of small factors in decimal, however large: the number of
// candidates, of solvable patterns, of answers.
// A product goes factor by factor; a power goes by squaring, fast at any size.
[[nodiscard]] std::string decimal_product(std::span<const unsigned> factors);
// `progress` hears how far a long power has come: `done` of `total`.
[[nodiscard]] std::string decimal_power(unsigned base, std::uint64_t exponent,
                                        const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

}  // namespace toggle_solver

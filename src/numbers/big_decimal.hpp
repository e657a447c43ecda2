#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace toggle_solver {

// Told how far a long power has come: `done` of `total`.
using PowerProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// base^exponent, one of the powers a count is the product of.
struct DecimalPower {
    unsigned base = 1;
    std::uint64_t exponent = 0;

    friend bool operator==(const DecimalPower&, const DecimalPower&) = default;
};

// Exact products of small factors in decimal, however large: the number of
// candidates, of solvable patterns, of answers. Every one goes by squaring
// all its powers at once, so a product costs what its largest power costs,
// however many factors it has.
[[nodiscard]] std::string decimal_power(unsigned base, std::uint64_t exponent, const PowerProgress& progress = {});
[[nodiscard]] std::string decimal_product(std::span<const DecimalPower> powers, const PowerProgress& progress = {});
[[nodiscard]] std::string decimal_product(std::span<const unsigned> factors);

// The factors gathered into powers, the largest base first; factors of 1
// are left out, as they change nothing.
[[nodiscard]] std::vector<DecimalPower> powers_of(std::span<const unsigned> factors);

// How many decimal digits the product has, within a small fraction of a
// digit: enough to choose how to show it, never to show it.
[[nodiscard]] double estimated_digits(std::span<const DecimalPower> powers);

// What decimal_power costs, about, before it is worked: the most memory it
// holds at once (its squares' scratch, then the number and its text) and its
// work in steps of about a nanosecond, as the estimates of the engines
// count them. Memory and work saturate rather than wrap.
struct PowerCost {
    std::uint64_t digits = 0;
    std::uint64_t memory = 0;
    std::uint64_t work = 0;
};
[[nodiscard]] PowerCost decimal_power_cost(unsigned base, std::uint64_t exponent);

}  // namespace toggle_solver

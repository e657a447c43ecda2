#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/puzzle.hpp"

namespace toggle_solver {

// What an engine would spend on a puzzle, known before it starts: work in
// steps of about a nanosecond each on a desktop core of today, and the most
// memory it would hold at once, in bytes. Always 64-bit, so that the same
// puzzle gets the same estimate in a 32-bit build (the page) as here.
struct Cost {
    std::uint64_t work = 0;
    std::uint64_t memory = 0;

    friend bool operator==(const Cost&, const Cost&) = default;
};

// No puzzle is worked past this: about a minute of work, or 2 GiB of memory,
// which a plus board of 65,536 a side needs (a bit a cell for its targets,
// another for its answer, and the chase's rows). Where addresses are 32
// bits, as on the page, a gibibyte: such a process cannot hold much more.
// doc/guide.md#what-a-puzzle-may-cost documents it.
inline constexpr std::uint64_t memory_budget_gib = sizeof(void*) >= 8 ? 2 : 1;
inline constexpr Cost cost_budget{std::uint64_t{60'000'000'000}, memory_budget_gib << 30};

[[nodiscard]] constexpr bool within(Cost cost, Cost budget) {
    return cost.work <= budget.work && cost.memory <= budget.memory;
}

// Products and sums that stop at the largest 64-bit value instead of
// wrapping, so that an estimate past any budget stays past it.
[[nodiscard]] constexpr std::uint64_t saturating_product(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) {
        return UINT64_MAX;
    }
    return a * b;
}
[[nodiscard]] constexpr std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// The bit-packed GF(2) engine's cost: a dense matrix of a bit per switch
// and target, brought to echelon form by the Four Russians method. Nothing
// when it cannot take the puzzle: more than two states, or a matrix larger
// than dense_bit_matrix_limit.
inline constexpr std::uint64_t dense_bit_matrix_limit = std::uint64_t{16384} * 16384;
[[nodiscard]] std::optional<Cost> bit_packed_cost(const Puzzle& puzzle);

// The Z/M engine's cost, which takes any puzzle: rows kept from their first
// nonzero entry to their last, so that the work follows the envelope of
// the rows (what a row can grow to while earlier columns are cleared).
[[nodiscard]] Cost modular_cost(const Puzzle& puzzle);

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <functional>

#include "solver/progress_report.hpp"

namespace toggle_solver {

// A plus board without holes (a press adds 1 to its cell and its four
// neighbours), on a plane or a torus, its states a prime.
struct PlusBoardShape {
    std::uint64_t rows = 0;
    std::uint64_t columns = 0;
    bool torus = false;
    unsigned states = 2;
};

// The null-space dimension of the board's wiring, from polynomials alone:
// no board is built. Rows and columns at least 1, states prime (2 to 255);
// std::invalid_argument otherwise.
//
// The side whose rows are the polynomials is the shorter; the longer side
// costs only its logarithm (the 2 x 2 transfer matrix raised to its power
// by doubling). Over GF(2) that side of n costs about 30 products of
// polynomials of degree n and one gcd of about n^2 / 32 word steps; over
// GF(p), products are schoolbook, about n^2 steps each.
//
// `progress` hears of each doubling and of the gcd, in the steps
// plus_facts_work counts, so that a giant board shows how far it has come.
[[nodiscard]] std::uint64_t plus_null_space_dimension(const PlusBoardShape& shape, const ProgressReport& progress = {});

// What plus_null_space_dimension costs the shape, about: word steps over
// GF(2), coefficient steps over GF(p) (Karatsuba's products counted as
// schoolbook's: an overestimate).
struct PlusFactsWork {
    std::uint64_t doublings = 0;  // of the transfer matrix, one per bit of the longer side
    std::uint64_t per_doubling = 0;
    std::uint64_t gcd = 0;
    [[nodiscard]] std::uint64_t total() const;
};
[[nodiscard]] PlusFactsWork plus_facts_work(const PlusBoardShape& shape);

// The same, taking the plus rule's polynomials one size after another: the
// dimension for N = first .. last of the family, with rows = N, columns = N
// (squares) or columns fixed, given to `found` in order of N. Squares step
// their polynomials by the recurrence instead of building each from scratch.
struct PlusFamily {
    bool torus = false;
    unsigned states = 2;
    // 0: squares, N x N; otherwise N rows of this many columns.
    std::uint64_t fixed_columns = 0;
};

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "solver/facts/plus_null_space.hpp"

namespace toggle_solver {

// The largest side of a plus board whose facts are told without building it.
inline constexpr std::uint64_t max_plus_facts_side = 1000000000;

// A side of a board name: a number, or N for the size that a table varies.
struct PlusSide {
    std::uint64_t value = 0;  // 0 for N
    [[nodiscard]] bool varies() const { return value == 0; }
};

// A plus board named as board_named reads it, "lights-out:RxC" or
// "lights-out-torus:RxC" with ":states=M", ":rule=plus" and ":torus" each at
// most once, sides from 1 to max_plus_facts_side, or N where `sides_may_vary`.
// Nothing when the name is not of such a board (another rule, M not prime,
// anything else).
struct PlusBoardName {
    PlusSide rows;
    PlusSide columns;
    bool torus = false;
    unsigned states = 2;
};
[[nodiscard]] std::optional<PlusBoardName> plus_board_name(std::string_view spec, bool sides_may_vary);

// A plus board without holes past the sides that every engine builds
// (max_board_side, or max_board_side_beyond_two_states with a prime M),
// whose facts are told from its polynomials instead: sides to
// max_plus_facts_side, the shorter to max_plus_facts_width (its
// polynomials' degree, whose gcd costs its square), and over more states
// than two (a prime) to max_plus_facts_prime_width, as products there are
// schoolbook.
inline constexpr std::uint64_t max_plus_facts_width = 1000000;
inline constexpr std::uint64_t max_plus_facts_prime_width = 16384;
[[nodiscard]] std::optional<PlusBoardShape> plus_board_beyond_limits(std::string_view spec);

// Whether the name is of a plus board as plus_board_name reads it, but with
// a side past those limits (any number of up to ten digits): its facts are
// refused with the limits, not as a bad name.
[[nodiscard]] bool plus_board_past_facts(std::string_view spec);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/bit_matrix.hpp"
#include "solver/linear_system.hpp"

namespace toggle_solver {

// The fewest presses over every target pattern that can be solved, worked
// out for puzzles of at most 2^profile_rank_limit such patterns.
inline constexpr std::size_t profile_rank_limit = 26;

struct FewestPressesProfile {
    // histogram[n]: how many solvable patterns need n presses at the fewest.
    std::vector<std::uint64_t> histogram;
    std::size_t most = 0;
    // One pattern that needs `most` presses, as target bits.
    std::vector<Word> hardest;
    double mean = 0;
    // The mean presses of the first-match answers, for comparison.
    double first_match_mean = 0;
};

// What can be said of a wiring as a whole.
struct PuzzleAnalysis {
    std::size_t switches = 0;
    std::size_t targets = 0;
    std::size_t rank = 0;
    BitMatrix quiet_patterns;  // a basis, one per row over the switches
    BitMatrix parity_checks;   // a basis, one per row over the targets
    std::optional<FewestPressesProfile> fewest;  // none past the rank limit

    [[nodiscard]] std::size_t null_space_dimension() const { return switches - rank; }
};

// `wiring` is the wiring that `system` was built from.
[[nodiscard]] PuzzleAnalysis analyse(const BitMatrix& wiring, const LinearSystem& system);

// The profile alone (rank at most profile_rank_limit).
[[nodiscard]] FewestPressesProfile fewest_presses_profile(const BitMatrix& wiring, const LinearSystem& system);

}  // namespace toggle_solver

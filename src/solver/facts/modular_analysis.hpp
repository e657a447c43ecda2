#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/more_states/modular_system.hpp"
#include "solver/facts/puzzle_analysis.hpp"

namespace toggle_solver {

// The fewest presses in all (a press is one step of one switch) over every
// target pattern that can be solved.
struct ModularProfile {
    std::vector<std::uint64_t> histogram;  // patterns by presses
    std::size_t most = 0;
    std::vector<std::uint8_t> hardest;     // a state per target
    double mean = 0;
};

// The fewest-presses walk goes through every pattern of the targets, so it
// is worked out when there are at most 2^profile_rank_limit of them.

// Splitting the quiet combinations or the weightings into cyclic groups is
// given up past this many entries worked out (a weighting's entries count
// a run of the row operations' log each).
inline constexpr std::uint64_t group_work_limit = std::uint64_t{1} << 30;

// A weighting of the targets that no press changes, and how many times it
// must be taken before it is all zero.
struct WeightedCheck {
    ModularSystem::Check weights;
    unsigned order = 0;
};

// What can be said of a wiring over Z/M as a whole.
struct ModularAnalysis {
    std::size_t switches = 0;
    std::size_t targets = 0;
    unsigned states = 0;
    bool prime = false;          // Z/M is a field: rank and null space are what they are over GF(p)
    std::size_t pivot_rows = 0;  // the rank, when prime
    std::vector<unsigned> solvable_factors;  // their product: the solvable patterns
    bool all_solvable = false;               // that product is M^targets
    std::vector<unsigned> answer_factors;    // their product: the answers of each solvable pattern
    // The quiet combinations as a direct sum of cyclic groups: each
    // generator's true order, largest first over a ring that is not a field
    // (their product is that of answer_factors). Empty, with
    // quiet_split_left_out, when splitting them would cost too much.
    std::vector<unsigned> quiet_orders;
    bool quiet_split_left_out = false;
    std::vector<ModularSystem::QuietGenerator> quiet_patterns;  // the first ones, as asked
    BasisLeftOut quiet_patterns_left_out = BasisLeftOut::no;
    // The same for the weightings: how many generators (none zero).
    std::size_t check_count = 0;
    bool checks_split_left_out = false;
    std::vector<WeightedCheck> checks;  // the first ones, as asked
    BasisLeftOut checks_left_out = BasisLeftOut::no;
    std::optional<ModularProfile> fewest;
    ProfileLeftOut fewest_left_out = ProfileLeftOut::no;
};

// Whether the product of the factors (each a divisor of M) is M^count:
// every pattern of `count` targets can be solved.
[[nodiscard]] bool is_power_of(const std::vector<unsigned>& factors, unsigned states, std::size_t count);

[[nodiscard]] ModularAnalysis analyse(const ByteMatrix& wiring, const ModularSystem& system,
                                      const AnalysisRequest& request = {});

// A two-state analysis worked from rows (a board too large to keep its
// wiring), in the terms of every other two-state puzzle: rank, quiet
// patterns and parity checks. Such a board has no profile, having no
// wiring to walk with; one with a profile is refused (std::invalid_argument).
[[nodiscard]] PuzzleAnalysis as_two_state_analysis(const ModularAnalysis& analysis);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "solver/progress_report.hpp"
#include "solver/two_states/linear_system.hpp"

namespace toggle_solver {

// The fewest presses over every target pattern that can be solved, worked
// out for puzzles of at most 2^profile_rank_limit such patterns, and given
// up once its walk has taken profile_step_limit steps (a step is one switch
// tried from one pattern), so that no wiring makes it run for minutes.
inline constexpr std::size_t profile_rank_limit = 26;
inline constexpr std::uint64_t profile_step_limit = std::uint64_t{1} << 30;

// A basis is always worked out as far as a report draws it. A listing of a
// whole basis is left out past either of these: the words
// that working it out touches, and the cells it would list.
inline constexpr std::uint64_t basis_word_limit = std::uint64_t{1} << 28;
inline constexpr std::uint64_t basis_cell_limit = std::uint64_t{1} << 22;
inline constexpr std::size_t drawn_basis_rows = 3;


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

enum class ProfileLeftOut {
    no,
    rank_over_limit,  // more solvable patterns than the limit
    steps_over_limit, // the walk needed more steps than the limit
    patterns_not_apart,  // few enough solvable patterns, but no few targets tell them apart
};

enum class BasisLeftOut {
    no,
    words_over_limit,
    cells_over_limit,
};

// What to work out: how many rows of each basis (the first ones; a report
// shows a few, a listing all), and whom to tell how the work goes.
struct AnalysisRequest {
    std::size_t basis_rows = std::numeric_limits<std::size_t>::max();
    ProgressReport progress;
};

// What can be said of a wiring as a whole.
struct PuzzleAnalysis {
    std::size_t switches = 0;
    std::size_t targets = 0;
    std::size_t rank = 0;
    // The first rows of a basis, one per row over the switches: as many as
    // were asked for, or none when a whole one was asked for and left out.
    BitMatrix quiet_patterns;
    BasisLeftOut quiet_patterns_left_out = BasisLeftOut::no;
    // The same for the parity checks, one per row over the targets.
    BitMatrix parity_checks;
    BasisLeftOut parity_checks_left_out = BasisLeftOut::no;
    std::optional<FewestPressesProfile> fewest;
    ProfileLeftOut fewest_left_out = ProfileLeftOut::no;

    [[nodiscard]] std::size_t null_space_dimension() const { return switches - rank; }
    [[nodiscard]] std::size_t parity_check_count() const { return targets - rank; }
};

// Whether a basis of `total` rows of `row_length` cells, each costing
// `words_per_row` words to work out, is left out when `wanted` rows are
// asked for: only a whole listing is, past the limits above.
[[nodiscard]] BasisLeftOut listing_left_out(std::size_t wanted, std::size_t total, std::size_t row_length,
                                            std::uint64_t words_per_row);

// `wiring` is the wiring that `system` was built from.
[[nodiscard]] PuzzleAnalysis analyse(const BitMatrix& wiring, const LinearSystem& system,
                                     const AnalysisRequest& request = {});

// The profile alone (rank at most profile_rank_limit); none when its walk
// would take more than `step_limit` steps.
[[nodiscard]] std::optional<FewestPressesProfile> fewest_presses_profile(
    const BitMatrix& wiring, const LinearSystem& system, std::uint64_t step_limit = profile_step_limit,
    const ProgressReport& progress = {});

}  // namespace toggle_solver

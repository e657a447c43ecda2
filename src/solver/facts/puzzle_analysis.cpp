#include "solver/facts/puzzle_analysis.hpp"

#include <algorithm>
#include <bit>

#include "solver/walks/breadth_first_walk.hpp"

namespace toggle_solver {

namespace {

constexpr std::uint8_t unreached = 0xFF;

// Each switch as the change it makes to the coordinates of the targets: one
// bit per pivot row of the echelon form, so the 2^rank solvable patterns
// are exactly the numbers below 2^rank. Switches that change nothing, or
// the same as another, are one step.
std::vector<std::uint32_t> distinct_steps(const LinearSystem& system) {
    const auto& form = system.echelon_form();
    std::vector<std::uint32_t> steps(system.switch_count());
    for (std::size_t i = 0; i < system.rank(); ++i) {
        for (const std::size_t s : set_bits(form.reduced.row(i))) {
            steps[s] |= std::uint32_t{1} << i;
        }
    }
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    steps.erase(std::remove(steps.begin(), steps.end(), 0U), steps.end());
    return steps;
}

// The first step of each: a switch that makes that change.
std::vector<std::size_t> switch_of_steps(const LinearSystem& system, const std::vector<std::uint32_t>& steps) {
    const auto& form = system.echelon_form();
    std::vector<std::size_t> switches(steps.size());
    for (std::size_t s = system.switch_count(); s-- > 0;) {
        std::uint32_t change = 0;
        for (std::size_t i = 0; i < system.rank(); ++i) {
            change |= static_cast<std::uint32_t>(form.reduced.get(i, s)) << i;
        }
        const auto found = std::lower_bound(steps.begin(), steps.end(), change);
        if (found != steps.end() && *found == change) {
            switches[static_cast<std::size_t>(found - steps.begin())] = s;
        }
    }
    return switches;
}

// The walk's layers for the press profile: the pass that reached each
// coordinate (at most rank of them, so a byte is plenty).
class PassNumbers {
public:
    static constexpr bool keeps_best_way = false;
    static constexpr bool pulls = true;

    PassNumbers(std::size_t rank, const std::vector<std::uint32_t>& steps)
        : steps_(&steps), presses_(std::size_t{1} << rank, unreached) {
        presses_[0] = 0;
    }

    [[nodiscard]] std::size_t step_count() const { return steps_->size(); }
    [[nodiscard]] std::uint64_t forward(std::uint64_t from, std::size_t step) const { return from ^ (*steps_)[step]; }
    [[nodiscard]] std::uint64_t backward(std::uint64_t to, std::size_t step) const { return to ^ (*steps_)[step]; }
    [[nodiscard]] bool is_unreached(std::uint64_t at) const { return presses_[at] == unreached; }
    [[nodiscard]] bool in_last_pass(std::uint64_t at) const { return presses_[at] == pass_; }
    [[nodiscard]] bool in_pass_under_way(std::uint64_t at) const { return presses_[at] == pass_ + 1; }
    template <typename Visit>
    void for_each_in_last_pass(Visit&& visit) const { for_each_holding(pass_, visit); }
    template <typename Visit>
    void for_each_unreached(Visit&& visit) const { for_each_holding(unreached, visit); }
    void reach(std::uint64_t to, std::uint64_t /*from*/, std::size_t /*step*/) {
        presses_[to] = static_cast<std::uint8_t>(pass_ + 1);
    }
    void end_pass() { ++pass_; }

    [[nodiscard]] std::vector<std::uint8_t> take() && { return std::move(presses_); }

private:
    template <typename Visit>
    void for_each_holding(std::uint8_t value, Visit& visit) const {
        for (std::size_t at = 0; at < presses_.size(); ++at) {
            if (presses_[at] == value) {
                visit(std::uint64_t{at});
            }
        }
    }

    const std::vector<std::uint32_t>* steps_;
    std::vector<std::uint8_t> presses_;
    std::uint8_t pass_ = 0;
};

}  // namespace

std::optional<FewestPressesProfile> fewest_presses_profile(const BitMatrix& wiring, const LinearSystem& system,
                                                           std::uint64_t step_limit, const ProgressReport& progress) {
    const std::size_t rank = system.rank();
    if (rank > profile_rank_limit) {
        return std::nullopt;
    }
    const auto steps = distinct_steps(system);
    PassNumbers layers(rank, steps);
    if (!walk_breadth_first(layers, std::uint64_t{1} << rank, WalkLimits{step_limit, &progress})) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> presses = std::move(layers).take();

    FewestPressesProfile profile;
    std::uint32_t hardest = 0;
    for (std::size_t coordinates = 0; coordinates < presses.size(); ++coordinates) {
        const std::size_t n = presses[coordinates];
        if (n >= profile.histogram.size()) {
            profile.histogram.resize(n + 1);
        }
        ++profile.histogram[n];
        if (n > profile.most) {
            profile.most = n;
            hardest = static_cast<std::uint32_t>(coordinates);
        }
    }
    double total = 0;
    for (std::size_t n = 0; n < profile.histogram.size(); ++n) {
        total += static_cast<double>(n) * static_cast<double>(profile.histogram[n]);
    }
    const auto patterns = static_cast<double>(presses.size());
    profile.mean = total / patterns;

    // Walk back from the hardest pattern to 0, a press per pass, and apply
    // those switches to the wiring.
    const auto step_switch = switch_of_steps(system, steps);
    std::vector<Word> switches(system.switch_words());
    for (std::uint32_t at = hardest; at != 0;) {
        for (std::size_t j = 0; j < steps.size(); ++j) {
            if (presses[at ^ steps[j]] + 1 == presses[at]) {
                flip_bit(switches, step_switch[j]);
                at ^= steps[j];
                break;
            }
        }
    }
    profile.hardest.assign(system.target_words(), 0);
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        if (dot(wiring.row(t), switches)) {
            set_bit(profile.hardest, t);
        }
    }

    // The first match has every free switch off, so it lies on the pivot
    // switches and is linear in the coordinates: walk them in Gray-code
    // order. The all-zero pattern alone takes the smallest quiet pattern.
    std::vector<std::uint64_t> pivot_share(rank);
    std::vector<Word> unit(words_for(rank));
    std::vector<Word> answer(system.switch_words());
    const auto& pivots = system.echelon_form().pivot_columns;
    for (std::size_t i = 0; i < rank; ++i) {
        std::fill(unit.begin(), unit.end(), Word{0});
        set_bit(unit, i);
        system.back_substitute(unit, answer);
        for (std::size_t p = 0; p < rank; ++p) {
            if (bit_of(answer, pivots[p])) {
                pivot_share[i] |= std::uint64_t{1} << p;
            }
        }
    }
    double first_match_total = system.null_space_dimension() > 0
                                   ? static_cast<double>(count_ones(system.quiet_pattern(0)))
                                   : 0.0;
    std::uint64_t on_pivots = 0;
    for (std::size_t step = 1; step < presses.size(); ++step) {
        on_pivots ^= pivot_share[static_cast<std::size_t>(std::countr_zero(step))];
        first_match_total += std::popcount(on_pivots);
    }
    profile.first_match_mean = first_match_total / patterns;
    return profile;
}

BasisLeftOut listing_left_out(std::size_t wanted, std::size_t total, std::size_t row_length,
                              std::uint64_t words_per_row) {
    if (wanted < total || total <= drawn_basis_rows) {
        return BasisLeftOut::no;  // only drawn: a few rows cost little
    }
    if (std::uint64_t{total} * words_per_row > basis_word_limit) {
        return BasisLeftOut::words_over_limit;
    }
    if (std::uint64_t{total} * row_length > basis_cell_limit) {
        return BasisLeftOut::cells_over_limit;
    }
    return BasisLeftOut::no;
}

PuzzleAnalysis analyse(const BitMatrix& wiring, const LinearSystem& system, const AnalysisRequest& request) {
    PuzzleAnalysis analysis;
    analysis.switches = system.switch_count();
    analysis.targets = system.target_count();
    analysis.rank = system.rank();
    // Each quiet pattern is back-substituted on its own.
    const std::uint64_t quiet_words = std::uint64_t{system.rank() + 1} * system.switch_words();
    analysis.quiet_patterns_left_out = listing_left_out(request.basis_rows, system.null_space_dimension(),
                                                        system.switch_count(), quiet_words);
    if (analysis.quiet_patterns_left_out == BasisLeftOut::no) {
        analysis.quiet_patterns = system.quiet_pattern_basis(request.basis_rows);
    }
    analysis.parity_checks_left_out =
        listing_left_out(request.basis_rows, system.parity_check_count(), system.target_count(), 0);
    if (analysis.parity_checks_left_out == BasisLeftOut::no) {
        analysis.parity_checks = system.parity_check_basis(request.basis_rows);
    }
    if (system.rank() > profile_rank_limit) {
        analysis.fewest_left_out = ProfileLeftOut::rank_over_limit;
        return analysis;
    }
    analysis.fewest = fewest_presses_profile(wiring, system, profile_step_limit, request.progress);
    if (!analysis.fewest) {
        analysis.fewest_left_out = ProfileLeftOut::steps_over_limit;
    }
    return analysis;
}

}  // namespace toggle_solver

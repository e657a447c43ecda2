#include "solver/facts/puzzle_analysis.hpp"

#include <algorithm>
#include <bit>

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

// Breadth first from 0: pass n reaches the coordinates that need n presses.
// A pass pushes from the patterns the last pass reached or, when that looks
// cheaper, pulls: each pattern not yet reached looks for a step back into
// the last pass and stops at the first it finds. None once more than
// `step_limit` steps (one switch tried from one pattern) were taken.
class PressesWalk {
public:
    PressesWalk(std::size_t rank, const std::vector<std::uint32_t>& steps, std::uint64_t step_limit,
                const ProgressReport& progress)
        : steps_(&steps), step_limit_(step_limit), progress_(&progress),
          presses_(std::size_t{1} << rank, unreached) {}

    std::optional<std::vector<std::uint8_t>> run() && {
        presses_[0] = 0;
        std::size_t reached = 1;
        std::size_t last_pass = 1;
        for (std::uint8_t pass = 0; reached < presses_.size(); ++pass) {
            const std::size_t found = pulling_is_cheaper(reached, last_pass) ? pull(pass, reached) : push(pass, reached);
            if (taken_ > step_limit_) {
                return std::nullopt;
            }
            reached += found;
            last_pass = found;
            if (found == 0) {
                break;  // cannot happen: the steps span every coordinate
            }
        }
        return std::move(presses_);
    }

private:
    static constexpr std::size_t progress_interval = std::size_t{1} << 18;

    // Pushing tries every step from each pattern of the last pass. Pulling
    // tries steps from each pattern left until one lands in the last pass,
    // which a step does about once in (all patterns / last pass) tries.
    [[nodiscard]] bool pulling_is_cheaper(std::size_t reached, std::size_t last_pass) const {
        const std::uint64_t steps = steps_->size();
        const std::uint64_t left = presses_.size() - reached;
        const std::uint64_t tries_each = std::min<std::uint64_t>(steps, presses_.size() / last_pass + 1);
        return left * tries_each < std::uint64_t{last_pass} * steps;
    }

    std::size_t push(std::uint8_t pass, std::size_t reached) {
        const auto next = static_cast<std::uint8_t>(pass + 1);
        std::size_t found = 0;
        for (std::size_t from = 0; from < presses_.size(); ++from) {
            if (from % progress_interval == 0 && !tell(reached + found)) {
                return found;
            }
            if (presses_[from] != pass) {
                continue;
            }
            taken_ += steps_->size();
            for (const std::uint32_t step : *steps_) {
                std::uint8_t& to = presses_[from ^ step];
                if (to == unreached) {
                    to = next;
                    ++found;
                }
            }
        }
        return found;
    }

    std::size_t pull(std::uint8_t pass, std::size_t reached) {
        const auto next = static_cast<std::uint8_t>(pass + 1);
        std::size_t found = 0;
        for (std::size_t at = 0; at < presses_.size(); ++at) {
            if (at % progress_interval == 0 && !tell(reached + found)) {
                return found;
            }
            if (presses_[at] != unreached) {
                continue;
            }
            for (const std::uint32_t step : *steps_) {
                ++taken_;
                if (presses_[at ^ step] == pass) {
                    presses_[at] = next;
                    ++found;
                    break;
                }
            }
        }
        return found;
    }

    // False once the walk has taken too many steps.
    bool tell(std::size_t reached) {
        if (taken_ > step_limit_) {
            return false;
        }
        if (*progress_) {
            (*progress_)(reached, presses_.size());
        }
        return true;
    }

    const std::vector<std::uint32_t>* steps_;
    std::uint64_t step_limit_;
    const ProgressReport* progress_;
    std::vector<std::uint8_t> presses_;
    std::uint64_t taken_ = 0;
};

}  // namespace

std::optional<FewestPressesProfile> fewest_presses_profile(const BitMatrix& wiring, const LinearSystem& system,
                                                           std::uint64_t step_limit, const ProgressReport& progress) {
    const std::size_t rank = system.rank();
    if (rank > profile_rank_limit) {
        return std::nullopt;
    }
    const auto steps = distinct_steps(system);
    const auto walked = PressesWalk(rank, steps, step_limit, progress).run();
    if (!walked) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& presses = *walked;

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

namespace {

}  // namespace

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

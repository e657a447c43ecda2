#include "solver/puzzle_analysis.hpp"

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
std::vector<std::uint8_t> fewest_presses(std::size_t rank, const std::vector<std::uint32_t>& steps) {
    std::vector<std::uint8_t> presses(std::size_t{1} << rank, unreached);
    presses[0] = 0;
    std::size_t reached = 1;
    for (std::uint8_t pass = 0; reached < presses.size(); ++pass) {
        const auto next = static_cast<std::uint8_t>(pass + 1);
        for (std::size_t from = 0; from < presses.size(); ++from) {
            if (presses[from] != pass) {
                continue;
            }
            for (const std::uint32_t step : steps) {
                std::uint8_t& to = presses[from ^ step];
                if (to == unreached) {
                    to = next;
                    ++reached;
                }
            }
        }
    }
    return presses;
}

}  // namespace

FewestPressesProfile fewest_presses_profile(const BitMatrix& wiring, const LinearSystem& system) {
    const std::size_t rank = system.rank();
    const auto steps = distinct_steps(system);
    const auto presses = fewest_presses(rank, steps);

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

PuzzleAnalysis analyse(const BitMatrix& wiring, const LinearSystem& system) {
    PuzzleAnalysis analysis;
    analysis.switches = system.switch_count();
    analysis.targets = system.target_count();
    analysis.rank = system.rank();
    analysis.quiet_patterns = system.quiet_pattern_basis();
    analysis.parity_checks = system.parity_check_basis();
    if (system.rank() <= profile_rank_limit) {
        analysis.fewest = fewest_presses_profile(wiring, system);
    }
    return analysis;
}

}  // namespace toggle_solver

/*
 * Describes a wiring with M states per target as a whole: its quiet patterns, its checks, and how
 * many presses its solvable patterns need at the fewest. analyse() copies what the already
 * eliminated ModularSystem knows, subject to the listing limits, then has profile() choose which
 * targets to walk over. The walk is a breadth-first search over a table with one byte per pattern,
 * so its size is bounded before it starts. as_two_state_analysis() turns a finished result without
 * a profile into the bit-matrix form used for two states.
 */
#include "solver/modular_analysis.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace toggle_solver {

namespace {

constexpr std::uint8_t unreached = 0xFF;

// Trial division up to the square root, squares included: 9 is caught by d = 3. For 0 and 1 the
// loop does not run, and the final test turns them down.
bool is_prime(unsigned n) {
    for (unsigned d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return n >= 2;
}

// All M^T patterns of the targets as numbers in base M, target 1 lowest;
// breadth first from all zeros, a press (one step of one switch) per pass.
// None past the step limit, where a step is one digit worked out.
std::optional<ModularProfile> walk(const ByteMatrix& wiring, unsigned states, std::uint64_t step_limit,
                                   const ProgressReport& progress) {
    // The product below is not checked here. Both calls in profile() come after patterns_of() has
    // held it to 2^26, which also bounds the table to 64 MiB.
    const std::size_t targets = wiring.rows();
    std::size_t patterns = 1;
    for (std::size_t t = 0; t < targets; ++t) {
        patterns *= states;
    }
    // Switches that change the same targets alike are one step: each change
    // as its pattern number, sorted, then as digits again.
    std::vector<std::size_t> changes;
    for (std::size_t s = 0; s < wiring.columns(); ++s) {
        std::size_t change = 0;
        for (std::size_t t = targets; t-- > 0;) {
            // Goes from the highest target down, so that target 1 ends up as the lowest digit.
            // With M = 3, a switch adding 1 to target 1 and 2 to target 2 gives 2, then 2 * 3 + 1
            // = 7.
            change = change * states + wiring.get(t, s) % states;
        }
        // A switch that changes nothing modulo M leads from a pattern to itself, so it could only
        // use up the step limit.
        if (change != 0) {
            changes.push_back(change);
        }
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    std::vector<std::vector<std::uint8_t>> steps;
    for (std::size_t change : changes) {
        std::vector<std::uint8_t> digits(targets);
        for (std::size_t t = 0; t < targets; ++t, change /= states) {
            digits[t] = static_cast<std::uint8_t>(change % states);
        }
        steps.push_back(std::move(digits));
    }

    std::vector<std::uint8_t> presses(patterns, unreached);
    presses[0] = 0;
    std::vector<std::size_t> place(targets, 1);
    for (std::size_t t = 1; t < targets; ++t) {
        place[t] = place[t - 1] * states;
    }
    std::uint64_t taken = 0;
    std::vector<unsigned> digits(targets);
    bool grew = true;
    // Counts are bytes and 0xFF marks a pattern not reached, so the highest count written is 254.
    // Otherwise the loop ends after a pass that finds nothing new.
    for (unsigned pass = 0; grew && pass + 1 < unreached; ++pass) {
        grew = false;
        for (std::size_t from = 0; from < patterns; ++from) {
            // The table itself serves as the queue. Patterns reached during this pass hold pass +
            // 1, so they are skipped until the next one, which is what keeps the first count
            // written the fewest.
            if (presses[from] != pass) {
                continue;
            }
            std::size_t rest = from;
            for (std::size_t t = 0; t < targets; ++t, rest /= states) {
                digits[t] = static_cast<unsigned>(rest % states);
            }
            for (const auto& step : steps) {
                std::size_t to = 0;
                for (std::size_t t = 0; t < targets; ++t) {
                    // Each digit wraps on its own, so the pattern numbers cannot simply be added.
                    // With M = 3, pattern 7 has digits 1 and 2; a step with the same digits gives
                    // 2 and 1, which is pattern 5, not 14.
                    to += ((digits[t] + step[t]) % states) * place[t];
                }
                if (presses[to] == unreached) {
                    presses[to] = static_cast<std::uint8_t>(pass + 1);
                    grew = true;
                }
            }
            // Counted once per pattern rather than per digit, so the walk may pass the limit by
            // one pattern's work before it gives up.
            taken += steps.size() * targets;
            if (taken > step_limit) {
                return std::nullopt;
            }
        }
        if (progress) {
            progress(pass + 1, targets + 1);
        }
    }
    ModularProfile profile;
    std::size_t hardest = 0;
    double total = 0;
    std::uint64_t solvable = 0;
    for (std::size_t pattern = 0; pattern < patterns; ++pattern) {
        const std::size_t n = presses[pattern];
        if (n == unreached) {
            continue;
        }
        // Patterns come in the order of their numbers, not of their counts, so the histogram grows
        // whenever a higher count turns up, with zeros in between.
        if (n >= profile.histogram.size()) {
            profile.histogram.resize(n + 1);
        }
        ++profile.histogram[n];
        ++solvable;
        total += static_cast<double>(n);
        // The strict comparison keeps the lowest-numbered pattern among equally hard ones. If only
        // the all-zero pattern is reached, it stays the hardest, with 0 presses.
        if (n > profile.most) {
            profile.most = n;
            hardest = pattern;
        }
    }
    profile.mean = total / static_cast<double>(solvable);
    profile.hardest.resize(targets);
    for (std::size_t t = 0; t < targets; ++t, hardest /= states) {
        profile.hardest[t] = static_cast<std::uint8_t>(hardest % states);
    }
    return profile;
}

constexpr std::uint64_t profile_pattern_limit = std::uint64_t{1} << profile_rank_limit;

// M^count, or the limit plus one past it.
std::uint64_t patterns_of(unsigned states, std::size_t count) {
    // Stops at the first product over the limit, so the result cannot overflow and serves only for
    // comparison once it is past. With 3 states, 3^16 = 43,046,721 still fits under 2^26, and any
    // count from 17 up returns 129,140,163.
    std::uint64_t patterns = 1;
    for (std::size_t i = 0; i < count && patterns <= profile_pattern_limit; ++i) {
        patterns *= states;
    }
    return patterns;
}

// The fewest-presses profile, when at most 2^26 patterns can be solved.
// The walk goes through the patterns of the targets that tell the solvable
// ones apart (all of them, when they are few enough): the pivot targets.
// It is exact when the walk reaches as many patterns as can be solved,
// since then no two solvable patterns look alike on those targets.
ProfileLeftOut profile(const ByteMatrix& wiring, const ModularSystem& system, const AnalysisRequest& request,
                       std::optional<ModularProfile>& fewest) {
    const unsigned states = system.states();
    std::uint64_t solvable = 1;
    for (const unsigned factor : system.solvable_factors()) {
        solvable *= factor;
        // Tested after each factor, while the product is still far from overflowing 64 bits.
        if (solvable > profile_pattern_limit) {
            return ProfileLeftOut::rank_over_limit;
        }
    }
    if (wiring.rows() != system.target_count()) {
        return ProfileLeftOut::patterns_not_apart;  // a board kept by its rule: no columns to walk with
    }
    if (patterns_of(states, wiring.rows()) <= profile_pattern_limit) {
        fewest = walk(wiring, states, profile_step_limit, request.progress);
        return fewest ? ProfileLeftOut::no : ProfileLeftOut::steps_over_limit;
    }
    const std::vector<std::size_t> deciding = system.pivot_targets();
    // The solvable patterns may be few and the digits still too many, because a pivot that is not
    // 1 allows fewer than M values. With M = 4 and 14 pivots of 2, only 2^14 patterns are
    // solvable, but 14 digits span 4^14 = 2^28.
    if (patterns_of(states, deciding.size()) > profile_pattern_limit) {
        return ProfileLeftOut::patterns_not_apart;
    }
    ByteMatrix seen(deciding.size(), wiring.columns());
    for (std::size_t j = 0; j < deciding.size(); ++j) {
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            seen.set(j, s, wiring.get(deciding[j], s));
        }
    }
    auto walked = walk(seen, states, profile_step_limit, request.progress);
    if (!walked) {
        return ProfileLeftOut::steps_over_limit;
    }
    std::uint64_t reached = 0;
    for (const std::uint64_t count : walked->histogram) {
        reached += count;
    }
    // Fewer patterns reached than solvable means that some differ only on targets left out of the
    // walk, or that the walk ended at its highest count. The histogram would then be wrong, so it
    // is dropped.
    if (reached != solvable) {
        return ProfileLeftOut::patterns_not_apart;
    }
    // The hardest pattern on every target: presses that give it on the
    // deciding ones give it everywhere.
    const ModularSystem deciding_system(seen, states);
    std::vector<std::uint8_t> presses(wiring.columns());
    // These presses need not be the fewest. Any that give the hardest pattern on the deciding
    // targets will do, since the count above showed that just one solvable pattern looks like that
    // there.
    if (!deciding_system.solve(walked->hardest, presses)) {
        return ProfileLeftOut::patterns_not_apart;
    }
    walked->hardest.assign(wiring.rows(), 0);
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        unsigned sum = 0;
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            sum = (sum + wiring.get(t, s) * presses[s]) % states;
        }
        walked->hardest[t] = static_cast<std::uint8_t>(sum);
    }
    fewest = std::move(walked);
    return ProfileLeftOut::no;
}

// The smallest positive multiple of the check that is zero throughout modulo M. For M = 6, weights
// 2 and 4 share 2 with it, so the order is 3; weights 2 and 3 share nothing, so it is 6.
unsigned order_of(const ModularSystem::Check& weights, unsigned states) {
    unsigned shared = states;
    for (const std::uint8_t w : weights) {
        shared = std::gcd(shared, static_cast<unsigned>(w));
    }
    return states / shared;
}

}  // namespace

ModularAnalysis analyse(const ByteMatrix& wiring, const ModularSystem& system, const AnalysisRequest& request) {
    ModularAnalysis analysis;
    analysis.switches = system.switch_count();
    analysis.targets = system.target_count();
    analysis.states = system.states();
    analysis.prime = is_prime(system.states());
    analysis.solvable_factors = system.solvable_factors();
    analysis.pivot_rows = analysis.solvable_factors.size();
    const auto& generators = system.quiet_generators();
    // The orders are kept for the whole set of generators, even when the patterns themselves are
    // cut short or left out below.
    for (const auto& generator : generators) {
        analysis.quiet_orders.push_back(generator.order);
    }
    analysis.quiet_patterns_left_out =
        listing_left_out(request.basis_rows, generators.size(), analysis.switches, 0);
    if (analysis.quiet_patterns_left_out == BasisLeftOut::no) {
        const std::size_t rows = std::min(request.basis_rows, generators.size());
        analysis.quiet_patterns.assign(generators.begin(), generators.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    analysis.check_count = system.check_count();
    analysis.checks_left_out = listing_left_out(request.basis_rows, analysis.check_count, analysis.targets, 0);
    if (analysis.checks_left_out == BasisLeftOut::no) {
        for (auto& weights : system.checks(std::min(request.basis_rows, analysis.check_count))) {
            // Worked out before the weights are moved into the result, since the moved-from vector
            // can no longer be relied on.
            const unsigned order = order_of(weights, analysis.states);
            analysis.checks.push_back({std::move(weights), order});
        }
    }
    analysis.fewest_left_out = profile(wiring, system, request, analysis.fewest);
    return analysis;
}

PuzzleAnalysis as_two_state_analysis(const ModularAnalysis& analysis) {
    // A modular profile is not converted, so one that is present is refused rather than silently
    // lost. The reason for a missing one is carried over at the end.
    if (analysis.states != 2 || analysis.fewest) {
        throw std::invalid_argument("as_two_state_analysis: two states and no profile");
    }
    const auto bits_of = [](const auto& rows, std::size_t length, const auto& values_of) {
        // A listing that was left out has no rows, and becomes a matrix with no rows but the full
        // row length.
        BitMatrix bits(rows.size(), length);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& values = values_of(rows[r]);
            for (std::size_t c = 0; c < length; ++c) {
                if (values[c] != 0) {
                    bits.set(r, c);
                }
            }
        }
        return bits;
    };
    PuzzleAnalysis two;
    two.switches = analysis.switches;
    two.targets = analysis.targets;
    // Modulo 2 the only nonzero pivot is 1, so the number of pivot rows is the rank.
    two.rank = analysis.pivot_rows;
    two.quiet_patterns = bits_of(analysis.quiet_patterns, analysis.switches,
                                 [](const ModularSystem::QuietGenerator& generator) -> const auto& {
                                     return generator.pattern;
                                 });
    two.quiet_patterns_left_out = analysis.quiet_patterns_left_out;
    two.parity_checks = bits_of(analysis.checks, analysis.targets,
                                [](const WeightedCheck& check) -> const auto& { return check.weights; });
    two.parity_checks_left_out = analysis.checks_left_out;
    two.fewest_left_out = analysis.fewest_left_out;
    return two;
}

}  // namespace toggle_solver

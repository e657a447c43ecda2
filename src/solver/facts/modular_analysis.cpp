#include "solver/facts/modular_analysis.hpp"

#include "solver/more_states/cyclic_decomposition.hpp"
#include "matrices/modulus.hpp"
#include "solver/walks/breadth_first_walk.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace toggle_solver {

namespace {

// A set of pattern numbers, a bit each.
class PatternSet {
public:
    explicit PatternSet(std::uint64_t patterns) : words_(static_cast<std::size_t>((patterns + 63) / 64)) {}
    [[nodiscard]] bool has(std::uint64_t n) const { return (words_[n / 64] >> (n % 64) & 1U) != 0; }
    void add(std::uint64_t n) { words_[n / 64] |= std::uint64_t{1} << (n % 64); }
    void clear() { std::fill(words_.begin(), words_.end(), std::uint64_t{0}); }
    // Calls `visit` with each number in the set, ascending.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                visit(std::uint64_t{w} * 64 + static_cast<std::uint64_t>(std::countr_zero(bits)));
            }
        }
    }
    void swap(PatternSet& other) noexcept { words_.swap(other.words_); }

private:
    std::vector<std::uint64_t> words_;
};

// A switch as the targets it changes: each target's number and steps.
struct Change {
    std::vector<std::size_t> targets;
    std::vector<unsigned> steps;
};

// Switches that change the same targets alike are one change; switches
// that change nothing are none.
// The walk's patterns are few, so each change is kept as its pattern
// number while the alike ones are found.
std::vector<Change> distinct_changes(const ByteMatrix& wiring, unsigned states) {
    const Modulus modulus(states);
    std::vector<std::uint64_t> numbers;
    for (std::size_t s = 0; s < wiring.columns(); ++s) {
        std::uint64_t number = 0;
        for (std::size_t t = wiring.rows(); t-- > 0;) {
            number = number * states + modulus.reduce(wiring.get(t, s));
        }
        if (number != 0) {
            numbers.push_back(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<Change> changes;
    for (std::uint64_t number : numbers) {
        Change change;
        for (std::size_t t = 0; number != 0; ++t, number /= states) {
            if (const unsigned step = modulus.reduce_wide(number); step != 0) {
                change.targets.push_back(t);
                change.steps.push_back(step);
            }
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// The walk's layers for the press profile: the patterns of the targets are
// numbers in base M, target 1 lowest, and each is kept in three bits
// (reached, in the last pass, in the pass under way), so no count of
// presses is too large to keep. The walk only pushes, so that the hardest
// pattern named is the last one reached.
class PatternLayers {
public:
    static constexpr bool keeps_best_way = false;
    static constexpr bool pulls = false;

    PatternLayers(std::size_t targets, unsigned states, std::vector<Change> changes)
        : states_(states), modulus_(states), changes_(std::move(changes)), place_(targets), digits_(targets),
          reached_(patterns_of(targets)), last_(reached_), next_(reached_) {
        std::uint64_t place = 1;
        for (std::size_t t = 0; t < targets; ++t, place *= states) {
            place_[t] = place;
        }
        reached_.add(0);
        last_.add(0);
    }

    [[nodiscard]] std::size_t step_count() const { return changes_.size(); }
    // The digits of the last pattern gone from are kept, as every change is
    // tried from it in turn.
    [[nodiscard]] std::uint64_t forward(std::uint64_t from, std::size_t step) {
        if (from != digits_of_) {
            std::uint64_t rest = from;
            for (std::size_t t = 0; t < digits_.size(); ++t, rest /= states_) {
                digits_[t] = modulus_.reduce_wide(rest);
            }
            digits_of_ = from;
        }
        const Change& change = changes_[step];
        std::uint64_t to = from;
        for (std::size_t i = 0; i < change.targets.size(); ++i) {
            const std::size_t t = change.targets[i];
            const unsigned digit = digits_[t] + change.steps[i];
            to = digit >= states_ ? to - (states_ - change.steps[i]) * place_[t] : to + change.steps[i] * place_[t];
        }
        return to;
    }
    // Never called: this walk does not pull (pulls is false above).
    [[nodiscard]] std::uint64_t backward(std::uint64_t to, std::size_t /*step*/) const { return to; }
    [[nodiscard]] bool is_unreached(std::uint64_t at) const { return !reached_.has(at); }
    [[nodiscard]] bool in_last_pass(std::uint64_t at) const { return last_.has(at); }
    [[nodiscard]] bool in_pass_under_way(std::uint64_t at) const { return next_.has(at); }
    template <typename Visit>
    void for_each_in_last_pass(Visit&& visit) const { last_.for_each(visit); }
    template <typename Visit>
    void for_each_unreached(Visit&& /*visit*/) const {}
    void reach(std::uint64_t to, std::uint64_t /*from*/, std::size_t /*step*/) {
        reached_.add(to);
        next_.add(to);
        last_reached_ = to;
    }
    void end_pass() {
        last_.swap(next_);
        next_.clear();
    }

    [[nodiscard]] std::uint64_t last_reached() const { return last_reached_; }

private:
    [[nodiscard]] std::uint64_t patterns_of(std::size_t targets) const {
        std::uint64_t patterns = 1;
        for (std::size_t t = 0; t < targets; ++t) {
            patterns *= states_;
        }
        return patterns;
    }

    unsigned states_;
    Modulus modulus_;
    std::vector<Change> changes_;
    std::vector<std::uint64_t> place_;
    std::vector<unsigned> digits_;
    std::uint64_t digits_of_ = std::numeric_limits<std::uint64_t>::max();
    PatternSet reached_;
    PatternSet last_;
    PatternSet next_;
    std::uint64_t last_reached_ = 0;
};

// Breadth first from all zeros, a press (one step of one switch) per pass,
// each tried with every distinct switch. Each reached pattern is gone from
// once, so the walk takes (patterns it reaches) x (distinct switches)
// steps: at most `reachable` x switches, which is weighed against the limit
// before any work.
std::optional<ModularProfile> walk(const ByteMatrix& wiring, unsigned states, std::uint64_t reachable,
                                   std::uint64_t step_limit, const ProgressReport& progress) {
    const std::size_t targets = wiring.rows();
    std::vector<Change> changes = distinct_changes(wiring, states);
    const std::uint64_t most_steps = reachable * changes.size();
    if (!changes.empty() && (most_steps / changes.size() != reachable || most_steps > step_limit)) {
        return std::nullopt;
    }
    PatternLayers layers(targets, states, std::move(changes));
    auto histogram = walk_breadth_first(layers, reachable, WalkLimits{step_limit, &progress});
    if (!histogram) {
        return std::nullopt;
    }
    ModularProfile profile;
    profile.histogram = std::move(*histogram);
    std::uint64_t hardest = layers.last_reached();
    profile.most = profile.histogram.size() - 1;
    double total = 0;
    std::uint64_t solvable = 0;
    for (std::size_t n = 0; n < profile.histogram.size(); ++n) {
        total += static_cast<double>(n) * static_cast<double>(profile.histogram[n]);
        solvable += profile.histogram[n];
    }
    profile.mean = total / static_cast<double>(solvable);
    profile.hardest.resize(targets);
    const Modulus modulus(states);
    for (std::size_t t = 0; t < targets; ++t, hardest /= states) {
        profile.hardest[t] = static_cast<std::uint8_t>(modulus.reduce_wide(hardest));
    }
    return profile;
}

constexpr std::uint64_t profile_pattern_limit = std::uint64_t{1} << profile_rank_limit;

// M^count, or the limit plus one past it.
std::uint64_t patterns_of(unsigned states, std::size_t count) {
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
        if (solvable > profile_pattern_limit) {
            return ProfileLeftOut::rank_over_limit;
        }
    }
    if (wiring.rows() != system.target_count()) {
        return ProfileLeftOut::patterns_not_apart;  // a board kept by its rule: no columns to walk with
    }
    if (patterns_of(states, wiring.rows()) <= profile_pattern_limit) {
        fewest = walk(wiring, states, solvable, profile_step_limit, request.progress);
        return fewest ? ProfileLeftOut::no : ProfileLeftOut::steps_over_limit;
    }
    const std::vector<std::size_t> deciding = system.pivot_targets();
    if (patterns_of(states, deciding.size()) > profile_pattern_limit) {
        return ProfileLeftOut::patterns_not_apart;
    }
    ByteMatrix seen(deciding.size(), wiring.columns());
    for (std::size_t j = 0; j < deciding.size(); ++j) {
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            seen.set(j, s, wiring.get(deciding[j], s));
        }
    }
    auto walked = walk(seen, states, solvable, profile_step_limit, request.progress);
    if (!walked) {
        return ProfileLeftOut::steps_over_limit;
    }
    std::uint64_t reached = 0;
    for (const std::uint64_t count : walked->histogram) {
        reached += count;
    }
    if (reached != solvable) {
        return ProfileLeftOut::patterns_not_apart;
    }
    // The hardest pattern on every target: presses that give it on the
    // deciding ones give it everywhere.
    const ModularSystem deciding_system(seen, states);
    const Modulus& modulus = deciding_system.modulus();
    std::vector<std::uint8_t> presses(wiring.columns());
    if (!deciding_system.solve(walked->hardest, presses)) {
        return ProfileLeftOut::patterns_not_apart;
    }
    walked->hardest.assign(wiring.rows(), 0);
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        unsigned sum = 0;
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            sum = modulus.reduce(sum + wiring.get(t, s) * presses[s]);
        }
        walked->hardest[t] = static_cast<std::uint8_t>(sum);
    }
    fewest = std::move(walked);
    return ProfileLeftOut::no;
}

// Over a field the Howell form's generators already form a direct sum,
// each of order M, and every cleared row is a weighting of its own.
void take_generators_of_a_field(const ModularSystem& system, const AnalysisRequest& request,
                                ModularAnalysis& analysis) {
    const auto& generators = system.quiet_generators();
    analysis.quiet_orders.assign(generators.size(), analysis.states);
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
            analysis.checks.push_back({std::move(weights), analysis.states});
        }
    }
}

// Over a ring that is not a field, the Howell form's generators of the
// quiet combinations are not a direct sum, and a cleared row's weighting
// may be zero: both groups are split into cyclic ones, so that each
// generator's order is its own and each element one sum of them.
void split_generators_of_a_ring(const ModularSystem& system, const AnalysisRequest& request,
                                ModularAnalysis& analysis) {
    std::vector<std::vector<std::uint8_t>> spanning;
    for (const auto& generator : system.quiet_generators()) {
        spanning.push_back(generator.pattern);
    }
    const auto quiet = cyclic_decomposition(spanning, analysis.states, group_work_limit);
    if (!quiet) {
        analysis.quiet_split_left_out = true;
        analysis.quiet_patterns_left_out = BasisLeftOut::words_over_limit;
    } else {
        for (const auto& generator : *quiet) {
            analysis.quiet_orders.push_back(generator.order);
        }
        analysis.quiet_patterns_left_out =
            listing_left_out(request.basis_rows, quiet->size(), analysis.switches, 0);
        if (analysis.quiet_patterns_left_out == BasisLeftOut::no) {
            for (std::size_t i = 0; i < quiet->size() && i < request.basis_rows; ++i) {
                const auto& pattern = (*quiet)[i].element;
                std::size_t column = 0;
                for (std::size_t s = 0; s < pattern.size(); ++s) {
                    column = pattern[s] != 0 ? s : column;
                }
                analysis.quiet_patterns.push_back({column, (*quiet)[i].order, pattern});
            }
        }
    }
    // Each cleared row's weighting costs a run of the row operations' log.
    const std::uint64_t weighing = std::uint64_t{system.check_count()} * (system.operation_count() + system.target_count());
    std::optional<std::vector<CyclicGenerator>> checks;
    if (weighing <= group_work_limit) {
        checks = cyclic_decomposition(system.checks(system.check_count()), analysis.states, group_work_limit);
    }
    if (!checks) {
        analysis.checks_split_left_out = true;
        analysis.checks_left_out = BasisLeftOut::words_over_limit;
        return;
    }
    analysis.check_count = checks->size();
    analysis.checks_left_out = listing_left_out(request.basis_rows, checks->size(), analysis.targets, 0);
    if (analysis.checks_left_out == BasisLeftOut::no) {
        for (std::size_t i = 0; i < checks->size() && i < request.basis_rows; ++i) {
            analysis.checks.push_back({std::move((*checks)[i].element), (*checks)[i].order});
        }
    }
}

}  // namespace

// By the exponent of each prime of M, so that no number grows.
bool is_power_of(const std::vector<unsigned>& factors, unsigned states, std::size_t count) {
    unsigned rest = states;
    for (unsigned p = 2; p <= rest; ++p) {
        if (rest % p != 0) {
            continue;
        }
        std::uint64_t wanted = 0;
        for (; rest % p == 0; rest /= p) {
            wanted += count;
        }
        std::uint64_t has = 0;
        for (unsigned factor : factors) {
            for (; factor % p == 0; factor /= p) {
                ++has;
            }
        }
        if (has != wanted) {
            return false;
        }
    }
    return true;
}

ModularAnalysis analyse(const ByteMatrix& wiring, const ModularSystem& system, const AnalysisRequest& request) {
    ModularAnalysis analysis;
    analysis.switches = system.switch_count();
    analysis.targets = system.target_count();
    analysis.states = system.states();
    analysis.prime = Modulus(system.states()).is_prime();
    analysis.solvable_factors = system.solvable_factors();
    analysis.all_solvable = is_power_of(analysis.solvable_factors, analysis.states, analysis.targets);
    analysis.pivot_rows = analysis.solvable_factors.size();
    for (const auto& generator : system.quiet_generators()) {
        analysis.answer_factors.push_back(generator.order);
    }
    if (analysis.prime) {
        take_generators_of_a_field(system, request, analysis);
    } else {
        split_generators_of_a_ring(system, request, analysis);
    }
    analysis.fewest_left_out = profile(wiring, system, request, analysis.fewest);
    return analysis;
}

PuzzleAnalysis as_two_state_analysis(const ModularAnalysis& analysis) {
    if (analysis.states != 2 || analysis.fewest) {
        throw std::invalid_argument("as_two_state_analysis: two states and no profile");
    }
    const auto bits_of = [](const auto& rows, std::size_t length, const auto& values_of) {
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

#include "solver/engine.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "solver/chasing/chasing_board_engine.hpp"
#include "solver/chasing/chasing_cost.hpp"
#include "solver/polynomial/polynomial_cost.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "solver/row_column/row_column_engine.hpp"
#include "solver/two_states/bit_packed_engine.hpp"

namespace toggle_solver {

namespace {

using Kind = EngineChoice::Kind;

// Past this much work for the general engines (about 10 ms), a row-column
// board's closed form is worth its own engine; below it, the general
// engines answer as fast and give their own proofs.
constexpr std::uint64_t row_column_preferred_above = 10'000'000;

// An engine that might take a puzzle. One that takes only a structure
// replaces some others, and is preferred to them only where they would
// spend more than `worth_above` and it would spend less.
struct Candidate {
    Kind kind;
    std::optional<Cost> cost;
    std::vector<Kind> replaces;
    std::uint64_t worth_above = 0;
};

// Every engine, in the order they are preferred when more than one fits the
// budget: the closed form first, where it is worth using; then the
// bit-packed engine, which gives the proofs two-state puzzles have always
// had; past it, the plus rule's chase solved through polynomials; a chase
// where the Z/M engine would take longer (small boards keep its answers and
// proofs); and the Z/M engine.
std::vector<Candidate> candidates(const Puzzle& puzzle) {
    return {
        {Kind::row_column, engine_cost(Kind::row_column, puzzle), {Kind::bit_packed, Kind::chasing, Kind::modular},
         row_column_preferred_above},
        {Kind::bit_packed, engine_cost(Kind::bit_packed, puzzle), {}, 0},
        {Kind::polynomial, engine_cost(Kind::polynomial, puzzle), {Kind::chasing, Kind::modular},
         polynomial_preferred_above},
        {Kind::chasing, engine_cost(Kind::chasing, puzzle), {Kind::modular}, chasing_preferred_above},
        {Kind::modular, engine_cost(Kind::modular, puzzle), {}, 0},
    };
}

// The first candidate of `kinds` (all when empty) that is admitted and fits
// the budget; else the cheapest of them, past it; nothing when none takes
// the puzzle.
std::optional<EngineChoice> first_fitting(const std::vector<Candidate>& all, const std::vector<Kind>& kinds,
                                          Cost budget);

bool admitted(const std::vector<Candidate>& all, const Candidate& candidate, Cost budget) {
    if (!candidate.cost) {
        return false;
    }
    if (candidate.replaces.empty()) {
        return true;
    }
    const auto rival = first_fitting(all, candidate.replaces, budget);
    return rival && rival->cost.work > candidate.worth_above && candidate.cost->work < rival->cost.work;
}

std::optional<EngineChoice> first_fitting(const std::vector<Candidate>& all, const std::vector<Kind>& kinds,
                                          Cost budget) {
    std::optional<EngineChoice> cheapest;
    for (const Candidate& candidate : all) {
        const bool asked = kinds.empty() || std::find(kinds.begin(), kinds.end(), candidate.kind) != kinds.end();
        if (!asked || !admitted(all, candidate, budget)) {
            continue;
        }
        if (within(*candidate.cost, budget)) {
            return EngineChoice{candidate.kind, *candidate.cost, true};
        }
        if (!cheapest || candidate.cost->work < cheapest->cost.work) {
            cheapest = EngineChoice{candidate.kind, *candidate.cost, false};
        }
    }
    return cheapest;
}

}  // namespace

std::optional<FewestRefusal> walk_refusal(const std::optional<TargetPatternWalk::Overrun>& overrun) {
    using Limit = TargetPatternWalk::Overrun::Limit;
    if (!overrun || overrun->limit == Limit::patterns) {
        return std::nullopt;
    }
    const auto measure = overrun->limit == Limit::layer_entries ? FewestRefusal::Measure::walk_layer_entries
                                                                 : FewestRefusal::Measure::walk_steps;
    return FewestRefusal{measure, overrun->amount, overrun->most};
}

std::optional<Cost> engine_cost(Kind kind, const Puzzle& puzzle) {
    switch (kind) {
        case Kind::bit_packed:
            return bit_packed_cost(puzzle);
        case Kind::row_column:
            return row_column_cost(puzzle);
        case Kind::chasing:
            return chasing_cost(puzzle);
        case Kind::polynomial:
            return polynomial_cost(puzzle);
        case Kind::modular:
            break;
    }
    // The Z/M engine works from a board's rule or from steps; a two-state
    // puzzle file has neither, and the bit-packed engine always takes it.
    if (!puzzle.board && puzzle.states <= 2) {
        return std::nullopt;
    }
    return modular_cost(puzzle);
}

EngineChoice choose_engine(const Puzzle& puzzle, Cost budget) {
    // The Z/M engine takes any board and any puzzle of more states, and the
    // bit-packed engine any two-state puzzle file: some engine always does.
    return *first_fitting(candidates(puzzle), {}, budget);
}

MadeEngine make_engine(Puzzle puzzle, AnswerRule rule, AnswerTableUse table_use, Cost budget) {
    const EngineChoice choice = choose_engine(puzzle, budget);
    if (!choice.within_budget) {
        return CostRefusal{choice.cost, budget};
    }
    return make_engine_of_kind(choice.kind, std::move(puzzle), rule, table_use);
}

std::unique_ptr<Engine> make_engine_of_kind(Kind kind, Puzzle puzzle, AnswerRule rule, AnswerTableUse table_use) {
    const auto cost = engine_cost(kind, puzzle);
    if (!cost) {
        return nullptr;
    }
    switch (kind) {
        case Kind::bit_packed:
            return std::make_unique<BitPackedEngine>(std::move(puzzle), *cost, rule, table_use);
        case Kind::row_column:
            return std::make_unique<RowColumnEngine>(std::move(puzzle), *cost, rule);
        case Kind::chasing:
            return std::make_unique<ChasingBoardEngine>(std::move(puzzle), *cost, rule);
        case Kind::polynomial:
            return std::make_unique<ChasingBoardEngine>(std::move(puzzle), *cost, rule,
                                                        ChasingEngine::Leftovers::through_polynomials);
        case Kind::modular:
            break;
    }
    return std::make_unique<ModularEngine>(std::move(puzzle), *cost, rule);
}

void Engine::check_not_refused(AnswerRule rule) {
    if (rule == AnswerRule::first_match) {
        return;  // never refused
    }
    if (!fewest_refused_) {
        fewest_refused_ = refusal(rule).has_value();
    }
    if (*fewest_refused_) {
        throw std::invalid_argument("Engine: fewest presses cannot be exact for this puzzle");
    }
}

Outcome Engine::solve(std::span<const std::uint8_t> values, AnswerRule rule) {
    const std::size_t targets = target_count();
    const unsigned m = states();
    if (values.size() < targets ||
        std::any_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(targets),
                    [m](std::uint8_t v) { return v >= m; })) {
        throw std::invalid_argument("Engine::solve: a state below M per target");
    }
    check_not_refused(rule);
    return work_out(values.first(targets), rule);
}

BitOutcome Engine::solve_bits(std::span<const Word> targets) {
    if (states() != 2) {
        throw std::logic_error("Engine::solve_bits: more than two states");
    }
    const std::size_t words = words_for(target_count());
    // Bits past the last target are zero, as in every row of bits: an
    // answer table is indexed by the whole word.
    const std::size_t used = target_count() % word_bits;
    if (targets.size() < words || (used != 0 && (targets[words - 1] >> used) != 0)) {
        throw std::invalid_argument("Engine::solve_bits: a bit per target, and none past the last");
    }
    check_not_refused(rule_);
    return solve_two_state_bits(targets.first(words));
}

BitOutcome Engine::solve_two_state_bits(std::span<const Word> targets) {
    const Outcome outcome = work_out(values_of_target_bits(targets), rule_);
    if (const auto* proof = std::get_if<Proof>(&outcome)) {
        return *proof;
    }
    return bit_answer(std::get<Answer>(outcome).presses);
}

std::span<const std::uint8_t> Engine::values_of_target_bits(std::span<const Word> targets) {
    target_values_.resize(target_count());
    spread_bits(targets, target_values_);
    return target_values_;
}

std::span<const Word> Engine::bits_of_targets(std::span<const std::uint8_t> values) {
    target_bits_.resize(words_for(target_count()));
    gather_odd_bytes(values.first(target_count()), target_bits_);
    return target_bits_;
}

BitAnswer Engine::bit_answer(std::span<const std::uint8_t> presses) {
    answer_bits_.resize(words_for(presses.size()));
    gather_odd_bytes(presses, answer_bits_);
    return BitAnswer{answer_bits_};
}

Answer Engine::answer_of_bits(std::span<const Word> switches) {
    answer_presses_.resize(switch_count());
    spread_bits(switches, answer_presses_);
    return Answer{answer_presses_};
}

Proof Engine::proof_from_weights(std::span<const std::uint8_t> weights, ListedWeights listed) {
    // The weights themselves say which targets are in: nothing is listed.
    const auto weighed = static_cast<std::size_t>(
        std::count_if(weights.begin(), weights.end(), [](std::uint8_t w) { return w != 0; }));
    const ProofTargets targets = ProofTargets::of_weights(weights, weighed);
    if (listed == ListedWeights::left_out) {
        return Proof{targets, {}, Proof::no_key};
    }
    return Proof{targets, weights, Proof::no_key};
}

Proof Engine::proof_from_weight_bits(std::vector<Word> weights) {
    proof_bits_ = std::move(weights);
    return Proof{ProofTargets::of_bits(proof_bits_, count_ones(proof_bits_)), {}, Proof::no_key};
}

}  // namespace toggle_solver

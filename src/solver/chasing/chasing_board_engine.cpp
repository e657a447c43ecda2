#include "solver/chasing/chasing_board_engine.hpp"

#include <stdexcept>
#include <utility>

#include "matrices/modulus.hpp"
#include "solver/more_states/cyclic_decomposition.hpp"
#include "solver/more_states/modular_answers.hpp"

namespace toggle_solver {

ChasingBoardEngine::ChasingBoardEngine(Puzzle puzzle, Cost cost, AnswerRule rule, ChasingEngine::Leftovers leftovers)
    : Engine(rule),
      puzzle_(std::move(puzzle)),
      cells_(puzzle_.board ? puzzle_.board->cells() : 0),
      cost_(cost),
      leftovers_(leftovers) {
    if (!puzzle_.board) {
        throw std::invalid_argument("ChasingBoardEngine: only boards are chased");
    }
}

void ChasingBoardEngine::tell(std::uint64_t done, std::uint64_t total, std::uint64_t fifths) const {
    if (progress_ && total > 0) {
        // Dividing before multiplying keeps large work figures from overflowing, at the price of
        // rounding down: with work 1,003, four fifths give 200 * 4 = 800, and 1 of 4 strips
        // reports 200. The full share is taken whole, so the last report is 1,003 and not 1,000.
        const std::uint64_t share = fifths >= 5 ? cost_.work : cost_.work / 5 * fifths;
        progress_(done >= total ? share : share / total * done, cost_.work);
    }
}

const ChasingEngine& ChasingBoardEngine::engine() {
    if (!engine_) {
        const ProgressReport strips = [this](std::uint64_t done, std::uint64_t total) { tell(done, total, 4); };
        engine_ = ChasingEngine::for_board(*puzzle_.board, progress_ ? strips : ProgressReport{}, leftovers_);
        if (!engine_) {
            throw std::invalid_argument("ChasingBoardEngine: a board that cannot be chased");
        }
    }
    return *engine_;
}

std::optional<FewestRefusal> ChasingBoardEngine::refusal(AnswerRule rule) {
    // Decided before `engine()` is called, so a first match costs no chase here.
    if (rule == AnswerRule::first_match) {
        return std::nullopt;
    }
    const ChasingEngine& chased = engine();
    if (chased.states() == 2) {
        const std::size_t dimension = chased.quiet_generator_count();
        if (dimension <= fewest_dimension_limit) {
            return std::nullopt;
        }
        return FewestRefusal{FewestRefusal::Measure::null_space_dimension, dimension, fewest_dimension_limit};
    }
    // With more than two states quiet patterns can have different orders, so combinations are
    // counted instead of a dimension; a count equal to the limit is still accepted.
    const std::uint64_t combinations = chased.quiet_combinations_up_to(fewest_quiet_combination_limit);
    if (combinations <= fewest_quiet_combination_limit) {
        return std::nullopt;
    }
    return FewestRefusal{FewestRefusal::Measure::quiet_combinations, combinations, fewest_quiet_combination_limit};
}

Proof ChasingBoardEngine::proof_of(std::span<const std::uint8_t> values) {
    weights_ = engine().proof_of_no_solution(values);
    return chased_proof();
}

Proof ChasingBoardEngine::chased_proof() {
    // Two states give a set of targets, each weighing 1.
    return Engine::proof_from_weights(weights_, engine().states() == 2 ? ListedWeights::left_out : ListedWeights::kept);
}

Outcome ChasingBoardEngine::work_out(std::span<const std::uint8_t> values, AnswerRule rule) {
    const auto wanted = values.first(cells_);
    presses_.assign(cells_, 0);
    const ChasingEngine& chased = engine();
    tell(1, 1, 4);
    const bool solved = chased.solve(wanted, rule, presses_);
    if (solved) {
        tell(1, 1, 5);
        return Answer{presses_};
    }
    auto proof = proof_of(wanted);
    tell(1, 1, 5);
    return proof;
}

BitOutcome ChasingBoardEngine::solve_two_state_bits(std::span<const Word> targets) {
    switches_.assign(words_for(cells_), 0);
    const ChasingEngine& chased = engine();
    tell(1, 1, 4);
    if (chased.solve_bits(targets.first(words_for(cells_)), rule_, switches_)) {
        tell(1, 1, 5);
        return BitAnswer{switches_};
    }
    if (chased.proves_in_bits()) {
        weights_.clear();
        // The list of its targets is the proof: the weighting goes once it is made.
        auto proof = proof_from_weight_bits(chased.proof_bits_of_no_solution(targets.first(words_for(cells_))));
        tell(1, 1, 5);
        return proof;
    }
    weights_ = chased.proof_of_no_solution_bits(targets.first(words_for(cells_)));
    auto proof = chased_proof();
    tell(1, 1, 5);
    return proof;
}

// Over a composite M the Howell form's generators are no direct sum, and a
// cleared row may weigh nothing: both groups are split into cyclic ones as
// the Z/M engine splits them. The quiet generators are split over the whole
// board where that is small, so that the split is the Z/M engine's own;
// otherwise over the unknowns, and the checks always over the leftover
// lights, each generator then chased over the board (a chase keeps sums and
// orders, so the sum stays direct).
void ChasingBoardEngine::split_groups(const ChasingEngine& chased, FactsBuilder& facts) const {
    const unsigned m = chased.states();
    const std::size_t generators = chased.quiet_generator_count();
    std::vector<std::vector<std::uint8_t>> spanning;
    const bool over_board = std::uint64_t{generators} * cells_ <= whole_board_split_entries;
    for (std::size_t i = 0; i < generators; ++i) {
        spanning.push_back(over_board ? chased.quiet_pattern(i) : chased.quiet_unknowns(i));
    }
    const auto quiet = cyclic_decomposition(spanning, m, group_work_limit);
    spanning.clear();
    facts.quiet_split(chased.quiet_orders(), quiet, [&](const CyclicGenerator& generator) {
        return over_board ? generator.element : chased.pattern_of_unknowns(generator.element);
    });
    std::optional<std::vector<CyclicGenerator>> checks;
    if (auto leftover = chased.leftover_checks(group_work_limit)) {
        checks = cyclic_decomposition(*leftover, m, group_work_limit);
    }
    facts.checks_split(checks, [&](const CyclicGenerator& generator) { return chased.check_of_leftovers(generator.element); });
}

Facts ChasingBoardEngine::analyse(const AnalysisRequest& request) {
    const ChasingEngine& chased = engine();
    const unsigned m = chased.states();
    // Each basis row is one chase over the board.
    const std::uint64_t words_per_row = words_for(cells_) * chased.plan().reaches().size();
    FactsBuilder facts(cells_, cells_, m, request, words_per_row);
    if (m == 2) {
        facts.rank(chased.rank());
    } else {
        // Every chased light is solvable whatever it asks: a factor M each.
        std::vector<unsigned> solvable(cells_ - chased.unknown_count(), m);
        for (const unsigned factor : chased.reduced_solvable_factors()) {
            solvable.push_back(factor);
        }
        const std::size_t pivot_rows = solvable.size();
        facts.solvable_factors(std::move(solvable), pivot_rows);
    }
    if (m == 2 || Modulus(m).is_prime()) {
        facts.quiet(chased.quiet_orders(), [&](std::size_t r) { return chased.quiet_pattern(r); },
                    [&](std::size_t r, const std::vector<std::uint8_t>&) { return chased.quiet_switch(r); });
        facts.checks(chased.check_count(), [&](std::size_t r) { return chased.check(r); });
    } else {
        split_groups(chased, facts);
    }
    facts.fewest_left_out(ProfileLeftOut::rank_over_limit);
    return std::move(facts).build();
}

}  // namespace toggle_solver

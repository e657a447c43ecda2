#include "solver/engine.hpp"

#include <utility>

#include "solver/two_states/bit_packed_engine.hpp"
#include "solver/chasing/chasing_board_engine.hpp"
#include "solver/chasing/chasing_cost.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "solver/row_column/row_column_engine.hpp"

namespace toggle_solver {

namespace {

// The engines that might take a puzzle, in the order they are preferred
// when more than one fits the budget: the bit-packed engine gives the
// proofs two-state puzzles have always had.
struct Candidate {
    EngineChoice::Kind kind;
    std::optional<Cost> cost;
};

std::vector<Candidate> candidates(const Puzzle& puzzle) {
    std::vector<Candidate> found;
    found.push_back({EngineChoice::Kind::bit_packed, bit_packed_cost(puzzle)});
    // The Z/M engine works from a board's rule or from steps; a two-state
    // puzzle file has neither, and the bit-packed engine always takes it.
    if (puzzle.board || puzzle.states > 2) {
        const Cost modular = modular_cost(puzzle);
        // A board whose lights can be chased is chased where the Z/M
        // engine would take longer; small ones keep its answers and proofs.
        const auto chased = chasing_cost(puzzle);
        if (chased && modular.work > chasing_preferred_above && chased->work < modular.work) {
            found.push_back({EngineChoice::Kind::chasing, chased});
        }
        found.push_back({EngineChoice::Kind::modular, modular});
    }
    return found;
}

}  // namespace

// Past this much work for the general engines (about 10 ms), a structure
// that makes the work smaller is worth its own engine; below it, the
// general engines answer as fast and give their own proofs.
constexpr std::uint64_t structure_worth_using = 10'000'000;

EngineChoice choose_engine(const Puzzle& puzzle, Cost budget) {
    const EngineChoice general = choose_general_engine(puzzle, budget);
    if (const auto closed = row_column_cost(puzzle); closed && within(*closed, budget) &&
                                                     (!general.within_budget || general.cost.work > structure_worth_using) &&
                                                     closed->work < general.cost.work) {
        return {EngineChoice::Kind::row_column, *closed, true};
    }
    return general;
}

EngineChoice choose_general_engine(const Puzzle& puzzle, Cost budget) {
    std::optional<EngineChoice> cheapest;
    for (const Candidate& candidate : candidates(puzzle)) {
        if (!candidate.cost) {
            continue;
        }
        if (within(*candidate.cost, budget)) {
            return {candidate.kind, *candidate.cost, true};
        }
        if (!cheapest || candidate.cost->work < cheapest->cost.work) {
            cheapest = EngineChoice{candidate.kind, *candidate.cost, false};
        }
    }
    return *cheapest;
}

MadeEngine make_engine(Puzzle puzzle, AnswerRule rule, AnswerTableUse table_use, Cost budget) {
    const EngineChoice choice = choose_engine(puzzle, budget);
    if (!choice.within_budget) {
        return CostRefusal{choice.cost, budget};
    }
    switch (choice.kind) {
        case EngineChoice::Kind::bit_packed:
            return std::make_unique<BitPackedEngine>(std::move(puzzle), choice.cost, rule, table_use);
        case EngineChoice::Kind::row_column:
            return std::make_unique<RowColumnEngine>(std::move(puzzle), choice.cost, rule);
        case EngineChoice::Kind::chasing:
            return std::make_unique<ChasingBoardEngine>(std::move(puzzle), choice.cost, rule);
        case EngineChoice::Kind::modular:
            break;
    }
    return std::make_unique<ModularEngine>(std::move(puzzle), choice.cost, rule);
}

}  // namespace toggle_solver

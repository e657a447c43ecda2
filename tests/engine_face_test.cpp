/*
 * Checks how an engine is chosen by estimated cost and that the engines agree once chosen. Puzzles
 * come from board names or from hand-built boards with their own stencil or holes. choose_engine()
 * gives the estimate, and make_engine() has to return either an engine or a refusal that carries
 * the same figure. Small boards are then solved for all their patterns by both the chosen engine
 * and a directly built ModularEngine, and each failure to solve must come with a proof that is
 * checked by arithmetic here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/chasing/chasing_cost.hpp"
#include "solver/engine.hpp"
#include "solver/engine_cost.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "solver/row_column/row_column_engine.hpp"

// The engine face: the choice by estimate before any work, the refusal past
// the budget, and the same answers whichever engine is behind it.
namespace {

using namespace toggle_solver;

// std::get throws if the name loads as something other than a Puzzle. Callers that need only the
// board copy it out of the temporary Puzzle within the same statement.
Puzzle board_named(const std::string& name) {
    auto loaded = board_by_name(name);
    EXPECT_TRUE(loaded.has_value()) << name;
    return std::get<Puzzle>(std::move(*loaded));
}

// Builds a board that is described by its stencil and not by a name. Fields not set here, holes
// among them, keep the defaults of Board.
Board board_with_stencil(GridShape grid, BoardEdges edges, unsigned states, Stencil stencil) {
    Board board;
    board.grid = grid;
    board.edges = edges;
    board.states = states;
    board.stencil = std::move(stencil);
    return board;
}

// A stencil of `rows` rows of one column, every cell advancing one step.
Stencil tall_stencil(std::size_t rows) { return {rows, 1, std::vector<std::uint8_t>(rows, 1)}; }

TEST(EngineFace, CostlyInputsAreAnsweredOrRefusedByTheirEstimateBeforeAnyWork) {
    struct Case {
        std::string name;
        Puzzle puzzle;
        bool answered;
    };
    // Row-column boards have a closed form; with a hole it no longer holds.
    Board holed_row_column = *board_named("lights-out:129x129:rule=row-column").board;
    // One flag per cell of the 129x129 board, all clear at first. Index 64 * 129 + 64 = 8320 is
    // the centre, with 8320 cells before it and 8320 after.
    holed_row_column.holes.assign(129 * 129, false);
    holed_row_column.holes[64 * 129 + 64] = true;
    // The last field says whether the estimate fits the budget. Size alone doesn't decide: the
    // 256x256 row-column board passes while the smaller 129x129 one with a hole is refused. Nor
    // does the height of the stencil: 2,000,001 rows are fine on a 1x1 board, but 100,001 rows are
    // too many on 256x256.
    const std::vector<Case> cases = {
        {"lights-out:256x256:rule=row-column", board_named("lights-out:256x256:rule=row-column"), true},
        {"lights-out:129x129:rule=row-column", board_named("lights-out:129x129:rule=row-column"), true},
        {"lights-out:128x128:states=3:rule=row-column", board_named("lights-out:128x128:states=3:rule=row-column"),
         true},
        {"lights-out:129x129:rule=row-column with a hole", board_puzzle(holed_row_column), false},
        {"256x256 under a stencil of 100,001 rows",
         board_puzzle(board_with_stencil({256, 256}, BoardEdges::plane, 2, tall_stencil(100'001))), false},
        {"1x1 under a stencil of 2,000,001 rows",
         board_puzzle(board_with_stencil({1, 1}, BoardEdges::plane, 2, tall_stencil(2'000'001))), true},
        {"lights-out:128x128", board_named("lights-out:128x128"), true},
        {"lights-out:256x256", board_named("lights-out:256x256"), true},
        {"lights-out:256x256:rule=knight", board_named("lights-out:256x256:rule=knight"), true},
        {"lights-out-torus:160x160", board_named("lights-out-torus:160x160"), true},
        {"lights-out-torus:128x128:states=3", board_named("lights-out-torus:128x128:states=3"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The choice, the budget check and the result of make_engine() have to tell the same
        // story. If they used different estimates, a puzzle could be announced as affordable and
        // then refused. No puzzle is solved in this test.
        const EngineChoice choice = choose_engine(c.puzzle);
        EXPECT_EQ(choice.within_budget, c.answered);
        EXPECT_EQ(within(choice.cost, cost_budget), c.answered);
        auto made = make_engine(c.puzzle, AnswerRule::first_match);
        if (c.answered) {
            // An ASSERT, because std::get on the wrong alternative would throw and hide the
            // reason.
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Engine>>(made));
            EXPECT_EQ(std::get<std::unique_ptr<Engine>>(made)->cost(), choice.cost);
        } else {
            ASSERT_TRUE(std::holds_alternative<CostRefusal>(made));
            const CostRefusal& refusal = std::get<CostRefusal>(made);
            EXPECT_EQ(refusal.estimate, choice.cost);
            EXPECT_EQ(refusal.limit, cost_budget);
        }
    }
}

TEST(EngineFace, EstimatesGrowWithTheBoardAndNeverWrap) {
    // Each pair: by one engine's estimate, the second costs more than the
    // first, in work and memory.
    struct Pair {
        std::string smaller;
        std::string larger;
        // A plain function pointer, so only functions and lambdas without captures fit. The
        // optional lets an estimator decline a board; value() below then throws, so a pair must
        // suit its estimator.
        std::optional<Cost> (*estimate)(const Puzzle&);
    };
    // Gives modular_cost the signature that Pair asks for.
    const auto general = [](const Puzzle& puzzle) -> std::optional<Cost> { return modular_cost(puzzle); };
    // The pairs vary the size, the edges or the rule. Only estimates are computed, which is why
    // boards as large as 4096x4096 can be listed.
    const std::vector<Pair> pairs = {
        {"lights-out:64x64:states=3", "lights-out:128x128:states=3", general},
        {"lights-out:128x128:states=3", "lights-out-torus:128x128:states=3", general},
        {"lights-out:200x200", "lights-out:256x256:rule=knight", general},
        {"lights-out:128x128:states=3:rule=row-column", "lights-out:256x256:rule=row-column", row_column_cost},
        {"lights-out:1024x1024", "lights-out:4096x4096", chasing_cost},
        {"lights-out:256x256", "lights-out-torus:256x256", chasing_cost},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.smaller + " < " + pair.larger);
        const Cost low = pair.estimate(board_named(pair.smaller)).value();
        const Cost high = pair.estimate(board_named(pair.larger)).value();
        EXPECT_LT(low.work, high.work);
        EXPECT_LT(low.memory, high.memory);
    }
    // 2^40 times 2^30 is 2^70, which doesn't fit in 64 bits and must stop at the maximum. The sum
    // would wrap round to 3, making a huge cost look tiny and affordable. The last line shows that
    // a result that fits stays exact: 2^31 times 4 is 2^33.
    EXPECT_EQ(saturating_product(std::uint64_t{1} << 40, std::uint64_t{1} << 30), UINT64_MAX);
    EXPECT_EQ(saturating_sum(UINT64_MAX - 1, 5), UINT64_MAX);
    EXPECT_EQ(saturating_product(std::uint64_t{1} << 31, 4), std::uint64_t{1} << 33);
}

// Every pattern of a small two-state board, through the face: the engine
// make_engine chooses (bit-packed) and the Z/M engine give the same answers
// under both rules, and each proof is a weighting no press changes that the
// pattern breaks.
TEST(EngineFace, BothEnginesGiveTheSameAnswersThroughTheFace) {
    struct Case {
        std::string name;
        Board board;
    };
    std::vector<Case> cases;
    // These boards have 6 to 10 cells or so, which keeps a run through all patterns short: ten
    // cells give 1024 patterns, and each further cell doubles that.
    for (const std::string name : {"lights-out:3x3", "lights-out:2x4:rule=x", "lights-out-torus:3x3",
                                    "lights-out:3x3:rule=king", "lights-out:2x5:rule=row-column"}) {
        cases.push_back({name, *board_named(name).board});
    }
    Board holed = *board_named("lights-out:3x3:rule=knight").board;
    // Cells 1 and 8, counted from 0, are holes. They keep their place in the numbering, so
    // patterns and presses still have an entry for them.
    holed.holes = {false, true, false, false, false, false, false, false, true};
    cases.push_back({"knight with holes", holed});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            const Puzzle puzzle = board_puzzle(c.board);
            auto chosen = std::get<std::unique_ptr<Engine>>(make_engine(puzzle, rule));
            // Built directly, past the choice in make_engine(), so that the two engines can be
            // compared on a board for which only one would be picked.
            ModularEngine modular(puzzle, Cost{}, rule);
            const std::size_t cells = c.board.cells();
            ASSERT_EQ(chosen->target_count(), cells);
            ASSERT_EQ(modular.target_count(), cells);
            for (std::uint32_t pattern = 0; pattern < (1U << cells); ++pattern) {
                // The same pattern in both input forms: one byte per target for solve(), one bit
                // per target for solve_bits(). Pattern 5, for instance, sets targets 0 and 2.
                std::vector<std::uint8_t> values(cells);
                std::vector<Word> bits(words_for(cells));
                for (std::size_t t = 0; t < cells; ++t) {
                    values[t] = (pattern >> t) & 1U;
                    if (values[t] != 0) {
                        set_bit(bits, t);
                    }
                }
                const Outcome by_values = chosen->solve(values);
                // The presses of an answer, or an empty vector if there is none. An answer has one
                // entry per cell, so empty can stand for "no answer" as long as the board has
                // cells; the cells == 0 test below covers the board without any.
                const std::vector<std::uint8_t> first =
                    std::holds_alternative<Answer>(by_values)
                        ? std::vector<std::uint8_t>(std::get<Answer>(by_values).presses.begin(),
                                                    std::get<Answer>(by_values).presses.end())
                        : std::vector<std::uint8_t>{};
                const Outcome other = modular.solve(values);
                // Either both engines find an answer or neither does. After that the presses must
                // be equal one by one: two different valid answers would also fail.
                ASSERT_EQ(std::holds_alternative<Answer>(other), !first.empty() || cells == 0) << pattern;
                if (!first.empty()) {
                    const auto& presses = std::get<Answer>(other).presses;
                    EXPECT_EQ(std::vector<std::uint8_t>(presses.begin(), presses.end()), first) << pattern;
                    const BitOutcome as_bits = chosen->solve_bits(bits);
                    ASSERT_TRUE(std::holds_alternative<BitAnswer>(as_bits));
                    for (std::size_t s = 0; s < cells; ++s) {
                        EXPECT_EQ(bit_of(std::get<BitAnswer>(as_bits).switches, s), first[s] != 0);
                    }
                    // A solved pattern has no proof, so the checks below are for unsolvable ones
                    // only.
                    continue;
                }
                // Each proof: every press changes the weighted sum by an even
                // amount, and the pattern's weighted sum is odd.
                for (const Outcome& outcome : {chosen->solve(values), modular.solve(values)}) {
                    const Proof& proof = std::get<Proof>(outcome);
                    // Spreads the proof over all targets, with 0 for those it doesn't name. An
                    // empty weights list means weight 1 for the named targets; otherwise weights
                    // is indexed by target number, not by position in targets.
                    std::vector<unsigned> weights(cells, 0);
                    for (const std::size_t t : proof.targets) {
                        weights[t] = proof.weights.empty() ? 1 : proof.weights[t];
                    }
                    unsigned sum = 0;
                    for (std::size_t t = 0; t < cells; ++t) {
                        sum += weights[t] * values[t];
                    }
                    // Presses add up, so a reachable pattern has a weighted sum that is even if
                    // every press changes it by an even amount. An odd sum is then out of reach.
                    // With weight 1 on targets 0 and 2, a press that flips both changes the sum by
                    // 2, while a pattern with only target 0 set has sum 1.
                    EXPECT_EQ(sum % 2, 1U) << pattern;
                    for (std::size_t s = 0; s < cells; ++s) {
                        const auto steps = press_steps(c.board, s);
                        unsigned changed = 0;
                        for (std::size_t t = 0; t < cells; ++t) {
                            changed += weights[t] * steps[t];
                        }
                        EXPECT_EQ(changed % 2, 0U) << "switch " << s;
                    }
                }
            }
        }
    }
}

// A stencil taller or wider than the board reaches no more than one cut to
// the board: on a plane the far offsets fall off, on a torus each offset
// lands where it lands a side further on.
TEST(EngineFace, AStencilActsAsItsPartThatCanReachTheBoard) {
    struct Case {
        std::string name;
        Board drawn;
        Board cut;
    };
    // The middle entry of a stencil is the pressed cell. In the first case 5 and 7 sit three rows
    // away and miss a 3-row plane, which leaves {1, 2, 1}. In the second, three rows up on a 3-row
    // torus is the cell itself, so 1 + 1 = 2. In the third, offsets -2, 0 and 2 meet on the cell
    // and give 3, which is 0 with three states, while -1 and 1 meet on the neighbour and give 2.
    const std::vector<Case> cases = {
        {"plane: offsets three rows away fall off a 3x3 board",
         board_with_stencil({3, 3}, BoardEdges::plane, 3,
                            {7, 1, {5, 0, 1, 2, 1, 0, 7}}),
         board_with_stencil({3, 3}, BoardEdges::plane, 3, {3, 1, {1, 2, 1}})},
        {"torus: an offset three rows on is the cell itself on three rows",
         board_with_stencil({3, 4}, BoardEdges::torus, 5, {7, 1, {1, 0, 0, 1, 0, 0, 0}}),
         board_with_stencil({3, 4}, BoardEdges::torus, 5, {1, 1, {2}})},
        {"torus: offsets that land together add, around M",
         board_with_stencil({2, 2}, BoardEdges::torus, 3, {1, 5, {1, 1, 1, 1, 1}}),
         board_with_stencil({2, 2}, BoardEdges::torus, 3, {1, 3, {2, 0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t cell = 0; cell < c.drawn.cells(); ++cell) {
            // Compared from every cell, since on a plane the part of the stencil that falls off
            // depends on where the press is.
            EXPECT_EQ(press_steps(c.drawn, cell), press_steps(c.cut, cell)) << "cell " << cell;
        }
        EXPECT_EQ(board_rows(c.drawn).size(), board_rows(c.cut).size());
    }
}

}  // namespace

/*
 * Solves generated puzzles through the engine that make_engine returns and checks the replies by
 * arithmetic, not against stored results. Patterns are made from known presses, so an answer must
 * exist. On the large boards the answer is pressed again and must give the same values, and a
 * changed pattern that is refused must come with weights that rule it out. The one-target puzzles
 * are simple enough to state the exact presses expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/engine.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::Engine;
using Values = std::vector<std::uint8_t>;

// make_engine returns a variant. When it holds something other than an engine, get_if yields null
// and so does this function, so callers must check the result before using it.
std::unique_ptr<Engine> engine_for(toggle_solver::Puzzle puzzle, AnswerRule rule) {
    auto made = toggle_solver::make_engine(std::move(puzzle), rule);
    auto* engine = std::get_if<std::unique_ptr<Engine>>(&made);
    return engine != nullptr ? std::move(*engine) : nullptr;
}

// Row-column boards the general engines could not afford (an abort at
// 256 x 256, minutes at 129 x 129 or with three states): answered within
// the budget, the answer giving the values when pressed, and a pattern
// without answer refused with a weighting that holds; --fewest where the
// quiet combinations are few enough.
TEST(EngineStructures, RowColumnBoardsOfEverySize) {
    struct Case {
        std::size_t rows;
        std::size_t columns;
        unsigned states;
        AnswerRule rule;
    };
    // A full wiring of the 256 x 256 board would have 65,536 x 65,536 entries, 512 MiB even at one
    // bit each. 255 = 3 x 5 x 17 is composite, so some nonzero steps have no inverse, and its
    // largest value, 254, still fits in a byte.
    const Case cases[] = {{256, 256, 2, AnswerRule::first_match}, {129, 129, 2, AnswerRule::first_match},
                          {128, 128, 3, AnswerRule::first_match}, {128, 128, 3, AnswerRule::fewest_switches},
                          {256, 256, 2, AnswerRule::fewest_switches}, {100, 128, 255, AnswerRule::first_match},
                          {128, 128, 2, AnswerRule::first_match}};
    std::mt19937_64 random(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " states " << c.states
                                        << (c.rule == AnswerRule::fewest_switches ? " fewest" : ""));
        const auto engine = engine_for(toggle_solver::board_puzzle({c.rows, c.columns}, toggle_solver::BoardRule::row_column,
                                                                   toggle_solver::BoardEdges::plane, c.states),
                                       c.rule);
        ASSERT_NE(engine, nullptr) << "refused";
        EXPECT_LE(engine->cost().memory, std::uint64_t{64} << 20);
        ASSERT_FALSE(engine->refusal(c.rule));
        const std::size_t cells = c.rows * c.columns;
        // Works out the board from row and column sums, in time linear in the cells. A cell's own
        // presses are in both sums, so one copy is taken off. With 3 states and a single cell
        // pressed twice, that cell gets (2 + 2 + 3 - 2) % 3 = 2, a cell sharing its row (2 + 0 + 3
        // - 0) % 3 = 2, and a cell sharing neither 3 % 3 = 0.
        const auto values_of = [&](const Values& presses) {
            std::vector<std::uint64_t> rows(c.rows, 0);
            std::vector<std::uint64_t> columns(c.columns, 0);
            for (std::size_t i = 0; i < cells; ++i) {
                rows[i / c.columns] += presses[i];
                columns[i % c.columns] += presses[i];
            }
            Values values(cells);
            for (std::size_t i = 0; i < cells; ++i) {
                values[i] = static_cast<std::uint8_t>(
                    (rows[i / c.columns] + columns[i % c.columns] + c.states - presses[i]) % c.states);
            }
            return values;
        };
        // Both bounds are included, hence states - 1. The type is unsigned because the standard
        // distribution is not defined for byte-sized integers.
        std::uniform_int_distribution<unsigned> digit(0, c.states - 1);
        Values presses(cells);
        for (auto& p : presses) {
            p = static_cast<std::uint8_t>(digit(random));
        }
        Values values = values_of(presses);
        const auto outcome = engine->solve(values, c.rule);
        const auto* answer = std::get_if<toggle_solver::Answer>(&outcome);
        ASSERT_NE(answer, nullptr);
        // Values are compared, not presses: different presses can give the same values, and the
        // engine may return any of them here.
        EXPECT_EQ(values_of(Values(answer->presses.begin(), answer->presses.end())), values);
        if (c.rule == AnswerRule::fewest_switches) {
            std::uint64_t found = 0;
            std::uint64_t given = 0;
            for (std::size_t i = 0; i < cells; ++i) {
                found += answer->presses[i];
                given += presses[i];
            }
            // The drawn presses are one solution, so their total is an upper bound. This does not
            // show that the answer is minimal.
            EXPECT_LE(found, given);
        }
        // The changed pattern may still have an answer, so a proof is checked only if one comes
        // back. With 2 states and both sides even, pressing every cell in one cell's row and
        // column changes that cell alone, so there every pattern can be solved.
        values[0] = static_cast<std::uint8_t>((values[0] + 1) % c.states);
        const auto other = engine->solve(values, c.rule);
        if (const auto* proof = std::get_if<toggle_solver::Proof>(&other)) {
            ASSERT_EQ(proof->weights.size(), cells);
            // Pressing the weights can stand in for summing them over each switch's targets
            // because the wiring is symmetric: cell i changes cell j exactly when j changes i.
            const Values weights(proof->weights.begin(), proof->weights.end());
            // Pressing any cell changes the weighted sum by a multiple of M:
            // the weights, pressed as counts, leave every value at 0.
            EXPECT_EQ(values_of(weights), Values(cells, 0));
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < cells; ++i) {
                sum += std::uint64_t{weights[i]} * values[i];
            }
            // Any reachable pattern has a weighted sum that is a multiple of M, so a nonzero
            // remainder proves that this one has no answer.
            EXPECT_NE(sum % c.states, 0U);
        }
    }
}

// One target and many switches: far more quiet combinations than --fewest
// walks, but few patterns of the target. Answered with the single press.
TEST(EngineStructures, FewTargetsAnsweredWithFewestPresses) {
    struct Case {
        std::size_t switches;
        unsigned states;
        std::uint8_t value;
        std::uint8_t presses_of_switch_1;
    };
    // Each switch adds 1 to the target, so value v takes v presses in all. For 3 states and value
    // 2, pressing switch 1 twice ties with pressing switches 1 and 2 once each, and the tie must
    // go to switch 1. With 14 switches there are already 3^13 = 1,594,323 quiet combinations, but
    // only 3 target values.
    const Case cases[] = {{14, 3, 1, 1}, {14, 3, 2, 2}, {57, 2, 1, 1}, {200, 2, 1, 1}, {40, 7, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switches << " switches, states " << c.states);
        toggle_solver::Puzzle puzzle;
        puzzle.switches = {1, c.switches};
        puzzle.targets = {1, 1};
        puzzle.states = c.states;
        // The wiring must hold the matrix of the matching kind before its accessor is used: bits()
        // for two states, steps() for more.
        if (c.states == 2) {
            puzzle.wiring = toggle_solver::BitMatrix(1, c.switches);
            for (std::size_t s = 0; s < c.switches; ++s) {
                puzzle.bits().set(0, s);
            }
        } else {
            puzzle.wiring = toggle_solver::ByteMatrix(1, c.switches);
            for (std::size_t s = 0; s < c.switches; ++s) {
                puzzle.steps().set(0, s, 1);
            }
        }
        const auto engine = engine_for(std::move(puzzle), AnswerRule::fewest_switches);
        ASSERT_NE(engine, nullptr);
        ASSERT_FALSE(engine->refusal(AnswerRule::fewest_switches)) << "refused";
        const auto outcome = engine->solve(Values{c.value});
        const auto* answer = std::get_if<toggle_solver::Answer>(&outcome);
        ASSERT_NE(answer, nullptr);
        Values expected(c.switches, 0);
        expected[0] = c.presses_of_switch_1;
        EXPECT_EQ(Values(answer->presses.begin(), answer->presses.end()), expected);
    }
}

}  // namespace

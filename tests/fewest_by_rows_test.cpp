/*
 * Builds each random two-state wiring twice, as bytes for ModularAnswers and as bits for Answers,
 * and requires both to return the same presses switch by switch. Targets are made by pressing
 * random switches, so both searches must succeed. Neither result is checked on its own: the test
 * shows agreement, not correctness.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "solver/two_states/answers.hpp"
#include "solver/two_states/linear_system.hpp"
#include "solver/more_states/modular_answers.hpp"
#include "solver/more_states/modular_system.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::Word;
using Values = std::vector<std::uint8_t>;

// Two states worked from rows (boards past the bit-packed engine's size are)
// must give the fewest presses the bit-packed engine gives, ties to the same
// smallest candidate: on wirings past one word of switches, with quiet
// patterns to combine, and patterns made from presses so that they solve.
TEST(FewestByRows, TwoStatesAgreeWithTheBitPackedEngine) {
    std::mt19937_64 random(5);
    struct Shape {
        std::size_t targets;
        std::size_t switches;
        double density;
    };
    // The quiet dimension is at least switches minus targets, here 10, 15, 14, 10 and 12.
    // Dependent rows, likelier at low density, raise it further.
    const Shape shapes[] = {{60, 70, 0.08}, {120, 135, 0.03}, {30, 44, 0.2}, {200, 210, 0.02}, {8, 20, 0.5}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.targets << " x " << shape.switches);
        std::bernoulli_distribution on(shape.density);
        toggle_solver::ByteMatrix wiring(shape.targets, shape.switches);
        toggle_solver::BitMatrix bits(shape.targets, shape.switches);
        for (std::size_t t = 0; t < shape.targets; ++t) {
            for (std::size_t s = 0; s < shape.switches; ++s) {
                if (on(random)) {
                    wiring.set(t, s, 1);
                    // Flipping works as setting here because the matrix starts at zero and each
                    // entry is visited once. Both copies must change together, or the engines
                    // would solve different puzzles.
                    bits.flip(t, s);
                }
            }
        }
        const toggle_solver::ModularSystem system(wiring, 2);
        const toggle_solver::LinearSystem packed(bits);
        // Dimension 10 means 2^10 = 1024 press combinations for each solvable pattern, so there is
        // a real choice to make. The upper bound below keeps the walk within what the
        // fewest-switches rule accepts.
        ASSERT_GE(packed.null_space_dimension(), 10U) << "a walk worth testing";
        ASSERT_LE(packed.null_space_dimension(), toggle_solver::fewest_dimension_limit);
        toggle_solver::ModularAnswers by_rows(system, AnswerRule::fewest_switches);
        toggle_solver::Answers by_words(packed, AnswerRule::fewest_switches, toggle_solver::AnswerTableUse::only_when_needed);
        std::bernoulli_distribution coin(0.5);
        for (int round = 0; round < 12; ++round) {
            std::vector<Word> pressed(toggle_solver::words_for(shape.switches), 0);
            std::vector<Word> targets(toggle_solver::words_for(shape.targets), 0);
            for (std::size_t s = 0; s < shape.switches; ++s) {
                if (round > 0 && coin(random)) {  // round 0: all-zero targets
                    toggle_solver::set_bit(pressed, s);
                    for (std::size_t t = 0; t < shape.targets; ++t) {
                        if (bits.get(t, s)) {
                            // Flipping, not setting, matters: a target reached by two pressed
                            // switches ends at 0 again.
                            toggle_solver::flip_bit(targets, t);
                        }
                    }
                }
            }
            // The same pattern again, now one byte per target, as the row-based engine takes it.
            Values target_values(shape.targets);
            for (std::size_t t = 0; t < shape.targets; ++t) {
                target_values[t] = toggle_solver::bit_of(targets, t) ? 1 : 0;
            }
            Values presses(shape.switches);
            std::vector<Word> switches(toggle_solver::words_for(shape.switches), 0);
            ASSERT_TRUE(by_rows.find(target_values, presses));
            ASSERT_TRUE(by_words.find(targets, switches));
            for (std::size_t s = 0; s < shape.switches; ++s) {
                // Comparing every switch, not just the number pressed, also holds both engines to
                // the same choice among equally short answers.
                ASSERT_EQ(presses[s], toggle_solver::bit_of(switches, s) ? 1 : 0)
                    << "round " << round << ", switch " << s + 1;
            }
        }
    }
}

}  // namespace

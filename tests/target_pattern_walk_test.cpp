#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "solver/more_states/modular_answers.hpp"
#include "solver/more_states/modular_system.hpp"
#include "solver/walks/target_pattern_walk.hpp"

namespace {

using toggle_solver::ByteMatrix;
using toggle_solver::TargetPatternWalk;
using Values = std::vector<std::uint8_t>;

Values effect(const ByteMatrix& wiring, unsigned states, const Values& presses) {
    Values targets(wiring.rows());
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        unsigned sum = 0;
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            sum += wiring.get(t, s) * presses[s];
        }
        targets[t] = static_cast<std::uint8_t>(sum % states);
    }
    return targets;
}

// Every candidate in ascending order: per pattern the first with the fewest
// presses in all.
std::uint64_t number(const Values& values, unsigned base) {
    std::uint64_t n = 0;
    for (std::size_t i = values.size(); i-- > 0;) {
        n = n * base + values[i];
    }
    return n;
}

std::map<std::uint64_t, Values> fewest_by_every_candidate(const ByteMatrix& wiring, unsigned states) {
    std::map<std::uint64_t, std::pair<unsigned, Values>> best;
    Values presses(wiring.columns(), 0);
    for (bool more = true; more;) {
        unsigned total = 0;
        for (const auto p : presses) {
            total += p;
        }
        const std::uint64_t pattern = number(effect(wiring, states, presses), states);
        const auto found = best.find(pattern);
        if (found == best.end() || total < found->second.first) {
            best[pattern] = {total, presses};
        }
        more = false;
        for (auto& p : presses) {
            if (++p < states) {
                more = true;
                break;
            }
            p = 0;
        }
    }
    std::map<std::uint64_t, Values> answers;
    for (const auto& [pattern, entry] : best) {
        answers[pattern] = entry.second;
    }
    return answers;
}

// Against every candidate pressed, on wirings with switches alike, switches
// that do nothing, and unsolvable patterns; every pattern of the targets is
// asked, for prime, prime-power and composite M.
TEST(TargetPatternWalk, FewestPressesOfEveryPatternAsEveryCandidateGives) {
    struct Shape {
        std::size_t targets;
        std::size_t switches;
        unsigned states;
    };
    const Shape shapes[] = {{1, 9, 2}, {2, 12, 2}, {3, 10, 2}, {1, 7, 3}, {2, 6, 3}, {2, 5, 4},
                            {2, 5, 6}, {1, 4, 9}, {3, 5, 3}, {2, 4, 5}, {3, 6, 2}, {1, 3, 12}};
    std::mt19937_64 random(23);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.targets << " targets, " << shape.switches << " switches, states "
                                        << shape.states);
        ByteMatrix wiring(shape.targets, shape.switches);
        std::uniform_int_distribution<unsigned> entry(0, shape.states - 1);
        for (std::size_t s = 0; s < shape.switches; ++s) {
            for (std::size_t t = 0; t < shape.targets; ++t) {
                // Every third switch copies an earlier one.
                wiring.set(t, s,
                           static_cast<std::uint8_t>(s % 3 == 2 ? wiring.get(t, s / 2) : entry(random)));
            }
        }
        ASSERT_TRUE(TargetPatternWalk::fits(wiring, shape.states));
        const TargetPatternWalk walk(wiring, shape.states);
        const auto expected = fewest_by_every_candidate(wiring, shape.states);
        Values targets(shape.targets, 0);
        for (bool more = true; more;) {
            Values presses(shape.switches);
            const auto found = expected.find(number(targets, shape.states));
            ASSERT_EQ(walk.find(targets, presses), found != expected.end());
            if (found != expected.end()) {
                ASSERT_EQ(presses, found->second);
            }
            more = false;
            for (auto& t : targets) {
                if (++t < shape.states) {
                    more = true;
                    break;
                }
                t = 0;
            }
        }
    }
}

// Where walking the quiet combinations is refused (more than the limit of
// them): one target with 14 switches of three states, or 57 of two; and
// one of 250 switches of 6 states. Each press of a switch that reaches the
// target alone answers it.
TEST(TargetPatternWalk, AnswersWhereQuietCombinationsAreTooMany) {
    struct Case {
        std::size_t switches;
        unsigned states;
        std::uint8_t target;
        std::size_t pressed;  // the one switch to press, from 0
        std::uint8_t times;
    };
    const Case cases[] = {{14, 3, 1, 0, 1}, {14, 3, 2, 0, 2}, {57, 2, 1, 0, 1}, {250, 6, 5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switches << " switches, states " << c.states);
        ByteMatrix wiring(1, c.switches);
        for (std::size_t s = 0; s < c.switches; ++s) {
            // Switch 2 of the 6-state case advances by 5, the others by 1.
            wiring.set(0, s, static_cast<std::uint8_t>(c.states == 6 && s == 1 ? 5 : 1));
        }
        const toggle_solver::ModularSystem system(wiring, c.states);
        ASSERT_FALSE(toggle_solver::answers_are_exact(system, toggle_solver::AnswerRule::fewest_switches));
        ASSERT_TRUE(TargetPatternWalk::fits(wiring, c.states));
        const TargetPatternWalk walk(wiring, c.states);
        Values presses(c.switches);
        ASSERT_TRUE(walk.find(Values{c.target}, presses));
        Values expected(c.switches, 0);
        expected[c.pressed] = c.times;
        EXPECT_EQ(presses, expected);
    }
}

// Too many patterns of the targets: not walked.
TEST(TargetPatternWalk, RefusesTooManyPatterns) {
    EXPECT_FALSE(TargetPatternWalk::fits(ByteMatrix(21, 4), 2));
    EXPECT_FALSE(TargetPatternWalk::fits(ByteMatrix(3, 4), 255));
    EXPECT_TRUE(TargetPatternWalk::fits(ByteMatrix(2, 400), 255));
}

}  // namespace

/*
 * Checks the fewest-switches answers for the built-in puzzle against a brute-force search and a
 * few typed patterns, then checks that answers found without a table match those found with one.
 * Patterns and combinations travel as bit masks, with target p at bit p - 1 and switch k at bit k
 * - 1. The masks are compared whole, so the tests also pin which of several equally short answers
 * is chosen.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "puzzle/puzzle_source.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/two_states/linear_system.hpp"
#include "support/literal_enumeration.hpp"
#include "support/solved_puzzle.hpp"

namespace {

using TargetMask = std::uint64_t;

test_support::SolvedPuzzle built_in_fewest() {
    return {toggle_solver::built_in_puzzle().bits(), toggle_solver::AnswerRule::fewest_switches};
}

// Walks all 2^25 combinations in Gray-code order (one switch changes per
// step, so the pattern changes by that switch's targets) and keeps, per
// pattern, the fewest switches and among those the smallest candidate.
std::vector<std::uint32_t> fewest_by_enumeration() {
    const auto y = oracle::wiring_from_rows();
    // The oracle's wiring counts from 1, so both indices move down by one: if switch 2 reaches
    // targets 1 and 3, targets_of_switch[1] becomes 0b101.
    std::array<std::uint32_t, 25> targets_of_switch{};
    for (int q = 1; q <= 25; ++q) {
        for (int p = 1; p <= 16; ++p) {
            targets_of_switch[q - 1] |= static_cast<std::uint32_t>(y[p][q]) << (p - 1);
        }
    }
    std::vector<std::uint32_t> best(1U << 16, 0);
    // No combination has more than 25 switches, so 99 loses to the first one that reaches a
    // pattern.
    std::vector<int> best_count(1U << 16, 99);
    best_count[0] = 0;  // candidate 0 solves the all-zero pattern
    std::uint32_t combination = 0;
    std::uint32_t pattern = 0;
    for (std::uint32_t step = 1; step < (1U << 25); ++step) {
        // The lowest set bit of step names the switch to flip: steps 1, 2, 3, 4 flip bits 0, 1, 0,
        // 2 and give combinations 1, 3, 2, 6. Step 0 has no set bit and would ask for a shift by
        // 32, so the loop starts at 1.
        const auto changed = static_cast<unsigned>(std::countr_zero(step));
        combination ^= 1U << changed;
        pattern ^= targets_of_switch[changed];
        const int count = std::popcount(combination);
        // Gray-code order is not numeric order (3 comes before 2), so a tie needs its own
        // comparison to keep the smaller mask.
        if (count < best_count[pattern] || (count == best_count[pattern] && combination < best[pattern])) {
            best_count[pattern] = count;
            best[pattern] = combination;
        }
    }
    return best;
}

TEST(FewestSwitches, EveryPatternGetsTheFewestSwitchesOfAllCombinations) {
    const auto expected = fewest_by_enumeration();
    auto search = built_in_fewest();
    ASSERT_TRUE(search.answers.has_table());
    for (std::uint32_t pattern = 0; pattern < (1U << 16); ++pattern) {
        ASSERT_EQ(search.answers.from_table(pattern), expected[pattern]) << "pattern " << pattern;
        ASSERT_EQ(search.find(pattern), expected[pattern]) << "pattern " << pattern;
    }
}

std::uint32_t switches(std::initializer_list<int> numbers) {
    // switches({1, 3}) gives 0b101, which is 5. Numbers start at 1, and a repeated number changes
    // nothing.
    std::uint32_t combination = 0;
    for (const int k : numbers) {
        combination |= 1U << (k - 1);
    }
    return combination;
}

// Targets as typed, target 1 first.
TargetMask targets(const char* values) {
    unsigned pattern = 0;
    for (unsigned p = 0; values[p] != '\0'; ++p) {
        // The leftmost character lands in bit 0, so "0000000000000001" is 32768. A digit above 1
        // would spill into the next target's bit.
        pattern |= static_cast<unsigned>(values[p] - '0') << p;
    }
    return static_cast<TargetMask>(pattern);
}

TEST(FewestSwitches, KnownPuzzles) {
    struct Case {
        const char* name;
        TargetMask targets;
        std::uint64_t switches;
    };
    const Case cases[] = {
        {"all zero needs no switch", targets("0000000000000000"), 0},
        {"only target 1", targets("1000000000000000"), switches({5, 6, 16, 20, 25})},
        {"only target 16", targets("0000000000000001"), switches({1, 6, 10, 11, 13, 18})},
        {"mixed", targets("1100101010010100"), switches({7, 8, 21, 22})},
        {"all one, as the first match", targets("1111111111111111"), switches({8, 10, 11, 14, 16})},
    };
    auto search = built_in_fewest();
    for (const auto& c : cases) {
        EXPECT_EQ(search.find(c.targets), c.switches) << c.name;
    }
}

}  // namespace

namespace {

// Answered one puzzle at a time without the table, every pattern gets the
// table's answer, under both rules; a wide system keeps its table for fewest
// presses, which would not be exact without it.
TEST(AnswerTable, AnswersWithoutTheTableAreTheSame) {
    using toggle_solver::AnswerRule;
    using toggle_solver::Answers;
    using toggle_solver::AnswerTableUse;
    using toggle_solver::BitMatrix;
    using toggle_solver::LinearSystem;
    using toggle_solver::Word;
    BitMatrix wide(6, 40);
    for (std::size_t t = 0; t < 6; ++t) {
        for (std::size_t s = 0; s < 40; ++s) {
            // Row 5 repeats row 0, because 5 * 7 is a multiple of 5, so patterns that differ in
            // those two targets have no solution and find is tested on both outcomes. Columns
            // repeat after 5 as well, so the rank is at most 5 and the null space has at least 35
            // dimensions.
            if ((t * 7 + s * 3) % 5 < 2) {
                wide.flip(t, s);
            }
        }
    }
    const LinearSystem systems[] = {LinearSystem(toggle_solver::built_in_puzzle().bits()), LinearSystem(wide)};
    for (const auto& system : systems) {
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            SCOPED_TRACE(testing::Message() << system.switch_count() << " switches, rule " << static_cast<int>(rule));
            Answers table(system, rule);
            Answers one_at_a_time(system, rule, AnswerTableUse::only_when_needed);
            // The wide system passes this limit under fewest_switches, so its table must exist
            // even when asked for only when needed.
            const bool needed = rule == AnswerRule::fewest_switches && system.null_space_dimension() > 20;
            EXPECT_TRUE(table.has_table());
            EXPECT_EQ(one_at_a_time.has_table(), needed);
            std::vector<Word> a(system.switch_words());
            std::vector<Word> b(system.switch_words());
            for (Word pattern = 0; pattern < (Word{1} << system.target_count()); ++pattern) {
                const std::vector<Word> targets{pattern};
                const bool solved = table.find(targets, a);
                ASSERT_EQ(one_at_a_time.find(targets, b), solved) << "pattern " << pattern;
                if (solved) {
                    ASSERT_EQ(a, b) << "pattern " << pattern;
                }
            }
        }
    }
}

}  // namespace

// The facts and answers of chased boards over every kind of M (a prime, a
// prime power, a product of primes) against those of the Z/M engine, which
// works the whole wiring: the groups of quiet combinations and of checks
// must come out the same, and so must every answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "language/report_texts.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"
#include "report/modular_report.hpp"
#include "solver/engine.hpp"

namespace {

using namespace toggle_solver;
using Kind = EngineChoice::Kind;
using Values = std::vector<std::uint8_t>;

// A name that gives no board, or something other than a Puzzle, marks the test as failed but does
// not stop it: the caller goes on with an empty Puzzle.
Puzzle named(const std::string& name) {
    auto loaded = board_by_name(name);
    if (!loaded || !std::holds_alternative<Puzzle>(*loaded)) {
        ADD_FAILURE() << "no board " << name;
        return {};
    }
    return std::get<Puzzle>(std::move(*loaded));
}

// A board with a few cells taken out, the first kept.
Puzzle with_holes(const std::string& name, std::mt19937& random) {
    Board board = *named(name).board;
    // An empty list stands for no holes at all. The loop below runs over the list's length, so
    // without one flag per grid cell it would take nothing out.
    if (board.holes.empty()) {
        board.holes.assign(board.grid.cells(), false);
    }
    std::bernoulli_distribution hole(0.15);
    // Cell 0 is skipped, which keeps it as it was. Holes the board already has stay holes, and the
    // short circuit draws no random number for them, so how many draws are used up depends on the
    // board.
    for (std::size_t cell = 1; cell < board.holes.size(); ++cell) {
        board.holes[cell] = board.holes[cell] || hole(random);
    }
    // The puzzle is built anew from the changed board, so that it describes the board with these
    // holes and not the one loaded by name.
    return board_puzzle(board);
}

// Makes an engine of the given kind, asks it for facts with a default request and unwraps them.
// Either failure is recorded and an empty analysis returned, so the comparison in
// expect_same_facts still runs to its end.
ModularAnalysis analysed(Kind kind, const Puzzle& puzzle) {
    auto engine = make_engine_of_kind(kind, puzzle, AnswerRule::first_match);
    if (engine == nullptr) {
        ADD_FAILURE() << "the engine does not take the board";
        return {};
    }
    Facts facts = engine->analyse(AnalysisRequest{});
    // Facts is a variant, and std::get below would throw on another alternative. Testing first
    // turns that into a readable failure.
    if (!std::holds_alternative<ModularAnalysis>(facts)) {
        ADD_FAILURE() << "facts in two states";
        return {};
    }
    return std::get<ModularAnalysis>(std::move(facts));
}

// The factors as the report counts them: which, and how many times each.
std::vector<unsigned> sorted(std::vector<unsigned> factors) {
    // In sorted order two lists are equal exactly when they hold the same factors equally often:
    // 2, 4, 2 and 4, 2, 2 both become 2, 2, 4.
    std::sort(factors.begin(), factors.end());
    return factors;
}

// The report, but for the checks' weights (each engine lists generators of
// its own, their number and orders the same) and the profile (a chase has
// no wiring to walk it with).
std::string report_without_check_weights(ModularAnalysis analysis, const Puzzle& puzzle) {
    for (auto& check : analysis.checks) {
        // The length of the list is kept and only its values are cleared. The analysis came in by
        // value, so the caller's weights stay as they are.
        check.weights.assign(check.weights.size(), 0);
    }
    // Both analyses lose the profile and get the same reason for its absence, so this part of the
    // two reports cannot differ. The reason is a filler here, not a finding about the board.
    analysis.fewest.reset();
    analysis.fewest_left_out = ProfileLeftOut::rank_over_limit;
    return analysis_report(analysis, puzzle, "p", report_texts(Language::english));
}

// The orders stay in the sequence in which the engine lists its checks. They are compared
// unsorted, so the engines must agree on that sequence too.
std::vector<unsigned> check_orders(const ModularAnalysis& analysis) {
    std::vector<unsigned> orders;
    for (const auto& check : analysis.checks) {
        orders.push_back(check.order);
    }
    return orders;
}

// Whether a weighting is one that no press changes.
bool no_press_changes(const Board& board, const Values& weights) {
    // Takes each switch by itself: the weights of the targets it steps, times the steps, must add
    // up to a multiple of M. With M = 4, single steps on targets weighing 1, 1 and 2 change the
    // sum by 4, which is 0.
    for (std::size_t s = 0; s < board.cells(); ++s) {
        const auto steps = press_steps(board, s);
        std::uint64_t changed = 0;
        for (std::size_t t = 0; t < steps.size(); ++t) {
            // The weight is widened before the multiplication, so product and sum are both 64 bits
            // wide and reduction can wait until the switch is done.
            changed += std::uint64_t{weights[t]} * steps[t];
        }
        if (changed % board.states != 0) {
            return false;
        }
    }
    return true;
}

// Whether a combination of presses leaves every target as it was.
bool changes_nothing(const Board& board, const Values& presses) {
    // Sums the other way round from no_press_changes: one total per target, gathered over the
    // switches. A total can be judged only after the last switch, so the remainder is taken at the
    // end.
    std::vector<std::uint64_t> values(board.cells(), 0);
    for (std::size_t s = 0; s < board.cells(); ++s) {
        const auto steps = press_steps(board, s);
        for (std::size_t t = 0; t < values.size(); ++t) {
            values[t] += std::uint64_t{steps[t]} * presses[s];
        }
    }
    return std::all_of(values.begin(), values.end(), [&](std::uint64_t v) { return v % board.states == 0; });
}

// Runs both engines on one puzzle. What is uniquely determined is compared directly; factors are
// compared as sorted lists, and check weightings, which may differ between engines, are tested for
// being valid.
void expect_same_facts(const Puzzle& puzzle) {
    const ModularAnalysis chased = analysed(Kind::chasing, puzzle);
    const ModularAnalysis general = analysed(Kind::modular, puzzle);
    EXPECT_EQ(chased.prime, general.prime);
    EXPECT_EQ(chased.pivot_rows, general.pivot_rows);
    EXPECT_EQ(sorted(chased.solvable_factors), sorted(general.solvable_factors));
    EXPECT_EQ(chased.all_solvable, general.all_solvable);
    EXPECT_EQ(sorted(chased.answer_factors), sorted(general.answer_factors));
    EXPECT_EQ(chased.quiet_split_left_out, general.quiet_split_left_out);
    EXPECT_EQ(chased.quiet_orders, general.quiet_orders);
    // This has to stop the function: the loop below uses the chased list's length to index the
    // general one.
    ASSERT_EQ(chased.quiet_patterns.size(), general.quiet_patterns.size());
    for (std::size_t i = 0; i < chased.quiet_patterns.size(); ++i) {
        EXPECT_EQ(chased.quiet_patterns[i].pattern, general.quiet_patterns[i].pattern) << "quiet " << i;
        EXPECT_EQ(chased.quiet_patterns[i].order, general.quiet_patterns[i].order) << "quiet " << i;
        EXPECT_EQ(chased.quiet_patterns[i].column, general.quiet_patterns[i].column) << "quiet " << i;
    }
    // Equality with the other engine would not show a mistake that both make, so the patterns are
    // also pressed on the board's own steps.
    for (const auto& generator : chased.quiet_patterns) {
        EXPECT_TRUE(changes_nothing(*puzzle.board, generator.pattern));
    }
    EXPECT_EQ(chased.checks_split_left_out, general.checks_split_left_out);
    EXPECT_EQ(chased.check_count, general.check_count);
    EXPECT_EQ(check_orders(chased), check_orders(general));
    for (const auto& check : chased.checks) {
        // no_press_changes reads a weight for each target, so a list of the wrong length must stop
        // the function before the call.
        ASSERT_EQ(check.weights.size(), puzzle.board->cells());
        EXPECT_TRUE(no_press_changes(*puzzle.board, check.weights));
    }
    // Comparing the finished text also covers what the report draws from the analysis beyond the
    // fields compared above.
    EXPECT_EQ(report_without_check_weights(chased, puzzle), report_without_check_weights(general, puzzle));
}

// Pressed targets (solvable), random ones, all zero and one light, under
// both rules: the answers must be the Z/M engine's.
void expect_same_answers(const Puzzle& puzzle, std::mt19937& random) {
    const std::size_t cells = puzzle.board->cells();
    const unsigned m = puzzle.states;
    std::uniform_int_distribution<unsigned> digit(0, m - 1);
    // Two random patterns to begin with. The first serves as presses and is then replaced by the
    // targets they give; the second stays as random targets, which may have no answer.
    std::vector<Values> patterns(2, Values(cells));
    for (auto& pattern : patterns) {
        for (auto& v : pattern) {
            v = static_cast<std::uint8_t>(digit(random));
        }
    }
    Values pressed(cells, 0);
    for (std::size_t s = 0; s < cells; ++s) {
        const auto steps = press_steps(*puzzle.board, s);
        for (std::size_t t = 0; t < cells; ++t) {
            // The remainder is taken at each step so the value fits its byte. With M = 6, a target
            // at 5 stepped by 2 for 4 presses goes to 13, stored as 1.
            pressed[t] = static_cast<std::uint8_t>((pressed[t] + steps[t] * patterns[0][s]) % m);
        }
    }
    patterns[0] = pressed;
    patterns.emplace_back(cells, 0);
    patterns.emplace_back(cells, 0);
    // Half the cell count is a valid index even on a board of one cell, where it is 0.
    patterns.back()[cells / 2] = 1;
    for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
        const auto general = make_engine_of_kind(Kind::modular, puzzle, rule);
        const auto chased = make_engine_of_kind(Kind::chasing, puzzle, rule);
        ASSERT_NE(chased, nullptr);
        // If either engine refuses the rule, the other must refuse it as well. The reasons are not
        // compared, and no pattern is solved under that rule.
        if (general->refusal(rule) || chased->refusal(rule)) {
            EXPECT_EQ(general->refusal(rule).has_value(), chased->refusal(rule).has_value());
            continue;
        }
        for (const auto& values : patterns) {
            const Outcome expected = general->solve(values);
            const Outcome outcome = chased->solve(values);
            // Stops before std::get below, which would throw if only the general engine had found
            // an answer. Where neither has one, nothing further is compared.
            ASSERT_EQ(std::holds_alternative<Answer>(outcome), std::holds_alternative<Answer>(expected));
            if (const auto* answer = std::get_if<Answer>(&expected)) {
                // Both lists of presses are copied into the same vector type, so the comparison is
                // by value, switch by switch.
                EXPECT_EQ(Values(std::get<Answer>(outcome).presses.begin(), std::get<Answer>(outcome).presses.end()),
                          Values(answer->presses.begin(), answer->presses.end()));
            }
        }
    }
}

std::vector<std::string> boards_of(unsigned m) {
    const std::string states = ":states=" + std::to_string(m);
    std::vector<std::string> names;
    // Three boards for each side, from a single cell up to 12; for M = 6 and side 3 the first is
    // lights-out:3x3:states=6:rule=knight. With the four uneven or layered boards below, that
    // makes 40 for each M.
    for (std::size_t side = 1; side <= 12; ++side) {
        const std::string n = std::to_string(side);
        names.push_back("lights-out:" + n + "x" + n + states + ":rule=knight");
        names.push_back("lights-out:" + n + "x" + n + states);
        names.push_back("lights-out-hex:" + n + states);
    }
    names.push_back("lights-out-hex:4x9" + states);
    names.push_back("lights-out:2x2x2" + states);
    names.push_back("lights-out:2x3x2" + states);
    names.push_back("lights-out:3x3x3" + states);
    return names;
}

// One M a test: prime powers, products of primes, and two primes.
class ChasedFacts : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChasedFacts, AsTheGeneralEngine) {
    const unsigned m = GetParam();
    // The seed is fixed for each M, so a failing run can be repeated. One generator serves all the
    // boards in turn, so changing the list or its order changes the patterns and holes of the
    // boards after it.
    std::mt19937 random(41 + m);
    for (const std::string& name : boards_of(m)) {
        SCOPED_TRACE(name);
        const Puzzle puzzle = named(name);
        expect_same_facts(puzzle);
        expect_same_answers(puzzle, random);
        // A board of one cell has nothing to take out, since with_holes keeps the first.
        if (puzzle.board->cells() > 1) {
            SCOPED_TRACE("with holes");
            const Puzzle holed = with_holes(name, random);
            expect_same_facts(holed);
            expect_same_answers(holed, random);
        }
    }
}

// Each value becomes a test of its own, so a failure names its M and the others still run.
INSTANTIATE_TEST_SUITE_P(EveryKindOfM, ChasedFacts, ::testing::Values(4U, 6U, 8U, 9U, 12U, 3U, 5U));

}  // namespace

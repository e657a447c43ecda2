// The chase behind the one engine face: chosen by its estimate where the
// other engines would take longer, refused past the budget, and answering
// through the face as it does alone.

#include <gtest/gtest.h>

#include <random>
#include <variant>

#include "puzzle/lights_out.hpp"
#include "solver/engine.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::BoardEdges;
using toggle_solver::BoardRule;
using toggle_solver::EngineChoice;
using Kind = EngineChoice::Kind;

// Only the choice is tested here: each puzzle goes to choose_engine, no engine is made and nothing
// is solved. Every row must also come out within the budget, so a right kind with a refused
// estimate still fails.
TEST(ChasingFace, ChosenWhereTheOtherEnginesWouldTakeLonger) {
    struct Case {
        std::size_t side;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        Kind kind;
    };
    // The rows pin the choice on both sides of a change. The plus rule on a torus with two states
    // stays bit-packed at side 128 and is chased at 256, while three states are already chased at
    // 128. A change to the cost estimates that moves these crossings fails here.
    const std::vector<Case> cases = {
        {5, BoardRule::plus, BoardEdges::plane, 2, Kind::bit_packed},
        {128, BoardRule::plus, BoardEdges::torus, 2, Kind::bit_packed},
        {5, BoardRule::plus, BoardEdges::plane, 3, Kind::modular},
        {256, BoardRule::plus, BoardEdges::torus, 2, Kind::chasing},
        {256, BoardRule::knight, BoardEdges::plane, 2, Kind::chasing},
        {128, BoardRule::plus, BoardEdges::torus, 3, Kind::chasing},
        {1024, BoardRule::king, BoardEdges::plane, 2, Kind::chasing},
    };
    for (const Case& c : cases) {
        const auto puzzle = toggle_solver::board_puzzle({c.side, c.side}, c.rule, c.edges, c.states);
        const EngineChoice choice = toggle_solver::choose_engine(puzzle);
        EXPECT_EQ(choice.kind, c.kind) << c.side << " " << toggle_solver::name_of(c.rule) << " " << c.states;
        EXPECT_TRUE(choice.within_budget);
    }
}

// Giant sides are affordable in this test because it asks for the estimate alone and never solves.
// The kind chosen is not compared, only whether the estimate fits the budget.
TEST(ChasingFace, GiantBoardsWithinTheBudgetOrRefusedWithTheEstimate) {
    struct Case {
        std::size_t side;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        bool within;
    };
    constexpr BoardEdges plane = BoardEdges::plane;
    constexpr BoardEdges torus = BoardEdges::torus;
    const std::vector<Case> cases = {
        {10000, BoardRule::plus, plane, 2, true},
        {1024, BoardRule::plus, plane, 3, true},
        {16384, BoardRule::knight, plane, 2, false},
        // The plus rule on a plane is chased a row at a time: more states
        // fit at every side, and two states at every side too, a proof's
        // targets numbered in 32 bits.
        {4096, BoardRule::plus, plane, 5, true},
        {4096, BoardRule::plus, plane, 251, true},
        {12288, BoardRule::plus, plane, 2, true},
        {16384, BoardRule::plus, plane, 2, true},
        {4096, BoardRule::knight, plane, 3, false},
        // On a torus too, at the largest sides, its system twice as wide.
        {16384, BoardRule::plus, torus, 2, true},
        {4096, BoardRule::plus, torus, 3, true},
        {4096, BoardRule::plus, torus, 251, true},
        {4096, BoardRule::knight, torus, 3, false},
    };
    for (const Case& c : cases) {
        const auto puzzle = toggle_solver::board_puzzle({c.side, c.side}, c.rule, c.edges, c.states);
        const EngineChoice choice = toggle_solver::choose_engine(puzzle);
        // The edges are named on failure because some rows differ in nothing else: side 16384
        // under plus with two states stands in the table for the plane and for the torus.
        EXPECT_EQ(choice.within_budget, c.within)
            << c.side << " " << toggle_solver::name_of(c.rule) << (c.edges == torus ? " torus " : " ") << c.states;
    }
}

// Presses are drawn at random and turned into the targets they produce, so the puzzle surely has
// an answer. The engine's answer is then multiplied out the same way and compared by targets, not
// by presses, since different presses may reach the same targets.
TEST(ChasingFace, AnswersWhatWasPressedThroughTheFace) {
    // The fixed seed repeats the same draws on each run with one standard library. The
    // distribution's mapping is left to the implementation, so another library may draw other
    // presses, and the checks do not depend on which.
    std::mt19937 random(256);
    for (const unsigned states : {2U, 3U}) {
        // These sides are the ones the first test expects to be chased on a torus: 256 for two
        // states and 128 for three.
        const std::size_t side = states == 2 ? 256 : 128;
        auto made = toggle_solver::make_engine(
            toggle_solver::board_puzzle({side, side}, BoardRule::plus, BoardEdges::torus, states), AnswerRule::first_match);
        // A reference into made, which must therefore live as long as the engine is used. If
        // make_engine gave the variant's other alternative, std::get throws and the test fails
        // here.
        auto& engine = std::get<std::unique_ptr<toggle_solver::Engine>>(made);
        const auto board = *engine->puzzle().board;
        const auto rows = toggle_solver::board_rows(board);
        std::vector<std::uint8_t> presses(board.cells());
        std::uniform_int_distribution<unsigned> value(0, states - 1);
        for (auto& p : presses) {
            p = static_cast<std::uint8_t>(value(random));
        }
        std::vector<std::uint8_t> targets(board.cells(), 0);
        for (std::size_t t = 0; t < rows.size(); ++t) {
            unsigned sum = 0;
            for (std::size_t i = 0; i < rows[t].entries.size(); ++i) {
                // Entry i of a row weighs the press of cell begin + i. The sum is reduced only at
                // the end: with three states, two entries of 1 over presses 2 and 2 give 4, so the
                // target is 1.
                sum += rows[t].entries[i] * presses[rows[t].begin + i];
            }
            targets[t] = static_cast<std::uint8_t>(sum % states);
        }
        const auto outcome = engine->solve(targets);
        // Stops the test before the std::get below would throw on an outcome that is not an
        // answer.
        ASSERT_TRUE(std::holds_alternative<toggle_solver::Answer>(outcome));
        const auto answer = std::get<toggle_solver::Answer>(outcome).presses;
        for (std::size_t t = 0; t < rows.size(); ++t) {
            unsigned sum = 0;
            for (std::size_t i = 0; i < rows[t].entries.size(); ++i) {
                sum += rows[t].entries[i] * answer[rows[t].begin + i];
            }
            EXPECT_EQ(sum % states, targets[t]);
        }
    }
}

}  // namespace

namespace {

// What an engine told of its progress while it answered.
struct ProgressHeard {
    // Pairs of work done and total work, in the order they were reported.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
};

TEST(ChasingFace, EveryEngineTellsHowFarItsWorkOnAnAnswerHasCome) {
    struct Case {
        std::size_t side;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        Kind kind;
        std::size_t reports_at_least;  // strips of unknowns or eliminated columns, then the answer
    };
    const std::vector<Case> cases = {
        {300, BoardRule::knight, BoardEdges::plane, 2, Kind::chasing, 4},
        {300, BoardRule::plus, BoardEdges::plane, 2, Kind::chasing, 2},
        {160, BoardRule::x, BoardEdges::plane, 3, Kind::chasing, 4},
        {300, BoardRule::plus, BoardEdges::torus, 3, Kind::chasing, 4},
        {128, BoardRule::plus, BoardEdges::torus, 2, Kind::bit_packed, 4},
        {41, BoardRule::plus, BoardEdges::plane, 3, Kind::modular, 4},
    };
    for (const Case& c : cases) {
        auto made = toggle_solver::make_engine(
            toggle_solver::board_puzzle({c.side, c.side}, c.rule, c.edges, c.states), AnswerRule::first_match);
        auto& engine = std::get<std::unique_ptr<toggle_solver::Engine>>(made);
        // The least number of reports belongs to one kind of engine, so the row is abandoned if
        // the choice has moved to another.
        ASSERT_EQ(toggle_solver::choose_engine(engine->puzzle()).kind, c.kind) << c.side;
        ProgressHeard heard;
        // The callback keeps a reference to heard, which is destroyed before the engine at the end
        // of each round. It is replaced by an empty one before then.
        engine->report_progress_to([&heard](std::uint64_t done, std::uint64_t total) {
            heard.reports.emplace_back(done, total);
        });
        // Every target is 1 and the outcome is dropped: what is checked is the progress told,
        // whether or not these targets have an answer.
        const std::vector<std::uint8_t> targets(engine->target_count(), 1);
        (void)engine->solve(targets);
        // Each minimum is at least 2, so passing this also makes the call to back() below valid.
        ASSERT_GE(heard.reports.size(), c.reports_at_least) << c.side << " " << toggle_solver::name_of(c.rule);
        for (std::size_t i = 0; i < heard.reports.size(); ++i) {
            // The total must be the engine's own cost estimate in every report, not a figure that
            // shifts during the work.
            EXPECT_EQ(heard.reports[i].second, engine->cost().work);
            EXPECT_LE(heard.reports[i].first, heard.reports[i].second);
            if (i > 0) {
                // Equal neighbours are allowed; only a step backwards fails.
                EXPECT_GE(heard.reports[i].first, heard.reports[i - 1].first);
            }
        }
        // The last report must reach the total exactly, so the work counted along the way has to
        // add up to the estimate.
        EXPECT_EQ(heard.reports.back().first, heard.reports.back().second);
        // Once the report is taken away, nothing more is heard.
        engine->report_progress_to({});
        const std::size_t before = heard.reports.size();
        (void)engine->solve(targets);
        EXPECT_EQ(heard.reports.size(), before);
    }
}

}  // namespace

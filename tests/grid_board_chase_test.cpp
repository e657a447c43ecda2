// The hexagonal boards and the box chased, against the general engines on
// the same wiring: answers under both rules, proofs, and the analysis.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/grid_boards.hpp"
#include "puzzle/lights_out.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/chasing_engine.hpp"
#include "solver/chasing/holed_chase_shape.hpp"
#include "solver/engine.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "support/board_oracle.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::Board;
using toggle_solver::ChasingEngine;
using toggle_solver::EngineChoice;
using toggle_solver::Puzzle;
using Bytes = std::vector<std::uint8_t>;
using board_oracle::general_answer;
using board_oracle::pressed;

Puzzle named(const std::string& name) {
    const auto made = toggle_solver::grid_board_by_name(name);
    if (!made || !std::holds_alternative<Puzzle>(*made)) {
        throw std::invalid_argument("no such board: " + name);
    }
    return std::get<Puzzle>(*made);
}

Board board_named(const std::string& name) { return *named(name).board; }


// A proof: no switch changes the weighting, and the targets weigh other
// than zero.
bool proves_no_answer(const Board& board, const Bytes& weights, const Bytes& targets) {
    const auto rows = toggle_solver::board_rows(board);
    std::vector<unsigned> change(board.cells(), 0);
    unsigned sum = 0;
    for (std::size_t t = 0; t < rows.size(); ++t) {
        sum += weights[t] * targets[t];
        for (std::size_t i = 0; i < rows[t].entries.size(); ++i) {
            change[rows[t].begin + i] += weights[t] * rows[t].entries[i];
        }
    }
    return sum % board.states != 0 &&
           std::all_of(change.begin(), change.end(), [&](unsigned c) { return c % board.states == 0; });
}


// Holes of the board's own, and more at random beside them.
void add_holes(Board& board, std::mt19937& random) {
    board.holes.resize(board.grid.cells(), false);
    std::bernoulli_distribution hole(0.15);
    for (std::size_t cell = 1; cell < board.holes.size(); ++cell) {
        board.holes[cell] = board.holes[cell] || hole(random);
    }
}

// Targets made by pressing (solvable), random ones (often not), all zero
// and one light: the chase must answer as the general engines under both
// rules, and prove what it cannot answer.
void expect_same_answers(const Board& board, std::mt19937& random) {
    const auto engine = ChasingEngine::for_board(board);
    ASSERT_TRUE(engine.has_value());
    // Counted before the work, exactly on a plane with holes or none.
    const auto reaches = toggle_solver::ChasePlan::reaches_of(board);
    ASSERT_TRUE(reaches.has_value());
    EXPECT_EQ(toggle_solver::holed_chase_shape(board, *reaches).unknowns, engine->unknown_count());
    const std::size_t cells = board.cells();
    std::uniform_int_distribution<unsigned> value(0, board.states - 1);
    Bytes presses(cells);
    Bytes noise(cells);
    for (std::size_t s = 0; s < cells; ++s) {
        presses[s] = static_cast<std::uint8_t>(value(random));
        noise[s] = static_cast<std::uint8_t>(value(random));
    }
    Bytes one(cells, 0);
    one[cells / 2] = 1;
    for (const Bytes& targets : {pressed(board, presses), noise, Bytes(cells, 0), one}) {
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            const auto expected = general_answer(board, targets, rule);
            if (!expected) {
                continue;
            }
            Bytes answer(cells, 0);
            const bool solved = engine->solve(targets, rule, answer);
            ASSERT_EQ(solved, !expected->empty());
            if (solved) {
                EXPECT_EQ(answer, *expected);
            } else {
                EXPECT_TRUE(proves_no_answer(board, engine->proof_of_no_solution(targets), targets));
            }
        }
    }
}

std::vector<std::string> names_of_sides(unsigned states) {
    const std::string more = states == 2 ? "" : ":states=" + std::to_string(states);
    std::vector<std::string> names;
    for (std::size_t side = 1; side <= 12; ++side) {
        const std::string n = std::to_string(side);
        names.push_back("lights-out-hex:" + n + more);
        names.push_back("lights-out-hex:" + n + "x" + std::to_string(13 - side) + more);
        names.push_back("lights-out-hex:" + n + "x" + n + more);
        if (side <= 8) {
            names.push_back("lights-out:" + n + "x" + n + "x" + n + more);
        }
        names.push_back("lights-out:" + n + "x3x2" + more);
        names.push_back("lights-out:2x" + n + "x3" + more);
        names.push_back("lights-out:3x2x" + n + more);
    }
    names.push_back("lights-out:12x12x12" + more);
    return names;
}

class GridBoardChase : public testing::TestWithParam<unsigned> {};

TEST_P(GridBoardChase, AnswersAndProvesAsTheGeneralEnginesWithAndWithoutHoles) {
    std::mt19937 random(GetParam());
    for (const std::string& name : names_of_sides(GetParam())) {
        SCOPED_TRACE(name);
        Board board = board_named(name);
        expect_same_answers(board, random);
        if (board.grid.cells() > 1) {
            add_holes(board, random);
            SCOPED_TRACE("with holes");
            expect_same_answers(board, random);
        }
    }
}

// The analysis through the chase, as the general engines make it, over
// two states and over prime numbers of states.
class GridBoardChaseAnalysis : public testing::TestWithParam<unsigned> {};

TEST_P(GridBoardChaseAnalysis, AnalysedAsTheGeneralEngines) {
    for (const std::string& name : names_of_sides(GetParam())) {
        SCOPED_TRACE(name);
        const Puzzle puzzle = named(name);
        const auto chased = toggle_solver::make_engine_of_kind(EngineChoice::Kind::chasing, puzzle, AnswerRule::first_match);
        const auto general = toggle_solver::make_engine_of_kind(EngineChoice::Kind::modular, puzzle, AnswerRule::first_match);
        ASSERT_TRUE(chased && general);
        EXPECT_EQ(chased->quiet_dimension(), general->quiet_dimension());
        const auto ours = chased->analyse({});
        const auto theirs = general->analyse({});
        if (GetParam() == 2) {
            EXPECT_EQ(std::get<toggle_solver::PuzzleAnalysis>(ours).rank, std::get<toggle_solver::PuzzleAnalysis>(theirs).rank);
        } else {
            const auto& a = std::get<toggle_solver::ModularAnalysis>(ours);
            const auto& b = std::get<toggle_solver::ModularAnalysis>(theirs);
            EXPECT_EQ(a.pivot_rows, b.pivot_rows);
            EXPECT_EQ(a.solvable_factors, b.solvable_factors);
            EXPECT_EQ(a.quiet_orders, b.quiet_orders);
            EXPECT_EQ(a.check_count, b.check_count);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, GridBoardChaseAnalysis, testing::Values(2U, 3U, 5U));

INSTANTIATE_TEST_SUITE_P(States, GridBoardChase, testing::Values(2U, 3U, 4U));

// Large hexagons and boxes go to the chase, and the largest within the
// budget are taken.
TEST(GridBoardChase, LargeHexagonsAndBoxesAreChasedWithinTheBudget) {
    for (const std::string name : {"lights-out-hex:1000", "lights-out-hex:500:states=3", "lights-out:100x100x100",
                                   "lights-out:39x39x39:states=3", "lights-out-hex:2731", "lights-out-hex:1200:states=3",
                                   "lights-out:127x127x127", "lights-out:63x63x63:states=255"}) {
        SCOPED_TRACE(name);
        const EngineChoice choice = toggle_solver::choose_engine(named(name));
        EXPECT_EQ(choice.kind, EngineChoice::Kind::chasing);
        EXPECT_TRUE(choice.within_budget);
    }
}

}  // namespace

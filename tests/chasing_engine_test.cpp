// The chasing engine against the general engines, answer for answer, and
// its proofs and facts checked on their own terms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/chasing/chasing_engine.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "solver/more_states/modular_system.hpp"
#include "support/board_oracle.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::Board;
using toggle_solver::BoardEdges;
using toggle_solver::BoardRule;
using toggle_solver::ChasingEngine;
using toggle_solver::Stencil;
using Bytes = std::vector<std::uint8_t>;
using board_oracle::general_answer;
using board_oracle::pressed;


// Whether every switch changes the weighting by a multiple of M.
bool no_switch_changes(const Board& board, const Bytes& weights) {
    // Each row holds the steps of one target for a run of neighbouring switches, starting at
    // begin. Going through the rows and adding into the switches gives the sum for each switch
    // without needing the wiring by columns. A target of weight 2 with begin 4 and entries 1, 0, 1
    // adds 2 to switches 4 and 6.
    const auto rows = toggle_solver::board_rows(board);
    std::vector<unsigned> change(board.cells(), 0);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        for (std::size_t i = 0; i < rows[t].entries.size(); ++i) {
            change[rows[t].begin + i] += weights[t] * rows[t].entries[i];
        }
    }
    // The sums are reduced only here. One product is at most 250 * 250 = 62,500 for M = 251, which
    // leaves an unsigned ample room on boards of these sizes.
    return std::all_of(change.begin(), change.end(), [&](unsigned c) { return c % board.states == 0; });
}

// The weighted sum of a pattern modulo M. If no switch changes a weighting, whatever can be
// pressed from all zero weighs 0, so a pattern that weighs anything else has no solution. This is
// the last step in testing a proof.
unsigned weighed(const Board& board, const Bytes& weights, const Bytes& targets) {
    unsigned sum = 0;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        sum += weights[t] * targets[t];
    }
    return sum % board.states;
}


// Holes and stencil keep their defaults. A test that wants either sets it on the returned board
// before handing it to an engine.
Board board_of(std::size_t rows, std::size_t columns, BoardRule rule, BoardEdges edges, unsigned states) {
    Board board;
    board.grid = {rows, columns};
    board.rule = rule;
    board.edges = edges;
    board.states = states;
    return board;
}

// The text for SCOPED_TRACE, so a failure inside a shared helper tells which board it was on. A
// drawn stencil is named in place of the rule, and holes are mentioned but not placed.
std::string name_of(const Board& board) {
    std::string name = std::to_string(board.grid.rows) + "x" + std::to_string(board.grid.columns) + " states " +
                       std::to_string(board.states) + (board.edges == BoardEdges::torus ? " torus " : " plane ");
    name += board.stencil ? "stencil" : std::string(toggle_solver::name_of(board.rule));
    name += board.holes.empty() ? "" : " holes";
    return name;
}

// One board to test. The holes flag asks for random holes from add_holes; it does not say where
// they are.
struct Case {
    std::size_t rows;
    std::size_t columns;
    BoardRule rule;
    BoardEdges edges;
    unsigned states;
    bool holes;
};

// Each board: targets made by pressing (solvable), random targets (often
// not), all zero, and one light; the answers must be the general engines'
// under both rules, and every proof must hold.
void expect_same_answers(Board board, std::mt19937& random) {
    SCOPED_TRACE(name_of(board));
    // An empty result means the engine does not take the board. The ASSERT leaves only this
    // helper, so the calling test goes on to its next board.
    const auto engine = ChasingEngine::for_board(board);
    ASSERT_TRUE(engine.has_value());
    const std::size_t cells = board.cells();
    std::uniform_int_distribution<unsigned> value(0, board.states - 1);
    std::vector<Bytes> patterns;
    // Targets made by pressing random switches surely have an answer, which a random pattern may
    // not. The solvable path is therefore tested even on boards where few patterns can be solved.
    Bytes presses(cells);
    for (auto& p : presses) {
        p = static_cast<std::uint8_t>(value(random));
    }
    patterns.push_back(pressed(board, presses));
    Bytes noise(cells);
    for (auto& t : noise) {
        t = static_cast<std::uint8_t>(value(random));
    }
    patterns.push_back(noise);
    patterns.emplace_back(cells, 0);
    Bytes one(cells, 0);
    one[cells / 2] = 1;
    patterns.push_back(one);
    for (const auto& targets : patterns) {
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            // Three results are possible: no value if the general engine would refuse, an empty
            // list if there is no solution, and otherwise the presses.
            const auto expected = general_answer(board, targets, rule);
            if (!expected) {
                continue;  // the general engine would refuse it too
            }
            Bytes answer(cells, 0);
            const bool solved = engine->solve(targets, rule, answer);
            ASSERT_EQ(solved, !expected->empty());
            if (solved) {
                // The presses themselves must match, not just the lights they give. Where a
                // pattern has several answers, both engines must therefore choose the same one
                // under the rule.
                EXPECT_EQ(answer, *expected);
            } else {
                // A proof is a weighting. It counts only if it has one weight per target, if no
                // switch changes it, and if these targets weigh something other than 0; a
                // weighting of zeros would pass the second test but fail the third.
                const auto proof = engine->proof_of_no_solution(targets);
                ASSERT_EQ(proof.size(), cells);
                EXPECT_TRUE(no_switch_changes(board, proof));
                EXPECT_NE(weighed(board, proof, targets), 0U);
            }
        }
    }
}

void add_holes(Board& board, std::mt19937& random) {
    // Replaces whatever holes the board had, with one flag per grid cell. The loop starts at 1, so
    // cell 0 is kept and the board is never left without cells.
    board.holes.assign(board.grid.cells(), false);
    std::bernoulli_distribution hole(0.15);
    for (std::size_t cell = 1; cell < board.holes.size(); ++cell) {
        board.holes[cell] = hole(random);
    }
}

TEST(ChasingEngine, AnswersAsTheGeneralEnginesOnEveryRule) {
    // The list crosses plane and torus with M = 2, 3, 4, 6 and 251. The tiny tori matter because
    // steps fold onto one another there: on the 2 x 2 one, the cells above and below a cell are
    // the same. With M = 251 the values go up to 250, near the top of a byte.
    const std::vector<Case> cases = {
        {1, 1, BoardRule::plus, BoardEdges::plane, 2, false},
        {1, 6, BoardRule::plus, BoardEdges::plane, 2, false},
        {5, 5, BoardRule::plus, BoardEdges::plane, 2, false},
        {4, 4, BoardRule::plus, BoardEdges::plane, 2, false},
        {17, 33, BoardRule::plus, BoardEdges::plane, 2, false},
        {64, 64, BoardRule::plus, BoardEdges::plane, 2, false},
        {5, 5, BoardRule::plus, BoardEdges::torus, 2, false},
        {2, 2, BoardRule::plus, BoardEdges::torus, 2, false},
        {1, 7, BoardRule::plus, BoardEdges::torus, 2, false},
        {32, 48, BoardRule::plus, BoardEdges::torus, 2, false},
        {9, 9, BoardRule::x, BoardEdges::plane, 2, false},
        {12, 7, BoardRule::x, BoardEdges::torus, 2, false},
        {10, 10, BoardRule::king, BoardEdges::plane, 2, false},
        {6, 8, BoardRule::king, BoardEdges::torus, 2, false},
        {11, 13, BoardRule::knight, BoardEdges::plane, 2, false},
        {9, 10, BoardRule::knight, BoardEdges::torus, 2, false},
        {3, 3, BoardRule::knight, BoardEdges::torus, 2, false},
        {20, 20, BoardRule::plus, BoardEdges::plane, 2, true},
        {15, 12, BoardRule::king, BoardEdges::torus, 2, true},
        {4, 4, BoardRule::plus, BoardEdges::plane, 3, false},
        {16, 16, BoardRule::plus, BoardEdges::torus, 3, false},
        {7, 9, BoardRule::x, BoardEdges::plane, 3, false},
        {6, 6, BoardRule::plus, BoardEdges::plane, 4, false},
        {5, 7, BoardRule::king, BoardEdges::torus, 4, false},
        {8, 8, BoardRule::knight, BoardEdges::plane, 4, true},
        {5, 5, BoardRule::plus, BoardEdges::plane, 6, false},
        {6, 4, BoardRule::plus, BoardEdges::torus, 6, false},
        {9, 9, BoardRule::x, BoardEdges::torus, 6, true},
        {3, 5, BoardRule::plus, BoardEdges::plane, 251, false},
        {8, 8, BoardRule::king, BoardEdges::torus, 251, false},
        {10, 6, BoardRule::knight, BoardEdges::torus, 251, true},
        {40, 40, BoardRule::plus, BoardEdges::plane, 3, false},
        {24, 24, BoardRule::knight, BoardEdges::torus, 6, false},
    };
    // A fixed seed shared by the boards in turn: the run repeats exactly, but a new case in the
    // middle changes the patterns of those after it.
    std::mt19937 random(2026);
    for (const Case& c : cases) {
        Board board = board_of(c.rows, c.columns, c.rule, c.edges, c.states);
        if (c.holes) {
            add_holes(board, random);
        }
        expect_same_answers(board, random);
    }
}

// A few holes on tall boards: the rows far from every hole are chased as
// on a board without holes and the rows near one by their own programs, an
// edge row's hole and a hole across a torus's wrap among them.
TEST(ChasingEngine, AnswersAsTheGeneralEnginesWithAFewHolesFarApart) {
    // Like Case, but with the holes listed as row and column, since here it matters where they
    // are.
    struct FewHoles {
        std::size_t rows;
        std::size_t columns;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        std::vector<std::pair<std::size_t, std::size_t>> holes;
    };
    const std::vector<FewHoles> cases = {
        {60, 12, BoardRule::plus, BoardEdges::plane, 2, {{30, 5}}},
        {60, 12, BoardRule::plus, BoardEdges::plane, 3, {{1, 0}, {45, 11}}},
        {50, 9, BoardRule::king, BoardEdges::torus, 2, {{0, 4}}},
        {70, 8, BoardRule::knight, BoardEdges::plane, 2, {{35, 3}, {36, 3}}},
        {48, 10, BoardRule::x, BoardEdges::torus, 4, {{47, 9}, {20, 0}}},
    };
    std::mt19937 random(4096);
    for (const FewHoles& c : cases) {
        Board board = board_of(c.rows, c.columns, c.rule, c.edges, c.states);
        board.holes.assign(board.grid.cells(), false);
        for (const auto& [row, column] : c.holes) {
            // Cells are counted row by row, so the hole at row 30, column 5 of a board 12 wide is
            // cell 365. The flags must already have their full length when this line writes to
            // them.
            board.holes[row * c.columns + column] = true;
        }
        expect_same_answers(board, random);
    }
}

// Each stencil comes with the values of M to try it with, and each pair runs on plane and torus at
// three sizes. The 2 x 3 board is smaller than some of the stencils, so steps run past its edges
// or wrap round it more than once.
TEST(ChasingEngine, AnswersAsTheGeneralEnginesOnDrawnStencils) {
    // Steps of any size; an odd-sized stencil wider than the board; one whose
    // last place is reached twice around a small torus.
    const std::vector<std::pair<Stencil, std::vector<unsigned>>> stencils = {
        {{3, 3, {0, 2, 0, 1, 3, 1, 0, 1, 0}}, {2, 4, 5, 6}},
        {{3, 5, {1, 0, 0, 0, 1, 0, 2, 1, 2, 0, 1, 0, 0, 1, 1}}, {2, 3, 7}},
        {{5, 1, {1, 0, 1, 1, 1}}, {2, 3}},
        {{1, 3, {1, 1, 1}}, {2, 5}},
    };
    std::mt19937 random(14);
    for (const auto& [stencil, states_list] : stencils) {
        for (const unsigned states : states_list) {
            for (const BoardEdges edges : {BoardEdges::plane, BoardEdges::torus}) {
                for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{{7, 6}, {2, 3}, {12, 12}}) {
                    Board board = board_of(rows, columns, BoardRule::plus, edges, states);
                    board.stencil = stencil;
                    // A refusal is accepted only for the reason tested below. The last three
                    // stencils end in a step of 1, and gcd(1, M) is 1, so refusing one of those
                    // fails the test.
                    if (!ChasingEngine::for_board(board)) {
                        // Only a last place whose steps are no unit is left out.
                        EXPECT_NE(std::gcd(static_cast<unsigned>(stencil.steps.back() % states), states), 1U);
                        continue;
                    }
                    expect_same_answers(board, random);
                }
            }
        }
    }
}

TEST(ChasingEngine, SidesOneToSixtyFourOnThePlusRule) {
    std::mt19937 random(64);
    // Goes up by 1 as far as 12 and then by 13, which gives 25, 38, 51 and exactly 64. The small
    // sides, where edges meet, are thus tested without gaps and the larger ones sampled.
    for (std::size_t side = 1; side <= 64; side += (side < 12 ? 1 : 13)) {
        for (const BoardEdges edges : {BoardEdges::plane, BoardEdges::torus}) {
            expect_same_answers(board_of(side, side, BoardRule::plus, edges, 2), random);
        }
        // Three states run on the plane only; the torus is tried here with two.
        expect_same_answers(board_of(side, side, BoardRule::plus, BoardEdges::plane, 3), random);
    }
}

// Both boards must be turned down by for_board, not taken and answered wrongly.
TEST(ChasingEngine, RowColumnIsLeftToTheGeneralEngines) {
    EXPECT_FALSE(ChasingEngine::for_board(board_of(5, 5, BoardRule::row_column, BoardEdges::plane, 2)));
    Board board = board_of(5, 5, BoardRule::plus, BoardEdges::plane, 4);
    // Modulo 4, a step of 2 can change a light by 0 or 2 however often it is pressed. A light that
    // is 1 away from its target could not be put right by that press, so the chase cannot go on
    // from there.
    board.stencil = Stencil{3, 3, {0, 1, 0, 1, 1, 1, 0, 2, 0}};  // the last place: 2, no unit mod 4
    EXPECT_FALSE(ChasingEngine::for_board(board));
}

TEST(ChasingEngine, FactsAsTheGeneralEngines) {
    struct FactCase {
        Board board;
        // The number of presses the chase leaves open. The plane counts below equal rows * columns
        // - (rows - a) * (columns - b), where the rule's last place lies a rows down and b columns
        // across. For the knight, a = 2 and b = 1, so 400 - 18 * 19 = 58. The torus counts use
        // twice a and b: for x on 25 x 31, 775 - 23 * 29 = 108.
        std::size_t unknowns;
    };
    const std::vector<FactCase> cases = {
        {board_of(5, 5, BoardRule::plus, BoardEdges::plane, 2), 5},
        {board_of(20, 20, BoardRule::x, BoardEdges::plane, 2), 39},
        {board_of(20, 20, BoardRule::king, BoardEdges::plane, 2), 39},
        {board_of(20, 20, BoardRule::knight, BoardEdges::plane, 2), 58},
        {board_of(20, 20, BoardRule::plus, BoardEdges::torus, 2), 40},
        {board_of(12, 12, BoardRule::plus, BoardEdges::torus, 4), 24},
        {board_of(9, 9, BoardRule::king, BoardEdges::plane, 6), 17},
        {board_of(30, 17, BoardRule::knight, BoardEdges::torus, 2), 120},
        {board_of(25, 31, BoardRule::x, BoardEdges::torus, 3), 108},
    };
    for (const auto& [board, unknowns] : cases) {
        SCOPED_TRACE(name_of(board));
        const auto engine = ChasingEngine::for_board(board);
        ASSERT_TRUE(engine.has_value());
        EXPECT_EQ(engine->unknown_count(), unknowns);
        // Known before the work: exactly on a plane, never too few around.
        const auto reaches = toggle_solver::ChasePlan::reaches_of(board);
        // The reaches are dereferenced for the estimate, so a board without them must end the test
        // here.
        ASSERT_TRUE(reaches.has_value());
        const auto estimate = toggle_solver::ChasePlan::estimated_unknowns(board, *reaches);
        if (board.edges == BoardEdges::plane) {
            EXPECT_EQ(estimate, unknowns);
        } else {
            EXPECT_GE(estimate, unknowns);
            // Around a torus the estimate may be too high but has to stay useful, so it is held to
            // three times the true count.
            EXPECT_LE(estimate, 3 * unknowns);
        }
        const auto puzzle = toggle_solver::board_puzzle(board);
        // The same board worked out from its whole wiring. It serves as the reference for the
        // orders, the rank and the quiet patterns below.
        const auto system = toggle_solver::system_by_rows(puzzle);
        std::vector<unsigned> orders;
        for (const auto& generator : system.quiet_generators()) {
            orders.push_back(generator.order);
        }
        EXPECT_EQ(engine->quiet_orders(), orders);
        // The rank is compared with the number of factors in the group of solvable patterns, which
        // also has a meaning when M is not a prime.
        EXPECT_EQ(engine->rank(), system.solvable_factors().size());
        for (std::size_t i = 0; i < engine->quiet_generator_count(); ++i) {
            const auto quiet = engine->quiet_pattern(i);
            // Pressing a quiet pattern on a board of zeros must leave zeros. This holds for any
            // valid generator, even where the pattern differs from the general engine's.
            EXPECT_EQ(pressed(board, quiet), Bytes(board.cells(), 0));
            EXPECT_EQ(engine->quiet_switch(i), system.quiet_generators()[i].column);
            // Over GF(2) the basis has the other free switches off instead.
            if (board.states > 2 || i == 0) {
                EXPECT_EQ(quiet, system.quiet_generators()[i].pattern);
            }
        }
        // Compares the first pattern once more, outside the loop, with an empty list standing for
        // none. If just one side has a generator this fails, while the loop would not run at all
        // for an engine that reports none.
        EXPECT_EQ(engine->quiet_generator_count() == 0 ? Bytes{} : engine->quiet_pattern(0),
                  system.quiet_generators().empty() ? Bytes{} : system.quiet_generators().front().pattern);
        // The checks are tested for being valid and not compared with the general engine's, since
        // one group can be listed by different generators.
        for (std::size_t i = 0; i < engine->check_count(); ++i) {
            const auto check = engine->check(i);
            EXPECT_TRUE(no_switch_changes(board, check));
        }
    }
}

}  // namespace

namespace {

// A named rule's places, written out here apart from the program's tables.
std::vector<std::pair<long, long>> places(BoardRule rule) {
    // Offsets are row first, then column, and each list holds the opposite of each of its places.
    // The default branch gives the knight's places, so a rule other than these four must not be
    // passed in: it would be treated as a knight without any warning.
    switch (rule) {
        case BoardRule::plus:
            return {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        case BoardRule::x:
            return {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        case BoardRule::king:
            return {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        default:
            return {{0, 0}, {-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
    }
}

// Each cell's sum over the places around it, times `values` there: the
// lights that presses give (a press reaches c + place), or, since the rules
// are symmetric, what each press changes a weighting by.
Bytes around(const Board& board, const Bytes& values) {
    // Signed numbers, because a place above or to the left of the board gives a negative row or
    // column before it is wrapped or dropped.
    const auto rows = static_cast<long>(board.grid.rows);
    const auto columns = static_cast<long>(board.grid.columns);
    Bytes sums(values.size(), 0);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            unsigned sum = 0;
            for (const auto& [dr, dc] : places(board.rule)) {
                long to_r = r + dr;
                long to_c = c + dc;
                if (board.edges == BoardEdges::torus) {
                    // The size is added first because the remainder of a negative number is not
                    // positive in C++: from row 0 of 5, one step up is (-1 + 5) % 5 = 4. One
                    // addition is enough only while a step is no longer than the side.
                    to_r = (to_r + rows) % rows;
                    to_c = (to_c + columns) % columns;
                } else if (to_r < 0 || to_r >= rows || to_c < 0 || to_c >= columns) {
                    // On a plane a place beyond the edge adds nothing.
                    continue;
                }
                // If two places wrap to the same cell, its value is added twice. Holes are not
                // looked at, so this function fits only boards without them.
                sum += values[static_cast<std::size_t>(to_r * columns + to_c)];
            }
            sums[static_cast<std::size_t>(r * columns + c)] = static_cast<std::uint8_t>(sum % board.states);
        }
    }
    return sums;
}

// No general engine is run here. Answers and proofs are tested by around alone, which costs a few
// additions per cell and shares no code with the engine, so boards of millions of cells can be
// tested.
TEST(ChasingEngine, LargeBoardsAnswerWhatWasPressed) {
    const std::vector<Case> cases = {
        {300, 300, BoardRule::plus, BoardEdges::plane, 2, false},
        {2048, 2048, BoardRule::plus, BoardEdges::plane, 2, false},
        {512, 512, BoardRule::plus, BoardEdges::torus, 2, false},
        // 4,140 checks on 8,190 unknowns: so many that the first broken one
        // is the proof.
        {4095, 4095, BoardRule::plus, BoardEdges::torus, 2, false},
        {400, 333, BoardRule::knight, BoardEdges::plane, 2, false},
        {300, 320, BoardRule::king, BoardEdges::torus, 2, false},
        {300, 300, BoardRule::x, BoardEdges::plane, 3, false},
        {310, 300, BoardRule::plus, BoardEdges::torus, 5, false},
    };
    std::mt19937 random(300);
    for (const Case& c : cases) {
        const Board board = board_of(c.rows, c.columns, c.rule, c.edges, c.states);
        SCOPED_TRACE(name_of(board));
        const auto engine = ChasingEngine::for_board(board);
        ASSERT_TRUE(engine.has_value());
        std::uniform_int_distribution<unsigned> value(0, board.states - 1);
        Bytes presses(board.cells());
        for (auto& p : presses) {
            p = static_cast<std::uint8_t>(value(random));
        }
        const Bytes targets = around(board, presses);
        Bytes answer(board.cells());
        // These targets were made by pressing, so failing to solve them is an error, and the
        // answer would not be worth comparing.
        ASSERT_TRUE(engine->solve(targets, AnswerRule::first_match, answer));
        // The lights are compared, not the presses: where quiet patterns exist, the engine may
        // rightly find another answer than the one that was drawn.
        EXPECT_EQ(around(board, answer), targets);
        // Random lights: solved, or proved unsolvable by a weighting.
        Bytes noise(board.cells());
        for (auto& t : noise) {
            t = static_cast<std::uint8_t>(value(random));
        }
        // Either outcome is allowed for random lights, but each must be shown right: an answer by
        // pressing it, a refusal by its proof.
        if (engine->solve(noise, AnswerRule::first_match, answer)) {
            EXPECT_EQ(around(board, answer), noise);
        } else {
            const auto proof = engine->proof_of_no_solution(noise);
            // The rules used here are symmetric, so the same sums that give the lights of presses
            // also give what each press changes a weighting by. All must be 0.
            EXPECT_EQ(around(board, proof), Bytes(board.cells(), 0));
            EXPECT_NE(weighed(board, proof, noise), 0U);
        }
    }
}

// Over GF(2): p0 = 1, p1 = x, p(k+1) = x p(k) + p(k-1), as bits.
using Polynomial = std::vector<bool>;

// The index of the highest bit that is set: bits 0, 1, 0, 1, 0 give 3. The zero polynomial gives 0
// just as the constant 1 does, so callers have to ask is_zero_polynomial to tell them apart.
std::size_t degree(const Polynomial& p) {
    std::size_t d = p.size();
    while (d > 0 && !p[d - 1]) {
        --d;
    }
    return d == 0 ? 0 : d - 1;
}

bool is_zero_polynomial(const Polynomial& p) { return std::find(p.begin(), p.end(), true) == p.end(); }

// Long division over GF(2), where subtracting is the same as adding. Each round lines b up with
// the top term of a and cancels it. For x^2 by x + 1, the first round leaves x and the second
// leaves 1. b must not be zero, or no round would change a and the loop would not end.
Polynomial remainder(Polynomial a, const Polynomial& b) {
    const std::size_t db = degree(b);
    // The test for zero is needed when b is the constant 1: a zero a still has degree 0, which is
    // not below db, and the loop would flip its lowest bit for ever.
    while (!is_zero_polynomial(a) && degree(a) >= db) {
        const std::size_t shift = degree(a) - db;
        for (std::size_t i = 0; i <= db; ++i) {
            // Unequal bits give 1, so this is addition modulo 2 on vector<bool>.
            a[i + shift] = a[i + shift] != b[i];
        }
    }
    return a;
}

// The plus rule on an n x n plane leaves a null space of dimension
// deg gcd(p_n(x), p_n(x + 1)).
std::size_t plus_null_space_dimension(std::size_t n) {
    // Degree n needs n + 1 bits; the extra one leaves room for the shifts below. These start as p0
    // = 1 and p1 = x.
    Polynomial previous(n + 2, false);
    Polynomial current(n + 2, false);
    previous[0] = true;
    current[1] = true;
    // After the round for k, current is p(k+1), so the loop ends with p(n). By hand: p2 = x^2 + 1,
    // p3 = x^3, p4 = x^4 + x^2 + 1 and p5 = x^5 + x.
    for (std::size_t k = 1; k < n; ++k) {
        Polynomial next(n + 2, false);
        for (std::size_t i = 0; i + 1 < next.size(); ++i) {
            // Moving each bit up by one multiplies by x; the next loop adds p(k-1).
            next[i + 1] = current[i];
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            next[i] = next[i] != previous[i];
        }
        // The order matters: previous has to take current before current is overwritten.
        previous = std::move(current);
        current = std::move(next);
    }
    const Polynomial& p = n == 0 ? previous : current;
    // p(x + 1) by Horner's rule from the top coefficient down.
    Polynomial shifted(n + 2, false);
    // The index is unsigned, so it is tested before being lowered and the loop ends after
    // coefficient 0. Each round multiplies by x + 1 and adds the next coefficient: for x^2 + 1 the
    // values are 1, then x + 1, then x^2.
    for (std::size_t i = degree(p) + 1; i-- > 0;) {
        Polynomial times(n + 2, false);  // shifted * (x + 1)
        for (std::size_t j = 0; j + 1 < times.size(); ++j) {
            times[j + 1] = shifted[j];
        }
        for (std::size_t j = 0; j < times.size(); ++j) {
            times[j] = times[j] != shifted[j];
        }
        times[0] = times[0] != p[i];
        shifted = std::move(times);
    }
    Polynomial a = p;
    Polynomial b = shifted;
    // Euclid's algorithm: when b reaches zero, a is the greatest common divisor. remainder never
    // sees a zero divisor, as the loop tests for it first. For n = 5, x^5 + x and x^5 + x^4 share
    // x^2 + x, so the dimension is 2.
    while (!is_zero_polynomial(b)) {
        Polynomial r = remainder(a, b);
        a = std::move(b);
        b = std::move(r);
    }
    return degree(a);
}

TEST(ChasingEngine, NullSpacesOfThePlusRuleFollowTheirPolynomials) {
    // Known values first, then sides up to 4,096.
    const std::vector<std::pair<std::size_t, std::size_t>> known = {{4, 4}, {5, 2}, {16, 8}, {30, 20}, {64, 28}};
    for (const auto& [side, dimension] : known) {
        // The polynomial function is the yardstick for the engine below, so it is first held
        // against known dimensions itself.
        EXPECT_EQ(plus_null_space_dimension(side), dimension) << side;
    }
    std::vector<std::size_t> sides;
    for (std::size_t side = 1; side <= 40; ++side) {
        sides.push_back(side);
    }
    // Mostly powers of two and sides next to them, with a few others between. Only counts are
    // asked for, no answers, which keeps the large sides affordable.
    for (const std::size_t side : {63, 64, 65, 127, 255, 256, 257, 341, 511, 1000, 1023, 2047, 4096}) {
        sides.push_back(side);
    }
    for (const std::size_t side : sides) {
        const auto engine = ChasingEngine::for_board(board_of(side, side, BoardRule::plus, BoardEdges::plane, 2));
        ASSERT_TRUE(engine.has_value());
        // With two states the quiet patterns form a vector space, so the number of generators is
        // its dimension.
        EXPECT_EQ(engine->quiet_generator_count(), plus_null_space_dimension(side)) << side;
        // Rank and null space together make up the number of switches: on the 5 x 5 board, 25 - 2
        // = 23.
        EXPECT_EQ(engine->rank(), side * side - plus_null_space_dimension(side)) << side;
    }
}

}  // namespace

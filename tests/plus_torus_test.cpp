// The plus rule on a torus, chased a row at a time, against the chase of
// every other board: the leftover system by strips, the presses and the
// weightings step by step.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "puzzle/board.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/plus_torus.hpp"
#include "solver/chasing/reduced_matrix.hpp"
#include "solver/chasing/value_chase.hpp"

namespace {

using toggle_solver::Board;
using toggle_solver::BoardEdges;
using toggle_solver::BoardRule;
using toggle_solver::ChasePlan;
using Bytes = std::vector<std::uint8_t>;

Board torus_of(std::size_t rows, std::size_t columns, unsigned states) {
    Board board;
    board.grid = {rows, columns};
    board.states = states;
    board.rule = BoardRule::plus;
    board.edges = BoardEdges::torus;
    return board;
}

// Word boundaries on either side of 64 columns, and rows on either side of
// the three that the chase needs.
const std::vector<std::pair<std::size_t, std::size_t>> shapes = {
    {3, 3}, {3, 7}, {7, 3}, {4, 4}, {5, 5}, {9, 9}, {17, 5}, {5, 17},
    {63, 63}, {64, 64}, {65, 65}, {30, 130}, {129, 70}, {128, 128}};

TEST(PlusTorus, TheLeftoverSystemIsTheOneChasedByStrips) {
    for (const auto& [rows, columns] : shapes) {
        for (const unsigned states : {2U, 3U, 4U, 6U, 251U}) {
            const auto plan = ChasePlan::of(torus_of(rows, columns, states));
            ASSERT_TRUE(plan);
            ASSERT_TRUE(toggle_solver::is_plus_torus(*plan));
            SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns) + " states " + std::to_string(states));
            if (states == 2) {
                EXPECT_EQ(toggle_solver::plus_torus_matrix_over_two(*plan),
                          toggle_solver::reduced_matrix_by_strips_over_two(*plan));
            } else {
                EXPECT_EQ(toggle_solver::plus_torus_matrix_over_states(*plan),
                          toggle_solver::reduced_matrix_by_strips_over_states(*plan));
            }
        }
    }
}

TEST(PlusTorus, PressesAndWeightingsAreThoseChasedStepByStep) {
    std::mt19937 random(2027);
    for (const auto& [rows, columns] : shapes) {
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
        for (int trial = 0; trial < 3; ++trial) {
            const auto plan = ChasePlan::of(torus_of(rows, columns, 2));
            ASSERT_TRUE(plan);
            std::vector<std::uint64_t> targets((rows * columns + 63) / 64, 0);
            for (std::size_t cell = 0; cell < rows * columns; ++cell) {
                if (random() % 2 != 0) {
                    targets[cell / 64] |= std::uint64_t{1} << (cell % 64);
                }
            }
            Bytes unknowns(trial == 0 ? 0 : plan->unknown_count());
            for (auto& u : unknowns) {
                u = static_cast<std::uint8_t>(random() % 2);
            }
            Bytes sums_by_rows;
            Bytes sums_by_steps;
            EXPECT_EQ(toggle_solver::plus_torus_press_bits(*plan, targets, unknowns, sums_by_rows),
                      toggle_solver::chase_press_bits_by_steps(*plan, targets, unknowns, sums_by_steps));
            EXPECT_EQ(sums_by_rows, sums_by_steps);
        }
        for (const unsigned states : {2U, 3U, 6U, 251U}) {
            const auto plan = ChasePlan::of(torus_of(rows, columns, states));
            ASSERT_TRUE(plan);
            Bytes leftover_weights(plan->unknown_count());
            for (auto& w : leftover_weights) {
                w = static_cast<std::uint8_t>(random() % states);
            }
            EXPECT_EQ(toggle_solver::plus_torus_weighting(*plan, leftover_weights),
                      toggle_solver::chase_weighting_by_steps(*plan, leftover_weights));
        }
    }
}

TEST(PlusTorus, OnlyThePlusRuleOnATorusOfThreeByThreeOrMoreWithoutHoles) {
    Board plane = torus_of(6, 6, 2);
    plane.edges = BoardEdges::plane;
    Board holes = torus_of(6, 6, 2);
    holes.holes.assign(36, false);
    holes.holes[7] = true;
    Board king = torus_of(6, 6, 2);
    king.rule = BoardRule::king;
    Board narrow = torus_of(6, 2, 3);
    Board short_one = torus_of(2, 6, 3);
    for (const Board& board : {plane, holes, king, narrow, short_one}) {
        const auto plan = ChasePlan::of(board);
        ASSERT_TRUE(plan);
        EXPECT_FALSE(toggle_solver::is_plus_torus(*plan));
        const auto reaches = ChasePlan::reaches_of(board);
        ASSERT_TRUE(reaches);
        EXPECT_FALSE(toggle_solver::is_plus_torus(board, *reaches));
    }
    const Board square = torus_of(3, 3, 5);
    const auto plan = ChasePlan::of(square);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(toggle_solver::is_plus_torus(*plan));
    EXPECT_TRUE(toggle_solver::is_plus_torus(square, *ChasePlan::reaches_of(square)));
}

}  // namespace

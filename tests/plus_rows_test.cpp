// The plus rule chased a whole row at a time, on a plane and on a torus,
// against the chase of every other board: the leftover system by strips,
// the presses and the weightings step by step.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/plus_plane.hpp"
#include "solver/chasing/plus_torus.hpp"
#include "solver/chasing/reduced_matrix.hpp"
#include "solver/chasing/value_chase.hpp"

namespace {

using toggle_solver::Board;
using toggle_solver::BoardEdges;
using toggle_solver::BoardRule;
using toggle_solver::ChasePlan;
using Bytes = std::vector<std::uint8_t>;
using Shapes = std::vector<std::pair<std::size_t, std::size_t>>;

Board board_of(std::size_t rows, std::size_t columns, unsigned states, BoardEdges edges = BoardEdges::plane) {
    Board board;
    board.grid = {rows, columns};
    board.states = states;
    board.rule = BoardRule::plus;
    board.edges = edges;
    return board;
}

// Word boundaries on either side of 64 columns; a torus from the 3 x 3 that
// its chase needs.
const Shapes plane_shapes = {{1, 1},   {1, 7},   {7, 1},   {2, 2},   {3, 5},    {5, 3},    {4, 4},  {9, 9},
                             {17, 5},  {5, 17},  {63, 63}, {64, 64}, {65, 65},  {30, 130}, {129, 70}};
const Shapes torus_shapes = {{3, 3},   {3, 7},   {7, 3},   {4, 4},    {5, 5},    {9, 9},   {17, 5},
                             {5, 17},  {63, 63}, {64, 64}, {65, 65},  {30, 130}, {129, 70}, {128, 128}};

// Whether the plan is chased a row at a time, as the edges ask.
bool chased_by_rows(const ChasePlan& plan, BoardEdges edges) {
    return edges == BoardEdges::plane ? toggle_solver::is_plus_plane(plan) : toggle_solver::is_plus_torus(plan);
}

std::string name_of(std::size_t rows, std::size_t columns, BoardEdges edges) {
    return std::to_string(rows) + "x" + std::to_string(columns) + (edges == BoardEdges::torus ? " torus" : " plane");
}

void expect_the_system_chased_by_strips(BoardEdges edges, const Shapes& shapes) {
    for (const auto& [rows, columns] : shapes) {
        for (const unsigned states : {2U, 3U, 4U, 6U, 251U}) {
            const auto plan = ChasePlan::of(board_of(rows, columns, states, edges));
            ASSERT_TRUE(plan);
            ASSERT_TRUE(chased_by_rows(*plan, edges));
            SCOPED_TRACE(name_of(rows, columns, edges) + " states " + std::to_string(states));
            if (states == 2) {
                EXPECT_EQ(toggle_solver::reduced_matrix_over_two(*plan),
                          toggle_solver::reduced_matrix_by_strips_over_two(*plan));
            } else {
                EXPECT_EQ(toggle_solver::reduced_matrix_over_states(*plan),
                          toggle_solver::reduced_matrix_by_strips_over_states(*plan));
            }
        }
    }
}

void expect_presses_and_weightings_chased_step_by_step(BoardEdges edges, const Shapes& shapes,
                                                       std::mt19937& random) {
    for (const auto& [rows, columns] : shapes) {
        SCOPED_TRACE(name_of(rows, columns, edges));
        for (int trial = 0; trial < 3; ++trial) {
            const auto plan = ChasePlan::of(board_of(rows, columns, 2, edges));
            ASSERT_TRUE(plan);
            ASSERT_TRUE(chased_by_rows(*plan, edges));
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
            EXPECT_EQ(toggle_solver::chase_press_bits(*plan, targets, unknowns, sums_by_rows),
                      toggle_solver::chase_press_bits_by_steps(*plan, targets, unknowns, sums_by_steps));
            EXPECT_EQ(sums_by_rows, sums_by_steps);
        }
        for (const unsigned states : {2U, 3U, 6U, 251U}) {
            const auto plan = ChasePlan::of(board_of(rows, columns, states, edges));
            ASSERT_TRUE(plan);
            ASSERT_TRUE(chased_by_rows(*plan, edges));
            Bytes leftover_weights(plan->unknown_count());
            for (auto& w : leftover_weights) {
                w = static_cast<std::uint8_t>(random() % states);
            }
            EXPECT_EQ(toggle_solver::chase_weighting(*plan, leftover_weights),
                      toggle_solver::chase_weighting_by_steps(*plan, leftover_weights));
        }
    }
}

TEST(PlusPlane, TheLeftoverSystemIsTheOneChasedByStrips) {
    expect_the_system_chased_by_strips(BoardEdges::plane, plane_shapes);
}

TEST(PlusTorus, TheLeftoverSystemIsTheOneChasedByStrips) {
    expect_the_system_chased_by_strips(BoardEdges::torus, torus_shapes);
}

TEST(PlusPlane, PressesAndWeightingsAreThoseChasedStepByStep) {
    std::mt19937 random(2026);
    expect_presses_and_weightings_chased_step_by_step(BoardEdges::plane, plane_shapes, random);
}

TEST(PlusTorus, PressesAndWeightingsAreThoseChasedStepByStep) {
    std::mt19937 random(2027);
    expect_presses_and_weightings_chased_step_by_step(BoardEdges::torus, torus_shapes, random);
}

// The byte chase a row at a time, for any M, against the chase step by
// step; and both chases into the caller's presses, or with none kept for
// the leftover sums alone, as those that make their own.
TEST(PlusPlane, ByteChasesAndChasesIntoGivenPressesAreThoseChasedStepByStep) {
    std::mt19937 random(2028);
    for (const auto& [rows, columns] : plane_shapes) {
        SCOPED_TRACE(name_of(rows, columns, BoardEdges::plane));
        const std::size_t cells = rows * columns;
        for (const unsigned states : {2U, 3U, 4U, 6U, 251U}) {
            const auto plan = ChasePlan::of(board_of(rows, columns, states));
            ASSERT_TRUE(plan);
            for (int trial = 0; trial < 2; ++trial) {
                Bytes targets(cells);
                for (auto& t : targets) {
                    t = static_cast<std::uint8_t>(random() % states);
                }
                Bytes unknowns(trial == 0 ? 0 : plan->unknown_count());
                for (auto& u : unknowns) {
                    u = static_cast<std::uint8_t>(random() % states);
                }
                Bytes sums_by_rows;
                Bytes sums_by_steps;
                const Bytes by_rows = toggle_solver::chase_presses(*plan, targets, unknowns, sums_by_rows);
                EXPECT_EQ(by_rows, toggle_solver::chase_presses_by_steps(*plan, targets, unknowns, sums_by_steps));
                EXPECT_EQ(sums_by_rows, sums_by_steps);
                Bytes into(cells, 0);
                Bytes sums_into;
                toggle_solver::chase_presses_into(*plan, targets, unknowns, into, sums_into);
                EXPECT_EQ(into, by_rows);
                EXPECT_EQ(sums_into, sums_by_rows);
                Bytes sums_alone;
                toggle_solver::chase_presses_into(*plan, targets, unknowns, {}, sums_alone);
                EXPECT_EQ(sums_alone, sums_by_rows);
            }
        }
        std::vector<std::uint64_t> targets((cells + 63) / 64, 0);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (random() % 2 != 0) {
                targets[cell / 64] |= std::uint64_t{1} << (cell % 64);
            }
        }
        const auto plan = ChasePlan::of(board_of(rows, columns, 2));
        ASSERT_TRUE(plan);
        Bytes unknowns(plan->unknown_count());
        for (auto& u : unknowns) {
            u = static_cast<std::uint8_t>(random() % 2);
        }
        Bytes sums_by_steps;
        const auto by_steps = toggle_solver::chase_press_bits_by_steps(*plan, targets, unknowns, sums_by_steps);
        std::vector<std::uint64_t> into(by_steps.size(), 0);
        Bytes sums_into;
        toggle_solver::chase_press_bits_into(*plan, targets, unknowns, into, sums_into);
        EXPECT_EQ(into, by_steps);
        EXPECT_EQ(sums_into, sums_by_steps);
        Bytes sums_alone;
        toggle_solver::chase_press_bits_into(*plan, targets, unknowns, {}, sums_alone);
        EXPECT_EQ(sums_alone, sums_by_steps);
    }
}

TEST(PlusPlane, OnlyThePlusRuleOnAPlaneWithoutHoles) {
    const Board torus = board_of(6, 6, 2, BoardEdges::torus);
    Board holes = board_of(6, 6, 2);
    holes.holes.assign(36, false);
    holes.holes[7] = true;
    Board x_rule = board_of(6, 6, 2);
    x_rule.rule = BoardRule::x;
    Board heavier = board_of(6, 6, 3);
    heavier.stencil = toggle_solver::Stencil{3, 3, {0, 1, 0, 1, 2, 1, 0, 1, 0}};
    for (const Board& board : {torus, holes, x_rule, heavier}) {
        const auto plan = ChasePlan::of(board);
        ASSERT_TRUE(plan);
        EXPECT_FALSE(toggle_solver::is_plus_plane(*plan));
    }
    const auto plan = ChasePlan::of(board_of(6, 6, 5));
    ASSERT_TRUE(plan);
    EXPECT_TRUE(toggle_solver::is_plus_plane(*plan));
}

TEST(PlusTorus, OnlyThePlusRuleOnATorusOfThreeByThreeOrMoreWithoutHoles) {
    const Board plane = board_of(6, 6, 2);
    Board holes = board_of(6, 6, 2, BoardEdges::torus);
    holes.holes.assign(36, false);
    holes.holes[7] = true;
    Board king = board_of(6, 6, 2, BoardEdges::torus);
    king.rule = BoardRule::king;
    Board narrow = board_of(6, 2, 3, BoardEdges::torus);
    Board short_one = board_of(2, 6, 3, BoardEdges::torus);
    for (const Board& board : {plane, holes, king, narrow, short_one}) {
        const auto plan = ChasePlan::of(board);
        ASSERT_TRUE(plan);
        EXPECT_FALSE(toggle_solver::is_plus_torus(*plan));
        const auto reaches = ChasePlan::reaches_of(board);
        ASSERT_TRUE(reaches);
        EXPECT_FALSE(toggle_solver::is_plus_torus(board, *reaches));
    }
    const Board square = board_of(3, 3, 5, BoardEdges::torus);
    const auto plan = ChasePlan::of(square);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(toggle_solver::is_plus_torus(*plan));
    EXPECT_TRUE(toggle_solver::is_plus_torus(square, *ChasePlan::reaches_of(square)));
}

}  // namespace

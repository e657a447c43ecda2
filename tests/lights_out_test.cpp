#include <gtest/gtest.h>

#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/linear_system.hpp"
#include "support/reference_gf2.hpp"

namespace {

using toggle_solver::BoardEdges;
using toggle_solver::GridShape;
using toggle_solver::lights_out_board;
using toggle_solver::LinearSystem;

struct Board {
    std::size_t rows;
    std::size_t columns;
    BoardEdges edges;
    std::size_t dimension;  // known from the literature where given, else from the reference
};

// The null-space dimension of each board, from the engine and from a
// textbook elimination of the same wiring; the classic values (5x5: 2,
// 4x4: 4, 9x9: 8, 19x19: 16) anchor the table.
TEST(LightsOut, NullSpaceDimensionsAgreeWithAReferenceElimination) {
    constexpr std::size_t from_reference = 999;
    const std::vector<Board> boards = {
        {5, 5, BoardEdges::plane, 2},     {4, 4, BoardEdges::plane, 4},
        {9, 9, BoardEdges::plane, 8},     {19, 19, BoardEdges::plane, 16},
        {3, 3, BoardEdges::plane, 0},     {1, 1, BoardEdges::plane, 0},
        {1, 2, BoardEdges::plane, 1},     {2, 3, BoardEdges::plane, from_reference},
        {7, 12, BoardEdges::plane, from_reference}, {20, 20, BoardEdges::plane, from_reference},
        {5, 5, BoardEdges::torus, from_reference},  {4, 4, BoardEdges::torus, from_reference},
        {2, 2, BoardEdges::torus, from_reference},  {1, 7, BoardEdges::torus, from_reference},
        {3, 9, BoardEdges::torus, from_reference},  {10, 10, BoardEdges::torus, from_reference},
    };
    for (const auto& board : boards) {
        SCOPED_TRACE(testing::Message() << board.rows << "x" << board.columns
                                        << (board.edges == BoardEdges::torus ? " torus" : ""));
        const auto puzzle = lights_out_board({board.rows, board.columns}, board.edges);
        const std::size_t cells = board.rows * board.columns;
        const std::size_t reference = cells - test_support::reference_rank(test_support::bytes_of(puzzle.wiring));
        const LinearSystem system(puzzle.wiring);
        EXPECT_EQ(system.null_space_dimension(), reference);
        if (board.dimension != from_reference) {
            EXPECT_EQ(reference, board.dimension);
        }
    }
}

TEST(LightsOut, NeighboursOnThePlaneAndOnTheTorus) {
    // Switch 1 of a 3x3 board flips lights 1, 2 and 4; on the torus also 3 and 7.
    const auto plane = lights_out_board({3, 3}, BoardEdges::plane);
    const auto torus = lights_out_board({3, 3}, BoardEdges::torus);
    std::vector<std::size_t> plane_lights;
    std::vector<std::size_t> torus_lights;
    for (std::size_t light = 0; light < 9; ++light) {
        if (plane.wiring.get(light, 0)) {
            plane_lights.push_back(light + 1);
        }
        if (torus.wiring.get(light, 0)) {
            torus_lights.push_back(light + 1);
        }
    }
    EXPECT_EQ(plane_lights, (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_EQ(torus_lights, (std::vector<std::size_t>{1, 2, 3, 4, 7}));

    // On a side of 2 the two wrapped neighbours are one light, flipped twice.
    const auto narrow = lights_out_board({1, 2}, BoardEdges::torus);
    EXPECT_TRUE(narrow.wiring.get(0, 0));   // itself, and twice itself across the side of 1
    EXPECT_FALSE(narrow.wiring.get(1, 0));  // left and right are both light 2
}

}  // namespace

#pragma once

#include "puzzle/puzzle.hpp"

namespace toggle_solver {

enum class BoardEdges {
    plane,  // lights on the edge have fewer neighbours
    torus,  // neighbours wrap around the edges
};

// Lights Out on a grid: a light and a switch per cell; switch k flips light k
// and its orthogonal neighbours. On a torus, a neighbour reached twice (a
// side shorter than 3) is flipped twice, that is, not at all.
[[nodiscard]] Puzzle lights_out_board(GridShape shape, BoardEdges edges);

}  // namespace toggle_solver

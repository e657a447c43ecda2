#pragma once

#include <optional>
#include <string_view>

#include "puzzle/puzzle.hpp"

namespace toggle_solver {

enum class BoardEdges {
    plane,  // cells on the edge have fewer neighbours
    torus,  // neighbours wrap around the edges
};

// Which cells a press reaches, the pressed cell always among them.
enum class BoardRule {
    plus,        // the cell and its 4 orthogonal neighbours
    x,           // the cell and its 4 diagonal neighbours
    king,        // the 3 x 3 square around the cell
    knight,      // the cell and the 8 cells a knight's move away
    row_column,  // the cell's whole row and whole column
};

[[nodiscard]] std::optional<BoardRule> board_rule_named(std::string_view name);
[[nodiscard]] std::string_view name_of(BoardRule rule);

// A board: a cell is both a switch and a target, numbered row by row, and a
// press advances every cell the rule reaches by one step (of `states`). On
// a torus the offsets wrap around, and a cell reached twice advances twice.
[[nodiscard]] Puzzle board_puzzle(GridShape shape, BoardRule rule, BoardEdges edges, unsigned states);

// Lights Out: the plus rule with two states.
[[nodiscard]] Puzzle lights_out_board(GridShape shape, BoardEdges edges);

}  // namespace toggle_solver

#pragma once

#include <functional>
#include <string_view>

#include "puzzle/puzzle.hpp"

namespace toggle_solver {

// The puzzle in the puzzle file format, one wiring row per target, grouped by
// the rows of the switch grid, handed out a line or so at a time (a board of
// 16,384 switches is over 268 million digits).
void write_puzzle_file(const Puzzle& puzzle, std::string_view name,
                       const std::function<void(std::string_view)>& write);

}  // namespace toggle_solver

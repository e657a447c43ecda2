#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "puzzle/board.hpp"
#include "puzzle/puzzle.hpp"
#include "puzzle/puzzle_fault.hpp"

namespace toggle_solver {

// The puzzle the program solves unless told otherwise, from the puzzle file
// built into it.
[[nodiscard]] Puzzle built_in_puzzle();
[[nodiscard]] std::string_view built_in_puzzle_text();

// A board by its name, "lights-out:RxC[:states=M][:rule=NAME][:torus]"
// (R and C from 1 to 16,384; with more than two states, to 4,096; the plus
// rule further, largest_board_side says how far),
// "lights-out-torus:RxC..." the same as ":torus", a board on another grid
// (grid_boards.hpp), or its refusal; nothing when the name is not a
// board's at all.
[[nodiscard]] std::optional<std::variant<Puzzle, PuzzleFault>> board_by_name(std::string_view spec);
// The same without working out the board's wiring: the board it names.
[[nodiscard]] std::optional<std::variant<Board, PuzzleFault>> board_named(std::string_view spec);

// The name of a board, as board_named reads it: its size, then ":states=M"
// unless two, ":rule=NAME" unless the default, ":torus" on a torus. None
// for a board with holes or a drawn stencil, which only a file describes.
[[nodiscard]] std::optional<std::string> board_name(const Board& board);

// What --puzzle names: a board by its name, or else the path of a puzzle
// file, which is read here (puzzle_loading.cpp, the only file access).
[[nodiscard]] std::variant<Puzzle, PuzzleFault> load_puzzle(std::string_view spec);

// Sides of boards: up to 16,384 for two states, up to 4,096 for more. The
// plus rule on a named board (no holes), whose leftover system its
// polynomials solve in time linear in the cells, reaches further: 65,536
// for two states, 16,384 for a prime M. What no engine can work within the
// budget is refused by its estimate.
inline constexpr std::size_t max_board_side = 16384;
inline constexpr std::size_t max_board_side_beyond_two_states = 4096;
inline constexpr std::size_t max_plus_board_side = 65536;
inline constexpr std::size_t max_plus_board_side_beyond_two_states = 16384;

// The longest side a board name may give a board of this rule and states.
[[nodiscard]] std::size_t largest_board_side(BoardRule rule, unsigned states);

}  // namespace toggle_solver

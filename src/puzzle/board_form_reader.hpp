#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/board.hpp"
#include "puzzle/puzzle_fault.hpp"

namespace toggle_solver {

// The lines of a puzzle file after "board RxC", each at most once:
//
//   states 3       how many states a cell has (2 to 255)
//   torus          the offsets wrap around the edges
//   rule king      plus (the default), x, king, knight or row-column
//   stencil        or a drawn rule: rows of '.' and digits 1-9, an odd number
//   .1.            of them and of the same odd length; the middle is the
//   121            pressed cell, a digit how many steps the cell there
//   .1.            advances
//   shape          then R rows of C cells: 'o' a cell, '.' a hole
//   oo.
//
// Lines come one at a time, comments removed and blanks trimmed. A stencil
// is kept a byte per drawn cell while it is read, up to most_stencil_cells,
// and the board gets only what of it can reach the board's cells.
inline constexpr std::size_t most_stencil_cells = std::size_t{1} << 26;

class BoardFormReader {
public:
    BoardFormReader(std::string source, GridShape grid, std::size_t most_cells = most_stencil_cells);
    // A grid past the sides of every board but the plus rule's: read on
    // while it may be a plus board without holes that reaches that far,
    // and refused with `refusal` (the header's) once it cannot be.
    BoardFormReader(std::string source, GridShape grid, PuzzleFault refusal);

    // False once the board has been refused; feed no more then.
    [[nodiscard]] bool take_line(std::string_view line, std::size_t number);

    [[nodiscard]] std::variant<Board, PuzzleFault> finish(std::size_t last_line);

private:
    enum class Mode { options, stencil, shape };

    void take_option(std::string_view line, std::size_t number);
    void take_unknown_line(std::string_view line, std::string_view keyword, std::size_t number);
    void take_stencil_row(std::string_view line, std::size_t number);
    void take_shape_row(std::string_view line, std::size_t number);
    [[nodiscard]] bool end_stencil(std::size_t number);
    // Whether the board as read so far may still reach its sides: always
    // within the other boards' sides.
    [[nodiscard]] bool may_reach_its_sides() const;
    void refuse(PuzzleFaultKind kind, std::size_t number, std::vector<std::string> details,
                std::string_view saw = {});

    std::string source_;
    Board board_;
    Mode mode_ = Mode::options;
    std::vector<std::string> seen_;  // options given so far
    // Row after row, in blocks: growing never copies what is kept.
    std::deque<std::uint8_t> stencil_steps_;
    bool stencil_drawn_ = false;  // all its rows read
    std::size_t stencil_rows_ = 0;
    std::size_t stencil_columns_ = 0;
    std::size_t stencil_line_ = 0;
    std::size_t shape_rows_ = 0;
    std::size_t most_stencil_cells_;
    bool rule_given_ = false;
    std::optional<PuzzleFault> fault_;
    std::optional<PuzzleFault> past_other_boards_;
};

}  // namespace toggle_solver

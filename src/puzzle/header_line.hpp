#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/grid_shape.hpp"

// The words of a puzzle file's lines, shared by the reader of the wiring
// form and the reader of the board form, so that both split a line alike.

namespace toggle_solver {

[[nodiscard]] constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
[[nodiscard]] constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
[[nodiscard]] constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

[[nodiscard]] std::string_view trimmed(std::string_view text);
[[nodiscard]] std::string without_blanks(std::string_view text);

// A header or an option, comments gone and blanks trimmed: the keyword it
// starts with (its letters) and the value after it.
struct HeaderLine {
    std::string_view keyword;
    std::string_view value;  // blanks trimmed
    bool spaced = false;     // a blank between the keyword and the value

    [[nodiscard]] static HeaderLine of(std::string_view line);
};

// The value of "states M": a whole number of at most three digits, after a
// blank, from 2 to 255; nothing otherwise.
[[nodiscard]] std::optional<unsigned> states_value(const HeaderLine& line);

// "R x C", blanks allowed around the x, either case; nothing when malformed,
// when a side passes `longest_side` or when the cells pass `most_cells`.
[[nodiscard]] std::optional<GridShape> grid_size(std::string_view text, std::size_t longest_side,
                                                 std::size_t most_cells);

}  // namespace toggle_solver

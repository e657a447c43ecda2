#include "puzzle/board_form_reader.hpp"

#include <algorithm>
#include <utility>

#include "matrices/modulus.hpp"
#include "puzzle/header_line.hpp"
#include "puzzle/keyword_spelling.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle.hpp"
#include "puzzle/puzzle_source.hpp"

namespace toggle_solver {

namespace {

// Where an offset lands on a torus of `side`: the nearest offset of its
// kind, as the board's wiring takes it, within half a side.
long nearest_around(long offset, long side) {
    const long to = ((offset % side) + side) % side;
    return to > side / 2 ? to - side : to;
}

// A drawn stencil cut to what can reach the board, the same press as drawn.
// On a plane, nothing farther than a side less one reaches a cell. On a
// torus, the offsets that land together are added up (mod the states) into
// the box of half a side around the pressed cell, unless a sum would pass
// the digit 9 a stencil can draw; the stencil is then kept as drawn.
Stencil cut_to_board(const std::deque<std::uint8_t>& steps, std::size_t rows, std::size_t columns,
                     const Board& board) {
    const auto middle_row = static_cast<long>(rows / 2);
    const auto middle_column = static_cast<long>(columns / 2);
    const auto board_rows = static_cast<long>(board.grid.rows);
    const auto board_columns = static_cast<long>(board.grid.columns);
    const auto copied = [&](long half_rows, long half_columns) {
        Stencil cut{static_cast<std::size_t>(2 * half_rows + 1), static_cast<std::size_t>(2 * half_columns + 1), {}};
        cut.steps.reserve(cut.rows * cut.columns);
        for (long r = middle_row - half_rows; r <= middle_row + half_rows; ++r) {
            const auto from = steps.begin() + r * static_cast<long>(columns) + (middle_column - half_columns);
            cut.steps.insert(cut.steps.end(), from, from + (2 * half_columns + 1));
        }
        return cut;
    };
    if (board.edges == BoardEdges::plane) {
        return copied(std::min(middle_row, board_rows - 1), std::min(middle_column, board_columns - 1));
    }
    const long half_rows = std::min(middle_row, board_rows / 2);
    const long half_columns = std::min(middle_column, board_columns / 2);
    if (half_rows == middle_row && half_columns == middle_column) {
        return copied(half_rows, half_columns);
    }
    const auto width = 2 * half_columns + 1;
    std::vector<std::uint8_t> sums(static_cast<std::size_t>((2 * half_rows + 1) * width), 0);
    const Modulus m(board.states);
    auto at = steps.begin();
    for (long r = 0; r < static_cast<long>(rows); ++r) {
        const long to_r = half_rows == middle_row ? r - middle_row : nearest_around(r - middle_row, board_rows);
        for (long c = 0; c < static_cast<long>(columns); ++c, ++at) {
            if (*at == 0) {
                continue;
            }
            const long to_c =
                half_columns == middle_column ? c - middle_column : nearest_around(c - middle_column, board_columns);
            auto& sum = sums[static_cast<std::size_t>((to_r + half_rows) * width + (to_c + half_columns))];
            sum = static_cast<std::uint8_t>(m.reduce(sum + *at));
        }
    }
    if (std::any_of(sums.begin(), sums.end(), [](std::uint8_t sum) { return sum > 9; })) {
        return copied(middle_row, middle_column);
    }
    return Stencil{static_cast<std::size_t>(2 * half_rows + 1), static_cast<std::size_t>(width), std::move(sums)};
}

}  // namespace

BoardFormReader::BoardFormReader(std::string source, GridShape grid, std::size_t most_cells)
    : source_(std::move(source)), most_stencil_cells_(most_cells) {
    board_.grid = grid;
}

BoardFormReader::BoardFormReader(std::string source, GridShape grid, PuzzleFault refusal)
    : BoardFormReader(std::move(source), grid) {
    past_other_boards_ = std::move(refusal);
}

bool BoardFormReader::may_reach_its_sides() const {
    if (!past_other_boards_) {
        return true;
    }
    const std::size_t most = largest_board_side(board_.rule, board_.states);
    return board_.rule == BoardRule::plus && mode_ == Mode::options && !stencil_drawn_ && board_.holes.empty() &&
           board_.grid.rows <= most && board_.grid.columns <= most;
}

void BoardFormReader::refuse(PuzzleFaultKind kind, std::size_t number, std::vector<std::string> details,
                             std::string_view saw) {
    fault_ = PuzzleFault{kind, source_, number, std::move(details), std::string(saw.substr(0, kept_excerpt_bytes)),
                         saw.size()};
}

bool BoardFormReader::take_line(std::string_view line, std::size_t number) {
    if (fault_ || line.empty()) {
        return !fault_;
    }
    switch (mode_) {
        case Mode::shape:
            take_shape_row(line, number);
            break;
        case Mode::stencil:
            if (line.front() == '.' || (line.front() >= '0' && line.front() <= '9')) {
                take_stencil_row(line, number);
                break;
            }
            if (end_stencil(number)) {
                take_option(line, number);
            }
            break;
        case Mode::options:
            take_option(line, number);
            break;
    }
    if (!may_reach_its_sides()) {
        fault_ = past_other_boards_;
    }
    return !fault_;
}

void BoardFormReader::take_option(std::string_view line, std::size_t number) {
    const HeaderLine header = HeaderLine::of(line);
    const std::string_view keyword = header.keyword;
    const std::string_view rest = header.value;
    const bool spaced = header.spaced;
    const bool known = keyword == "states" || keyword == "torus" || keyword == "rule" || keyword == "stencil" ||
                       keyword == "shape";
    if (!known) {
        take_unknown_line(line, keyword, number);
        return;
    }
    if (std::find(seen_.begin(), seen_.end(), keyword) != seen_.end()) {
        refuse(PuzzleFaultKind::repeated_board_line, number, {std::string(keyword)});
        return;
    }
    seen_.emplace_back(keyword);
    if (keyword == "states") {
        const auto states = states_value(header);
        if (!states) {
            refuse(PuzzleFaultKind::bad_states, number, {}, line);
            return;
        }
        board_.states = *states;
    } else if (keyword == "rule") {
        if (rest.empty()) {
            refuse(PuzzleFaultKind::missing_rule_name, number, {});
            return;
        }
        const auto rule = spaced ? board_rule_named(rest) : std::nullopt;
        if (!rule) {
            refuse(PuzzleFaultKind::bad_rule, number, {}, rest.empty() ? line : rest);
            return;
        }
        if (stencil_rows_ > 0) {
            refuse(PuzzleFaultKind::rule_and_stencil, number, {});
            return;
        }
        board_.rule = *rule;
        rule_given_ = true;
    } else if (!rest.empty()) {
        refuse(PuzzleFaultKind::unknown_board_keyword, number, {}, line);  // "torus 2", "shape oo"
    } else if (keyword == "torus") {
        board_.edges = BoardEdges::torus;
    } else if (keyword == "stencil") {
        if (rule_given_) {
            refuse(PuzzleFaultKind::rule_and_stencil, number, {});
            return;
        }
        mode_ = Mode::stencil;
        stencil_line_ = number;
    } else if (past_other_boards_) {
        fault_ = past_other_boards_;  // holes: no plus board past the others
    } else {
        mode_ = Mode::shape;
        board_.holes.assign(board_.grid.cells(), false);
    }
}

// A line that is no option: one in other letters, a shape row past the
// last, or a word the board form does not know.
void BoardFormReader::take_unknown_line(std::string_view line, std::string_view keyword, std::size_t number) {
    if (const auto lower = keyword_in_lower_case(keyword, {"states", "torus", "rule", "stencil", "shape"})) {
        refuse(PuzzleFaultKind::keyword_in_capitals, number, {*lower}, keyword);
        return;
    }
    const std::string row = without_blanks(line);
    const bool cells_only = std::all_of(row.begin(), row.end(), [](char c) { return c == 'o' || c == '.'; });
    if (cells_only && shape_rows_ == board_.grid.rows) {
        refuse(PuzzleFaultKind::extra_shape_row, number, {std::to_string(board_.grid.rows)});
        return;
    }
    refuse(PuzzleFaultKind::unknown_board_keyword, number, {}, line);
}

void BoardFormReader::take_stencil_row(std::string_view line, std::size_t number) {
    // The rows go one after another into one array: a byte per cell.
    const std::size_t start = stencil_steps_.size();
    if (stencil_rows_ > 0 && start + stencil_columns_ > most_stencil_cells_) {
        // Known from the first row's width: refused before this row is kept.
        refuse(PuzzleFaultKind::stencil_too_large, number,
               {std::to_string(stencil_columns_), std::to_string(most_stencil_cells_ / stencil_columns_),
                std::to_string(most_stencil_cells_)});
        return;
    }
    for (const char c : line) {
        if (is_blank(c)) {
            continue;
        }
        if (c != '.' && (c < '1' || c > '9')) {
            stencil_steps_.resize(start);
            refuse(PuzzleFaultKind::bad_stencil_row, number, {}, line);
            return;
        }
        stencil_steps_.push_back(c == '.' ? 0 : static_cast<std::uint8_t>(c - '0'));
    }
    const std::size_t width = stencil_steps_.size() - start;
    if ((stencil_rows_ > 0 && width != stencil_columns_) || width > 2 * max_cells + 1) {
        stencil_steps_.resize(start);
        refuse(PuzzleFaultKind::bad_stencil_row, number, {}, line);
        return;
    }
    stencil_columns_ = width;
    ++stencil_rows_;
}

bool BoardFormReader::end_stencil(std::size_t number) {
    mode_ = Mode::options;
    const std::size_t rows = stencil_rows_;
    const std::size_t columns = rows == 0 ? 0 : stencil_columns_;
    if (rows % 2 == 0 || columns % 2 == 0) {
        refuse(PuzzleFaultKind::stencil_sides, rows == 0 ? stencil_line_ : number - 1,
               {std::to_string(rows), std::to_string(columns)});
        return false;
    }
    // Cut to the board at the end, once its edges and states are known.
    stencil_drawn_ = true;
    return true;
}

void BoardFormReader::take_shape_row(std::string_view line, std::size_t number) {
    const std::string row = without_blanks(line);
    const bool cells_only = std::all_of(row.begin(), row.end(), [](char c) { return c == 'o' || c == '.'; });
    if (!cells_only || row.size() != board_.grid.columns) {
        refuse(PuzzleFaultKind::bad_shape_row, number,
               {std::to_string(shape_rows_ + 1), std::to_string(board_.grid.columns)}, line);
        return;
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
        board_.holes[shape_rows_ * board_.grid.columns + c] = row[c] == '.';
    }
    if (++shape_rows_ == board_.grid.rows) {
        mode_ = Mode::options;
    }
}

std::variant<Board, PuzzleFault> BoardFormReader::finish(std::size_t last_line) {
    if (!fault_ && mode_ == Mode::stencil && !end_stencil(last_line + 1)) {
        return std::move(*fault_);
    }
    if (!fault_ && mode_ == Mode::shape) {
        refuse(PuzzleFaultKind::missing_shape_rows, last_line,
               {std::to_string(shape_rows_), std::to_string(board_.grid.rows)});
    }
    if (!may_reach_its_sides()) {
        fault_ = past_other_boards_;
    }
    if (!fault_ && board_.cells() == 0) {
        refuse(PuzzleFaultKind::no_cells, last_line, {});
    }
    // A plus board without holes reaches further for a prime M, as its name does.
    const bool plus_without_holes = board_.rule == BoardRule::plus && !stencil_drawn_ &&
                                    std::none_of(board_.holes.begin(), board_.holes.end(), [](bool hole) { return hole; });
    const std::size_t most_side = plus_without_holes ? std::max(largest_board_side(board_.rule, board_.states),
                                                                max_board_side_beyond_two_states)
                                                     : max_board_side_beyond_two_states;
    if (!fault_ && board_.states > 2 && (board_.grid.rows > most_side || board_.grid.columns > most_side)) {
        refuse(PuzzleFaultKind::board_too_large_for_states, last_line,
               {std::to_string(board_.states), std::to_string(max_board_side_beyond_two_states)});
    }
    if (fault_) {
        return std::move(*fault_);
    }
    if (stencil_drawn_) {
        board_.stencil = cut_to_board(stencil_steps_, stencil_rows_, stencil_columns_, board_);
        stencil_steps_ = {};
    }
    if (std::none_of(board_.holes.begin(), board_.holes.end(), [](bool hole) { return hole; })) {
        board_.holes.clear();
    }
    return std::move(board_);
}

}  // namespace toggle_solver

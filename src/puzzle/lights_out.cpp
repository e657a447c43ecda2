#include "puzzle/lights_out.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "puzzle/board.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace toggle_solver {

namespace {

struct Offset {
    long rows;
    long columns;
};

std::vector<Offset> offsets_of(BoardRule rule) {
    switch (rule) {
        case BoardRule::plus:
            return {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        case BoardRule::x:
            return {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        case BoardRule::king:
            return {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        case BoardRule::knight:
            return {{0, 0}, {-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
        case BoardRule::row_column:
            return {};  // depends on the board's size
    }
    return {};
}

constexpr std::array<std::string_view, 5> rule_names = {"plus", "x", "king", "knight", "row-column"};

}  // namespace

std::optional<BoardRule> board_rule_named(std::string_view name) {
    for (std::size_t i = 0; i < rule_names.size(); ++i) {
        if (name == rule_names[i]) {
            return static_cast<BoardRule>(i);
        }
    }
    return std::nullopt;
}

std::string_view name_of(BoardRule rule) { return rule_names.at(static_cast<std::size_t>(rule)); }

Puzzle board_puzzle(GridShape shape, BoardRule rule, BoardEdges edges, unsigned states) {
    Board board;
    board.grid = shape;
    board.rule = rule;
    board.edges = edges;
    board.states = states;
    return board_puzzle(board);
}

std::size_t Board::cells() const {
    std::size_t count = grid.cells();
    for (const bool hole : holes) {
        count -= hole ? 1 : 0;
    }
    return count;
}

namespace {

struct Reach {
    Offset offset;
    unsigned steps;
};

// The offsets a press reaches and by how many steps.
std::vector<Reach> reaches_of(const Board& board) {
    std::vector<Reach> reaches;
    if (board.stencil) {
        const Stencil& stencil = *board.stencil;
        const auto middle_row = static_cast<long>(stencil.rows / 2);
        const auto middle_column = static_cast<long>(stencil.columns / 2);
        for (std::size_t r = 0; r < stencil.rows; ++r) {
            for (std::size_t c = 0; c < stencil.columns; ++c) {
                const unsigned steps = stencil.steps[r * stencil.columns + c];
                if (steps != 0) {
                    reaches.push_back({{static_cast<long>(r) - middle_row, static_cast<long>(c) - middle_column}, steps});
                }
            }
        }
        return reaches;
    }
    for (const Offset offset : offsets_of(board.rule)) {
        reaches.push_back({offset, 1});
    }
    if (board.rule == BoardRule::row_column) {
        reaches.push_back({{0, 0}, 1});
        for (long d = 1; d < static_cast<long>(board.grid.columns); ++d) {
            reaches.push_back({{0, d}, 1});
        }
        for (long d = 1; d < static_cast<long>(board.grid.rows); ++d) {
            reaches.push_back({{d, 0}, 1});
        }
    }
    return reaches;
}

// Cells by their number, holes skipped (SIZE_MAX).
std::vector<std::size_t> cell_numbers(const Board& board) {
    std::vector<std::size_t> number(board.grid.cells());
    std::size_t next = 0;
    for (std::size_t cell = 0; cell < number.size(); ++cell) {
        number[cell] = board.is_hole(cell) ? SIZE_MAX : next++;
    }
    return number;
}

// Calls reached(to, steps) for every cell `to` that a press of the cell at
// (r, c) advances, numbered with holes skipped.
template <typename Reached>
void reach_from(const Board& board, std::span<const std::size_t> number, std::span<const Reach> reaches, long r,
                long c, Reached reached) {
    const auto rows = static_cast<long>(board.grid.rows);
    const auto columns = static_cast<long>(board.grid.columns);
    // The whole row and column are one wrap of their offsets, plane or not.
    const bool wraps = board.edges == BoardEdges::torus || (!board.stencil && board.rule == BoardRule::row_column);
    for (const Reach& reach : reaches) {
        long to_r = r + reach.offset.rows;
        long to_c = c + reach.offset.columns;
        if (wraps) {
            to_r = ((to_r % rows) + rows) % rows;
            to_c = ((to_c % columns) + columns) % columns;
        } else if (to_r < 0 || to_r >= rows || to_c < 0 || to_c >= columns) {
            continue;
        }
        const std::size_t to = number[static_cast<std::size_t>(to_r * columns + to_c)];
        if (to != SIZE_MAX) {
            reached(to, reach.steps);
        }
    }
}

// Calls reached(to, from, steps) for every cell `to` that a press of cell
// `from` advances, numbered with holes skipped.
template <typename Reached>
void for_each_reach(const Board& board, Reached reached) {
    const auto number = cell_numbers(board);
    const auto reaches = reaches_of(board);
    const auto rows = static_cast<long>(board.grid.rows);
    const auto columns = static_cast<long>(board.grid.columns);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            const std::size_t from = number[static_cast<std::size_t>(r * columns + c)];
            if (from != SIZE_MAX) {
                reach_from(board, number, reaches, r, c,
                           [&](std::size_t to, unsigned steps) { reached(to, from, steps); });
            }
        }
    }
}

}  // namespace

Puzzle board_puzzle(const Board& board) {
    const unsigned states = board.states;
    const std::size_t cells = board.cells();
    Puzzle puzzle{board.grid, board.grid, states, {}, {}, board};
    if (states == 2) {
        if (cells > max_cells) {
            return puzzle;  // described by its rule alone: see board_rows()
        }
        puzzle.wiring = BitMatrix(cells, cells);
        for_each_reach(board, [&](std::size_t to, std::size_t from, unsigned steps) {
            if (steps % 2 == 1) {
                puzzle.wiring.flip(to, from);
            }
        });
        return puzzle;
    }
    if (cells > dense_board_cells) {
        return puzzle;  // described by its rule alone: see board_rows()
    }
    puzzle.steps = ByteMatrix(cells, cells);
    for_each_reach(board, [&](std::size_t to, std::size_t from, unsigned steps) {
        puzzle.steps.set(to, from, static_cast<std::uint8_t>((puzzle.steps.get(to, from) + steps) % states));
    });
    return puzzle;
}

std::vector<ModularSystem::WiringRow> board_rows(const Board& board) {
    const auto number = cell_numbers(board);
    // Who reaches a cell: the offsets turned round, since `to` = `from` +
    // offset exactly when `from` = `to` - offset, on a plane or around.
    auto reaches = reaches_of(board);
    for (auto& reach : reaches) {
        reach.offset = {-reach.offset.rows, -reach.offset.columns};
    }
    std::vector<ModularSystem::WiringRow> rows(board.cells());
    std::vector<std::pair<std::size_t, unsigned>> entries;
    const auto grid_rows = static_cast<long>(board.grid.rows);
    const auto columns = static_cast<long>(board.grid.columns);
    for (long r = 0; r < grid_rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            const std::size_t to = number[static_cast<std::size_t>(r * columns + c)];
            if (to == SIZE_MAX) {
                continue;
            }
            entries.clear();
            reach_from(board, number, reaches, r, c,
                       [&](std::size_t from, unsigned steps) { entries.push_back({from, steps}); });
            if (entries.empty()) {
                continue;
            }
            std::sort(entries.begin(), entries.end());
            auto& row = rows[to];
            row.begin = entries.front().first;
            row.entries.assign(entries.back().first - entries.front().first + 1, 0);
            for (const auto& [from, steps] : entries) {
                auto& entry = row.entries[from - row.begin];
                entry = static_cast<std::uint8_t>((entry + steps) % board.states);
            }
        }
    }
    return rows;
}

std::vector<std::uint8_t> press_steps(const Board& board, std::size_t cell) {
    const auto number = cell_numbers(board);
    const auto reaches = reaches_of(board);
    std::vector<std::uint8_t> steps(board.cells(), 0);
    const auto at = std::find(number.begin(), number.end(), cell);
    if (at == number.end()) {
        return steps;
    }
    const auto place = static_cast<long>(at - number.begin());
    const auto columns = static_cast<long>(board.grid.columns);
    reach_from(board, number, reaches, place / columns, place % columns, [&](std::size_t to, unsigned step) {
        steps[to] = static_cast<std::uint8_t>((steps[to] + step) % board.states);
    });
    return steps;
}

bool worked_by_rows(const Puzzle& puzzle) {
    return puzzle.states > 2 || (puzzle.board && puzzle.wiring.rows() == 0);
}

ModularSystem system_by_rows(const Puzzle& puzzle) {
    if (puzzle.board) {
        return {puzzle.board->cells(), board_rows(*puzzle.board), puzzle.states};
    }
    return {puzzle.steps, puzzle.states};
}

Puzzle lights_out_board(GridShape shape, BoardEdges edges) {
    return board_puzzle(shape, BoardRule::plus, edges, 2);
}

}  // namespace toggle_solver

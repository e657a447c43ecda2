#include "puzzle/lights_out.hpp"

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
    const std::size_t cells = shape.cells();
    Puzzle puzzle{shape, shape, states, {}, {}};
    if (states == 2) {
        puzzle.wiring = BitMatrix(cells, cells);
    } else {
        puzzle.steps = ByteMatrix(cells, cells);
    }
    // Pressing cell `from` advances cell `to` one step more.
    const auto advance = [&](std::size_t to, std::size_t from) {
        if (states == 2) {
            puzzle.wiring.flip(to, from);
        } else {
            puzzle.steps.set(to, from, static_cast<std::uint8_t>((puzzle.steps.get(to, from) + 1) % states));
        }
    };
    const auto rows = static_cast<long>(shape.rows);
    const auto columns = static_cast<long>(shape.columns);
    std::vector<Offset> offsets = offsets_of(rule);
    if (rule == BoardRule::row_column) {
        offsets.push_back({0, 0});
        for (long d = 1; d < columns; ++d) {
            offsets.push_back({0, d});
        }
        for (long d = 1; d < rows; ++d) {
            offsets.push_back({d, 0});
        }
    }
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            const auto from = static_cast<std::size_t>(r * columns + c);
            for (const Offset offset : offsets) {
                long to_r = r + offset.rows;
                long to_c = c + offset.columns;
                if (edges == BoardEdges::torus || rule == BoardRule::row_column) {
                    // The whole row and column are one wrap of the offsets.
                    to_r = ((to_r % rows) + rows) % rows;
                    to_c = ((to_c % columns) + columns) % columns;
                } else if (to_r < 0 || to_r >= rows || to_c < 0 || to_c >= columns) {
                    continue;
                }
                advance(static_cast<std::size_t>(to_r * columns + to_c), from);
            }
        }
    }
    return puzzle;
}

Puzzle lights_out_board(GridShape shape, BoardEdges edges) {
    return board_puzzle(shape, BoardRule::plus, edges, 2);
}

}  // namespace toggle_solver

#include "puzzle/cell_places.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "puzzle/grid_boards.hpp"
#include "puzzle/name_number.hpp"

namespace toggle_solver {

namespace {

using Neighbours = std::vector<std::vector<std::uint32_t>>;

// A row of hexagons or triangles is this high, a cell's width being 1.
constexpr double row_height = std::numbers::sqrt3 / 2;

// The sides in a name's size ("3x4x5"), once the name has opened.
std::vector<std::size_t> sides_of(std::string_view size) {
    std::vector<std::size_t> sides;
    while (true) {
        const std::size_t x = size.find_first_of("xX");
        sides.push_back(static_cast<std::size_t>(name_number(size.substr(0, x), max_grid_board_side).value_or(0)));
        if (x == std::string_view::npos) {
            return sides;
        }
        size = size.substr(x + 1);
    }
}

// Which cells a press of each cell reaches besides itself, from a board's
// stencil: the named boards on other grids are drawn on the plane.
Neighbours stencil_neighbours(const Board& board) {
    const std::size_t rows = board.grid.rows;
    const std::size_t columns = board.grid.columns;
    std::vector<std::uint32_t> number(rows * columns, 0);
    std::uint32_t next = 0;
    for (std::size_t grid = 0; grid < number.size(); ++grid) {
        number[grid] = board.is_hole(grid) ? 0 : next++;
    }
    Neighbours neighbours(next);
    const Stencil& stencil = *board.stencil;
    const auto half_rows = static_cast<long long>(stencil.rows / 2);
    const auto half_columns = static_cast<long long>(stencil.columns / 2);
    for (std::size_t grid = 0; grid < number.size(); ++grid) {
        if (board.is_hole(grid)) {
            continue;
        }
        const auto r = static_cast<long long>(grid / columns);
        const auto c = static_cast<long long>(grid % columns);
        for (std::size_t at = 0; at < stencil.steps.size(); ++at) {
            const long long to_r = r + static_cast<long long>(at / stencil.columns) - half_rows;
            const long long to_c = c + static_cast<long long>(at % stencil.columns) - half_columns;
            if (stencil.steps[at] == 0 || to_r < 0 || to_c < 0 || to_r >= static_cast<long long>(rows) ||
                to_c >= static_cast<long long>(columns) || (to_r == r && to_c == c)) {
                continue;
            }
            const auto to = static_cast<std::size_t>(to_r) * columns + static_cast<std::size_t>(to_c);
            if (!board.is_hole(to)) {
                neighbours[number[grid]].push_back(number[to]);
            }
        }
        std::sort(neighbours[number[grid]].begin(), neighbours[number[grid]].end());
    }
    return neighbours;
}

// Each cell of a board at its grid's row and column, placed by `place`.
template <typename Place>
std::vector<CellPlace> board_cells(const Board& board, Place place) {
    std::vector<CellPlace> cells;
    for (std::size_t grid = 0; grid < board.grid.cells(); ++grid) {
        if (!board.is_hole(grid)) {
            cells.push_back(place(grid / board.grid.columns, grid % board.grid.columns));
        }
    }
    return cells;
}

std::uint32_t from_one(std::size_t index) { return static_cast<std::uint32_t>(index + 1); }

// Hexagons in axial coordinates: each row half a cell right of the one above.
CellPlaces hex_places(const Board& board) {
    auto cells = board_cells(board, [](std::size_t r, std::size_t c) {
        return CellPlace{static_cast<double>(c) + static_cast<double>(r) / 2, static_cast<double>(r) * row_height,
                         CellLook::hexagon, {from_one(r), from_one(c), 0}};
    });
    return {PlaceKind::hex, std::move(cells), stencil_neighbours(board)};
}

// The layers side by side, a column apart.
CellPlaces box_places(const Board& board, std::size_t rows) {
    const std::size_t columns = board.grid.columns;
    auto cells = board_cells(board, [&](std::size_t r, std::size_t c) {
        const std::size_t layer = r / (rows + 1);
        return CellPlace{static_cast<double>(layer * (columns + 1) + c), static_cast<double>(r % (rows + 1)),
                         CellLook::square, {from_one(layer), from_one(r % (rows + 1)), from_one(c)}};
    });
    return {PlaceKind::box, std::move(cells), stencil_neighbours(board)};
}

// Row r holds 2r + 1 triangles, the even ones (from 0) pointing up, the
// triangle's apex over the middle of the bottom row.
CellPlaces triangle_places(std::size_t n, Neighbours neighbours) {
    std::vector<CellPlace> cells;
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t k = 0; k <= 2 * r; ++k) {
            cells.push_back({static_cast<double>(n + k - r) / 2, (static_cast<double>(r) + 0.5) * row_height,
                             k % 2 == 0 ? CellLook::triangle_up : CellLook::triangle_down, {from_one(r), from_one(k), 0}});
        }
    }
    return {PlaceKind::triangle, std::move(cells), std::move(neighbours)};
}

// The cube unfolded around its top, seen from above (+z up out of the
// page, +x right, +y up the page): the back above the top, the left and
// the right beside it, the front below it and the bottom below the front.
// Every edge shared in the net is shared on the cube. The faces, their
// rows and columns are those of the cube's layout (grid_boards.cpp).
CellPlaces cube_places(std::size_t n, Neighbours neighbours) {
    const auto size = static_cast<long long>(n);
    const long long last = size - 1;
    // The faces' normals in the layout's order, and each face's row and column axes.
    constexpr std::array<std::array<int, 2>, 6> normals = {{{2, 1}, {2, -1}, {1, -1}, {1, 1}, {0, -1}, {0, 1}}};
    std::vector<CellPlace> cells;
    for (std::size_t f = 0; f < 6; ++f) {
        const int axis = normals[f][0];
        const std::array<int, 2> axes = axis == 0 ? std::array{1, 2} : axis == 1 ? std::array{0, 2} : std::array{0, 1};
        for (long long i = 0; i < size; ++i) {
            for (long long j = 0; j < size; ++j) {
                std::array<long long, 3> at{};
                at[static_cast<std::size_t>(axis)] = normals[f][1] > 0 ? last : 0;
                at[static_cast<std::size_t>(axes[0])] = i;
                at[static_cast<std::size_t>(axes[1])] = j;
                const auto [x, y, z] = at;
                const std::array<std::array<long long, 2>, 6> net = {{
                    {size + x, size + last - y},      // top
                    {size + x, 3 * size + y},         // bottom
                    {size + x, 2 * size + last - z},  // front
                    {size + x, z},                    // back
                    {z, size + last - y},             // left
                    {2 * size + last - z, size + last - y},  // right
                }};
                cells.push_back({static_cast<double>(net[f][0]) + 0.5, static_cast<double>(net[f][1]) + 0.5,
                                 CellLook::square,
                                 {from_one(f), from_one(static_cast<std::size_t>(i)), from_one(static_cast<std::size_t>(j))}});
            }
        }
    }
    return {PlaceKind::cube, std::move(cells), std::move(neighbours)};
}

// A place as the file wrote it: a sign, digits, perhaps a point and more.
double place_number(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    double scale = 0;
    for (const char c : text) {
        if (c == '.') {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            scale *= 10;
        }
    }
    return (negative ? -1 : 1) * (scale > 0 ? value / scale : value);
}

// A gap of half a node between the nearest two.
constexpr double node_spacing = 1.5;

// The file's places, scaled so that no two nodes are nearer than the
// spacing; nothing when a node has none, or two share one.
std::optional<std::vector<CellPlace>> written_places(const Puzzle& puzzle, std::size_t nodes,
                                                     const Neighbours& neighbours) {
    const auto& places = puzzle.form.places;
    if (places.size() != nodes) {
        return std::nullopt;
    }
    std::vector<CellPlace> cells(nodes);
    for (const NodePlace& place : places) {
        cells[place.node] = {place_number(place.x), place_number(place.y), CellLook::node, {from_one(place.node), 0, 0}};
    }
    // Every pair where that is quick, else the pairs an edge joins.
    double nearest = std::numeric_limits<double>::infinity();
    const auto weigh = [&](std::size_t a, std::size_t b) {
        const double dx = cells[a].x - cells[b].x;
        const double dy = cells[a].y - cells[b].y;
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
    };
    for (std::size_t a = 0; a < nodes; ++a) {
        if (nodes <= 2048) {
            for (std::size_t b = a + 1; b < nodes; ++b) {
                weigh(a, b);
            }
        } else {
            for (const std::uint32_t b : neighbours[a]) {
                weigh(a, b);
            }
        }
    }
    if (nodes > 1 && !(nearest > 1e-9)) {
        return std::nullopt;
    }
    const double scale = nodes > 1 && std::isfinite(nearest) ? node_spacing / nearest : 1;
    for (CellPlace& cell : cells) {
        cell.x *= scale;
        cell.y *= scale;
    }
    return cells;
}

// The cosine and the sine of an angle from 0 to 2 pi, by their series:
// the page's engine is some 6 KB smaller without the library's.
std::array<double, 2> turn(double angle) {
    std::array<double, 2> cos_sin{};
    double term = 1;  // angle^k / k!
    for (int k = 0; k < 40; ++k) {
        cos_sin[static_cast<std::size_t>(k % 2)] += k % 4 < 2 ? term : -term;
        term *= angle / (k + 1);
    }
    return cos_sin;
}

// Around a circle from the top, clockwise, the spacing apart.
std::vector<CellPlace> circle_places(std::size_t nodes) {
    const double radius =
        nodes < 2 ? 0 : std::max(1.0, node_spacing / (2 * turn(std::numbers::pi / static_cast<double>(nodes))[1]));
    std::vector<CellPlace> cells;
    for (std::size_t k = 0; k < nodes; ++k) {
        const auto [cos, sin] = turn(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(nodes));
        cells.push_back({radius * sin, -radius * cos, CellLook::node, {from_one(k), 0, 0}});
    }
    return cells;
}

// A graph's wiring is symmetric: a node's row lists its neighbours.
Neighbours graph_neighbours(const Puzzle& puzzle, std::size_t nodes) {
    Neighbours neighbours(nodes);
    for (std::size_t a = 0; a < nodes; ++a) {
        if (puzzle.states == 2) {
            for (const std::size_t b : set_bits(puzzle.bits().row(a))) {
                if (b != a) {
                    neighbours[a].push_back(static_cast<std::uint32_t>(b));
                }
            }
            continue;
        }
        for (std::size_t b = 0; b < nodes; ++b) {
            if (b != a && puzzle.steps().get(a, b) != 0) {
                neighbours[a].push_back(static_cast<std::uint32_t>(b));
            }
        }
    }
    return neighbours;
}

}  // namespace

std::optional<CellPlaces> grid_board_places(std::string_view name, const Puzzle& puzzle) {
    for (const GridBoardDescription& board : grid_boards()) {
        if (!name.starts_with(board.prefix)) {
            continue;
        }
        const std::string_view rest = name.substr(board.prefix.size());
        const auto sides = sides_of(rest.substr(0, rest.find(':')));
        if (sides.size() != board.sides || std::find(sides.begin(), sides.end(), 0) != sides.end() ||
            board.cells(sides) > most_placed_cells) {
            continue;
        }
        if (board.board != nullptr) {
            if (!puzzle.board || !puzzle.board->stencil) {
                return std::nullopt;
            }
            return board.text_key == "box" ? box_places(*puzzle.board, sides[1]) : hex_places(*puzzle.board);
        }
        CellLayout layout = board.layout(sides);
        return board.text_key == "triangle" ? triangle_places(sides[0], std::move(layout.neighbours))
                                            : cube_places(sides[0], std::move(layout.neighbours));
    }
    return std::nullopt;
}

std::optional<CellPlaces> graph_places(const Puzzle& puzzle) {
    const std::size_t nodes = puzzle.switches.cells();
    if (puzzle.form.kind != WiringKind::graph || puzzle.wired_by_rule() || nodes > most_placed_cells) {
        return std::nullopt;
    }
    Neighbours neighbours = graph_neighbours(puzzle, nodes);
    auto cells = written_places(puzzle, nodes, neighbours);
    return CellPlaces{PlaceKind::graph, cells ? std::move(*cells) : circle_places(nodes), std::move(neighbours)};
}

}  // namespace toggle_solver

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "puzzle/cell_places.hpp"
#include "puzzle/grid_boards.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_file_parser.hpp"

// Where the page draws each cell, checked against the drawing itself: two
// cells the wiring joins share an edge of their outlines (or, on the
// cube's net and in the box, stand where the fold or the layers put them),
// and the neighbours listed are exactly the cells a press reaches.
namespace {

using namespace toggle_solver;

Puzzle named(const std::string& name) {
    auto made = grid_board_by_name(name);
    EXPECT_TRUE(made && std::holds_alternative<Puzzle>(*made)) << name;
    return std::get<Puzzle>(std::move(*made));
}

// The cells a press of `s` reaches besides itself, from the wiring.
std::vector<std::uint32_t> reached(const Puzzle& puzzle, std::size_t s) {
    std::vector<std::uint32_t> cells;
    const std::size_t count = puzzle.targets.cells();
    if (puzzle.board) {
        const auto steps = press_steps(*puzzle.board, s);
        for (std::size_t t = 0; t < steps.size(); ++t) {
            if (steps[t] != 0 && t != s) {
                cells.push_back(static_cast<std::uint32_t>(t));
            }
        }
        return cells;
    }
    for (std::size_t t = 0; t < count; ++t) {
        const bool joined = puzzle.states == 2 ? puzzle.bits().get(t, s) : puzzle.steps().get(t, s) != 0;
        if (joined && t != s) {
            cells.push_back(static_cast<std::uint32_t>(t));
        }
    }
    return cells;
}

using Corner = std::pair<long long, long long>;

// A cell's outline, its corners rounded to a millionth.
std::set<Corner> corners(const CellPlace& cell) {
    std::vector<std::pair<double, double>> at;
    const double h = std::sqrt(3.0) / 2;
    switch (cell.look) {
    case CellLook::hexagon:
        for (int k = 0; k < 6; ++k) {
            const double angle = std::acos(-1.0) / 6 + k * std::acos(-1.0) / 3;
            at.emplace_back(cell.x + std::cos(angle) / std::sqrt(3.0), cell.y + std::sin(angle) / std::sqrt(3.0));
        }
        break;
    case CellLook::triangle_up:
        at = {{cell.x, cell.y - h / 2}, {cell.x - 0.5, cell.y + h / 2}, {cell.x + 0.5, cell.y + h / 2}};
        break;
    case CellLook::triangle_down:
        at = {{cell.x, cell.y + h / 2}, {cell.x - 0.5, cell.y - h / 2}, {cell.x + 0.5, cell.y - h / 2}};
        break;
    default:
        at = {{cell.x - 0.5, cell.y - 0.5}, {cell.x + 0.5, cell.y - 0.5}, {cell.x - 0.5, cell.y + 0.5}, {cell.x + 0.5, cell.y + 0.5}};
    }
    std::set<Corner> rounded;
    for (const auto& [x, y] : at) {
        rounded.emplace(std::llround(x * 1e6), std::llround(y * 1e6));
    }
    return rounded;
}

std::size_t shared_corners(const CellPlace& a, const CellPlace& b) {
    const auto one = corners(a);
    std::size_t shared = 0;
    for (const Corner& corner : corners(b)) {
        shared += one.count(corner);
    }
    return shared;
}

struct Case {
    std::string name;
    CellLook look;
    PlaceKind kind;
};

// Cells the wiring joins share an edge; no others do, and no two overlap.
TEST(CellPlaces, HexagonsAndTrianglesShareAnEdgeExactlyWithTheirNeighbours) {
    std::vector<Case> cases;
    for (int side = 1; side <= 7; ++side) {
        const auto n = std::to_string(side);
        cases.push_back({"lights-out-hex:" + n, CellLook::hexagon, PlaceKind::hex});
        cases.push_back({"lights-out-hex:" + n + "x" + std::to_string(side + 2), CellLook::hexagon, PlaceKind::hex});
        cases.push_back({"lights-out-triangle:" + n, CellLook::triangle_up, PlaceKind::triangle});
        cases.push_back({"lights-out-triangle:" + n + ":states=3", CellLook::triangle_up, PlaceKind::triangle});
    }
    for (const Case& c : cases) {
        const Puzzle puzzle = named(c.name);
        const auto places = grid_board_places(c.name, puzzle);
        ASSERT_TRUE(places) << c.name;
        ASSERT_EQ(places->cells.size(), puzzle.board ? puzzle.board->cells() : puzzle.targets.cells()) << c.name;
        EXPECT_EQ(places->kind, c.kind);
        for (std::size_t a = 0; a < places->cells.size(); ++a) {
            EXPECT_EQ(places->neighbours[a], reached(puzzle, a)) << c.name << " cell " << a + 1;
            for (std::size_t b = 0; b < places->cells.size(); ++b) {
                if (a == b) {
                    continue;
                }
                const bool joined = std::binary_search(places->neighbours[a].begin(), places->neighbours[a].end(), b);
                const std::size_t shared = shared_corners(places->cells[a], places->cells[b]);
                EXPECT_EQ(shared == 2, joined) << c.name << " cells " << a + 1 << " and " << b + 1;
                EXPECT_LE(shared, 2U) << c.name << " cells " << a + 1 << " and " << b + 1 << " overlap";
            }
        }
    }
}

// The numbering: a hexagon's place is its grid row and column, a triangle's
// its row and place in the row, the odd places pointing up.
TEST(CellPlaces, PlacesNameTheNumbering) {
    const Puzzle triangle = named("lights-out-triangle:3");
    const auto t = grid_board_places("lights-out-triangle:3", triangle);
    ASSERT_TRUE(t);
    const std::vector<std::array<std::uint32_t, 3>> rows = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {3, 1, 0}};
    for (std::size_t cell = 0; cell < rows.size(); ++cell) {
        EXPECT_EQ(t->cells[cell].at, rows[cell]);
        EXPECT_EQ(t->cells[cell].look, rows[cell][1] % 2 == 1 ? CellLook::triangle_up : CellLook::triangle_down);
    }
    // The hexagon of side 2 is the 3 x 3 rhombus without two corners.
    const Puzzle hexagon = named("lights-out-hex:2");
    const auto h = grid_board_places("lights-out-hex:2", hexagon);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->cells.size(), 7U);
    EXPECT_EQ(h->cells.front().at, (std::array<std::uint32_t, 3>{1, 2, 0}));
    EXPECT_EQ(h->cells.back().at, (std::array<std::uint32_t, 3>{3, 2, 0}));
}

// On the net, cells side by side are neighbours on the cube; each face is
// a square of its own, in its rows and columns; and in the box, each layer
// stands apart, a cell's neighbours beside it or at its place in the next.
TEST(CellPlaces, TheCubesNetFoldsAlongItsEdgesAndTheBoxsLayersStandSideBySide) {
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "lights-out-cube:" + std::to_string(n);
        const Puzzle cube = named(name);
        const auto places = grid_board_places(name, cube);
        ASSERT_TRUE(places);
        ASSERT_EQ(places->cells.size(), 6U * n * n);
        std::set<std::pair<double, double>> seen;
        std::size_t touching = 0;
        for (std::size_t a = 0; a < places->cells.size(); ++a) {
            const CellPlace& cell = places->cells[a];
            EXPECT_TRUE(seen.emplace(cell.x, cell.y).second) << name << " cell " << a + 1 << " drawn twice";
            EXPECT_EQ(cell.at[0], a / (n * n) + 1);
            EXPECT_EQ(places->neighbours[a], reached(cube, a)) << name << " cell " << a + 1;
            for (std::size_t b = 0; b < places->cells.size(); ++b) {
                if (std::hypot(cell.x - places->cells[b].x, cell.y - places->cells[b].y) == 1.0) {
                    ++touching;
                    EXPECT_TRUE(std::binary_search(places->neighbours[a].begin(), places->neighbours[a].end(), b))
                        << name << " cells " << a + 1 << " and " << b + 1 << " touch on the net only";
                }
            }
        }
        // Within the faces and across the net's five folds.
        EXPECT_EQ(touching, 2U * (6 * 2 * n * (n - 1) + 5 * n));
    }
    for (const auto& [a, b, c] : std::vector<std::array<int, 3>>{{1, 1, 1}, {2, 3, 4}, {3, 2, 2}, {4, 1, 5}}) {
        const std::string name = "lights-out:" + std::to_string(a) + "x" + std::to_string(b) + "x" + std::to_string(c);
        const Puzzle box = named(name);
        const auto places = grid_board_places(name, box);
        ASSERT_TRUE(places);
        ASSERT_EQ(places->cells.size(), static_cast<std::size_t>(a * b * c));
        for (std::size_t cell = 0; cell < places->cells.size(); ++cell) {
            const CellPlace& at = places->cells[cell];
            EXPECT_EQ(at.at, (std::array<std::uint32_t, 3>{static_cast<std::uint32_t>(cell / (b * c) + 1),
                                                           static_cast<std::uint32_t>(cell / c % b + 1),
                                                           static_cast<std::uint32_t>(cell % c + 1)}));
            EXPECT_EQ(places->neighbours[cell], reached(box, cell)) << name << " cell " << cell + 1;
            for (const std::uint32_t to : places->neighbours[cell]) {
                const double dx = std::abs(at.x - places->cells[to].x);
                const double dy = std::abs(at.y - places->cells[to].y);
                EXPECT_TRUE((dx + dy == 1) || (dy == 0 && dx == c + 1)) << name << " cells " << cell + 1 << " and " << to + 1;
            }
        }
    }
}

Puzzle read(const std::string& text) {
    PuzzleFileParser parser("graph");
    EXPECT_TRUE(parser.feed(text));
    auto done = parser.finish();
    EXPECT_TRUE(std::holds_alternative<Puzzle>(done)) << text;
    return std::get<Puzzle>(std::move(done));
}

// A graph's places as written, scaled so that the nearest two nodes stand
// a node and a half apart; without every place, a circle as evenly spaced.
TEST(CellPlaces, AGraphStandsAtItsPlacesOrAroundACircle) {
    const Puzzle placed = read("graph 4\nedges 1-2 2-3 3-4\nat 1 0 0\nat 2 2 0\nat 3 2 -1\nat 4 0.5 3\n");
    const auto at = graph_places(placed);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->kind, PlaceKind::graph);
    const std::vector<std::pair<double, double>> scaled = {{0, 0}, {3, 0}, {3, -1.5}, {0.75, 4.5}};
    for (std::size_t node = 0; node < 4; ++node) {
        EXPECT_DOUBLE_EQ(at->cells[node].x, scaled[node].first);
        EXPECT_DOUBLE_EQ(at->cells[node].y, scaled[node].second);
        EXPECT_EQ(at->cells[node].look, CellLook::node);
        EXPECT_EQ(at->cells[node].at[0], node + 1);
    }
    EXPECT_EQ(at->neighbours, (std::vector<std::vector<std::uint32_t>>{{1}, {0, 2}, {1, 3}, {2}}));
    for (const std::string& text : {std::string("graph 7\nself no\nedges 1-2 2-3 3-1 4-5\nat 1 0 0\n"),
                                    std::string("graph 3\nstates 3\nedges 1-2\nat 1 0 0\nat 2 0 0\nat 3 1 1\n")}) {
        const Puzzle puzzle = read(text);
        const auto circle = graph_places(puzzle);
        ASSERT_TRUE(circle);
        const std::size_t n = circle->cells.size();
        EXPECT_EQ(n, puzzle.switches.cells());
        for (std::size_t a = 0; a < n; ++a) {
            EXPECT_EQ(circle->neighbours[a], reached(puzzle, a));
            for (std::size_t b = a + 1; b < n; ++b) {
                EXPECT_GE(std::hypot(circle->cells[a].x - circle->cells[b].x, circle->cells[a].y - circle->cells[b].y),
                          1.5 - 1e-9);
            }
        }
    }
    EXPECT_FALSE(graph_places(named("lights-out-triangle:3")));
    EXPECT_FALSE(grid_board_places("lights-out:3x3", named("lights-out-hex:3")));
}

}  // namespace

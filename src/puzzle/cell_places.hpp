#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/puzzle.hpp"

// Where each cell of a puzzle on another grid, or each node of a graph, is
// drawn, what it looks like, and which cells are its neighbours: the page
// draws the puzzle as itself from this alone.

namespace toggle_solver {

enum class CellLook : std::uint8_t {
    square = 0,
    hexagon = 1,  // pointed at the top and the bottom
    triangle_up = 2,
    triangle_down = 3,
    node = 4,  // a graph's, drawn round
};

// How the cells are named by their place.
enum class PlaceKind : std::uint8_t {
    hex = 1,       // row, column
    triangle = 2,  // row, place in the row
    box = 3,       // layer, row, column
    cube = 4,      // face, row, column
    graph = 5,     // node
};

struct CellPlace {
    // The centre, in widths of a cell, y downward. A triangle's centre is
    // that of its row's band, and a triangle is a cell wide.
    double x = 0;
    double y = 0;
    CellLook look = CellLook::square;
    std::array<std::uint32_t, 3> at{};  // the place's numbers from 1, as PlaceKind says
};

struct CellPlaces {
    PlaceKind kind = PlaceKind::hex;
    std::vector<CellPlace> cells;                        // by cell number
    std::vector<std::vector<std::uint32_t>> neighbours;  // per cell, ascending, not itself
};

// Places for at most this many cells; a larger puzzle has none.
inline constexpr std::size_t most_placed_cells = max_cells;

// The places of a board on another grid (grid_boards.hpp), opened by its
// name as `puzzle`; nothing for any other name.
[[nodiscard]] std::optional<CellPlaces> grid_board_places(std::string_view name, const Puzzle& puzzle);

// The places of a puzzle read as a graph: its `at` places where every node
// has one, else around a circle; nothing for a puzzle of another form.
[[nodiscard]] std::optional<CellPlaces> graph_places(const Puzzle& puzzle);

}  // namespace toggle_solver

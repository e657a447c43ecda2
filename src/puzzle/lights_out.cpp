#include "puzzle/lights_out.hpp"

#include <array>

namespace toggle_solver {

Puzzle lights_out_board(GridShape shape, BoardEdges edges) {
    const std::size_t rows = shape.rows;
    const std::size_t columns = shape.columns;
    Puzzle puzzle{shape, shape, BitMatrix(shape.cells(), shape.cells())};
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t light = r * columns + c;
            puzzle.wiring.flip(light, light);
            if (edges == BoardEdges::torus) {
                const std::array<std::size_t, 4> neighbours = {
                    ((r + rows - 1) % rows) * columns + c, ((r + 1) % rows) * columns + c,
                    r * columns + (c + columns - 1) % columns, r * columns + (c + 1) % columns};
                for (const std::size_t n : neighbours) {
                    puzzle.wiring.flip(light, n);
                }
                continue;
            }
            if (r > 0) {
                puzzle.wiring.flip(light, light - columns);
            }
            if (r + 1 < rows) {
                puzzle.wiring.flip(light, light + columns);
            }
            if (c > 0) {
                puzzle.wiring.flip(light, light - 1);
            }
            if (c + 1 < columns) {
                puzzle.wiring.flip(light, light + 1);
            }
        }
    }
    return puzzle;
}

}  // namespace toggle_solver

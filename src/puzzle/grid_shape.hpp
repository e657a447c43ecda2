#pragma once

#include <cstddef>

namespace toggle_solver {

// Rows and columns of a grid; its cells are numbered row by row from 1.
struct GridShape {
    std::size_t rows = 0;
    std::size_t columns = 0;

    [[nodiscard]] std::size_t cells() const { return rows * columns; }
    friend bool operator==(const GridShape&, const GridShape&) = default;
};

}  // namespace toggle_solver

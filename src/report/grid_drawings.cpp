#include "report/grid_drawings.hpp"

#include <algorithm>

#include "language/display_width.hpp"

namespace toggle_solver {

namespace {

// Drawings past these sizes would not help anyone: the cells are listed.
constexpr std::size_t widest_drawing = 32;
constexpr std::size_t listed_cells = 40;

}  // namespace

bool drawable(GridShape shape) { return shape.columns <= widest_drawing && shape.rows <= widest_drawing; }

// The cell numbers of a grid, right-aligned; holes are skipped and left blank.
std::string numbered_grid(GridShape shape, const std::vector<bool>& holes) {
    const std::size_t width = std::to_string(shape.cells()).size() + 1;
    std::string text;
    for (std::size_t r = 0, next = 1; r < shape.rows; ++r) {
        std::string line = "  ";
        for (std::size_t c = 0; c < shape.columns; ++c) {
            const bool hole = !holes.empty() && holes[r * shape.columns + c];
            const std::string number = hole ? "" : std::to_string(next++);
            line.append(width - number.size(), ' ');
            line.append(number);
        }
        while (line.back() == ' ') {
            line.pop_back();
        }
        text.append(line).push_back('\n');
    }
    return text;
}

CellValues on_grid(const CellValues& values, const std::vector<bool>& holes) {
    if (holes.empty()) {
        return values;
    }
    CellValues cells(holes.size(), hole_cell);
    for (std::size_t cell = 0, next = 0; cell < holes.size(); ++cell) {
        if (!holes[cell]) {
            cells[cell] = values[next++];
        }
    }
    return cells;
}

CellValues values_of(std::span<const Word> bits, std::size_t cells) {
    CellValues values(cells);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        values[cell] = bit_of(bits, cell) ? 1 : 0;
    }
    return values;
}

// Patterns side by side, each under its title: "." for 0, and for a cell in
// the pattern x (two states) or its value (more states).
std::string drawings(const std::vector<std::string>& titles, const std::vector<CellValues>& patterns,
                     GridShape shape, unsigned states) {
    const auto shown = [states](std::uint8_t value) {
        return value == hole_cell ? std::string(" ")
               : value == 0       ? std::string(".")
               : states == 2      ? std::string("x")
                                  : std::to_string(value);
    };
    std::string text;
    if (!drawable(shape)) {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            std::size_t listed = 0;
            std::size_t in_pattern = 0;
            text.append("  ").append(titles[i]).append(":");
            for (std::size_t cell = 0; cell < patterns[i].size(); ++cell) {
                const std::uint8_t value = patterns[i][cell];
                if (value == 0 || value == hole_cell) {
                    continue;
                }
                ++in_pattern;
                if (listed < listed_cells) {
                    ++listed;
                    text.append(" ").append(std::to_string(cell + 1));
                    if (states > 2) {
                        text.append("*").append(std::to_string(value));
                    }
                }
            }
            if (in_pattern > listed_cells) {
                text.append(" ... (").append(std::to_string(in_pattern)).append(")");
            }
            text.push_back('\n');
        }
        return text;
    }
    const std::size_t cell_width = states == 2 ? 1 : std::to_string(states - 1).size();
    const std::size_t drawing_width = shape.columns * (cell_width + 1);
    std::size_t column_width = drawing_width + 2;
    for (const auto& title : titles) {
        column_width = std::max(column_width, display_width(title) + 2);
    }
    const bool titled = std::any_of(titles.begin(), titles.end(), [](const auto& title) { return !title.empty(); });
    if (titled) {
        text.append("  ");
        for (const auto& title : titles) {
            text.append(title);
            text.append(column_width - display_width(title), ' ');
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        text.push_back('\n');
    }
    for (std::size_t r = 0; r < shape.rows; ++r) {
        std::string line = "  ";
        for (const auto& pattern : patterns) {
            for (std::size_t c = 0; c < shape.columns; ++c) {
                const std::string cell = shown(pattern[r * shape.columns + c]);
                line.append(cell_width - cell.size(), ' ').append(cell).push_back(' ');
            }
            line.append(column_width - drawing_width, ' ');
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text.append(line).push_back('\n');
    }
    return text;
}

}  // namespace toggle_solver

#include "dialogue/switch_grid.hpp"

#include <algorithm>

namespace toggle_solver {

namespace {

constexpr std::size_t line_bytes = switch_grid_bytes / 5;

// Every possible grid line, indexed by its five switches (leftmost = bit 0).
constexpr std::array<std::array<char, line_bytes>, 32> grid_lines = [] {
    std::array<std::array<char, line_bytes>, 32> lines{};
    for (std::size_t bits = 0; bits < 32; ++bits) {
        for (std::size_t column = 0; column < 5; ++column) {
            lines[bits][column * 2] = static_cast<char>('0' + ((bits >> column) & 1U));
            lines[bits][column * 2 + 1] = ' ';
        }
        lines[bits][line_bytes - 1] = '\n';
    }
    return lines;
}();

}  // namespace

std::array<char, switch_grid_bytes> render_switch_grid(Candidate switches) {
    std::array<char, switch_grid_bytes> text{};
    for (unsigned row = 0; row < 5; ++row) {
        const auto& line = grid_lines[(switches >> (row * 5)) & 31U];
        std::copy(line.begin(), line.end(), text.begin() + row * line_bytes);
    }
    return text;
}

}  // namespace toggle_solver

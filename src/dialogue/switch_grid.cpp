#include "dialogue/switch_grid.hpp"

namespace toggle_solver {

std::array<char, switch_grid_bytes> render_switch_grid(Candidate switches) {
    std::array<char, switch_grid_bytes> text{};
    std::size_t at = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const auto bit = (switches >> (row * 5 + column)) & 1U;
            text[at++] = static_cast<char>('0' + bit);
            text[at++] = ' ';
        }
        text[at++] = '\n';
    }
    return text;
}

}  // namespace toggle_solver

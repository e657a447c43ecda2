#include "language/display_width.hpp"

namespace toggle_solver {

std::size_t display_width(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        width += length >= 3 ? 2 : 1;
        at += length;
    }
    return width;
}

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <string_view>

namespace toggle_solver {

// Columns that UTF-8 text takes on a terminal: Hangul and the other
// three- and four-byte characters two columns, the rest one.
[[nodiscard]] std::size_t display_width(std::string_view utf8);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <string>

namespace toggle_solver {

// The bound line: the number of candidates, states^switches, exactly, in
// decimal, with its line break. 16,384 switches of two states make a number
// of 4,933 digits.
[[nodiscard]] std::string bound_line(std::size_t switches, unsigned states = 2);

}  // namespace toggle_solver

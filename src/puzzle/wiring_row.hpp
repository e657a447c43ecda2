#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toggle_solver {

// A row of a wiring from its first nonzero entry to its last: what a board's
// target is wired to, without the zeros of the rest of the row. Switch
// begin + k advances the target by entries[k] steps.
struct WiringRow {
    std::size_t begin = 0;
    std::vector<std::uint8_t> entries;
};

}  // namespace toggle_solver

#pragma once

#include "matrices/bit_matrix.hpp"

namespace toggle_solver {

// Each byte's bits in the opposite order: packed bits put a row's first pixel
// lowest, a PBM byte puts it highest. Its own inverse.
[[nodiscard]] constexpr Word reverse_bits_in_bytes(Word w) {
    w = ((w >> 1U) & 0x5555555555555555ULL) | ((w & 0x5555555555555555ULL) << 1U);
    w = ((w >> 2U) & 0x3333333333333333ULL) | ((w & 0x3333333333333333ULL) << 2U);
    w = ((w >> 4U) & 0x0F0F0F0F0F0F0F0FULL) | ((w & 0x0F0F0F0F0F0F0F0FULL) << 4U);
    return w;
}

}  // namespace toggle_solver

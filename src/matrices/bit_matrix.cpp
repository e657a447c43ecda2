/*
 * Lists set bits in ascending order and swaps matrix rows word by word, in place.
 */
#include "matrices/bit_matrix.hpp"

#include <algorithm>

namespace toggle_solver {

std::vector<std::size_t> set_bits(std::span<const Word> words) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (Word word = words[i]; word != 0; word &= word - 1) {
            positions.push_back(i * word_bits + static_cast<std::size_t>(std::countr_zero(word)));
        }
    }
    return positions;
}

void BitMatrix::swap_rows(std::size_t a, std::size_t b) {
    // swap_ranges requires ranges that do not overlap, so a row is not swapped with itself.
    if (a != b) {
        const auto first = row(a);
        std::swap_ranges(first.begin(), first.end(), row(b).begin());
    }
}

}  // namespace toggle_solver

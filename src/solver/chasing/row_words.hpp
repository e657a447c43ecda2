#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "matrices/modulus.hpp"

namespace toggle_solver {

// A board's row as the row-at-a-time chases keep it: over two states a row
// of bits in whole words, `words` long, the bits past the row's `columns`
// zero; over more, a byte a cell.

[[nodiscard]] inline Word last_word_mask(std::size_t columns) {
    const std::size_t used = columns % word_bits;
    return used == 0 ? ~Word{0} : (Word{1} << used) - 1;
}

// out = the sum of each cell's left and right neighbours, that is T x - x
// over GF(2) on a plane.
inline void plane_neighbours(const Word* x, Word* out, std::size_t words, Word last_mask) {
    for (std::size_t k = 0; k < words; ++k) {
        const Word from_left = (x[k] << 1) | (k > 0 ? x[k - 1] >> (word_bits - 1) : 0);
        const Word from_right = (x[k] >> 1) | (k + 1 < words ? x[k + 1] << (word_bits - 1) : 0);
        out[k] = from_left ^ from_right;
    }
    out[words - 1] &= last_mask;
}

// The same around a row of `columns` cells that closes on itself (at least 3).
inline void ring_neighbours(const Word* x, Word* out, std::size_t words, Word last_mask, std::size_t columns) {
    plane_neighbours(x, out, words, last_mask);
    const std::size_t last = columns - 1;
    const Word first_bit = x[0] & 1U;
    const Word last_bit = (x[last / word_bits] >> (last % word_bits)) & 1U;
    out[0] ^= last_bit;
    out[last / word_bits] ^= first_bit << (last % word_bits);
}

// Row `row` of a grid of bits `columns` wide, as a row of whole words.
inline void take_row(std::span<const Word> grid, std::size_t row, std::size_t columns, Word* out, std::size_t words,
                     Word last_mask) {
    for (std::size_t k = 0; k < words; ++k) {
        out[k] = word_at(grid, row * columns + k * word_bits);
    }
    out[words - 1] &= last_mask;
}

// ORs a row of whole words into the grid at row `row`.
inline void put_row(std::span<Word> grid, std::size_t row, std::size_t columns, const Word* bits, std::size_t words) {
    put_bits(grid, row * columns, bits, words);
}

// Over Z/M with bytes: the sum of each cell's left and right neighbours.
inline void plane_neighbours(const std::uint8_t* x, std::uint16_t* out, std::size_t columns) {
    for (std::size_t c = 0; c < columns; ++c) {
        out[c] = static_cast<std::uint16_t>((c > 0 ? x[c - 1] : 0) + (c + 1 < columns ? x[c + 1] : 0));
    }
}

inline void ring_neighbours(const std::uint8_t* x, std::uint16_t* out, std::size_t columns) {
    plane_neighbours(x, out, columns);
    out[0] = static_cast<std::uint16_t>(out[0] + x[columns - 1]);
    out[columns - 1] = static_cast<std::uint16_t>(out[columns - 1] + x[0]);
}

// out = -(sides + x + y) mod M, `y` none for a row of zeros, `sides` holding
// T x - x: a row of the byte chase, x_r = -(T x_(r+1) + x_(r+2)), and of a
// weighting carried forward, w_(r+1) = -(T w_r + w_(r-1)).
inline void negated_sum(const std::uint16_t* sides, const std::uint8_t* x, const std::uint8_t* y, std::uint8_t* out,
                        std::size_t columns, const Modulus& modulus) {
    const unsigned m = modulus.value();
    if (m == 2) {
        for (std::size_t c = 0; c < columns; ++c) {
            out[c] = static_cast<std::uint8_t>((sides[c] + x[c] + (y != nullptr ? y[c] : 0U)) & 1U);
        }
        return;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const unsigned sum = sides[c] + x[c] + (y != nullptr ? y[c] : 0U);
        out[c] = static_cast<std::uint8_t>(modulus.reduce(4 * m - sum));
    }
}

// A two-state chase's presses kept in a grid of their own, a bit a cell.
template <typename Plan, typename ChaseBits>
[[nodiscard]] std::vector<std::uint64_t> kept_press_bits(ChaseBits chase_bits, const Plan& plan,
                                                         std::span<const std::uint64_t> targets,
                                                         std::span<const std::uint8_t> unknowns,
                                                         std::vector<std::uint8_t>& leftover_sums) {
    std::vector<std::uint64_t> presses(words_for(plan.rows() * plan.columns()), 0);
    chase_bits(plan, targets, unknowns, presses, leftover_sums);
    return presses;
}

// Where a chase of bytes writes row r: the presses' own grid where they are
// kept (`presses` not empty), else three rows in turn, all a chase looks
// back on.
class ByteChaseRows {
public:
    ByteChaseRows(std::span<const std::uint8_t> presses, std::size_t columns)
        : columns_(columns), rotation_(presses.empty() ? 3 * columns : 0, 0) {}
    [[nodiscard]] std::uint8_t* row(std::span<std::uint8_t> presses, std::size_t r) {
        return presses.empty() ? rotation_.data() + (r % 3) * columns_ : presses.data() + r * columns_;
    }

private:
    std::size_t columns_;
    std::vector<std::uint8_t> rotation_;
};

}  // namespace toggle_solver

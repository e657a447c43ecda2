/*
 * Slow arithmetic over GF(2), one entry at a time, for checking faster code. A matrix drawn by
 * random_matrix can be unpacked by bytes_of for reference_rank, or multiplied by a packed switch
 * combination in product. The only state that outlives a call is the caller's generator, which
 * random_matrix advances.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "matrices/bit_matrix.hpp"

namespace test_support {

// A matrix with a byte per entry, for plain reference computations that
// share nothing with the engine's word-parallel code.
using ByteMatrix = std::vector<std::vector<std::uint8_t>>;

inline ByteMatrix bytes_of(const toggle_solver::BitMatrix& m) {
    ByteMatrix bytes(m.rows(), std::vector<std::uint8_t>(m.columns()));
    for (std::size_t r = 0; r < m.rows(); ++r) {
        for (std::size_t c = 0; c < m.columns(); ++c) {
            bytes[r][c] = m.get(r, c) ? 1 : 0;
        }
    }
    return bytes;
}

// Textbook Gaussian elimination, one entry at a time.
inline std::size_t reference_rank(ByteMatrix m) {
    std::size_t rank = 0;
    const std::size_t columns = m.empty() ? 0 : m[0].size();
    // Rows before `rank` already hold a pivot, so the search starts below them. For {1,1},{1,1},
    // clearing column 0 empties the second row, column 1 finds no pivot, and the rank is 1.
    for (std::size_t c = 0; c < columns && rank < m.size(); ++c) {
        std::size_t pivot = rank;
        while (pivot < m.size() && m[pivot][c] == 0) {
            ++pivot;
        }
        if (pivot == m.size()) {
            continue;
        }
        std::swap(m[pivot], m[rank]);
        for (std::size_t r = 0; r < m.size(); ++r) {
            // The pivot row is left out because XOR with itself would wipe it.
            if (r != rank && m[r][c] != 0) {
                for (std::size_t j = 0; j < columns; ++j) {
                    m[r][j] ^= m[rank][j];
                }
            }
        }
        ++rank;
    }
    return rank;
}

// Each entry 1 with the given probability.
inline toggle_solver::BitMatrix random_matrix(std::size_t rows, std::size_t columns, double density,
                                              std::mt19937_64& random) {
    std::bernoulli_distribution one(density);
    toggle_solver::BitMatrix m(rows, columns);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (one(random)) {
                m.set(r, c);
            }
        }
    }
    return m;
}

// The targets that a switch combination flips, entry by entry.
inline std::vector<toggle_solver::Word> product(const toggle_solver::BitMatrix& wiring,
                                                std::span<const toggle_solver::Word> switches) {
    // The words start at zero, so only rows with an odd sum need a bit set.
    std::vector<toggle_solver::Word> targets(toggle_solver::words_for(wiring.rows()));
    for (std::size_t r = 0; r < wiring.rows(); ++r) {
        bool odd = false;
        for (std::size_t c = 0; c < wiring.columns(); ++c) {
            // Adds modulo 2: two pressed switches that both reach target r cancel out.
            odd ^= wiring.get(r, c) && toggle_solver::bit_of(switches, c);
        }
        if (odd) {
            toggle_solver::set_bit(targets, r);
        }
    }
    return targets;
}

}  // namespace test_support

/*
 * Runs the chase for one rule only, the plus on a plane without holes, where each row of presses
 * follows from the two rows below it by a fixed recurrence. The unknowns are the bottom row's
 * presses; going up, each row is chosen to satisfy the lights of the row beneath it, which leaves
 * the first row's lights as the system to solve. The matrix builders give that system's
 * coefficients, the chases give presses and sums for given unknowns, and the weightings run the
 * recurrence downwards from the first row. None of them tests the plan, so is_plus_plane has to
 * hold beforehand.
 */
#include "solver/chasing/plus_plane.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "solver/chasing/row_words.hpp"

namespace toggle_solver {

// The places sorted by row, then column, as ChasePlan keeps them.
bool reaches_plus(const std::vector<ChaseReach>& reaches) {
    // Compared place by place, so the order here must match the plan's sorting; a reach that steps
    // its light by anything but 1 fails the test.
    static constexpr std::array<std::pair<long, long>, 5> plus{{{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 0}}};
    if (reaches.size() != plus.size()) {
        return false;
    }
    for (std::size_t i = 0; i < plus.size(); ++i) {
        if (reaches[i].rows != plus[i].first || reaches[i].columns != plus[i].second || reaches[i].steps != 1) {
            return false;
        }
    }
    return true;
}

bool is_plus_plane(const ChasePlan& plan) { return !plan.torus() && !plan.has_holes() && reaches_plus(plan.reaches()); }

bool is_plus_plane(const Board& board, const std::vector<ChaseReach>& reaches) {
    return board.edges == BoardEdges::plane && std::find(board.holes.begin(), board.holes.end(), true) == board.holes.end() &&
           reaches_plus(reaches);
}

// T adds a cell to its left and right neighbours; plane_neighbours gives only the two neighbours,
// so the cell itself is added separately. With 2 rows and 3 columns, x_1 is 100 and x_0 is 110, so
// row 0 of the matrix is 101, row 1 is 000 and row 2 is 101.
BitMatrix plus_plane_matrix_over_two(const ChasePlan& plan) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    // The chase of unknown 0 alone: x_(r) = T x_(r+1) + x_(r+2), three rows in turn.
    std::vector<Word> below(words, 0);      // x_(r+1)
    std::vector<Word> below_two(words, 0);  // x_(r+2)
    std::vector<Word> next(words, 0);
    below[0] = 1;
    // Goes from the last row but one up to row 0. With a single row it does not run and x_0 stays
    // the unknown itself; with no rows, rows - 1 would wrap round.
    for (std::size_t r = rows - 1; r-- > 0;) {
        plane_neighbours(below.data(), next.data(), words, mask);
        for (std::size_t k = 0; k < words; ++k) {
            next[k] ^= below[k] ^ below_two[k];
        }
        // After both swaps below_two holds x_(r+1), below holds x_r, and next is a spent buffer
        // for the coming pass to overwrite.
        std::swap(below_two, below);
        std::swap(below, next);
    }
    // The first row's lights: T x_0 + x_1.
    BitMatrix reduced(columns, columns);
    auto first = reduced.row(0);
    plane_neighbours(below.data(), first.data(), words, mask);
    for (std::size_t k = 0; k < words; ++k) {
        first[k] ^= below[k] ^ below_two[k];
    }
    // Column (and row) j + 1 is T a_j - a_j - a_(j-1).
    for (std::size_t j = 0; j + 1 < columns; ++j) {
        // The matrix is a polynomial in T, so it commutes with taking neighbours, and unit vector
        // j + 1 is the neighbours of unit vector j less unit vector j - 1. It is also symmetric,
        // which lets a column be stored as a row.
        auto out = reduced.row(j + 1);
        plane_neighbours(reduced.row(j).data(), out.data(), words, mask);
        if (j > 0) {
            const auto before = reduced.row(j - 1);
            for (std::size_t k = 0; k < words; ++k) {
                out[k] ^= before[k];
            }
        }
    }
    return reduced;
}

// Same steps as over two states, but here signs matter: rows going up are negated sums, while the
// first row's lights are a plain sum.
ByteMatrix plus_plane_matrix_over_states(const ChasePlan& plan) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const unsigned m = plan.states();
    const Modulus modulus(m);
    const auto reduce = [&modulus](unsigned value) { return static_cast<std::uint8_t>(modulus.reduce(value)); };
    std::vector<std::uint8_t> below(columns, 0);
    std::vector<std::uint8_t> below_two(columns, 0);
    std::vector<std::uint8_t> next(columns, 0);
    std::vector<std::uint16_t> sides(columns, 0);
    below[0] = 1;
    for (std::size_t r = rows - 1; r-- > 0;) {
        plane_neighbours(below.data(), sides.data(), columns);
        negated_sum(sides.data(), below.data(), below_two.data(), next.data(), columns, modulus);
        std::swap(below_two, below);
        std::swap(below, next);
    }
    ByteMatrix reduced(columns, columns);
    plane_neighbours(below.data(), sides.data(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        reduced.set(0, c, reduce(sides[c] + below[c] + below_two[c]));
    }
    for (std::size_t j = 0; j + 1 < columns; ++j) {
        plane_neighbours(reduced.row(j).data(), sides.data(), columns);
        const auto out = reduced.row(j + 1);
        for (std::size_t c = 0; c < columns; ++c) {
            // Entries are below m, so adding m first keeps the unsigned subtraction from wrapping.
            out[c] = reduce(sides[c] + m - (j > 0 ? reduced.get(j - 1, c) : 0));
        }
    }
    return reduced;
}

void plus_plane_chase_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    // Empty presses mean that only the leftover sums are wanted; empty targets or unknowns count
    // as all zero.
    const bool kept = !presses.empty();
    const bool lit = !targets.empty();
    std::vector<Word> below(words, 0);
    std::vector<Word> below_two(words, 0);
    std::vector<Word> next(words, 0);
    std::vector<Word> lights(words, 0);
    if (!unknowns.empty()) {
        for (std::size_t c = 0; c < columns; ++c) {
            if ((unknowns[c] & 1U) != 0) {
                set_bit(below, c);
            }
        }
    }
    if (kept) {
        put_row(presses, rows - 1, columns, below.data(), words);
    }
    // Rows of whole words (a side a multiple of 64) are read and written in
    // place, one pass over the words a row.
    const bool whole_words = columns % word_bits == 0;
    for (std::size_t r = rows - 1; r-- > 0;) {
        if (whole_words && lit) {
            const Word* const lights_row = targets.data() + (r + 1) * words;
            Word* const out = kept ? presses.data() + r * words : next.data();
            const Word* const x = below.data();
            for (std::size_t k = 0; k < words; ++k) {
                // The bit shifted out of one word comes in at its neighbour, and zero comes in at
                // both ends of the row. The last word is full, so no mask is needed.
                const Word from_left = (x[k] << 1) | (k > 0 ? x[k - 1] >> (word_bits - 1) : 0);
                const Word from_right = (x[k] >> 1) | (k + 1 < words ? x[k + 1] << (word_bits - 1) : 0);
                out[k] = from_left ^ from_right ^ x[k] ^ below_two[k] ^ lights_row[k];
            }
            if (kept) {
                // The swaps after this rotate next, so a row written straight into presses must be
                // copied there for the rows above to use.
                std::copy_n(out, words, next.data());
            }
        } else {
            plane_neighbours(below.data(), next.data(), words, mask);
            if (lit) {
                take_row(targets, r + 1, columns, lights.data(), words, mask);
            }
            for (std::size_t k = 0; k < words; ++k) {
                next[k] ^= below[k] ^ below_two[k] ^ lights[k];
            }
            if (kept) {
                put_row(presses, r, columns, next.data(), words);
            }
        }
        std::swap(below_two, below);
        std::swap(below, next);
    }
    // What the presses bring the first row's lights: T x_0 + x_1.
    plane_neighbours(below.data(), next.data(), words, mask);
    // The targets' first row is not read here, so these sums are the presses' share alone, and
    // comparing them with the targets is left to the caller.
    leftover_sums.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        const Word sum = next[c / word_bits] ^ below[c / word_bits] ^ below_two[c / word_bits];
        leftover_sums[c] = static_cast<std::uint8_t>((sum >> (c % word_bits)) & 1U);
    }
}

std::vector<std::uint64_t> plus_plane_press_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                                                 std::span<const std::uint8_t> unknowns,
                                                 std::vector<std::uint8_t>& leftover_sums) {
    return kept_press_bits(plus_plane_chase_bits, plan, targets, unknowns, leftover_sums);
}

void plus_plane_chase_bytes(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                            std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                            std::vector<std::uint8_t>& leftover_sums) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const Modulus modulus(plan.states());
    const unsigned m = modulus.value();
    // Three rows in turn, x_(r+2), x_(r+1) and x_r, or the grid's own rows
    // where the presses are kept.
    ByteChaseRows chase_rows(presses, columns);
    const auto row_of = [&](std::size_t r) { return chase_rows.row(presses, r); };
    std::vector<std::uint16_t> sides(columns, 0);
    std::uint8_t* below = row_of(rows - 1);
    std::fill(below, below + columns, std::uint8_t{0});
    for (std::size_t c = 0; c < columns && !unknowns.empty(); ++c) {
        below[c] = static_cast<std::uint8_t>(modulus.reduce(unknowns[c]));
    }
    const std::uint8_t* below_two = nullptr;  // x_(r+2), none past the last row
    for (std::size_t r = rows - 1; r-- > 0;) {
        std::uint8_t* const out = row_of(r);
        const std::uint8_t* const lights = targets.data() + (r + 1) * columns;
        plane_neighbours(below, sides.data(), columns);
        // x_r = t_(r+1) - (T x_(r+1) + x_(r+2)), all below 5M before it is reduced.
        for (std::size_t c = 0; c < columns; ++c) {
            const unsigned sum = sides[c] + below[c] + (below_two != nullptr ? below_two[c] : 0U);
            // Adding 4m covers the largest sum, 4(m - 1), so the unsigned value cannot wrap: with
            // m = 5, a light of 0 and a sum of 16 give 4, which is -16 modulo 5.
            out[c] = static_cast<std::uint8_t>(modulus.reduce(lights[c] + 4 * m - sum));
        }
        below_two = below;
        below = out;
    }
    // What the presses bring the first row's lights: T x_0 + x_1.
    plane_neighbours(below, sides.data(), columns);
    leftover_sums.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        leftover_sums[c] = static_cast<std::uint8_t>(
            modulus.reduce(sides[c] + below[c] + (below_two != nullptr ? below_two[c] : 0U)));
    }
}

// A press in row r meets w_(r-1), T w_r and w_(r+1), so the next row is forced to cancel the first
// two. Modulo 3 with two columns, a first row of 1 0 gives 2 2 below it. The last row's presses
// have no row left to cancel them, so they come to zero only if leftover_weights is a check of the
// leftover system.
std::vector<std::uint8_t> plus_plane_weighting(const ChasePlan& plan, std::span<const std::uint8_t> leftover_weights) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const Modulus modulus(plan.states());
    std::vector<std::uint8_t> weights(rows * columns, 0);
    std::copy(leftover_weights.begin(), leftover_weights.begin() + static_cast<std::ptrdiff_t>(columns), weights.begin());
    std::vector<std::uint16_t> sides(columns, 0);
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        const std::uint8_t* const row = weights.data() + r * columns;
        const std::uint8_t* const above = r > 0 ? row - columns : nullptr;
        std::uint8_t* const out = weights.data() + (r + 1) * columns;
        plane_neighbours(row, sides.data(), columns);
        negated_sum(sides.data(), row, above, out, columns, modulus);
    }
    return weights;
}

std::vector<std::uint64_t> plus_plane_weighting_bits(const ChasePlan& plan,
                                                     std::span<const std::uint8_t> leftover_weights) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    // Rows are packed end to end without padding, so with 70 columns row 1 begins at bit 6 of the
    // second word. Each row is therefore worked out in buffers of its own and then placed by
    // put_row.
    std::vector<std::uint64_t> weights(words_for(rows * columns), 0);
    std::vector<Word> above(words, 0);  // w_(r-1)
    std::vector<Word> row(words, 0);    // w_r
    std::vector<Word> next(words, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        if ((leftover_weights[c] & 1U) != 0) {
            set_bit(row, c);
        }
    }
    put_row(weights, 0, columns, row.data(), words);
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        plane_neighbours(row.data(), next.data(), words, mask);
        // Negation changes nothing modulo 2, so the recurrence is a plain exclusive or.
        for (std::size_t k = 0; k < words; ++k) {
            next[k] ^= row[k] ^ above[k];
        }
        put_row(weights, r + 1, columns, next.data(), words);
        std::swap(above, row);
        std::swap(row, next);
    }
    return weights;
}

}  // namespace toggle_solver

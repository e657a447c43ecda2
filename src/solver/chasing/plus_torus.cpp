#include "solver/chasing/plus_torus.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "solver/chasing/plus_plane.hpp"
#include "solver/chasing/row_words.hpp"

namespace toggle_solver {

namespace {

// What the presses bring the first and the last row's lights.
struct EndLights {
    std::vector<Word> first;
    std::vector<Word> last;
};

// Chases the rows above the unknowns b and a over GF(2), with the targets'
// lights when there are any, writing each row's presses into `presses`
// (all 0 before) unless it is empty.
EndLights chase_over_two(const ChasePlan& plan, const std::vector<Word>& b, const std::vector<Word>& a,
                         std::span<const Word> targets, std::span<Word> presses) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    std::vector<Word> below = b;      // x_(r+1)
    std::vector<Word> below_two = a;  // x_(r+2)
    std::vector<Word> next(words, 0);
    std::vector<Word> lights(words, 0);
    if (!presses.empty()) {
        put_row(presses, rows - 1, columns, a.data(), words);
        put_row(presses, rows - 2, columns, b.data(), words);
    }
    for (std::size_t r = rows - 2; r-- > 0;) {
        ring_neighbours(below.data(), next.data(), words, mask, columns);
        if (!targets.empty()) {
            take_row(targets, r + 1, columns, lights.data(), words, mask);
        }
        for (std::size_t k = 0; k < words; ++k) {
            next[k] ^= below[k] ^ below_two[k] ^ lights[k];
        }
        if (!presses.empty()) {
            put_row(presses, r, columns, next.data(), words);
        }
        std::swap(below_two, below);
        std::swap(below, next);
    }
    // The first row's lights: x_(R-1) + T x_0 + x_1; the last row's:
    // x_(R-2) + T x_(R-1) + x_0.
    EndLights ends{std::vector<Word>(words, 0), std::vector<Word>(words, 0)};
    ring_neighbours(below.data(), ends.first.data(), words, mask, columns);
    ring_neighbours(a.data(), ends.last.data(), words, mask, columns);
    for (std::size_t k = 0; k < words; ++k) {
        ends.first[k] ^= a[k] ^ below[k] ^ below_two[k];
        ends.last[k] ^= b[k] ^ a[k] ^ below[k];
    }
    return ends;
}

// The same over Z/M for a single unknown, without targets.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> chase_over_states(const ChasePlan& plan,
                                                                                  const std::vector<std::uint8_t>& b,
                                                                                  const std::vector<std::uint8_t>& a) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const unsigned m = plan.states();
    const Modulus modulus(m);
    const auto reduce = [&modulus](unsigned value) { return static_cast<std::uint8_t>(modulus.reduce(value)); };
    std::vector<std::uint8_t> below = b;
    std::vector<std::uint8_t> below_two = a;
    std::vector<std::uint8_t> next(columns, 0);
    std::vector<std::uint16_t> sides(columns, 0);
    for (std::size_t r = rows - 2; r-- > 0;) {
        ring_neighbours(below.data(), sides.data(), columns);
        negated_sum(sides.data(), below.data(), below_two.data(), next.data(), columns, modulus);
        std::swap(below_two, below);
        std::swap(below, next);
    }
    std::vector<std::uint8_t> first(columns, 0);
    std::vector<std::uint8_t> last(columns, 0);
    ring_neighbours(below.data(), sides.data(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        first[c] = reduce(a[c] + sides[c] + below[c] + below_two[c]);
    }
    ring_neighbours(a.data(), sides.data(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        last[c] = reduce(b[c] + sides[c] + a[c] + below[c]);
    }
    return {std::move(first), std::move(last)};
}

// Bit c of a row moved to c + 1, the last to the first.
void turn_by_one(std::vector<Word>& x, std::size_t columns, Word mask) {
    const std::size_t last = columns - 1;
    Word carry = (x[last / word_bits] >> (last % word_bits)) & 1U;
    for (Word& word : x) {
        const Word out = word >> (word_bits - 1);
        word = (word << 1) | carry;
        carry = out;
    }
    x.back() &= mask;
}

// Entry (i, j) of a circulant block whose first column is v is v[i - j]:
// its first row is v read backwards around the row.
std::vector<Word> first_row_of_circulant(const std::vector<Word>& v, std::size_t columns) {
    std::vector<Word> row(v.size(), 0);
    for (std::size_t c = 0; c < columns; ++c) {
        if (bit_of(v, c)) {
            set_bit(row, (columns - c) % columns);
        }
    }
    return row;
}

}  // namespace

bool is_plus_torus(const ChasePlan& plan) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    return plan.torus() && !plan.has_holes() && rows >= 3 && columns >= 3 && reaches_plus(plan.reaches()) &&
           plan.unknown_count() == 2 * columns && plan.unknowns_before_row(rows - 2) == 0 &&
           plan.unknowns_before_row(rows - 1) == columns && plan.leftovers_before_row(1) == columns &&
           plan.leftovers_before_row(rows - 1) == columns;
}

bool is_plus_torus(const Board& board, const std::vector<ChaseReach>& reaches) {
    return board.edges == BoardEdges::torus && board.grid.rows >= 3 && board.grid.columns >= 3 &&
           std::find(board.holes.begin(), board.holes.end(), true) == board.holes.end() && reaches_plus(reaches);
}

PlusTorusBlocks plus_torus_blocks_over_two(const ChasePlan& plan) {
    const std::size_t words = words_for(plan.columns());
    std::vector<Word> zero(words, 0);
    std::vector<Word> unit(words, 0);
    unit[0] = 1;
    EndLights from_b = chase_over_two(plan, unit, zero, {}, {});
    EndLights from_a = chase_over_two(plan, zero, unit, {}, {});
    return {std::move(from_b.first), std::move(from_b.last), std::move(from_a.first), std::move(from_a.last)};
}

BitMatrix plus_torus_matrix_over_two(const ChasePlan& plan) {
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    std::vector<Word> zero(words, 0);
    std::vector<Word> unit(words, 0);
    unit[0] = 1;
    // Columns 0 (b_0) and C (a_0) of the system.
    const std::array<EndLights, 2> chased{chase_over_two(plan, unit, zero, {}, {}),
                                          chase_over_two(plan, zero, unit, {}, {})};
    BitMatrix reduced(2 * columns, 2 * columns);
    for (std::size_t block_row = 0; block_row < 2; ++block_row) {
        std::array<std::vector<Word>, 2> rows;
        for (std::size_t block_column = 0; block_column < 2; ++block_column) {
            const EndLights& lights = chased[block_column];
            rows[block_column] = first_row_of_circulant(block_row == 0 ? lights.first : lights.last, columns);
        }
        for (std::size_t i = 0; i < columns; ++i) {
            const auto out = reduced.row(block_row * columns + i);
            put_bits(out, 0, rows[0].data(), words);
            put_bits(out, columns, rows[1].data(), words);
            turn_by_one(rows[0], columns, mask);
            turn_by_one(rows[1], columns, mask);
        }
    }
    return reduced;
}

PlusTorusByteBlocks plus_torus_blocks_over_states(const ChasePlan& plan) {
    std::vector<std::uint8_t> zero(plan.columns(), 0);
    std::vector<std::uint8_t> unit(plan.columns(), 0);
    unit[0] = 1;
    auto from_b = chase_over_states(plan, unit, zero);
    auto from_a = chase_over_states(plan, zero, unit);
    return {std::move(from_b.first), std::move(from_b.second), std::move(from_a.first), std::move(from_a.second)};
}

ByteMatrix plus_torus_matrix_over_states(const ChasePlan& plan) {
    const std::size_t columns = plan.columns();
    std::vector<std::uint8_t> zero(columns, 0);
    std::vector<std::uint8_t> unit(columns, 0);
    unit[0] = 1;
    const std::array<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>, 2> chased{
        chase_over_states(plan, unit, zero), chase_over_states(plan, zero, unit)};
    ByteMatrix reduced(2 * columns, 2 * columns);
    for (std::size_t block_row = 0; block_row < 2; ++block_row) {
        for (std::size_t block_column = 0; block_column < 2; ++block_column) {
            const auto& v = block_row == 0 ? chased[block_column].first : chased[block_column].second;
            for (std::size_t i = 0; i < columns; ++i) {
                std::uint8_t* const out = reduced.row(block_row * columns + i).data() + block_column * columns;
                for (std::size_t j = 0; j <= i; ++j) {
                    out[j] = v[i - j];
                }
                for (std::size_t j = i + 1; j < columns; ++j) {
                    out[j] = v[i + columns - j];
                }
            }
        }
    }
    return reduced;
}

std::vector<std::uint64_t> plus_torus_press_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                                                 std::span<const std::uint8_t> unknowns,
                                                 std::vector<std::uint8_t>& leftover_sums) {
    return kept_press_bits(plus_torus_chase_bits, plan, targets, unknowns, leftover_sums);
}

void plus_torus_chase_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums) {
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    std::vector<Word> b(words, 0);
    std::vector<Word> a(words, 0);
    if (!unknowns.empty()) {
        for (std::size_t c = 0; c < columns; ++c) {
            if ((unknowns[c] & 1U) != 0) {
                set_bit(b, c);
            }
            if ((unknowns[columns + c] & 1U) != 0) {
                set_bit(a, c);
            }
        }
    }
    const EndLights ends = chase_over_two(plan, b, a, targets, presses);
    leftover_sums.assign(2 * columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        leftover_sums[c] = bit_of(ends.first, c) ? 1 : 0;
        leftover_sums[columns + c] = bit_of(ends.last, c) ? 1 : 0;
    }
}

void plus_torus_chase_bytes(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                            std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                            std::vector<std::uint8_t>& leftover_sums) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const Modulus modulus(plan.states());
    const unsigned m = modulus.value();
    const bool kept = !presses.empty();
    // The unknowns a = x_(R-1) and b = x_(R-2) stay for the leftover sums;
    // the rows above go through the grid or, unkept, three rows in turn.
    std::vector<std::uint8_t> a(columns, 0);
    std::vector<std::uint8_t> b(columns, 0);
    for (std::size_t c = 0; c < columns && !unknowns.empty(); ++c) {
        b[c] = static_cast<std::uint8_t>(modulus.reduce(unknowns[c]));
        a[c] = static_cast<std::uint8_t>(modulus.reduce(unknowns[columns + c]));
    }
    ByteChaseRows chase_rows(presses, columns);
    const auto row_of = [&](std::size_t r) { return chase_rows.row(presses, r); };
    if (kept) {
        std::copy(a.begin(), a.end(), row_of(rows - 1));
        std::copy(b.begin(), b.end(), row_of(rows - 2));
    }
    std::vector<std::uint16_t> sides(columns, 0);
    const std::uint8_t* below = b.data();      // x_(r+1)
    const std::uint8_t* below_two = a.data();  // x_(r+2)
    for (std::size_t r = rows - 2; r-- > 0;) {
        std::uint8_t* const out = row_of(r);
        const std::uint8_t* const lights = targets.empty() ? nullptr : targets.data() + (r + 1) * columns;
        ring_neighbours(below, sides.data(), columns);
        // x_r = t_(r+1) - (T x_(r+1) + x_(r+2)), all below 5M before it is reduced.
        for (std::size_t c = 0; c < columns; ++c) {
            const unsigned sum = sides[c] + below[c] + below_two[c];
            out[c] = static_cast<std::uint8_t>(modulus.reduce((lights != nullptr ? lights[c] : 0U) + 4 * m - sum));
        }
        below_two = below;
        below = out;
    }
    // The first row's lights: x_(R-1) + T x_0 + x_1; the last row's:
    // x_(R-2) + T x_(R-1) + x_0.
    leftover_sums.assign(2 * columns, 0);
    ring_neighbours(below, sides.data(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        leftover_sums[c] = static_cast<std::uint8_t>(modulus.reduce(a[c] + sides[c] + below[c] + below_two[c]));
    }
    ring_neighbours(a.data(), sides.data(), columns);
    for (std::size_t c = 0; c < columns; ++c) {
        leftover_sums[columns + c] = static_cast<std::uint8_t>(modulus.reduce(b[c] + sides[c] + a[c] + below[c]));
    }
}

std::vector<std::uint8_t> plus_torus_weighting(const ChasePlan& plan, std::span<const std::uint8_t> leftover_weights) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const Modulus modulus(plan.states());
    std::vector<std::uint8_t> weights(rows * columns, 0);
    const auto width = static_cast<std::ptrdiff_t>(columns);
    std::copy(leftover_weights.begin(), leftover_weights.begin() + width, weights.begin());
    std::copy(leftover_weights.begin() + width, leftover_weights.begin() + 2 * width,
              weights.begin() + static_cast<std::ptrdiff_t>((rows - 1) * columns));
    std::vector<std::uint16_t> sides(columns, 0);
    for (std::size_t r = 0; r + 2 < rows; ++r) {
        const std::uint8_t* const row = weights.data() + r * columns;
        const std::uint8_t* const above = weights.data() + (r > 0 ? r - 1 : rows - 1) * columns;
        std::uint8_t* const out = weights.data() + (r + 1) * columns;
        ring_neighbours(row, sides.data(), columns);
        negated_sum(sides.data(), row, above, out, columns, modulus);
    }
    return weights;
}

std::vector<std::uint64_t> plus_torus_weighting_bits(const ChasePlan& plan,
                                                     std::span<const std::uint64_t> leftover_weights) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    const std::size_t words = words_for(columns);
    const Word mask = last_word_mask(columns);
    std::vector<std::uint64_t> weights(words_for(rows * columns), 0);
    std::vector<Word> above(words, 0);  // w_(r-1), first w_(R-1)
    std::vector<Word> row(words, 0);    // w_r
    std::vector<Word> next(words, 0);
    // The leftover weights are the first row's, then the last's: as bits of
    // the grid, the grid's rows 0 and 1 when the rows are the last two.
    take_row(leftover_weights, 0, columns, row.data(), words, mask);
    take_row(leftover_weights, 1, columns, above.data(), words, mask);
    put_row(weights, 0, columns, row.data(), words);
    put_row(weights, rows - 1, columns, above.data(), words);
    for (std::size_t r = 0; r + 2 < rows; ++r) {
        ring_neighbours(row.data(), next.data(), words, mask, columns);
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

/*
 * Records the row operations of an elimination and replays them on demand. Single additions and
 * swaps go into one list, while add_pivots() turns a block's byte per row into one bit set per
 * pivot and notes how many single operations came before it, so that both kinds replay in their
 * true order. apply() runs the record forward on a vector of values; product_rows() runs it
 * backward and transposed on unit rows, either one row at a time or 64 at once.
 */
#include "solver/two_states/row_operation_record.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toggle_solver {

namespace {

// Bit j of each of 64 bytes, byte k giving bit k.
Word bit_of_each(const std::uint8_t* bytes, std::size_t j) {
#if defined(__SSE2__)
    // Shifted left by 7 - j, each byte's bit j is its top bit, which one
    // instruction gathers from sixteen bytes.
    const auto shift = static_cast<int>(7 - j);
    Word bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        // The shift works on 64-bit halves, so bits spill into the neighbouring byte, but only
        // into its low end. With j = 2 the shift is 5: bit 2 of each byte becomes its top bit, and
        // what arrives from the byte below fills bits 0 to 4, which the mask ignores.
        const auto mask = _mm_movemask_epi8(_mm_slli_epi64(v, shift));
        bits |= Word{static_cast<std::uint16_t>(mask)} << (16 * i);
    }
    return bits;
#else
    Word bits = 0;
    for (std::size_t k = 0; k < word_bits; ++k) {
        bits |= Word{(bytes[k] >> j) & 1U} << k;
    }
    return bits;
#endif
}

// Equal bits need no exchange, and flipping both of two differing bits exchanges them.
void swap_bits(std::span<Word> words, std::size_t a, std::size_t b) {
    if (bit_of(words, a) != bit_of(words, b)) {
        flip_bit(words, a);
        flip_bit(words, b);
    }
}

}  // namespace

RowOperationRecord::RowOperationRecord(std::size_t rows, std::size_t pivots, std::size_t operations_per_pivot)
    : rows_(rows) {
    // Bit 31 of `to` marks a swap, so row numbers must stay below it or an addition would be
    // replayed as a swap.
    if (rows >= swap_flag) {
        throw std::length_error("RowOperationRecord: too many rows");
    }
    operations_ = ZeroedArray<Operation>::with_capacity(pivots * operations_per_pivot);
    sets_ = ZeroedArray<Word>::with_capacity(pivots * words_for(rows));
}

void RowOperationRecord::add_pivots(std::size_t first_pivot_row, std::size_t pivots, std::size_t first_word,
                                    std::span<const std::uint8_t> taken) {
    // Trim the words of rows that took nothing at either end.
    std::size_t begin = 0;
    // One word of the sets covers 64 bytes of `taken`, hence the multiple of 64 that its length
    // must be.
    std::size_t end = taken.size() / word_bits;
    const auto word_is_empty = [&](std::size_t w) {
        return std::all_of(taken.begin() + static_cast<std::ptrdiff_t>(w * word_bits),
                           taken.begin() + static_cast<std::ptrdiff_t>((w + 1) * word_bits),
                           [](std::uint8_t b) { return b == 0; });
    };
    while (begin < end && word_is_empty(begin)) {
        ++begin;
    }
    while (end > begin && word_is_empty(end - 1)) {
        --end;
    }
    // A block whose pivots no row took changes nothing on replay, so none is stored.
    if (begin == end) {
        return;
    }
    // Only the words between the trimmed ends are stored, pivot after pivot: with a width of 2,
    // pivot 1 has words 2 and 3 of the block's part.
    const std::size_t width = end - begin;
    const std::size_t sets_begin = sets_.size();
    sets_.grow_to(sets_begin + pivots * width);
    Word* const sets = sets_.data() + sets_begin;
    for (std::size_t w = 0; w < width; ++w) {
        const std::uint8_t* const bytes = taken.data() + (begin + w) * word_bits;
        for (std::size_t j = 0; j < pivots; ++j) {
            sets[j * width + w] = bit_of_each(bytes, j);
        }
    }
    // The current length of operations_ fixes the block's place: what was added before it replays
    // before it, the rest after. If `taken` starts at word 10 and only its second and third words
    // hold anything, the block is stored with first word 11 and width 2.
    blocks_.push_back({operations_.size(), first_pivot_row, pivots, first_word + begin, width, sets_begin});
}

// A view into sets_. Its word w stands for rows from (first_word + w) × 64 on.
std::span<const Word> RowOperationRecord::set_of(const PivotBlock& block, std::size_t j) const {
    return {sets_.data() + block.sets_begin + j * block.width, block.width};
}

// `next` only moves forward, as operations_end never decreases from block to block. With 7
// operations and blocks ending at 3, 3 and 5, the order is operations 0 to 2, two blocks,
// operations 3 and 4, the third block, then 5 and 6.
template <typename OnOperation, typename OnBlock>
void RowOperationRecord::replay(OnOperation on_operation, OnBlock on_block) const {
    std::size_t next = 0;
    for (const PivotBlock& block : blocks_) {
        for (; next < block.operations_end; ++next) {
            on_operation(operations_[next]);
        }
        on_block(block);
    }
    for (; next < operations_.size(); ++next) {
        on_operation(operations_[next]);
    }
}

// The exact mirror of replay(): the operations after a block come first, then the block itself,
// and those before the first block come last.
template <typename OnOperation, typename OnBlock>
void RowOperationRecord::replay_backward(OnOperation on_operation, OnBlock on_block) const {
    std::size_t next = operations_.size();
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        for (; next > block->operations_end; --next) {
            on_operation(operations_[next - 1]);
        }
        on_block(*block);
    }
    for (; next > 0; --next) {
        on_operation(operations_[next - 1]);
    }
}

// Additions are over GF(2), so adding row `from` flips the bit at `to` exactly when the bit at
// `from` is set.
void RowOperationRecord::apply(std::span<Word> values) const {
    replay(
        [&](const Operation& operation) {
            if ((operation.to & swap_flag) != 0) {
                swap_bits(values, operation.to & ~swap_flag, operation.from);
            } else if (bit_of(values, operation.from)) {
                flip_bit(values, operation.to);
            }
        },
        [&](const PivotBlock& block) {
            // `below` is a view into `values`, so the sets are added in place. The order of the
            // pivots makes no difference as long as no pivot row of the block is in its sets;
            // apply_transposed() relies on that, since it also takes them in ascending order.
            const auto below = values.subspan(block.first_word, block.width);
            for (std::size_t j = 0; j < block.pivots; ++j) {
                if (bit_of(values, block.first_pivot_row + j)) {
                    xor_into(below, set_of(block, j));
                }
            }
        });
}

// The transpose of each operation, last first: row `to` += row `from`
// becomes entry `from` += entry `to`, and a block's rows taking pivot j
// become pivot j's entry taking theirs.
void RowOperationRecord::apply_transposed(std::span<Word> row) const {
    // If only entry 5 is set and the operation added row 2 to row 5, entry 2 gets set as well: row
    // 5 of the product contains both original rows. A swap is its own transpose.
    replay_backward(
        [&](const Operation& operation) {
            if ((operation.to & swap_flag) != 0) {
                swap_bits(row, operation.to & ~swap_flag, operation.from);
            } else if (bit_of(row, operation.to)) {
                flip_bit(row, operation.from);
            }
        },
        [&](const PivotBlock& block) {
            const auto below = std::span<const Word>(row).subspan(block.first_word, block.width);
            for (std::size_t j = 0; j < block.pivots; ++j) {
                // The pivot's entry changes by the parity of the entries of all rows that took it.
                if (dot(below, set_of(block, j))) {
                    flip_bit(row, block.first_pivot_row + j);
                }
            }
        });
}

BitMatrix RowOperationRecord::product_rows(std::size_t first, std::size_t count) const {
    // One row at a time costs a pass over the stored sets' words per row;
    // 64 at a time, one bit of a word each, costs a step per stored bit per
    // 64 rows. Take the cheaper: the answer is the same. For a single row,
    // counting the bits would cost more than it could save.
    if (count <= 1) {
        return product_rows_one_at_a_time(first, count);
    }
    // For 128 rows, 1000 set words holding 5000 ones, 100 operations and 300 rows in the record,
    // this is 128 × 1100 = 140800 against 2 × 5400 = 10800 below, so the rows are worked out
    // together. The rows_ term there covers reading the lanes out.
    const std::size_t one_at_a_time = count * (sets_.size() + operations_.size());
    const std::size_t together =
        words_for(count) * (count_ones(std::span<const Word>(sets_.data(), sets_.size())) + operations_.size() + rows_);
    if (together < one_at_a_time) {
        return product_rows_together(first, count);
    }
    return product_rows_one_at_a_time(first, count);
}

// Each row starts as a unit row with only entry first + i set; replaying the transposed record on
// it turns it into that row of the product. first + count must not exceed rows_.
BitMatrix RowOperationRecord::product_rows_one_at_a_time(std::size_t first, std::size_t count) const {
    BitMatrix product(count, rows_);
    for (std::size_t i = 0; i < count; ++i) {
        const auto row = product.row(i);
        set_bit(row, first + i);
        apply_transposed(row);
    }
    return product;
}

BitMatrix RowOperationRecord::product_rows_together(std::size_t first, std::size_t count) const {
    BitMatrix product(count, rows_);
    // lanes[r] bit l: entry r of product row (batch + l).
    std::vector<Word> lanes(rows_);
    for (std::size_t batch = 0; batch < count; batch += word_bits) {
        // The last batch may be narrower: 130 rows go as 64, 64 and 2.
        const std::size_t width = std::min(word_bits, count - batch);
        // The lanes still hold the previous batch's result and must be cleared before the new unit
        // rows are set.
        std::fill(lanes.begin(), lanes.end(), Word{0});
        for (std::size_t l = 0; l < width; ++l) {
            lanes[first + batch + l] = Word{1} << l;
        }
        // As apply_transposed(), each entry a word of 64 rows' bits.
        replay_backward(
            [&](const Operation& operation) {
                if ((operation.to & swap_flag) != 0) {
                    std::swap(lanes[operation.to & ~swap_flag], lanes[operation.from]);
                } else {
                    // No test of the bit is needed: the exclusive or flips entry `from` in just
                    // those of the 64 rows whose entry `to` is set.
                    lanes[operation.from] ^= lanes[operation.to];
                }
            },
            [&](const PivotBlock& block) {
                for (std::size_t j = 0; j < block.pivots; ++j) {
                    const auto set = set_of(block, j);
                    Word sum = 0;
                    for (std::size_t w = 0; w < set.size(); ++w) {
                        // Each round drops the lowest one. With first_word 3, w = 1 and bit 5, the
                        // row is 4 × 64 + 5 = 261.
                        for (Word bits = set[w]; bits != 0; bits &= bits - 1) {
                            sum ^= lanes[(block.first_word + w) * word_bits +
                                         static_cast<std::size_t>(std::countr_zero(bits))];
                        }
                    }
                    lanes[block.first_pivot_row + j] ^= sum;
                }
            });
        // Turns the lanes back into rows: bit l of lane r becomes entry r of product row batch +
        // l. Only the ones are written.
        for (std::size_t r = 0; r < rows_; ++r) {
            for (Word bits = lanes[r]; bits != 0; bits &= bits - 1) {
                product.set(batch + static_cast<std::size_t>(std::countr_zero(bits)), r);
            }
        }
    }
    return product;
}

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "storage/zeroed_array.hpp"

namespace toggle_solver {

// The row operations of an elimination, in order, kept as the operations
// themselves rather than as their product: the elimination then only has to
// note, per block of pivots, which rows took which pivot, instead of adding
// whole rows of a second matrix. Replaying them on a vector of target values
// gives the product times that vector; replaying them backwards, transposed,
// gives a row of the product.
class RowOperationRecord {
public:
    // For an elimination of `pivots` pivots at most, over `rows` rows (fewer
    // than 2^31), each pivot making at most `operations_per_pivot`
    // operations.
    RowOperationRecord(std::size_t rows, std::size_t pivots, std::size_t operations_per_pivot);

    // Row `to` += row `from`.
    void add(std::size_t to, std::size_t from) {
        operations_.push_back({static_cast<std::uint32_t>(to), static_cast<std::uint32_t>(from)});
    }
    void swap(std::size_t a, std::size_t b) {
        operations_.push_back({static_cast<std::uint32_t>(a) | swap_flag, static_cast<std::uint32_t>(b)});
    }

    // A block's pivots, at most eight, are rows first_pivot_row .. + pivots - 1.
    // `taken` holds a byte per row from row 64 × first_word on, the pivots
    // added to it (bit j: pivot j); its length is a multiple of 64.
    void add_pivots(std::size_t first_pivot_row, std::size_t pivots, std::size_t first_word,
                    std::span<const std::uint8_t> taken);

    // values := product × values, with one bit per row.
    void apply(std::span<Word> values) const;

    // Rows [first, first + count) of the product, one per row.
    [[nodiscard]] BitMatrix product_rows(std::size_t first, std::size_t count) const;

private:
    // Eight bytes each: an elimination makes up to 64 per pivot.
    static constexpr std::uint32_t swap_flag = std::uint32_t{1} << 31;
    struct Operation {
        std::uint32_t to;  // with swap_flag for a swap
        std::uint32_t from;
    };
    // Pivot j of the block was added to the rows set in words
    // [first_word, first_word + width) of set j, stored from j × width on.
    struct PivotBlock {
        std::size_t operations_end;  // the operations that come before it
        std::size_t first_pivot_row;
        std::size_t pivots;
        std::size_t first_word;
        std::size_t width;
        std::size_t sets_begin;
    };

    [[nodiscard]] std::span<const Word> set_of(const PivotBlock& block, std::size_t j) const;
    // The operations and the blocks in the order they were made, or last
    // first: `on_operation` gets each operation, `on_block` each block.
    template <typename OnOperation, typename OnBlock>
    void replay(OnOperation on_operation, OnBlock on_block) const;
    template <typename OnOperation, typename OnBlock>
    void replay_backward(OnOperation on_operation, OnBlock on_block) const;
    void apply_transposed(std::span<Word> row) const;
    [[nodiscard]] BitMatrix product_rows_one_at_a_time(std::size_t first, std::size_t count) const;
    [[nodiscard]] BitMatrix product_rows_together(std::size_t first, std::size_t count) const;

    std::size_t rows_;
    ZeroedArray<Operation> operations_;
    std::vector<PivotBlock> blocks_;
    // Every block's sets, one after another; reserved whole, for a pivot
    // adds to at most every row once, so that growing never copies and the
    // memory comes in large pages like a matrix's.
    ZeroedArray<Word> sets_;
};

}  // namespace toggle_solver

#include "solver/two_states/echelon_form.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

#include "storage/zeroed_array.hpp"

namespace toggle_solver {

namespace {

// Pivots are found 32 columns at a time, and the rows below take them through
// four tables of eight columns each, all four in one pass over each row.
constexpr std::size_t block_columns = 32;
constexpr std::size_t table_columns = 8;
constexpr std::size_t tables = block_columns / table_columns;
constexpr std::size_t table_entries = std::size_t{1} << table_columns;
using Window = std::uint32_t;
static_assert(tables == 4, "a row takes one entry of each of four tables, written out in clear_block_below");

WordRange merged(WordRange a, WordRange b) {
    if (a.begin == a.end) {
        return b;
    }
    if (b.begin == b.end) {
        return a;
    }
    return {std::min(a.begin, b.begin), std::max(a.end, b.end)};
}

WordRange nonzero_words(std::span<const Word> row) {
    std::size_t begin = 0;
    while (begin < row.size() && row[begin] == 0) {
        ++begin;
    }
    std::size_t end = row.size();
    while (end > begin && row[end - 1] == 0) {
        --end;
    }
    return begin == end ? WordRange{} : WordRange{begin, end};
}

class Elimination {
public:
    explicit Elimination(BitMatrix wiring)
        : a_(std::move(wiring)),
          // A pivot reduces its row by each earlier pivot of the block, and
          // each of those by it, and moves into place.
          record_(a_.rows(), std::min(a_.rows(), a_.columns()), 2 * block_columns),
          a_extent_(a_.rows()),
          taken_stride_(words_for(a_.rows()) * word_bits),
          taken_(tables * taken_stride_) {
        for (std::size_t r = 0; r < a_.rows(); ++r) {
            a_extent_[r] = nonzero_words(a_.row(r));
        }
    }

    EchelonForm run(const ProgressReport& progress) {
        const std::size_t columns = a_.columns();
        std::size_t next_row = 0;
        for (std::size_t first = 0; first < columns && next_row < a_.rows(); first += block_columns) {
            const std::size_t last = std::min(first + block_columns, columns);
            const std::size_t found = find_block_pivots(first, last, next_row);
            if (found > 0) {
                clear_block_below(first, next_row, found);
            }
            next_row += found;
            if (progress) {
                progress(elimination_done(columns, columns - last), 1'000'000);
            }
        }
        return {std::move(a_), std::move(record_), std::move(pivots_), std::move(a_extent_)};
    }

private:
    // Bits [first, first + 32) of row r of the wiring, bit 0 = column `first`.
    [[nodiscard]] Window window(std::size_t r, std::size_t first) const {
        const std::size_t word = first / word_bits;
        const WordRange extent = a_extent_[r];
        if (word + 1 < extent.begin || word >= extent.end) {
            return 0;
        }
        const auto row = a_.row(r);
        const std::size_t shift = first % word_bits;
        Word bits = row[word] >> shift;
        if (shift > word_bits - block_columns && word + 1 < row.size()) {
            bits |= row[word + 1] << (word_bits - shift);
        }
        return static_cast<Window>(bits);
    }

    // Row `to` += row `from`, from column word `first_word` on (everything
    // before is zero in both rows), and in the record.
    void add_row(std::size_t to, std::size_t from, std::size_t first_word) {
        const WordRange a = {std::max(a_extent_[from].begin, first_word), a_extent_[from].end};
        if (a.begin < a.end) {
            xor_into(a_.row(to).subspan(a.begin, a.end - a.begin),
                     a_.row(from).subspan(a.begin, a.end - a.begin));
            a_extent_[to] = merged(a_extent_[to], a);
        }
        record_.add(to, from);
    }

    void swap_rows(std::size_t a, std::size_t b) {
        if (a == b) {
            return;
        }
        a_.swap_rows(a, b);
        std::swap(a_extent_[a], a_extent_[b]);
        record_.swap(a, b);
    }

    // Finds pivots for columns [first, last) among the rows from next_row on
    // and moves them to next_row, next_row + 1, ...; each is reduced by the
    // pivots before it, and those of the same eight columns against each
    // other, so each has a one in its own pivot column and zeros in the
    // pivot columns of its eight. Other rows are not touched.
    std::size_t find_block_pivots(std::size_t first, std::size_t last, std::size_t next_row) {
        const std::size_t first_word = first / word_bits;
        std::size_t found = 0;
        for (std::size_t column = first; column < last && next_row + found < a_.rows(); ++column) {
            const Window column_bit = Window{1} << (column - first);
            std::size_t candidate = next_row + found;
            for (; candidate < a_.rows(); ++candidate) {
                if ((reduced_window(candidate, first, next_row, found) & column_bit) != 0) {
                    break;
                }
            }
            if (candidate == a_.rows()) {
                continue;  // no pivot: a free column
            }
            for (std::size_t j = 0; j < found; ++j) {
                if ((window(candidate, first) & pivot_bits_[j]) != 0) {
                    add_row(candidate, next_row + j, first_word);
                }
            }
            const std::size_t pivot_row = next_row + found;
            swap_rows(candidate, pivot_row);
            // Pivots are reduced against each other only within their eight
            // columns: the same echelon form as eight columns at a time.
            const std::size_t table_first = first + (column - first) / table_columns * table_columns;
            for (std::size_t j = 0; j < found; ++j) {
                if (pivots_[pivots_.size() - found + j] < table_first) {
                    continue;
                }
                if ((window(next_row + j, first) & column_bit) != 0) {
                    add_row(next_row + j, pivot_row, first_word);
                }
            }
            pivot_bits_[found] = column_bit;
            pivots_.push_back(column);
            ++found;
        }
        pivot_mask_ = 0;
        for (std::size_t j = 0; j < found; ++j) {
            pivot_mask_ |= pivot_bits_[j];
        }
        return found;
    }

    // Row r's window after adding the block's pivots found so far.
    [[nodiscard]] Window reduced_window(std::size_t r, std::size_t first, std::size_t next_row,
                                        std::size_t found) const {
        Window bits = window(r, first);
        for (std::size_t j = 0; j < found; ++j) {
            if ((bits & pivot_bits_[j]) != 0) {
                bits ^= window(next_row + j, first);
            }
        }
        return bits;
    }

    // Every row below the block's pivots gets the sum of pivots that clears
    // its bits in the pivot columns; that sum is looked up, not built, as
    // one entry of each table.
    void clear_block_below(std::size_t first, std::size_t next_row, std::size_t found) {
        const std::size_t first_word = first / word_bits;
        WordRange a{first_word, first_word};
        for (std::size_t j = 0; j < found; ++j) {
            a.end = std::max(a.end, a_extent_[next_row + j].end);
        }
        const std::size_t width = a.end - a.begin;
        const std::size_t table_words = table_entries * width;
        table_.grow_to(tables * table_words);
        // The pivots of table t are numbered from first_pivot[t].
        std::array<std::size_t, tables + 1> first_pivot{};
        for (std::size_t t = 0; t < tables; ++t) {
            const Window below = (Window{1} << (t * table_columns)) - 1;
            first_pivot[t] = static_cast<std::size_t>(std::popcount(pivot_mask_ & below));
        }
        first_pivot[tables] = found;
        for (std::size_t t = 0; t < tables; ++t) {
            build_table(t, next_row + first_pivot[t], first, a.begin, width);
        }
        const std::size_t first_row = next_row + found;
        const std::size_t taken_word = first_row / word_bits;
        std::size_t end_taken = first_row;  // past the last row that took any
        const Word* const table = table_.data();
        for (std::size_t r = first_row; r < a_.rows(); ++r) {
            // A table's entry changes the row's bits in the later tables'
            // columns: each later index is read after the earlier entries.
            Window bits = window(r, first);
            std::array<std::size_t, tables> index{};
            for (std::size_t t = 0; t < tables; ++t) {
                index[t] = (bits >> (t * table_columns)) & table_masks_[t];
                bits ^= table_windows_[t][index[t]];
            }
            if ((index[0] | index[1] | index[2] | index[3]) == 0) {
                continue;
            }
            const Word* const entry0 = table + index[0] * width;
            const Word* const entry1 = table + table_words + index[1] * width;
            const Word* const entry2 = table + 2 * table_words + index[2] * width;
            const Word* const entry3 = table + 3 * table_words + index[3] * width;
            Word* const row = a_.row(r).data() + a.begin;
            for (std::size_t i = 0; i < width; ++i) {
                row[i] ^= entry0[i] ^ entry1[i] ^ entry2[i] ^ entry3[i];
            }
            a_extent_[r] = merged(a_extent_[r], a);
            for (std::size_t t = 0; t < tables; ++t) {
                taken_[t * taken_stride_ + r] = pivots_of_[t][index[t]];
            }
            end_taken = r + 1;
        }
        if (end_taken == first_row) {
            return;
        }
        const std::size_t taken_length = (words_for(end_taken) - taken_word) * word_bits;
        for (std::size_t t = 0; t < tables; ++t) {
            const auto taken = std::span(taken_).subspan(t * taken_stride_ + taken_word * word_bits, taken_length);
            if (first_pivot[t + 1] > first_pivot[t]) {
                record_.add_pivots(next_row + first_pivot[t], first_pivot[t + 1] - first_pivot[t], taken_word,
                                   taken);
            }
            std::fill(taken.begin(), taken.end(), std::uint8_t{0});
        }
    }

    // Table t: entry k is the sum of the pivots (rows first_pivot_row on)
    // whose columns are the bits of k among columns 8t .. 8t + 7 of the
    // block, words [begin, begin + width). Only entry 0 and the entries of
    // subsets of the pivots are read, and each is written before it is read.
    void build_table(std::size_t t, std::size_t first_pivot_row, std::size_t first, std::size_t begin,
                     std::size_t width) {
        Word* const table = table_.data() + t * table_entries * width;
        std::fill_n(table, width, Word{0});
        const auto mask = static_cast<unsigned>((pivot_mask_ >> (t * table_columns)) & 0xFFU);
        table_masks_[t] = mask;
        pivots_of_[t][0] = 0;
        table_windows_[t][0] = 0;
        for (unsigned subset = 1; subset < table_entries; ++subset) {
            if ((subset & ~mask) != 0) {
                continue;
            }
            const unsigned lowest = subset & (~subset + 1);
            // The pivot of that column: one for each lower column in the mask.
            const auto j = static_cast<unsigned>(std::popcount(mask & (lowest - 1)));
            pivots_of_[t][subset] = static_cast<std::uint8_t>(pivots_of_[t][subset ^ lowest] | (1U << j));
            table_windows_[t][subset] = table_windows_[t][subset ^ lowest] ^ window(first_pivot_row + j, first);
            Word* const entry = table + subset * width;
            const Word* const rest = table + (subset ^ lowest) * width;
            const Word* const pivot = a_.row(first_pivot_row + j).data() + begin;
            for (std::size_t i = 0; i < width; ++i) {
                entry[i] = rest[i] ^ pivot[i];
            }
        }
    }

    BitMatrix a_;
    RowOperationRecord record_;
    std::vector<WordRange> a_extent_;
    std::vector<std::size_t> pivots_;
    std::array<Window, block_columns> pivot_bits_{};
    Window pivot_mask_ = 0;
    ZeroedArray<Word> table_;
    // Per table: its pivots' columns, and per entry the pivots it sums and
    // their bits in the block's columns.
    std::array<unsigned, tables> table_masks_{};
    std::array<std::array<std::uint8_t, table_entries>, tables> pivots_of_{};
    std::array<std::array<Window, table_entries>, tables> table_windows_{};
    // Per table, per row: the pivots the row took; zero between blocks.
    std::size_t taken_stride_;
    std::vector<std::uint8_t> taken_;
};

}  // namespace

EchelonForm echelon_form(BitMatrix wiring, const ProgressReport& progress) {
    return Elimination(std::move(wiring)).run(progress);
}

}  // namespace toggle_solver

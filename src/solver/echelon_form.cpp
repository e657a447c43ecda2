#include "solver/echelon_form.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace toggle_solver {

namespace {

constexpr std::size_t block_columns = 8;
constexpr std::size_t table_entries = std::size_t{1} << block_columns;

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
          e_(a_.rows(), a_.rows()),
          a_extent_(a_.rows()),
          e_extent_(a_.rows()) {
        for (std::size_t r = 0; r < a_.rows(); ++r) {
            a_extent_[r] = nonzero_words(a_.row(r));
            e_.set(r, r);
            e_extent_[r] = {r / word_bits, r / word_bits + 1};
        }
    }

    EchelonForm run() {
        const std::size_t columns = a_.columns();
        std::size_t next_row = 0;
        for (std::size_t first = 0; first < columns && next_row < a_.rows(); first += block_columns) {
            const std::size_t last = std::min(first + block_columns, columns);
            const std::size_t found = find_block_pivots(first, last, next_row);
            if (found > 0) {
                clear_block_below(first, next_row, found);
            }
            next_row += found;
        }
        return {std::move(a_), std::move(e_), std::move(pivots_), std::move(a_extent_),
                std::move(e_extent_)};
    }

private:
    // Bits [first, first + 8) of row r of the wiring, bit 0 = column `first`.
    [[nodiscard]] unsigned window(std::size_t r, std::size_t first) const {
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
        return static_cast<unsigned>(bits & (table_entries - 1));
    }

    // Row `to` += row `from`, in the wiring and in the record, from column
    // word `first_word` on (everything before is zero in both rows).
    void add_row(std::size_t to, std::size_t from, std::size_t first_word) {
        const WordRange a = {std::max(a_extent_[from].begin, first_word), a_extent_[from].end};
        if (a.begin < a.end) {
            xor_into(a_.row(to).subspan(a.begin, a.end - a.begin),
                     a_.row(from).subspan(a.begin, a.end - a.begin));
            a_extent_[to] = merged(a_extent_[to], a);
        }
        const WordRange e = e_extent_[from];
        xor_into(e_.row(to).subspan(e.begin, e.end - e.begin), e_.row(from).subspan(e.begin, e.end - e.begin));
        e_extent_[to] = merged(e_extent_[to], e);
    }

    void swap_rows(std::size_t a, std::size_t b) {
        a_.swap_rows(a, b);
        e_.swap_rows(a, b);
        std::swap(a_extent_[a], a_extent_[b]);
        std::swap(e_extent_[a], e_extent_[b]);
    }

    // Finds pivots for columns [first, last) among the rows from next_row on
    // and moves them to next_row, next_row + 1, ...; they end up reduced
    // against each other, so each has a one in its own pivot column and
    // zeros in the block's other pivot columns. Other rows are not touched.
    std::size_t find_block_pivots(std::size_t first, std::size_t last, std::size_t next_row) {
        const std::size_t first_word = first / word_bits;
        std::size_t found = 0;
        for (std::size_t column = first; column < last && next_row + found < a_.rows(); ++column) {
            const unsigned column_bit = 1U << (column - first);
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
            for (std::size_t j = 0; j < found; ++j) {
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
    [[nodiscard]] unsigned reduced_window(std::size_t r, std::size_t first, std::size_t next_row,
                                          std::size_t found) const {
        unsigned bits = window(r, first);
        for (std::size_t j = 0; j < found; ++j) {
            if ((bits & pivot_bits_[j]) != 0) {
                bits ^= window(next_row + j, first);
            }
        }
        return bits;
    }

    // Every row below the block's pivots gets the sum of pivots that clears
    // its bits in the pivot columns; that sum is looked up, not built.
    void clear_block_below(std::size_t first, std::size_t next_row, std::size_t found) {
        const std::size_t first_word = first / word_bits;
        WordRange a{first_word, first_word};
        WordRange e{};
        for (std::size_t j = 0; j < found; ++j) {
            a.end = std::max(a.end, a_extent_[next_row + j].end);
            e = merged(e, e_extent_[next_row + j]);
        }
        const std::size_t a_width = a.end - a.begin;
        const std::size_t e_width = e.end - e.begin;
        const std::size_t width = a_width + e_width;
        // Only entry 0 and the entries of subsets of the pivots are read, and
        // each of those is written before it is read.
        if (table_.size() < table_entries * width) {
            table_.resize(table_entries * width);
        }
        std::fill_n(table_.begin(), width, Word{0});
        // Each entry is an entry with one pivot fewer, plus that pivot.
        for (unsigned subset = 1; subset < table_entries; ++subset) {
            if ((subset & ~pivot_mask_) != 0) {
                continue;
            }
            const unsigned lowest = subset & (~subset + 1);
            std::size_t j = 0;
            while (pivot_bits_[j] != lowest) {
                ++j;
            }
            Word* const entry = table_.data() + subset * width;
            const Word* const rest = table_.data() + (subset ^ lowest) * width;
            const std::size_t pivot_row = next_row + j;
            const auto a_row = a_.row(pivot_row);
            const auto e_row = e_.row(pivot_row);
            for (std::size_t i = 0; i < a_width; ++i) {
                entry[i] = rest[i] ^ a_row[a.begin + i];
            }
            for (std::size_t i = 0; i < e_width; ++i) {
                entry[a_width + i] = rest[a_width + i] ^ e_row[e.begin + i];
            }
        }
        for (std::size_t r = next_row + found; r < a_.rows(); ++r) {
            const unsigned bits = window(r, first) & pivot_mask_;
            if (bits == 0) {
                continue;
            }
            const Word* const entry = table_.data() + bits * width;
            const auto a_row = a_.row(r).subspan(a.begin, a_width);
            const auto e_row = e_.row(r).subspan(e.begin, e_width);
            for (std::size_t i = 0; i < a_width; ++i) {
                a_row[i] ^= entry[i];
            }
            for (std::size_t i = 0; i < e_width; ++i) {
                e_row[i] ^= entry[a_width + i];
            }
            a_extent_[r] = merged(a_extent_[r], a);
            e_extent_[r] = merged(e_extent_[r], e);
        }
    }

    BitMatrix a_;
    BitMatrix e_;
    std::vector<WordRange> a_extent_;
    std::vector<WordRange> e_extent_;
    std::vector<std::size_t> pivots_;
    std::array<unsigned, block_columns> pivot_bits_{};
    unsigned pivot_mask_ = 0;
    std::vector<Word> table_;
};

}  // namespace

EchelonForm echelon_form(BitMatrix wiring) {
    return Elimination(std::move(wiring)).run();
}

}  // namespace toggle_solver

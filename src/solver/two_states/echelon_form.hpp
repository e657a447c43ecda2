#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "solver/progress_report.hpp"
#include "solver/two_states/row_operation_record.hpp"

namespace toggle_solver {

// Words [begin, end) of a row may hold ones; the others are zero.
struct WordRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A wiring (one row per target, one column per switch) brought to row
// echelon form by row operations, with the operations recorded: their
// product times the wiring is `reduced`.
//
// Rows [0, rank) of `reduced` are the pivot rows: row i starts with its one in
// column pivot_columns[i], and the pivot columns ascend. The rows past the
// rank are zero, so the product's rows past the rank are the parity checks:
// sets of targets that every switch flips an even number of times.
struct EchelonForm {
    BitMatrix reduced;
    RowOperationRecord operations;
    std::vector<std::size_t> pivot_columns;
    std::vector<WordRange> reduced_extent;  // per row of `reduced`

    [[nodiscard]] std::size_t rank() const { return pivot_columns.size(); }
};

// Gaussian elimination 32 columns at a time (the Method of Four Russians):
// the pivot rows of each eight columns are combined into a table of all
// their sums, every other row takes the entries that clear its bits in the
// block, one from each of the four tables, and the record notes which
// pivots it took. Row extents are tracked so that sparse wirings, such as
// grid boards, only pay for the words that hold ones.
// `progress` hears how far it has come, in millionths, after each block.
[[nodiscard]] EchelonForm echelon_form(BitMatrix wiring, const ProgressReport& progress = {});

}  // namespace toggle_solver

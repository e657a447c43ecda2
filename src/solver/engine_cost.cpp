#include "solver/engine_cost.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "puzzle/lights_out.hpp"

namespace toggle_solver {

namespace {

using Count = std::uint64_t;

Count words_of(Count bits) { return (bits + 63) / 64; }

// Past this much work an estimate stops counting: it is past any budget.
constexpr Count counted_work = Count{1} << 50;

// Column by column, the rows that start at or before it are combined over
// the envelope: from the column to the farthest end among them. Each such
// row still without a pivot costs a pass over that width, and each pivot
// row is kept at that width. Rows come in ascending by their first switch.
class Envelope {
public:
    explicit Envelope(Count switches) : switches_(switches) {}

    // The next row, [begin, end] in switch numbers; begin never decreases.
    void add(Count begin, Count end) {
        advance_to(begin);
        reach_ = std::max(reach_, end);
        ++started_;
        given_ = saturating_sum(given_, end - begin + 1 + 32);
    }

    // Once the work is past counting only the rows' widths still add up:
    // `rows` rows whose widths (end - begin + 1) sum to `widths`.
    [[nodiscard]] bool past_counting() const { return work_ > counted_work; }
    void add_past_counting(Count rows, Count widths) {
        started_ = saturating_sum(started_, rows);
        reach_ = switches_;  // so that finish() skips to the end at once
        given_ = saturating_sum(given_, saturating_sum(widths, saturating_product(rows, 32)));
    }

    // What decides the rest of the work, seen from `offset` switches on:
    // two rows of a board alike but for where they start leave it alike.
    struct Standing {
        Count reach = 0;
        Count column = 0;
        Count waiting = 0;
        friend bool operator==(const Standing&, const Standing&) = default;
    };
    [[nodiscard]] Standing standing(Count offset) const {
        return {reach_ - offset, column_ - offset, started_ - pivots_};
    }
    // What has been added up so far.
    struct Totals {
        Count work = 0;
        Count kept = 0;
        Count logged = 0;
        Count given = 0;
        Count started = 0;
        Count pivots = 0;
    };
    [[nodiscard]] Totals totals() const { return {work_, kept_, logged_, given_, started_, pivots_}; }
    // The work left before the estimate stops counting, so that repeated
    // rows stop short of it.
    [[nodiscard]] Count work_left() const { return counted_work - std::min(work_, counted_work); }
    // `times` rows more like the last, each `shift` switches on, once the
    // last left the standing as the one before it did: each adds what the
    // last added since `before`, and the standing moves on with them.
    void repeat(const Totals& before, Count times, Count shift) {
        const Totals now = totals();
        work_ += (now.work - before.work) * times;
        kept_ += (now.kept - before.kept) * times;
        logged_ += (now.logged - before.logged) * times;
        given_ += (now.given - before.given) * times;
        started_ += (now.started - before.started) * times;
        pivots_ += (now.pivots - before.pivots) * times;
        reach_ += shift * times;
        column_ += shift * times;
    }

    [[nodiscard]] Cost finish() {
        advance_to(switches_);
        // A row operation is logged in 12 bytes; rows come in as stretches.
        const Count memory = saturating_sum(saturating_sum(kept_, saturating_product(logged_, 12)), given_);
        return {saturating_sum(work_, switches_), memory};
    }

private:
    // Takes the columns before `column`.
    void advance_to(Count column) {
        for (; column_ < column && column_ < switches_; ++column_) {
            if (started_ == pivots_ || reach_ < column_) {
                continue;  // no row reaches this column: a free switch
            }
            if (work_ > counted_work) {
                column_ = std::min(column, switches_);  // past any budget already
                return;
            }
            const Count width = reach_ - column_ + 1;
            const Count waiting = started_ - pivots_;
            ++pivots_;
            // Rows of a band meet about half of the columns they span.
            work_ = saturating_sum(work_, saturating_product(waiting, width) / 2);
            kept_ = saturating_sum(kept_, width);
            logged_ = saturating_sum(logged_, waiting / 2);
        }
    }

    Count switches_;
    Count column_ = 0;
    Count reach_ = 0;
    Count started_ = 0;
    Count pivots_ = 0;
    Count work_ = 0;
    Count kept_ = 0;
    Count logged_ = 0;
    Count given_ = 0;
};

// A board's rows, one per cell, holes counted as cells (which only widens
// the estimate): the switches that reach a cell lie in the box of the
// offsets turned round, cut at a plane's edges. On a torus a box that wraps
// across the first and last rows stretches over the whole board, and one
// that wraps across the sides over whole rows.
Cost board_cost(const Board& board) {
    const auto rows = static_cast<long long>(board.grid.rows);
    const auto columns = static_cast<long long>(board.grid.columns);
    const auto cells = static_cast<Count>(rows * columns);
    const OffsetBox box = reach_box(board);
    const bool wraps = wraps_around(board);
    Envelope envelope(cells);
    // Rows that wrap top to bottom start at switch 1 and end at the last.
    Count whole = 0;
    if (wraps) {
        for (long long r = 0; r < rows; ++r) {
            if (r - box.last_row < 0 || r - box.first_row >= rows) {
                whole += static_cast<Count>(columns);
            }
        }
        for (Count i = 0; i < whole; ++i) {
            envelope.add(0, cells - 1);
        }
    }
    const auto column_span = [&](long long c) {
        long long first_column = c - box.last_column;
        long long last_column = c - box.first_column;
        if (wraps && (first_column < 0 || last_column >= columns)) {
            first_column = 0;
            last_column = columns - 1;
        }
        return std::pair{std::clamp(first_column, 0LL, columns - 1), std::clamp(last_column, 0LL, columns - 1)};
    };
    // What the columns add to a row's widths, the same in every row: summed
    // once for the rows past counting (a giant board's millions of cells).
    std::optional<Count> column_widths;
    // Rows whose reach no edge cuts are alike but for where they start: once
    // one leaves the envelope standing as the row before it did, the rest
    // of them add what it added (the same sums, counted at once).
    const long long inner_last = rows - 1 + box.first_row;
    bool row_before = false;  // the row before was one of them
    Envelope::Standing standing_before;
    Envelope::Totals totals_before;
    for (long long r = 0; r < rows; ++r) {
        long long first_row = r - box.last_row;
        long long last_row = r - box.first_row;
        if (wraps && (first_row < 0 || last_row >= rows)) {
            continue;  // counted above
        }
        first_row = std::clamp(first_row, 0LL, rows - 1);
        last_row = std::clamp(last_row, 0LL, rows - 1);
        if (envelope.past_counting()) {
            if (!column_widths) {
                column_widths = 0;
                for (long long c = 0; c < columns; ++c) {
                    const auto [first_column, last_column] = column_span(c);
                    *column_widths += static_cast<Count>(last_column - first_column + 1);
                }
            }
            const auto row_widths = static_cast<Count>(last_row - first_row) * static_cast<Count>(columns) *
                                    static_cast<Count>(columns);
            envelope.add_past_counting(static_cast<Count>(columns), saturating_sum(row_widths, *column_widths));
            continue;
        }
        for (long long c = 0; c < columns; ++c) {
            const auto [first_column, last_column] = column_span(c);
            envelope.add(static_cast<Count>(first_row * columns + first_column),
                         static_cast<Count>(last_row * columns + last_column));
        }
        const bool inner = r - box.last_row >= 0 && r <= inner_last;
        if (!inner || envelope.past_counting()) {
            row_before = false;
            continue;
        }
        const auto offset = static_cast<Count>(r * columns);
        const Envelope::Standing standing = envelope.standing(offset);
        if (row_before && standing_before == standing) {
            const Count row_work = envelope.totals().work - totals_before.work;
            Count times = static_cast<Count>(inner_last - r);
            if (row_work > 0) {
                // Each skipped row and the one after within counting, as
                // each would have been row by row.
                const Count fit = envelope.work_left() / row_work;
                times = std::min(times, fit > 0 ? fit - 1 : 0);
            }
            envelope.repeat(totals_before, times, static_cast<Count>(columns));
            r += static_cast<long long>(times);
            totals_before = envelope.totals();
            continue;
        }
        row_before = true;
        standing_before = standing;
        totals_before = envelope.totals();
    }
    return envelope.finish();
}

Cost dense_cost(const ByteMatrix& steps) {
    std::vector<std::pair<Count, Count>> extents;
    for (std::size_t t = 0; t < steps.rows(); ++t) {
        std::size_t begin = steps.columns();
        std::size_t end = 0;
        for (std::size_t s = 0; s < steps.columns(); ++s) {
            if (steps.get(t, s) != 0) {
                begin = std::min(begin, s);
                end = s;
            }
        }
        if (begin <= end) {
            extents.emplace_back(begin, end);
        }
    }
    std::sort(extents.begin(), extents.end());
    Envelope envelope(steps.columns());
    for (const auto& [begin, end] : extents) {
        envelope.add(begin, end);
    }
    return envelope.finish();
}

}  // namespace

std::optional<Cost> bit_packed_cost(const Puzzle& puzzle) {
    if (puzzle.states != 2) {
        return std::nullopt;
    }
    const Count switches = puzzle.board ? puzzle.board->cells() : puzzle.bits().columns();
    const Count targets = puzzle.board ? puzzle.board->cells() : puzzle.bits().rows();
    if (saturating_product(switches, targets) > dense_bit_matrix_limit) {
        return std::nullopt;
    }
    const Count row_bytes = words_of(switches) * 8;
    const Count matrix = saturating_product(targets, row_bytes);
    // The matrix, and as much again for the operations kept to bring
    // targets along. Four Russians: a pass over a row per 8 pivots.
    const Count rank = std::min(switches, targets);
    const Count work = saturating_product(saturating_product(targets, words_of(switches)), rank / 8 + 1);
    // Measured: about 1/200 ns a word so counted (SIMD and the cache's help).
    return Cost{work / 200 + targets + switches, saturating_product(matrix, 2)};
}

Cost modular_cost(const Puzzle& puzzle) {
    Cost cost = puzzle.board ? board_cost(*puzzle.board) : dense_cost(puzzle.steps());
    // Measured: a byte of a row combined over Z/2 takes about 1/8 ns, and
    // over any other M, with its Howell rows, about 3/8 ns.
    cost.work = puzzle.states == 2 ? cost.work / 8 : saturating_product(cost.work / 8, 3);
    return cost;
}

}  // namespace toggle_solver

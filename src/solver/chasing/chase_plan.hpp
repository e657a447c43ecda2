#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "matrices/modulus.hpp"
#include "puzzle/board.hpp"

namespace toggle_solver {

// u with unit * u = 1 modulo the states. Only a unit has one: anything else
// is a broken invariant of the chase, and throws std::logic_error.
[[nodiscard]] unsigned unit_inverse(unsigned unit, unsigned states);

// One place a press reaches, relative to the pressed cell, and by how many
// steps (reduced modulo the states, never zero).
struct ChaseReach {
    long rows = 0;
    long columns = 0;
    unsigned steps = 0;
};

// The lights of a board are chased upward: the last place a press reaches
// (bottom-most, then right-most) is its determining light, and once every
// other press on that light is known, the press is what clears it. Presses
// are worked out from the last cell to the first, so each depends only on
// the targets and on higher-numbered presses. The presses that cannot be
// worked out so (their light off the board, a hole, or reached by a lower
// press around a torus) are the unknowns; the lights that determine no press
// are as many equations in them.
//
// Because every other press follows from higher ones, two answers first
// differ, read from the highest switch down, at an unknown: the smallest
// candidate among the answers has the smallest unknowns.

// A press already known that adds to the light a press clears: it lies
// `row_delta` rows below the row being worked (0 for the same row), and
// `factor` times its count is added to the press being worked out.
struct ChaseRef {
    std::uint32_t row_delta = 0;
    std::uint32_t column = 0;
    std::uint8_t factor = 0;
};

// A leftover light that a press adds `steps` to: the light lies in the row
// `row_delta` away (around a torus once), and is the `position`-th leftover
// light of that row.
struct ChaseContribution {
    std::int32_t row_delta = 0;
    std::uint32_t position = 0;
    std::uint8_t steps = 0;
};

// How one press is worked out. Unknown: it is the `position`-th unknown of
// its row. Otherwise: `inverse` times its light's target plus its refs.
struct ChaseStep {
    std::uint32_t column = 0;
    bool unknown = false;
    std::uint8_t inverse = 0;
    std::uint32_t position = 0;
    std::int32_t light_row_delta = 0;
    std::uint32_t light_column = 0;
    std::uint32_t refs_end = 0;           // refs from the step before's end
    std::uint32_t contributions_end = 0;  // the same for contributions
};

// One row's steps, from its last cell to its first (holes have none).
struct ChaseRowProgram {
    std::vector<ChaseStep> steps;
    std::vector<ChaseRef> refs;
    std::vector<ChaseContribution> contributions;
};

class ChasePlan {
public:
    // None for a rule that reaches a whole row (row-column), or a stencil
    // whose last place is reached by steps that are not a unit.
    [[nodiscard]] static std::optional<ChasePlan> of(const Board& board);

    // The places of a board's rule or stencil, the determining place last;
    // none when it cannot be chased, as of() says.
    [[nodiscard]] static std::optional<std::vector<ChaseReach>> reaches_of(const Board& board);

    // How many unknowns a chase would have, known from the board's shape
    // alone without the work of of(): exact on a plane without holes, and
    // never below the truth (a torus, holes).
    [[nodiscard]] static std::uint64_t estimated_unknowns(const Board& board, const std::vector<ChaseReach>& reaches);

    [[nodiscard]] std::size_t rows() const { return rows_; }
    [[nodiscard]] std::size_t columns() const { return columns_; }
    [[nodiscard]] unsigned states() const { return modulus_.value(); }
    [[nodiscard]] bool torus() const { return torus_; }
    [[nodiscard]] bool has_holes() const { return !holes_.empty(); }
    [[nodiscard]] bool is_hole(std::size_t cell) const { return !holes_.empty() && holes_[cell]; }
    [[nodiscard]] std::size_t cells() const { return cells_; }  // holes left out
    [[nodiscard]] const std::vector<ChaseReach>& reaches() const { return reaches_; }

    // Unknowns and leftover lights are numbered row by row, left to right;
    // there are as many of each.
    [[nodiscard]] std::size_t unknown_count() const { return unknown_columns_.size(); }
    [[nodiscard]] std::size_t unknowns_before_row(std::size_t row) const { return unknown_first_[row]; }
    [[nodiscard]] std::size_t leftovers_before_row(std::size_t row) const { return leftover_first_[row]; }
    [[nodiscard]] std::uint32_t unknown_column(std::size_t index) const { return unknown_columns_[index]; }
    [[nodiscard]] std::uint32_t leftover_column(std::size_t index) const { return leftover_columns_[index]; }
    // The row of unknown or leftover `index`, by a search of the rows.
    [[nodiscard]] std::size_t row_of_unknown(std::size_t index) const;
    [[nodiscard]] std::size_t row_of_leftover(std::size_t index) const;

    // The known presses a step refers to lie at most this many rows below.
    [[nodiscard]] std::size_t window_rows() const { return window_rows_; }

    // Row `row`'s program: a stored one, or one built into `scratch`.
    [[nodiscard]] const ChaseRowProgram& program(std::size_t row, ChaseRowProgram& scratch) const;

    // The row `delta` rows from `row`, around a torus.
    [[nodiscard]] std::size_t row_at(std::size_t row, std::int32_t delta) const {
        auto at = static_cast<long long>(row) + delta;
        const auto all = static_cast<long long>(rows_);
        if (at < 0) {
            at += all;
        } else if (at >= all) {
            at -= all;
        }
        return static_cast<std::size_t>(at);
    }

    // The cell (row, column) moved by (dr, dc), around a torus; off a plane: none.
    [[nodiscard]] std::optional<std::size_t> moved(std::size_t row, std::size_t column, long dr, long dc) const;
    // Whether press (row, column) is worked out rather than unknown.
    [[nodiscard]] bool determined(std::size_t row, std::size_t column) const;

private:
    ChasePlan() = default;
    // The inverse of a press's steps on its light, or none: an unknown.
    [[nodiscard]] std::optional<unsigned> inverse_for(std::size_t row, std::size_t column) const;
    void build(ChaseRowProgram& program, std::size_t row) const;
    [[nodiscard]] std::uint32_t leftover_position(std::size_t row, std::size_t column) const;

    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::size_t cells_ = 0;
    Modulus modulus_{2};
    bool torus_ = false;
    std::vector<bool> holes_;
    std::vector<ChaseReach> reaches_;  // the determining place last
    // A bit per cell of the rows kept (determined_row): every row of a board
    // with holes, else the edge rows and one inner row for all the others,
    // so that a giant board's plan costs a few rows rather than its grid.
    std::vector<std::uint64_t> determined_;
    bool determined_rows_shared_ = false;
    std::vector<std::size_t> unknown_first_;   // per row, and one past
    std::vector<std::uint32_t> unknown_columns_;
    std::vector<std::size_t> leftover_first_;
    std::vector<std::uint32_t> leftover_columns_;
    std::size_t window_rows_ = 1;
    // Without holes, rows far from the edges share one program.
    std::size_t band_ = 0;
    bool inner_rows_alike_ = false;  // more rows than two bands: edge rows kept apart
    std::vector<bool> near_hole_;    // per row, when there are holes
    std::vector<ChaseRowProgram> edge_programs_;  // the first band rows, then the last (or every row)
    std::optional<ChaseRowProgram> inner_program_;  // of the inner rows far from holes
    bool programs_kept_ = true;  // else every row's is made when it is asked for
    [[nodiscard]] bool edges_are_plane() const { return !torus_; }

    void mark_rows_near_holes();
    void mark_determined();
    // The row of determined_ that holds row `row`'s bits.
    [[nodiscard]] std::size_t determined_row(std::size_t row) const {
        if (!determined_rows_shared_ || row < band_) {
            return row;
        }
        return row >= rows_ - band_ ? row - (rows_ - band_) + band_ + 1 : band_;
    }
    [[nodiscard]] bool near_hole(std::size_t row) const { return !near_hole_.empty() && near_hole_[row]; }
    [[nodiscard]] bool is_inner_row(std::size_t row) const {
        return inner_rows_alike_ && row >= band_ && row < rows_ - band_;
    }
};

}  // namespace toggle_solver

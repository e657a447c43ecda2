#include "solver/chasing/chase_plan.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "matrices/bit_matrix.hpp"
#include "matrices/modulus.hpp"
#include "puzzle/board_rules.hpp"
#include "solver/chasing/plus_plane.hpp"

namespace toggle_solver {

unsigned unit_inverse(unsigned unit, unsigned states) {
    const unsigned inverse = Modulus::inverse_modulo(unit, states);
    // Only units are inverted: a step that shares a factor with the states
    // leaves its press an unknown before it gets here.
    if (inverse == 0) {
        throw std::logic_error("ChasePlan: the inverse of a step that is not a unit");
    }
    return inverse;
}

std::optional<std::vector<ChaseReach>> ChasePlan::reaches_of(const Board& board) {
    const Modulus modulus(board.states);
    std::vector<ChaseReach> reaches;
    if (board.stencil) {
        const Stencil& stencil = *board.stencil;
        // Drawn wider than the board, as only a torus of more than ten states
        // keeps it: it wraps onto itself, and the general engines take it from
        // the wiring, whose reaches are added up a cell of the board at a time.
        if (stencil.rows > 2 * board.grid.rows + 1 || stencil.columns > 2 * board.grid.columns + 1) {
            return std::nullopt;
        }
        const auto middle_row = static_cast<long>(stencil.rows / 2);
        const auto middle_column = static_cast<long>(stencil.columns / 2);
        for (std::size_t r = 0; r < stencil.rows; ++r) {
            for (std::size_t c = 0; c < stencil.columns; ++c) {
                const unsigned steps = modulus.reduce(stencil.steps[r * stencil.columns + c]);
                if (steps != 0) {
                    reaches.push_back({static_cast<long>(r) - middle_row, static_cast<long>(c) - middle_column, steps});
                }
            }
        }
    } else if (const BoardRuleDescription& rule = describe(board.rule); rule.chased) {
        for (const RuleOffset offset : rule.offsets) {
            reaches.push_back({offset.rows, offset.columns, 1});
        }
    }
    if (reaches.empty() || board.grid.rows == 0 || board.grid.columns == 0) {
        return std::nullopt;
    }
    std::sort(reaches.begin(), reaches.end(), [](const ChaseReach& a, const ChaseReach& b) {
        return a.rows != b.rows ? a.rows < b.rows : a.columns < b.columns;
    });
    if (!modulus.is_unit(reaches.back().steps)) {
        return std::nullopt;
    }
    return reaches;
}

std::uint64_t ChasePlan::estimated_unknowns(const Board& board, const std::vector<ChaseReach>& reaches) {
    const std::uint64_t rows = board.grid.rows;
    const std::uint64_t columns = board.grid.columns;
    const std::uint64_t cells = rows * columns;
    long long low_column = 0;
    long long high_column = 0;
    for (const ChaseReach& reach : reaches) {
        low_column = std::min<long long>(low_column, reach.columns);
        high_column = std::max<long long>(high_column, reach.columns);
    }
    const ChaseReach& last = reaches.back();
    // On a plane a press is worked out when its light is on the board; around
    // a torus, when nothing it needs lies across the wrap, rows or columns.
    std::uint64_t row_span = static_cast<std::uint64_t>(last.rows >= 0 ? last.rows : -last.rows);
    std::uint64_t column_span = static_cast<std::uint64_t>(last.columns >= 0 ? last.columns : -last.columns);
    if (board.edges == BoardEdges::torus) {
        row_span = static_cast<std::uint64_t>(last.rows - reaches.front().rows);
        column_span = static_cast<std::uint64_t>(high_column - low_column);
    }
    const std::uint64_t worked = (rows > row_span ? rows - row_span : 0) * (columns > column_span ? columns - column_span : 0);
    std::uint64_t unknowns = cells - worked;
    // A hole leaves out at most the presses whose light or refs it is.
    std::uint64_t holes = 0;
    for (const bool hole : board.holes) {
        holes += hole ? 1 : 0;
    }
    unknowns += holes * 2 * reaches.size();
    return std::min(unknowns, cells);
}

std::optional<ChasePlan> ChasePlan::of(const Board& board) {
    auto reaches = reaches_of(board);
    if (!reaches) {
        return std::nullopt;
    }
    ChasePlan plan;
    plan.rows_ = board.grid.rows;
    plan.columns_ = board.grid.columns;
    plan.cells_ = board.cells();
    plan.modulus_ = Modulus(board.states);
    plan.torus_ = board.edges == BoardEdges::torus;
    if (std::find(board.holes.begin(), board.holes.end(), true) != board.holes.end()) {
        plan.holes_ = board.holes;
    }
    plan.reaches_ = std::move(*reaches);

    const std::size_t rows = plan.rows_;
    const std::size_t columns = plan.columns_;
    const long span = plan.reaches_.back().rows - plan.reaches_.front().rows;
    plan.window_rows_ = std::min<std::size_t>(static_cast<std::size_t>(span), rows - 1) + 1;
    // A row's program depends on the rows within twice the stencil's height.
    plan.band_ = static_cast<std::size_t>(2 * span + 2);
    plan.inner_rows_alike_ = rows > 2 * plan.band_;
    plan.mark_rows_near_holes();
    const bool inner_rows_alike = plan.inner_rows_alike_;
    const auto is_inner = [&](std::size_t r) { return plan.is_inner_row(r) && !plan.near_hole(r); };

    plan.mark_determined();

    // The unknowns and the leftover lights, row by row.
    const ChaseReach& last = plan.reaches_.back();
    plan.unknown_first_.assign(rows + 1, 0);
    plan.leftover_first_.assign(rows + 1, 0);
    // Inner rows have the columns of the first inner row (for most rules none).
    std::optional<std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>> inner_columns;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t unknowns_before = plan.unknown_columns_.size();
        const std::size_t leftovers_before = plan.leftover_columns_.size();
        plan.unknown_first_[r] = unknowns_before;
        plan.leftover_first_[r] = leftovers_before;
        if (is_inner(r) && inner_columns) {
            plan.unknown_columns_.insert(plan.unknown_columns_.end(), inner_columns->first.begin(),
                                         inner_columns->first.end());
            plan.leftover_columns_.insert(plan.leftover_columns_.end(), inner_columns->second.begin(),
                                          inner_columns->second.end());
            continue;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            if (plan.is_hole(r * columns + c)) {
                continue;
            }
            if (!plan.determined(r, c)) {
                plan.unknown_columns_.push_back(static_cast<std::uint32_t>(c));
            }
            const auto press = plan.moved(r, c, -last.rows, -last.columns);
            if (!press || plan.is_hole(*press) || !plan.determined(*press / columns, *press % columns)) {
                plan.leftover_columns_.push_back(static_cast<std::uint32_t>(c));
            }
        }
        if (is_inner(r)) {
            const auto from = [](const std::vector<std::uint32_t>& all, std::size_t first) {
                return std::vector<std::uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
            };
            inner_columns.emplace(from(plan.unknown_columns_, unknowns_before),
                                  from(plan.leftover_columns_, leftovers_before));
        }
    }
    plan.unknown_first_[rows] = plan.unknown_columns_.size();
    plan.leftover_first_[rows] = plan.leftover_columns_.size();

    // The programs of the edge rows, and one for every inner row far from
    // the holes; an inner row near a hole has its own, made when it is
    // chased. The plus rule on a plane is chased a row of words at a time
    // (plus_plane.hpp) and keeps none: a chase step by step makes each
    // row's as it comes.
    plan.programs_kept_ = !(plan.edges_are_plane() && !plan.has_holes() && reaches_plus(plan.reaches_));
    const std::size_t edge_rows = !plan.programs_kept_ ? 0 : inner_rows_alike ? 2 * plan.band_ : rows;
    plan.edge_programs_.resize(edge_rows);
    for (std::size_t i = 0; i < edge_rows; ++i) {
        const std::size_t r = inner_rows_alike && i >= plan.band_ ? rows - 2 * plan.band_ + i : i;
        plan.build(plan.edge_programs_[i], r);
    }
    for (std::size_t r = plan.band_; plan.programs_kept_ && inner_rows_alike && r < rows - plan.band_; ++r) {
        if (!plan.near_hole(r)) {
            plan.inner_program_.emplace();
            plan.build(*plan.inner_program_, r);
            break;
        }
    }
    return plan;
}

// Which presses are worked out, row by row; without holes the inner rows
// are all alike, and only the first of them is worked out and kept.
void ChasePlan::mark_determined() {
    determined_rows_shared_ = !has_holes() && inner_rows_alike_;
    const std::size_t kept_rows = determined_rows_shared_ ? 2 * band_ + 1 : rows_;
    determined_.assign(words_for(kept_rows * columns_), 0);
    std::vector<std::uint64_t> inner_determined;
    for (std::size_t r = 0; r < rows_; ++r) {
        if (determined_rows_shared_ && r > band_ && r < rows_ - band_) {
            continue;  // as row band_
        }
        const bool inner = is_inner_row(r) && !near_hole(r);
        if (inner && !inner_determined.empty()) {
            put_bits(determined_, determined_row(r) * columns_, inner_determined.data(), inner_determined.size());
            continue;
        }
        for (std::size_t c = 0; c < columns_; ++c) {
            if (!is_hole(r * columns_ + c) && inverse_for(r, c)) {
                set_bit(determined_, determined_row(r) * columns_ + c);
            }
        }
        if (inner) {
            inner_determined.assign(words_for(columns_), 0);
            for (std::size_t c = 0; c < columns_; ++c) {
                if (determined(r, c)) {
                    set_bit(inner_determined, c);
                }
            }
        }
    }
}

// A row's program depends on the rows within its band: those further than
// twice that from every hole are chased as on a board without holes.
void ChasePlan::mark_rows_near_holes() {
    if (!has_holes()) {
        return;
    }
    near_hole_.assign(rows_, false);
    const std::size_t reach = 2 * band_;
    for (std::size_t r = 0; r < rows_; ++r) {
        const auto first = holes_.begin() + static_cast<std::ptrdiff_t>(r * columns_);
        if (std::find(first, first + static_cast<std::ptrdiff_t>(columns_), true) == first + static_cast<std::ptrdiff_t>(columns_)) {
            continue;
        }
        if (2 * reach + 1 >= rows_) {
            near_hole_.assign(rows_, true);
            return;
        }
        for (std::size_t d = 0; d <= 2 * reach; ++d) {
            const std::size_t shifted = r + rows_ + d - reach;  // r - reach + d, kept unsigned
            if (torus_) {
                near_hole_[shifted % rows_] = true;
            } else if (shifted >= rows_ && shifted - rows_ < rows_) {
                near_hole_[shifted - rows_] = true;
            }
        }
    }
}

std::size_t ChasePlan::row_of_unknown(std::size_t index) const {
    const auto after = std::upper_bound(unknown_first_.begin(), unknown_first_.end(), index);
    return static_cast<std::size_t>(after - unknown_first_.begin()) - 1;
}

std::size_t ChasePlan::row_of_leftover(std::size_t index) const {
    const auto after = std::upper_bound(leftover_first_.begin(), leftover_first_.end(), index);
    return static_cast<std::size_t>(after - leftover_first_.begin()) - 1;
}

const ChaseRowProgram& ChasePlan::program(std::size_t row, ChaseRowProgram& scratch) const {
    if (!programs_kept_) {
        build(scratch, row);
        return scratch;
    }
    if (!inner_rows_alike_ || row < band_) {
        return edge_programs_[row];
    }
    if (row >= rows_ - band_) {
        return edge_programs_[row - (rows_ - 2 * band_)];
    }
    if (near_hole(row)) {
        build(scratch, row);
        return scratch;
    }
    return *inner_program_;
}

std::optional<std::size_t> ChasePlan::moved(std::size_t row, std::size_t column, long dr, long dc) const {
    auto r = static_cast<long long>(row) + dr;
    auto c = static_cast<long long>(column) + dc;
    const auto all_rows = static_cast<long long>(rows_);
    const auto all_columns = static_cast<long long>(columns_);
    if (torus_) {
        r = ((r % all_rows) + all_rows) % all_rows;
        c = ((c % all_columns) + all_columns) % all_columns;
    } else if (r < 0 || r >= all_rows || c < 0 || c >= all_columns) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(r * all_columns + c);
}

bool ChasePlan::determined(std::size_t row, std::size_t column) const {
    return bit_of(determined_, determined_row(row) * columns_ + column);
}

std::optional<unsigned> ChasePlan::inverse_for(std::size_t row, std::size_t column) const {
    const ChaseReach& last = reaches_.back();
    const auto light = moved(row, column, last.rows, last.columns);
    if (!light || is_hole(*light)) {
        return std::nullopt;
    }
    const std::size_t press = row * columns_ + column;
    const std::size_t light_row = *light / columns_;
    const std::size_t light_column = *light % columns_;
    unsigned steps = 0;
    for (const ChaseReach& reach : reaches_) {
        const auto other = moved(light_row, light_column, -reach.rows, -reach.columns);
        if (!other || is_hole(*other)) {
            continue;
        }
        if (*other == press) {
            steps += reach.steps;
        } else if (*other < press) {
            return std::nullopt;  // not yet known when this press is worked out
        }
    }
    steps = modulus_.reduce_wide(steps);
    if (!modulus_.is_unit(steps)) {
        return std::nullopt;
    }
    return unit_inverse(steps, states());
}

std::uint32_t ChasePlan::leftover_position(std::size_t row, std::size_t column) const {
    const auto first = leftover_columns_.begin() + static_cast<std::ptrdiff_t>(leftover_first_[row]);
    const auto last = leftover_columns_.begin() + static_cast<std::ptrdiff_t>(leftover_first_[row + 1]);
    const auto at = std::lower_bound(first, last, static_cast<std::uint32_t>(column));
    if (at == last || *at != column) {
        return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(at - first);
}

void ChasePlan::build(ChaseRowProgram& program, std::size_t row) const {
    program.steps.clear();
    program.refs.clear();
    program.contributions.clear();
    const ChaseReach& last = reaches_.back();
    const std::size_t unknowns_in_row = unknown_first_[row + 1] - unknown_first_[row];
    std::size_t unknowns_seen = 0;
    for (std::size_t c = columns_; c-- > 0;) {
        const std::size_t press = row * columns_ + c;
        if (is_hole(press)) {
            continue;
        }
        ChaseStep step;
        step.column = static_cast<std::uint32_t>(c);
        if (!determined(row, c)) {
            step.unknown = true;
            step.position = static_cast<std::uint32_t>(unknowns_in_row - 1 - unknowns_seen++);
        } else {
            const unsigned inverse = *inverse_for(row, c);
            const std::size_t light = *moved(row, c, last.rows, last.columns);
            const std::size_t light_row = light / columns_;
            const std::size_t light_column = light % columns_;
            step.inverse = static_cast<std::uint8_t>(inverse);
            step.light_row_delta = static_cast<std::int32_t>(static_cast<long long>(light_row) - static_cast<long long>(row));
            step.light_column = static_cast<std::uint32_t>(light_column);
            for (const ChaseReach& reach : reaches_) {
                const auto other = moved(light_row, light_column, -reach.rows, -reach.columns);
                if (!other || is_hole(*other) || *other == press) {
                    continue;
                }
                // The press is minus the others over its own steps.
                const unsigned factor = modulus_.negate(modulus_.multiply(inverse, reach.steps));
                program.refs.push_back({static_cast<std::uint32_t>(*other / columns_ - row),
                                        static_cast<std::uint32_t>(*other % columns_), static_cast<std::uint8_t>(factor)});
            }
        }
        for (const ChaseReach& reach : reaches_) {
            const auto light = moved(row, c, reach.rows, reach.columns);
            if (!light || is_hole(*light)) {
                continue;
            }
            const std::size_t light_row = *light / columns_;
            const std::uint32_t position = leftover_position(light_row, *light % columns_);
            if (position != UINT32_MAX) {
                program.contributions.push_back(
                    {static_cast<std::int32_t>(static_cast<long long>(light_row) - static_cast<long long>(row)),
                     position, static_cast<std::uint8_t>(reach.steps)});
            }
        }
        step.refs_end = static_cast<std::uint32_t>(program.refs.size());
        step.contributions_end = static_cast<std::uint32_t>(program.contributions.size());
        program.steps.push_back(step);
    }
}

}  // namespace toggle_solver

/*
 * Works out, from the board and the rule's reaches alone, what a chase will cost: the presses left
 * as unknowns and the cells in rows close to a hole. A board without holes leaves early with an
 * estimate and no rebuilt cells. Otherwise a plane's unknowns are counted press by press, a torus
 * falls back on the estimate, and both use the same count of rows.
 */
#include "solver/chasing/holed_chase_shape.hpp"

#include <algorithm>

namespace toggle_solver {

namespace {

bool any_hole(const Board& board) { return std::find(board.holes.begin(), board.holes.end(), true) != board.holes.end(); }

bool hole_at(const Board& board, std::uint64_t row, std::uint64_t column) {
    return board.holes[static_cast<std::size_t>(row * board.grid.columns + column)];
}

// Presses whose determining light is off the plane or a hole.
std::uint64_t plane_unknowns(const Board& board, const ChaseReach& last) {
    const std::uint64_t rows = board.grid.rows;
    const std::uint64_t columns = board.grid.columns;
    std::uint64_t unknowns = 0;
    for (std::uint64_t r = 0; r < rows; ++r) {
        const long long light_row = static_cast<long long>(r) + last.rows;
        for (std::uint64_t c = 0; c < columns; ++c) {
            if (hole_at(board, r, c)) {
                continue;
            }
            const long long light_column = static_cast<long long>(c) + last.columns;
            const bool on_plane = light_row >= 0 && light_row < static_cast<long long>(rows) && light_column >= 0 &&
                                  light_column < static_cast<long long>(columns);
            // For the plus rule the last place is one row down, so a 3 by 3 board with its centre
            // a hole has 4 unknowns: the bottom row's three presses and the one above the hole.
            if (!on_plane || hole_at(board, static_cast<std::uint64_t>(light_row), static_cast<std::uint64_t>(light_column))) {
                ++unknowns;
            }
        }
    }
    return unknowns;
}

// The rows within twice a program's band of a row with a hole, as the plan
// marks them.
std::uint64_t rows_near_holes(const Board& board, const std::vector<ChaseReach>& reaches) {
    const std::uint64_t rows = board.grid.rows;
    const auto span = static_cast<std::uint64_t>(reaches.back().rows - reaches.front().rows);
    const std::uint64_t reach = 2 * (2 * span + 2);
    // For the plus rule the span is 2 and the reach 12, so a board of up to 25 rows counts whole.
    if (2 * reach + 1 >= rows) {
        return rows;
    }
    std::uint64_t near = 0;
    std::uint64_t marked_to = 0;  // rows below this are counted
    for (std::uint64_t r = 0; r < rows; ++r) {
        const auto first = board.holes.begin() + static_cast<std::ptrdiff_t>(r * board.grid.columns);
        if (std::find(first, first + static_cast<std::ptrdiff_t>(board.grid.columns), true) ==
            first + static_cast<std::ptrdiff_t>(board.grid.columns)) {
            continue;
        }
        // Windows round nearby holes overlap, so counting resumes where the last one ended: with a
        // reach of 12, holes in rows 20 and 30 of 100 add 25 rows and then 10.
        const std::uint64_t from = std::max(marked_to, r > reach ? r - reach : 0);
        const std::uint64_t to = std::min(rows, r + reach + 1);
        if (board.edges == BoardEdges::torus && (r < reach || r + reach >= rows)) {
            return rows;  // wrapped round: counted high, never below the plan
        }
        near += to > from ? to - from : 0;
        marked_to = std::max(marked_to, to);
    }
    return near;
}

}  // namespace

HoledChaseShape holed_chase_shape(const Board& board, const std::vector<ChaseReach>& reaches) {
    if (!any_hole(board)) {
        return {ChasePlan::estimated_unknowns(board, reaches), 0};
    }
    const std::uint64_t unknowns = board.edges == BoardEdges::plane ? plane_unknowns(board, reaches.back())
                                                                      : ChasePlan::estimated_unknowns(board, reaches);
    return {unknowns, rows_near_holes(board, reaches) * board.grid.columns};
}

}  // namespace toggle_solver

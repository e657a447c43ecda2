#include "solver/polynomial/polynomial_cost.hpp"

#include "solver/chasing/chasing_cost.hpp"
#include "solver/chasing/chasing_engine.hpp"

namespace toggle_solver {

namespace {

std::optional<Cost> answer_cost(const Puzzle& puzzle) {
    if (!puzzle.board || !ChasingEngine::takes_polynomials(*puzzle.board)) {
        return std::nullopt;
    }
    const Board& board = *puzzle.board;
    const std::uint64_t cells = std::uint64_t{board.grid.rows} * board.grid.columns;
    const std::uint64_t columns = board.grid.columns;
    const std::uint64_t rows = board.grid.rows;
    if (board.states == 2) {
        // The chases a row of words at a time and the image or JSON of the
        // answer, counted at 10 ns a cell (they take about 4 now; the
        // figure decides which engine takes a board, and so which proof a
        // pattern gets, and is kept); the chase polynomial over the rows,
        // a row's words each; the gcd, the product and the two changes of
        // basis, about eight passes of a row's words per coefficient.
        // Memory is budgeted for a proof, which weighs most: the targets
        // and the weighting a bit a cell, and the list of its targets, 4
        // bytes each, two fifths of them for a random pattern. An answer
        // keeps only the targets and the presses, a bit a cell each.
        // Measured from a PBM (lights-out:16384x16384: an answer 0.97 s
        // and 74 MiB, of which 0.12 s and 72 MiB without the JSON list;
        // a proof 0.99 s and 441 MiB; lights-out:4096x4096: 0.10 s, 13 MiB
        // and 36 MiB).
        const std::uint64_t words = columns / 64 + 1;
        const std::uint64_t polynomials = saturating_sum(saturating_product(rows, words),
                                                         saturating_product(saturating_product(columns, words), 8));
        return Cost{saturating_sum(saturating_product(cells, 10), polynomials),
                    saturating_sum(saturating_product(cells, 2), std::uint64_t{1} << 23)};
    }
    // A prime M: the byte chases a row at a time and a weighted proof,
    // counted at 30 ns a cell (about 12 now, kept as for two states); the
    // polynomials a byte a coefficient, the chase polynomial's steps over
    // the rows and the gcd, the product and the changes of basis each a
    // few passes over a row per coefficient, about 2 ns an entry. Memory,
    // as for two states, for a proof: the targets and the weights a byte a
    // cell, and nearly every target listed, 4 bytes each; an answer keeps
    // the targets and the presses, a byte a cell each (lights-out:4096x4096
    // from a PGM, 3 states: an answer 0.34 s and 42 MiB, 251 states 0.43 s
    // and 42 MiB; at 4,094 a side a proof 0.30 s and 91 MiB).
    const std::uint64_t polynomials = saturating_product(
        saturating_sum(saturating_product(rows, rows), saturating_product(saturating_product(columns, columns), 8)), 2);
    return Cost{saturating_sum(saturating_product(cells, 30), polynomials),
                saturating_sum(saturating_product(cells, 6), std::uint64_t{1} << 24)};
}

}  // namespace

std::optional<Cost> polynomial_cost(const Puzzle& puzzle) {
    // A torus answers and proves as a plane does, in the chases and a few
    // gcds (from a PBM to a PBM, lights-out-torus:16384x16384: 0.35 s and
    // 182 MiB with an answer; at 16380 a side, 0.7 s and 459 MiB with a
    // proof of a random pattern, 1.2 s and 461 MiB with --json, which
    // eliminating the leftover system took 8.8 s and 921 MiB).
    return answer_cost(puzzle);
}

}  // namespace toggle_solver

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
        // answer, or a proof and its list of targets, about 10 ns and
        // 3 bytes a cell (lights-out:16384x16384 from a PBM: 1.5 s and
        // 185 MiB with an answer, 3.0 s and 985 MiB with a proof of a
        // random pattern); the chase polynomial
        // over the rows, a row's words each; the gcd, the product and the
        // two changes of basis, about eight passes of a row's words per
        // coefficient.
        const std::uint64_t words = columns / 64 + 1;
        const std::uint64_t polynomials = saturating_sum(saturating_product(rows, words),
                                                         saturating_product(saturating_product(columns, words), 8));
        return Cost{saturating_sum(saturating_product(cells, 10), polynomials),
                    saturating_sum(saturating_product(cells, 3), std::uint64_t{1} << 21)};
    }
    // A prime M: the byte chases and a weighted proof, about 30 ns and
    // 8 bytes a cell, as the chasing engine spends them; the polynomials a
    // byte a coefficient, the chase polynomial's steps over the rows and
    // the gcd, the product and the changes of basis each a few passes over
    // a row per coefficient, about 2 ns an entry (lights-out:4096x4096 with
    // 251 states from a PGM: 0.6 s and 75 MiB).
    const std::uint64_t polynomials = saturating_product(
        saturating_sum(saturating_product(rows, rows), saturating_product(saturating_product(columns, columns), 8)), 2);
    return Cost{saturating_sum(saturating_product(cells, 30), polynomials),
                saturating_sum(saturating_product(cells, 8), std::uint64_t{1} << 24)};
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

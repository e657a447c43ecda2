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
        // answer, counted at 5 ns a cell (with the JSON list of presses
        // they take about 4; at 5 no plus board of two states changes its
        // engine from what 10 gave it); the chase polynomial over the rows,
        // a row's words each; the gcd, the product and the two changes of
        // basis, about eight passes of a row's words per coefficient.
        // Memory is budgeted for a proof, which weighs most: the targets,
        // the chase's rows and the weighting, a bit a cell each, which the
        // writers read as they are. An answer keeps only the targets and
        // the presses. Measured from a PBM to a PBM with --json
        // (lights-out:16384x16384: an answer 0.97 s and 74 MiB, of which
        // 0.12 s and 72 MiB without the JSON list; a proof of a random
        // pattern 1.1 s and 106 MiB; lights-out-torus:16380x16380, a proof
        // 0.94 s and 122 MiB; lights-out:4096x4096: 0.10 s, 13 MiB and
        // 16 MiB; lights-out:2048x2048, an answer 8.4 MiB; the figure
        // below is 3 bits a cell and 8 MiB).
        const std::uint64_t words = columns / 64 + 1;
        const std::uint64_t polynomials = saturating_sum(saturating_product(rows, words),
                                                         saturating_product(saturating_product(columns, words), 8));
        return Cost{saturating_sum(saturating_product(cells, 5), polynomials),
                    saturating_sum(cells / 8 * 3, std::uint64_t{1} << 23)};
    }
    // A prime M: the byte chases a row at a time and a weighted proof,
    // counted at 12 ns a cell; the polynomials a byte a coefficient, the
    // chase polynomial's steps over the rows and the gcd, the product and
    // the changes of basis each a few passes over a row per coefficient,
    // about 1 ns an entry (estimates of 0.35 s at 4,096 a side and 5.6 s at
    // 16,384 against the runs below; lowered from 30 and 2, they take a few
    // tall boards a thousand wide from the chase, with the same answers and
    // valid proofs). Memory,
    // as for two states, for a proof: the targets, the chase's rows and the
    // weights, a byte a cell each; an answer keeps the targets and the
    // presses (from a PGM with --json, 3 states: lights-out:4096x4096, an
    // answer 0.37 s and 42 MiB; at 4,094 a side a proof 0.33 s and 58 MiB;
    // lights-out:16384x16384, a proof of a random pattern 3.8 s and
    // 778 MiB).
    const std::uint64_t polynomials =
        saturating_sum(saturating_product(rows, rows), saturating_product(saturating_product(columns, columns), 8));
    return Cost{saturating_sum(saturating_product(cells, 12), polynomials),
                saturating_sum(saturating_product(cells, 3), std::uint64_t{1} << 24)};
}

}  // namespace

std::optional<Cost> polynomial_cost(const Puzzle& puzzle) {
    // A torus answers and proves as a plane does, in the chases and a few
    // gcds (from a PBM to a PBM, lights-out-torus:16384x16384: 0.35 s and
    // 90 MiB with an answer; at 16380 a side, 0.94 s and 122 MiB with a
    // proof of a random pattern and --json, which eliminating the leftover
    // system took 8.8 s and 921 MiB).
    return answer_cost(puzzle);
}

}  // namespace toggle_solver

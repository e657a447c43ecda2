#include "solver/chasing/chasing_cost.hpp"

#include "solver/chasing/chase_plan.hpp"

namespace toggle_solver {

std::optional<Cost> chasing_cost(const Puzzle& puzzle) {
    if (!puzzle.board) {
        return std::nullopt;
    }
    const Board& board = *puzzle.board;
    const auto reaches = ChasePlan::reaches_of(board);
    if (!reaches) {
        return std::nullopt;
    }
    const std::uint64_t cells = std::uint64_t{board.grid.rows} * board.grid.columns;
    const std::uint64_t reach = reaches->size();
    const std::uint64_t unknowns = ChasePlan::estimated_unknowns(board, *reaches);
    const std::uint64_t presses = saturating_product(cells, reach);
    // The programs of the rows near the edges, a few dozen bytes a place.
    const std::uint64_t programs = saturating_product(std::uint64_t{board.grid.columns} * 64, saturating_product(reach, reach + 4));
    if (board.states == 2) {
        // A word of unknowns XORed in about a sixth of a step, as measured;
        // the leftover system eliminated by the bit-packed engine, an eighth
        // of a step a word of its cube.
        const std::uint64_t words = (unknowns + 63) / 64;
        const std::uint64_t work = saturating_sum(saturating_product(presses, words / 6 + 6),
                                                  saturating_product(saturating_product(unknowns, unknowns), words) / 8);
        const std::uint64_t matrix = saturating_product(saturating_product(unknowns, words), 8 * 4);
        const std::uint64_t memory = saturating_sum(saturating_sum(cells, matrix), saturating_sum(programs, 1U << 21));
        return Cost{work, memory};
    }
    // A byte per unknown, multiplied and added; the system in Howell form,
    // its rows kept whole.
    const std::uint64_t work = saturating_sum(saturating_product(presses, saturating_sum(2 * unknowns, 8)),
                                              saturating_product(saturating_product(unknowns, unknowns), unknowns) / 4);
    const std::uint64_t matrix = saturating_product(saturating_product(unknowns, unknowns), 3);
    const std::uint64_t memory = saturating_sum(saturating_sum(saturating_product(cells, 4), matrix), programs);
    return Cost{work, memory};
}

}  // namespace toggle_solver

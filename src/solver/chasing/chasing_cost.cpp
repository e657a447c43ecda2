#include "solver/chasing/chasing_cost.hpp"

#include <algorithm>

#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/holed_chase_shape.hpp"
#include "solver/chasing/plus_plane.hpp"
#include "solver/chasing/plus_torus.hpp"

namespace toggle_solver {

namespace {

// The plus rule chased a row at a time (plus_plane.hpp, plus_torus.hpp),
// measured on its largest boards, u the unknowns (a row on a plane, two on
// a torus). Two states take about 25 ns a cell for the chases, the proof and
// its list of targets (a random pattern without an answer weighs about two
// fifths of them, 4 bytes each), and u^3/1,000 ns for the elimination of the
// u x u leftover system and the replay of its row operations for a proof;
// peak memory was 2.7 bytes a cell, beside 3 u^2/8 bytes for the plane's
// system and 1.3 u^2/8 for the torus's (lights-out-torus:16380x16380 with a
// proof over a third of its targets: 15 s, 866 MiB). More states: the byte
// chases and a weighted proof, about 30 ns and 8 bytes a cell (a weight and
// a target's number for most cells); the u x u system in Howell form, which
// is dense on a plane and a torus alike, about u^3/15 ns, and 10 bytes an
// entry, most of them its log of row operations (measured from 2,048 to
// 4,096 a side with 3 to 255 states: the torus at 4,096 took 21 s and
// 556 MiB with 3 states, 37 s and 749 MiB with 251).
Cost plus_rule_cost(std::uint64_t cells, std::uint64_t unknowns, unsigned states, bool torus) {
    const std::uint64_t cube = saturating_product(saturating_product(unknowns, unknowns), unknowns);
    const std::uint64_t square = saturating_product(unknowns, unknowns);
    if (states == 2) {
        const std::uint64_t system = torus ? square / 16 * 3 : square / 8 * 3;
        return Cost{saturating_sum(saturating_product(cells, 25), cube / 1000),
                    saturating_sum(saturating_sum(saturating_product(cells, 3), system), 1U << 21)};
    }
    const std::uint64_t system = saturating_product(square, 10);
    return Cost{saturating_sum(saturating_product(cells, 30), cube / 15),
                saturating_sum(saturating_sum(saturating_product(cells, 8), system), 1U << 24)};
}

// How many strips of words of unknowns the leftover system is chased in
// over two states: the widest strip whose window of rows fits in about a
// mebibyte, as reduced_matrix.cpp picks it.
std::uint64_t strips_over_two(const Board& board, const std::vector<ChaseReach>& reaches, std::uint64_t words) {
    const auto span = static_cast<std::uint64_t>(reaches.back().rows - reaches.front().rows);
    const std::uint64_t window_cells = (std::min<std::uint64_t>(span, board.grid.rows - 1) + 1) * board.grid.columns;
    const auto fits = [&](std::uint64_t strip) { return words >= strip && window_cells * strip * 8 <= (1U << 20); };
    const std::uint64_t strip = fits(8) ? 8 : fits(4) ? 4 : fits(2) || words >= 2 ? 2 : 1;
    return (words + strip - 1) / strip;
}

}  // namespace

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
    if (is_plus_plane(board, *reaches)) {
        return plus_rule_cost(cells, board.grid.columns, board.states, false);
    }
    if (is_plus_torus(board, *reaches)) {
        return plus_rule_cost(cells, 2 * std::uint64_t{board.grid.columns}, board.states, true);
    }
    const std::uint64_t reach = reaches->size();
    const HoledChaseShape shape = holed_chase_shape(board, *reaches);
    const std::uint64_t unknowns = shape.unknowns;
    const std::uint64_t presses = saturating_product(cells, reach);
    // A row near a hole has its program built again at each pass over the
    // board, about 10 ns a place (measured on lights-out-hex:1000).
    const std::uint64_t rebuilt = saturating_product(saturating_product(shape.rebuilt_cells, reach), 10);
    // The programs of the rows near the edges, a few dozen bytes a place.
    const std::uint64_t programs = saturating_product(std::uint64_t{board.grid.columns} * 64, saturating_product(reach, reach + 4));
    if (board.states == 2) {
        // A word of unknowns XORed in about a sixth of a step, as measured;
        // the leftover system eliminated by the bit-packed engine, an eighth
        // of a step a word of its cube.
        // A chase of values and a proof carried back, step by step, about
        // 12 ns a place; a proof's list of targets, 4 bytes each, about
        // half of them.
        const std::uint64_t words = (unknowns + 63) / 64;
        const std::uint64_t work = saturating_sum(
            saturating_sum(saturating_product(presses, words / 6 + 6), saturating_product(presses, 12)),
            saturating_sum(saturating_product(saturating_product(unknowns, unknowns), words) / 8,
                           saturating_product(rebuilt, strips_over_two(board, *reaches, words) + 4)));
        const std::uint64_t matrix = saturating_product(saturating_product(unknowns, words), 8 * 4);
        // With holes, 5 bytes a cell: the weighting carried back over the
        // grid beside the list of its targets (lights-out-hex:2731 with a
        // proof: 4.5 bytes a cell), and the program's own 8 MiB
        // (lights-out:40x40x40: 15 MB in all).
        const std::uint64_t per_cell = shape.rebuilt_cells > 0 ? 5 : 3;
        const std::uint64_t memory = saturating_sum(saturating_sum(saturating_product(cells, per_cell), matrix),
                                                    saturating_sum(programs, shape.rebuilt_cells > 0 ? 1U << 23 : 1U << 21));
        return Cost{work, memory};
    }
    // A byte per unknown, multiplied and added many at a time, about a
    // quarter of a step each; the system in Howell form, its rows kept
    // whole, about u^3/12 steps. Measured about two to three times below
    // this (lights-out:1400x1400:rule=knight:states=3, 4,198 unknowns:
    // 8.5 s; lights-out:1024x1024:rule=x:states=3: 1.8 s; the knight at
    // 1,000 a side with 251 states: 4.3 s).
    const std::uint64_t work = saturating_sum(
        saturating_sum(saturating_product(presses, saturating_sum(unknowns / 4, 8)),
                       saturating_product(saturating_product(unknowns, unknowns), unknowns) / 12),
        saturating_product(rebuilt, (unknowns + 31) / 32 + 4));
    // The system's rows and its log of row operations: up to 10 bytes an
    // entry, as for the plus rule (lights-out:60x60x60:states=3, 3,600
    // unknowns: 7.4 bytes an entry).
    const std::uint64_t matrix = saturating_product(saturating_product(unknowns, unknowns), 10);
    // Beside them, the program's own few mebibytes, as over two states.
    const std::uint64_t memory = saturating_sum(saturating_sum(saturating_product(cells, 4), matrix),
                                                saturating_sum(programs, 1U << 23));
    return Cost{work, memory};
}

}  // namespace toggle_solver

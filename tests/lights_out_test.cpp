/*
 * Checks how a shape, a press rule and the edges of a board become a wiring of targets against
 * switches, and that the solvers agree about that wiring. Expected values come from separate
 * routes: a reference elimination, neighbour tables written by hand, and pressing every
 * combination on small boards. Dense wirings are read as (target, switch), through bits() for two
 * states and through steps() for more, so tests that cover both branch on the state count first.
 * Later tests build one board twice, as a dense matrix and as rows from board_rows, and compare
 * what the solvers say.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/board.hpp"
#include "language/report_texts.hpp"
#include "puzzle/lights_out.hpp"
#include "report/analysis_report.hpp"
#include "solver/two_states/linear_system.hpp"
#include "solver/facts/modular_analysis.hpp"
#include "solver/more_states/modular_system.hpp"
#include "support/reference_gf2.hpp"

namespace {

using toggle_solver::BoardEdges;
using toggle_solver::GridShape;
using toggle_solver::lights_out_board;
using toggle_solver::LinearSystem;

// One line of the table below, not the library's board type; the helpers further down write
// toggle_solver::Board in full to tell the two apart.
struct Board {
    std::size_t rows;
    std::size_t columns;
    BoardEdges edges;
    std::size_t dimension;  // known from the literature where given, else from the reference
};

// The null-space dimension of each board, from the engine and from a
// textbook elimination of the same wiring; the classic values (5x5: 2,
// 4x4: 4, 9x9: 8, 19x19: 16) anchor the table.
TEST(LightsOut, NullSpaceDimensionsAgreeWithAReferenceElimination) {
    // Marks a board without a listed value. It cannot be mistaken for a real dimension, because
    // the largest board here has 20 x 20 = 400 switches and the null space cannot have more
    // dimensions than that.
    constexpr std::size_t from_reference = 999;
    const std::vector<Board> boards = {
        {5, 5, BoardEdges::plane, 2},     {4, 4, BoardEdges::plane, 4},
        {9, 9, BoardEdges::plane, 8},     {19, 19, BoardEdges::plane, 16},
        {3, 3, BoardEdges::plane, 0},     {1, 1, BoardEdges::plane, 0},
        {1, 2, BoardEdges::plane, 1},     {2, 3, BoardEdges::plane, from_reference},
        {7, 12, BoardEdges::plane, from_reference}, {20, 20, BoardEdges::plane, from_reference},
        {5, 5, BoardEdges::torus, from_reference},  {4, 4, BoardEdges::torus, from_reference},
        {2, 2, BoardEdges::torus, from_reference},  {1, 7, BoardEdges::torus, from_reference},
        {3, 9, BoardEdges::torus, from_reference},  {10, 10, BoardEdges::torus, from_reference},
    };
    for (const auto& board : boards) {
        SCOPED_TRACE(testing::Message() << board.rows << "x" << board.columns
                                        << (board.edges == BoardEdges::torus ? " torus" : ""));
        const auto puzzle = lights_out_board({board.rows, board.columns}, board.edges);
        const std::size_t cells = board.rows * board.columns;
        // Rank and null-space dimension add up to the number of switches, which is the number of
        // cells here. A 5x5 board of rank 23 therefore leaves 25 - 23 = 2.
        const std::size_t reference = cells - test_support::reference_rank(test_support::bytes_of(puzzle.bits()));
        const LinearSystem system(puzzle.bits());
        EXPECT_EQ(system.null_space_dimension(), reference);
        // Holding the reference itself to the listed value catches an error that both eliminations
        // might share.
        if (board.dimension != from_reference) {
            EXPECT_EQ(reference, board.dimension);
        }
    }
}

TEST(LightsOut, NeighboursOnThePlaneAndOnTheTorus) {
    // Switch 1 of a 3x3 board flips lights 1, 2 and 4; on the torus also 3 and 7.
    const auto plane = lights_out_board({3, 3}, BoardEdges::plane);
    const auto torus = lights_out_board({3, 3}, BoardEdges::torus);
    std::vector<std::size_t> plane_lights;
    std::vector<std::size_t> torus_lights;
    for (std::size_t light = 0; light < 9; ++light) {
        // Reads column 0, the first switch, down all lights; adding 1 turns the index into the
        // light number used in the expectations.
        if (plane.bits().get(light, 0)) {
            plane_lights.push_back(light + 1);
        }
        if (torus.bits().get(light, 0)) {
            torus_lights.push_back(light + 1);
        }
    }
    EXPECT_EQ(plane_lights, (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_EQ(torus_lights, (std::vector<std::size_t>{1, 2, 3, 4, 7}));

    // On a side of 2 the two wrapped neighbours are one light, flipped twice.
    const auto narrow = lights_out_board({1, 2}, BoardEdges::torus);
    EXPECT_TRUE(narrow.bits().get(0, 0));   // itself, and twice itself across the side of 1
    EXPECT_FALSE(narrow.bits().get(1, 0));  // left and right are both light 2
}

// What one press does under each rule: the cells a press of the middle (or
// a corner) cell reaches, by how many steps, on a small plane and torus.
TEST(Boards, EachRuleReachesItsCells) {
    using toggle_solver::BoardRule;
    struct Case {
        BoardRule rule;
        BoardEdges edges;
        GridShape shape;
        std::size_t pressed;            // from 0
        std::vector<unsigned> reached;  // steps per cell, row by row
    };
    // The counts above 1 come from wrapping. On the 2x2 torus all four diagonal steps from cell 0
    // land on cell 3, hence 4. On the 1x3 torus, up and down both return to the pressed cell,
    // which makes 1 + 2 = 3, while left and right reach one other cell each.
    const Case cases[] = {
        {BoardRule::plus, BoardEdges::plane, {3, 3}, 4, {0, 1, 0, 1, 1, 1, 0, 1, 0}},
        {BoardRule::x, BoardEdges::plane, {3, 3}, 4, {1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {BoardRule::x, BoardEdges::plane, {3, 3}, 0, {1, 0, 0, 0, 1, 0, 0, 0, 0}},
        {BoardRule::king, BoardEdges::plane, {3, 3}, 0, {1, 1, 0, 1, 1, 0, 0, 0, 0}},
        {BoardRule::knight, BoardEdges::plane, {3, 3}, 4, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {BoardRule::knight, BoardEdges::plane, {3, 3}, 0, {1, 0, 0, 0, 0, 1, 0, 1, 0}},
        {BoardRule::row_column, BoardEdges::plane, {2, 3}, 1, {1, 1, 1, 0, 1, 0}},
        // Wrapped around, a cell reached twice advances twice.
        {BoardRule::x, BoardEdges::torus, {2, 2}, 0, {1, 0, 0, 4}},
        {BoardRule::knight, BoardEdges::torus, {3, 3}, 4, {2, 0, 2, 0, 1, 0, 2, 0, 2}},
        {BoardRule::plus, BoardEdges::torus, {1, 3}, 0, {3, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toggle_solver::name_of(c.rule) << " " << c.shape.rows << "x"
                                        << c.shape.columns << (c.edges == BoardEdges::torus ? " torus" : "")
                                        << ", cell " << c.pressed + 1);
        // Seven states leave the largest count in the table, 4, unreduced, so steps() shows the
        // real number of hits.
        const auto puzzle = toggle_solver::board_puzzle(c.shape, c.rule, c.edges, 7);
        std::vector<unsigned> reached;
        for (std::size_t cell = 0; cell < c.shape.cells(); ++cell) {
            reached.push_back(puzzle.steps().get(cell, c.pressed));
        }
        EXPECT_EQ(reached, c.reached);
        // With two states, a step count is its parity.
        const auto two = toggle_solver::board_puzzle(c.shape, c.rule, c.edges, 2);
        for (std::size_t cell = 0; cell < c.shape.cells(); ++cell) {
            // Two or four hits cancel out and leave the light as it was, while three act as a
            // single flip.
            EXPECT_EQ(two.bits().get(cell, c.pressed), c.reached[cell] % 2 == 1) << "cell " << cell + 1;
        }
    }
}

// How many patterns each board can reach, from the engines and from pressing
// every combination of its cells, for every rule, plane and torus.
TEST(Boards, SolvablePatternsAgreeWithEveryCombinationPressed) {
    using toggle_solver::BoardRule;
    const BoardRule rules[] = {BoardRule::plus, BoardRule::x, BoardRule::king, BoardRule::knight,
                               BoardRule::row_column};
    struct Size {
        GridShape shape;
        unsigned states;
    };
    // The sizes stay small because each one is tried with states^cells combinations, for every
    // rule and both kinds of edges; the 3x3 board with three states is the largest at 3^9 = 19683.
    // The state counts mix primes, prime powers and the composite 6, which the engines may have to
    // treat differently.
    const Size sizes[] = {{{2, 3}, 2}, {{3, 3}, 2}, {{3, 4}, 2}, {{2, 3}, 3}, {{3, 3}, 3}, {{2, 3}, 4},
                          {{2, 2}, 6}, {{2, 3}, 5}, {{1, 4}, 9}};
    for (const auto rule : rules) {
        for (const auto edges : {BoardEdges::plane, BoardEdges::torus}) {
            for (const auto& size : sizes) {
                SCOPED_TRACE(testing::Message() << toggle_solver::name_of(rule) << " " << size.shape.rows << "x"
                                                << size.shape.columns << " states " << size.states
                                                << (edges == BoardEdges::torus ? " torus" : ""));
                const auto puzzle = toggle_solver::board_puzzle(size.shape, rule, edges, size.states);
                const std::size_t cells = size.shape.cells();
                // Every combination, as one number per pattern reached.
                std::uint64_t combinations = 1;
                for (std::size_t i = 0; i < cells; ++i) {
                    combinations *= size.states;
                }
                // One flag for each possible pattern. There is one switch per cell and one target
                // per cell, so there are as many patterns as combinations and the same number
                // bounds both.
                std::vector<bool> reached(combinations);
                std::uint64_t distinct = 0;
                for (std::uint64_t candidate = 0; candidate < combinations; ++candidate) {
                    std::vector<unsigned> state(cells);
                    std::uint64_t rest = candidate;
                    // Reads the candidate as a number in base states, lowest digit first, where
                    // digit s says how often switch s is pressed. With three states, candidate 5 =
                    // 2 + 1 * 3 presses switch 0 twice and switch 1 once.
                    for (std::size_t s = 0; s < cells; ++s, rest /= size.states) {
                        const auto presses = static_cast<unsigned>(rest % size.states);
                        for (std::size_t t = 0; t < cells; ++t) {
                            const unsigned steps =
                                size.states == 2 ? (puzzle.bits().get(t, s) ? 1U : 0U) : puzzle.steps().get(t, s);
                            state[t] = (state[t] + steps * presses) % size.states;
                        }
                    }
                    std::uint64_t pattern = 0;
                    // Packs the lights into one number in which target t has the weight states^t,
                    // giving each pattern its own index. The loop counts an unsigned index down to
                    // 0 without wrapping, since the test comes before the decrement takes effect
                    // in the body.
                    for (std::size_t t = cells; t-- > 0;) {
                        pattern = pattern * size.states + state[t];
                    }
                    if (!reached[pattern]) {
                        reached[pattern] = true;
                        ++distinct;
                    }
                }
                std::uint64_t solvable = 1;
                if (size.states == 2) {
                    const LinearSystem system(puzzle.bits());
                    // Over two states the reachable patterns are the sums of rank independent
                    // columns, so there are 2^rank of them. With at most 12 cells the shift stays
                    // well inside 64 bits.
                    solvable = std::uint64_t{1} << system.rank();
                } else {
                    const toggle_solver::ModularSystem system(puzzle.steps(), size.states);
                    // With a composite number of states a single rank does not give the number of
                    // reachable patterns; it is the product of the sizes of the cyclic parts.
                    for (const unsigned factor : system.solvable_factors()) {
                        solvable *= factor;
                    }
                }
                EXPECT_EQ(solvable, distinct);
            }
        }
    }
}

}  // namespace

namespace {

// Leaves the holes and the stencil as a new board has them. Callers add those afterwards, because
// make_holes needs the grid to be set already.
toggle_solver::Board board_of(GridShape shape, toggle_solver::BoardRule rule, BoardEdges edges, unsigned states) {
    toggle_solver::Board board;
    board.grid = shape;
    board.rule = rule;
    board.edges = edges;
    board.states = states;
    return board;
}

// A stencil that is not symmetric, so that who presses and who is pressed differ.
const toggle_solver::Stencil lopsided_stencil{3, 5, {0, 1, 2, 0, 0, 3, 0, 1, 0, 2, 0, 0, 4, 0, 1}};

// Needs a board whose grid is set, and replaces any holes it had. The first position counts from 0
// at the front, the second from 1 at the back: on a 6x6 board, 2 and 4 cut out cells 2 and 36 - 4
// = 32. A from_end of 0 would point one past the last cell.
void make_holes(toggle_solver::Board& board, std::size_t first, std::size_t from_end) {
    board.holes.assign(board.grid.cells(), false);
    board.holes[first] = board.holes[board.grid.cells() - from_end] = true;
}

// A board of more states is worked from its rows alone once it is large;
// on boards small enough for both, the rows give the dense wiring's answers.
TEST(Boards, RowsGiveTheAnswersOfTheDenseWiring) {
    using toggle_solver::BoardRule;
    using toggle_solver::ModularSystem;
    // The fixed seed gives the same targets on each run with the same standard library, so a
    // failing round can be repeated.
    std::mt19937_64 random(64);
    struct Case {
        GridShape shape;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        bool lopsided = false;  // a drawn stencil that is not symmetric, and holes
    };
    const Case cases[] = {
        {{5, 5}, BoardRule::plus, BoardEdges::plane, 3},  {{6, 7}, BoardRule::king, BoardEdges::torus, 4},
        {{8, 8}, BoardRule::x, BoardEdges::plane, 6},     {{4, 9}, BoardRule::knight, BoardEdges::plane, 5},
        {{5, 6}, BoardRule::row_column, BoardEdges::plane, 9},
        {{6, 6}, BoardRule::plus, BoardEdges::plane, 5, true}, {{5, 7}, BoardRule::plus, BoardEdges::torus, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toggle_solver::name_of(c.rule) << " " << c.shape.rows << "x"
                                        << c.shape.columns << " states " << c.states);
        auto board = board_of(c.shape, c.rule, c.edges, c.states);
        if (c.lopsided) {
            board.stencil = lopsided_stencil;
            make_holes(board, 2, 4);
        }
        // The cases must stay small enough for a dense wiring, since steps() throws for a board
        // wired by its rule alone. The table in ABoardSaysHowItIsWired puts 8x8 with three states
        // inside that limit and 8x9 beyond it.
        const auto puzzle = toggle_solver::board_puzzle(board);
        ASSERT_EQ(puzzle.steps().rows(), board.cells());
        const ModularSystem dense(puzzle.steps(), c.states);
        const ModularSystem by_rows(board.cells(), toggle_solver::board_rows(board), c.states);
        // Compared in order as well as in value, so both routes have to list the factors in the
        // same way, not merely reach the same product.
        EXPECT_EQ(dense.solvable_factors(), by_rows.solvable_factors());
        std::uniform_int_distribution<unsigned> state(0, c.states - 1);
        for (int round = 0; round < 20; ++round) {
            std::vector<std::uint8_t> targets(board.cells());
            for (auto& t : targets) {
                t = static_cast<std::uint8_t>(state(random));
            }
            std::vector<std::uint8_t> a(board.cells());
            std::vector<std::uint8_t> b(board.cells());
            const bool solved = dense.solve(targets, a);
            // Both systems must first agree on whether the random targets can be solved at all,
            // which many cannot be when the wiring is singular. The assertion stops here on
            // disagreement, since the answers would have nothing to be compared with.
            ASSERT_EQ(by_rows.solve(targets, b), solved);
            if (solved) {
                // Asks for the same answer, not just a valid one: where quiet patterns exist a
                // target has several answers, and both routes must pick the same.
                EXPECT_EQ(a, b);
            }
        }
    }
}

// A two-state board too large to keep its wiring is worked from its rows,
// yet its analysis must read like any other two-state puzzle's: the same
// rank, quiet patterns that change no target, parity checks that every
// switch flips evenly, each basis independent, and the same wording (its
// JSON already was the same).
TEST(Boards, TwoStateBoardsWorkedFromRowsAnalyseAsTwoStates) {
    using toggle_solver::BoardRule;
    using toggle_solver::BitMatrix;
    struct Case {
        GridShape shape;
        BoardRule rule;
        BoardEdges edges;
        bool lopsided = false;
    };
    const Case cases[] = {
        {{5, 5}, BoardRule::plus, BoardEdges::plane},  {{4, 4}, BoardRule::plus, BoardEdges::torus},
        {{9, 9}, BoardRule::x, BoardEdges::plane},     {{6, 7}, BoardRule::knight, BoardEdges::torus},
        {{6, 6}, BoardRule::plus, BoardEdges::plane, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toggle_solver::name_of(c.rule) << " " << c.shape.rows << "x"
                                        << c.shape.columns);
        auto board = board_of(c.shape, c.rule, c.edges, 2);
        if (c.lopsided) {
            board.stencil = lopsided_stencil;
            make_holes(board, 2, 4);
        }
        const auto puzzle = toggle_solver::board_puzzle(board);
        const BitMatrix& wiring = puzzle.bits();
        const std::size_t cells = board.cells();
        // Also makes sure the dense wiring is there to judge by; the checks below multiply the
        // results with it.
        ASSERT_EQ(wiring.rows(), cells);
        const toggle_solver::ModularSystem by_rows(cells, toggle_solver::board_rows(board), 2);
        // The empty ByteMatrix stands where the dense wiring would go, so the facts have to come
        // from the rows alone. The conversion then gives the modular result the form of a
        // two-state analysis.
        const auto two = toggle_solver::as_two_state_analysis(toggle_solver::analyse(toggle_solver::ByteMatrix{}, by_rows));
        const LinearSystem dense(wiring);
        EXPECT_EQ(two.rank, dense.rank());
        // Only the sizes of the bases are compared with the dense system, because a space has many
        // bases and the two routes need not pick the same one. The loops below judge the vectors
        // by what they do. These are assertions because a wrong size makes the rest pointless.
        ASSERT_EQ(two.quiet_patterns.rows(), dense.null_space_dimension());
        ASSERT_EQ(two.parity_checks.rows(), dense.parity_check_count());
        // No fewest-press profile is expected for a board worked from its rows, even on boards as
        // small as these.
        EXPECT_FALSE(two.fewest);
        for (std::size_t q = 0; q < two.quiet_patterns.rows(); ++q) {
            for (std::size_t t = 0; t < cells; ++t) {
                bool flipped = false;
                for (std::size_t s = 0; s < cells; ++s) {
                    // The && multiplies two bits and ^= adds them modulo 2, so after the loop
                    // flipped is entry t of the wiring times pattern q. A quiet pattern must make
                    // it 0 for every target.
                    flipped ^= wiring.get(t, s) && two.quiet_patterns.get(q, s);
                }
                ASSERT_FALSE(flipped) << "quiet pattern " << q + 1 << " changes target " << t + 1;
            }
        }
        for (std::size_t p = 0; p < two.parity_checks.rows(); ++p) {
            for (std::size_t s = 0; s < cells; ++s) {
                bool odd = false;
                for (std::size_t t = 0; t < cells; ++t) {
                    // The same product with the roles swapped: it runs down the column of switch s
                    // and counts, modulo 2, the targets of check p that the switch flips. An even
                    // count means that no press can change the parity of those targets.
                    odd ^= wiring.get(t, s) && two.parity_checks.get(p, t);
                }
                ASSERT_FALSE(odd) << "switch " << s + 1 << " flips parity check " << p + 1 << " oddly";
            }
        }
        // A rank equal to the number of rows means that no row is a sum of others. Together with
        // the sizes asserted above and the products just checked, this makes the rows a full basis
        // and not just some members of the space.
        EXPECT_EQ(LinearSystem(two.quiet_patterns).rank(), two.quiet_patterns.rows());
        EXPECT_EQ(LinearSystem(two.parity_checks).rank(), two.parity_checks.rows());
        const std::string report = toggle_solver::analysis_report(
            two, puzzle, "board", toggle_solver::report_texts(toggle_solver::Language::english));
        // Looks for phrases and not the whole text, so other wording may change freely; a failure
        // prints the first 400 characters to show which form was used.
        EXPECT_NE(report.find("over GF(2)"), std::string::npos) << report.substr(0, 400);
        EXPECT_NE(report.find("Parity checks:"), std::string::npos);
    }
    const auto three = board_of({3, 3}, BoardRule::plus, BoardEdges::plane, 3);
    const toggle_solver::ModularSystem by_rows(three.cells(), toggle_solver::board_rows(three), 3);
    // Values of three states do not fit into single bits, so the conversion has to refuse them
    // instead of dropping information. The cast to void marks the result as unused on purpose.
    EXPECT_THROW((void)toggle_solver::as_two_state_analysis(toggle_solver::analyse(toggle_solver::ByteMatrix{}, by_rows)),
                 std::invalid_argument);
}

}  // namespace

namespace {

// The page presses one cell at a time; a press must do what that cell's
// column of the dense wiring says, holes and stencils included.
TEST(Boards, OnePressIsItsColumnOfTheWiring) {
    using toggle_solver::BoardRule;
    // Holes and stencil have separate flags so that each can be tried alone and both together.
    struct Case {
        GridShape shape;
        BoardRule rule;
        BoardEdges edges;
        unsigned states;
        bool with_holes;
        bool with_stencil;
    };
    const Case cases[] = {
        {{5, 5}, BoardRule::plus, BoardEdges::plane, 2, false, false},
        {{4, 6}, BoardRule::knight, BoardEdges::torus, 3, false, false},
        {{6, 5}, BoardRule::row_column, BoardEdges::plane, 4, true, false},
        {{5, 7}, BoardRule::king, BoardEdges::torus, 5, true, false},
        {{3, 3}, BoardRule::x, BoardEdges::plane, 2, true, false},
        {{7, 6}, BoardRule::plus, BoardEdges::torus, 6, false, true},
        {{4, 4}, BoardRule::plus, BoardEdges::plane, 7, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toggle_solver::name_of(c.rule) << " " << c.shape.rows << "x"
                                        << c.shape.columns << " states " << c.states);
        auto board = board_of(c.shape, c.rule, c.edges, c.states);
        if (c.with_holes) {
            make_holes(board, 1, 2);
        }
        if (c.with_stencil) {
            board.stencil = lopsided_stencil;
        }
        const auto puzzle = toggle_solver::board_puzzle(board);
        const std::size_t cells = board.cells();
        for (std::size_t s = 0; s < cells; ++s) {
            // Gives one entry for each target. The comparison runs over every switch, so presses
            // near an edge, next to a hole and across a wrapped side are all covered.
            const auto steps = toggle_solver::press_steps(board, s);
            ASSERT_EQ(steps.size(), cells);
            for (std::size_t t = 0; t < cells; ++t) {
                // press_steps answers with step counts for any number of states, while a two-state
                // wiring holds bits, so a bit is turned into 1 or 0 before the two are compared.
                const unsigned expected = c.states == 2 ? (puzzle.bits().get(t, s) ? 1U : 0U) : puzzle.steps().get(t, s);
                ASSERT_EQ(steps[t], expected) << "switch " << s + 1 << ", target " << t + 1;
            }
        }
    }
}

}  // namespace

// A board says how it is wired: by a bit per pair, by steps, or, past what a
// whole wiring may cost, by its rule alone, and never by an empty matrix.
TEST(LightsOut, ABoardSaysHowItIsWired) {
    // The values are compared with wiring.index(), so they have to follow the order of the
    // variant's alternatives. If that order changes, this list must change with it.
    enum Kind : std::size_t { by_rule, bits, steps };
    struct Case {
        GridShape shape;
        unsigned states;
        Kind kind;
    };
    // The pairs sit on either side of the limits. With two states 128 x 128 = 16384 cells still
    // get bits and 128 x 129 = 16512 do not; with three states 64 cells are wired by steps and 72
    // are not. The single cell with 255 states shows that many states alone do not rule out a
    // dense wiring.
    const Case cases[] = {
        {{5, 5}, 2, bits},    {{128, 128}, 2, bits}, {{128, 129}, 2, by_rule},
        {{8, 8}, 3, steps},   {{8, 9}, 3, by_rule},  {{1, 1}, 255, steps},
    };
    for (const Case& c : cases) {
        const auto puzzle = toggle_solver::board_puzzle(c.shape, toggle_solver::BoardRule::plus, BoardEdges::plane,
                                                        c.states);
        EXPECT_EQ(puzzle.wiring.index(), c.kind) << c.shape.rows << "x" << c.shape.columns << " " << c.states;
        EXPECT_EQ(puzzle.wired_by_rule(), c.kind == by_rule);
        // The board has to stay attached even when a whole wiring is present, not only where the
        // rule is all there is.
        ASSERT_TRUE(puzzle.board);
        if (c.kind == by_rule) {
            // Asking for a matrix that was not built throws, so code that takes any board has to
            // look at wired_by_rule() before calling bits() or steps().
            EXPECT_THROW(static_cast<void>(puzzle.bits()), std::bad_variant_access);
            EXPECT_THROW(static_cast<void>(puzzle.steps()), std::bad_variant_access);
        }
    }
}

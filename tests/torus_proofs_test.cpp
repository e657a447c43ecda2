// The plus rule on a torus, proved through polynomials: for targets that
// no presses give, the weighting (a quiet row of the transposed leftover
// system, carried over the board) must be one that no press changes and on
// which the targets do not sum to zero, wherever the eliminated chase finds
// no answer either.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "polynomials/cyclic_polynomials.hpp"
#include "puzzle/lights_out.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/chasing_engine.hpp"
#include "solver/chasing/plus_torus.hpp"
#include "solver/engine.hpp"
#include "solver/polynomial/plus_torus_polynomials.hpp"
#include "solver/polynomial/prime_torus_polynomials.hpp"
#include "support/value_patterns.hpp"

namespace {

using namespace toggle_solver;
using Bytes = std::vector<std::uint8_t>;
using value_patterns::random_values;
using value_patterns::weighed;
using Leftovers = ChasingEngine::Leftovers;

Board torus_board(std::size_t rows, std::size_t columns, unsigned states) {
    Board board;
    board.grid = {rows, columns};
    board.rule = BoardRule::plus;
    board.edges = BoardEdges::torus;
    board.states = states;
    return board;
}

// Each cell's sum of `values` over itself and its four neighbours around
// the torus, modulo M: what pressing `values` does, and what a weighting
// that no press changes leaves at zero everywhere.
Bytes torus_sums(const Board& board, const Bytes& values) {
    const std::size_t rows = board.grid.rows;
    const std::size_t columns = board.grid.columns;
    Bytes sums(values.size(), 0);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const auto at = [&](std::size_t rr, std::size_t cc) { return unsigned{values[rr * columns + cc]}; };
            const unsigned sum = at(r, c) + at((r + rows - 1) % rows, c) + at((r + 1) % rows, c) +
                                 at(r, (c + columns - 1) % columns) + at(r, (c + 1) % columns);
            sums[r * columns + c] = static_cast<std::uint8_t>(sum % board.states);
        }
    }
    return sums;
}

// Random targets, a single light at each end of the board, and a pressed
// pattern with one light more: on a board with quiet presses, most of them
// have no answer.
std::vector<Bytes> targets_for(const Board& board, std::mt19937& random) {
    const std::size_t cells = board.cells();
    std::vector<Bytes> patterns{random_values(cells, board.states, random), random_values(cells, board.states, random)};
    for (const std::size_t cell : {std::size_t{0}, cells - 1}) {
        Bytes one(cells, 0);
        one[cell] = 1;
        patterns.push_back(one);
    }
    Bytes pressed = torus_sums(board, random_values(cells, board.states, random));
    pressed[cells / 3] = static_cast<std::uint8_t>((pressed[cells / 3] + 1) % board.states);
    patterns.push_back(pressed);
    return patterns;
}

// How many targets had no answer: each proved, and the proof held.
std::size_t expect_proofs_hold(const Board& board, std::mt19937& random) {
    SCOPED_TRACE(std::to_string(board.grid.rows) + "x" + std::to_string(board.grid.columns) + " states " +
                 std::to_string(board.states));
    const auto eliminated = ChasingEngine::for_board(board, {}, Leftovers::eliminated);
    const auto polynomial = ChasingEngine::for_board(board, {}, Leftovers::through_polynomials);
    EXPECT_TRUE(eliminated && polynomial);
    if (!eliminated || !polynomial) {
        return 0;
    }
    const std::size_t cells = board.cells();
    std::size_t proved = 0;
    for (const Bytes& targets : targets_for(board, random)) {
        Bytes answer(cells, 0);
        const bool solvable = eliminated->solve(targets, AnswerRule::first_match, answer);
        const Bytes proof = polynomial->proof_of_no_solution(targets);
        if (solvable) {
            EXPECT_TRUE(proof.empty());
            continue;
        }
        ++proved;
        EXPECT_EQ(proof.size(), cells);
        if (proof.size() != cells) {
            continue;
        }
        EXPECT_EQ(torus_sums(board, proof), Bytes(cells, 0));
        EXPECT_NE(weighed(board.states, proof, targets), 0U);
    }
    return proved;
}

struct Sides {
    std::size_t rows;
    std::size_t columns;
};

// Squares from 3 to 300 (the quiet space empty, in one block of unknowns or
// in both) and rectangles, thin and wide.
std::vector<Sides> boards_up_to_300(std::size_t step) {
    std::vector<Sides> boards;
    for (std::size_t side = 3; side <= 300; side += side < 32 ? 1 : step) {
        boards.push_back({side, side});
    }
    for (const Sides& rectangle : std::vector<Sides>{
             {3, 300}, {300, 3}, {3, 4}, {4, 3}, {5, 6}, {6, 5}, {8, 12}, {12, 8}, {30, 60}, {60, 30}, {96, 192},
             {97, 211}, {255, 256}, {299, 300}}) {
        boards.push_back(rectangle);
    }
    return boards;
}

TEST(TorusProofs, HoldWhereTheEliminatedChaseFindsNoAnswer) {
    struct Case {
        unsigned states;
        std::size_t step;
    };
    for (const Case& c : std::vector<Case>{{2, 7}, {3, 13}, {5, 17}, {7, 19}, {251, 37}}) {
        std::mt19937 random(c.states);
        std::size_t proved = 0;
        for (const Sides& sides : boards_up_to_300(c.step)) {
            proved += expect_proofs_hold(torus_board(sides.rows, sides.columns, c.states), random);
        }
        // Enough boards with quiet presses that the proofs were tried.
        EXPECT_GT(proved, 20U) << c.states;
    }
}

// Through the engine face in bits, where the answers and proofs of giant
// boards go: a side whose quiet space is large.
TEST(TorusProofs, HoldOnALargeTorusInBits) {
    const std::size_t side = 3000;
    const std::size_t cells = side * side;
    const Board board = torus_board(side, side, 2);
    auto engine = make_engine_of_kind(EngineChoice::Kind::polynomial, board_puzzle(board), AnswerRule::first_match);
    ASSERT_TRUE(engine);
    ASSERT_GT(engine->quiet_dimension(), 0U);
    std::mt19937_64 random(3000);
    std::vector<Word> targets(words_for(cells));
    for (auto& w : targets) {
        w = random();
    }
    targets.back() &= (Word{1} << (cells % word_bits)) - 1;
    const BitOutcome outcome = engine->solve_bits(targets);
    ASSERT_TRUE(std::holds_alternative<Proof>(outcome));
    Bytes weights(cells, 0);
    unsigned sum = 0;
    for (const TargetNumber t : std::get<Proof>(outcome).targets) {
        weights[t] = 1;
        sum ^= bit_of(targets, t) ? 1U : 0U;
    }
    EXPECT_EQ(torus_sums(board, weights), Bytes(cells, 0));
    EXPECT_EQ(sum, 1U);
}

// The circulants' arithmetic against long division by x^n - 1, and the
// reflection's sum of products.
TEST(TorusProofs, CyclicPolynomialsAgreeWithDivision) {
    std::mt19937 random(99);
    const PrimePolynomialField field(7);
    for (const std::size_t n : {1, 2, 5, 63, 64, 65, 200}) {
        SCOPED_TRACE(n);
        const Gf2Polynomial m2 = Gf2Polynomial::monomial(n) + Gf2Polynomial::one();
        const PrimePolynomial m7 = field.subtract(PrimePolynomial::monomial(n), PrimePolynomial::constant(1));
        for (int trial = 0; trial < 5; ++trial) {
            const Bytes a_bits = random_values(n, 2, random);
            const Bytes b_bits = random_values(n, 2, random);
            Gf2Polynomial a;
            Gf2Polynomial b;
            unsigned dot = 0;
            for (std::size_t c = 0; c < n; ++c) {
                a.set_coefficient(c, a_bits[c] != 0);
                b.set_coefficient(c, b_bits[c] != 0);
                dot ^= a_bits[c] & b_bits[c];
            }
            EXPECT_EQ(cyclic_product(a, b, n), multiply_modulo(a, b, m2));
            EXPECT_EQ(cyclic_product(cyclic_reflected(a, n), b, n).coefficient(0), dot != 0);
            EXPECT_EQ(cyclic_turned(a, 3, n), multiply_modulo(a, Gf2Polynomial::monomial(3), m2));

            const PrimePolynomial x(random_values(n, 7, random));
            const PrimePolynomial y(random_values(n, 7, random));
            unsigned weighted = 0;
            for (std::size_t c = 0; c < n; ++c) {
                weighted = (weighted + x.coefficient(c) * y.coefficient(c)) % 7;
            }
            EXPECT_EQ(cyclic_product(field, x, y, n), field.multiply_modulo(x, y, m7));
            EXPECT_EQ(cyclic_product(field, cyclic_reflected(x, n), y, n).coefficient(0), weighted);
            EXPECT_EQ(cyclic_turned(x, n + 2, n), field.multiply_modulo(x, PrimePolynomial::monomial(2), m7));
        }
    }
}

// The chase that keeps no presses brings the leftover lights what the one
// that writes them does.
TEST(TorusProofs, TheChaseOfSumsAloneMatchesTheWrittenChase) {
    std::mt19937_64 random(17);
    for (const Sides& sides : std::vector<Sides>{{3, 3}, {5, 64}, {64, 65}, {130, 129}}) {
        const auto plan = ChasePlan::of(torus_board(sides.rows, sides.columns, 2));
        ASSERT_TRUE(plan && is_plus_torus(*plan));
        const std::size_t cells = sides.rows * sides.columns;
        std::vector<Word> targets(words_for(cells));
        for (auto& w : targets) {
            w = random();
        }
        if (cells % word_bits != 0) {
            targets.back() &= (Word{1} << (cells % word_bits)) - 1;
        }
        Bytes unknowns(2 * sides.columns);
        for (auto& u : unknowns) {
            u = static_cast<std::uint8_t>(random() % 2);
        }
        std::vector<std::uint8_t> written;
        std::vector<std::uint8_t> alone;
        const auto presses = plus_torus_press_bits(*plan, targets, unknowns, written);
        plus_torus_chase_bits(*plan, targets, unknowns, {}, alone);
        EXPECT_EQ(alone, written) << sides.rows << "x" << sides.columns;
        EXPECT_EQ(presses.size(), words_for(cells));
    }
}

// A weighting carried over the board a row of words at a time is the one
// carried a byte at a time, and through the engine face the proof of bits
// is the proof of bytes.
TEST(TorusProofs, TheWeightingInBitsIsTheWeightingInBytes) {
    std::mt19937 random(5);
    for (const Sides& sides : std::vector<Sides>{{3, 3}, {4, 63}, {5, 64}, {6, 65}, {65, 130}, {130, 129}}) {
        SCOPED_TRACE(std::to_string(sides.rows) + "x" + std::to_string(sides.columns));
        const Board board = torus_board(sides.rows, sides.columns, 2);
        const auto plan = ChasePlan::of(board);
        ASSERT_TRUE(plan && is_plus_torus(*plan));
        const Bytes leftover = random_values(2 * sides.columns, 2, random);
        std::vector<Word> leftover_bits(words_for(leftover.size()));
        gather_odd_bytes(leftover, leftover_bits);
        const Bytes bytes = plus_torus_weighting(*plan, leftover);
        std::vector<Word> expected(words_for(bytes.size()));
        gather_odd_bytes(bytes, expected);
        EXPECT_EQ(plus_torus_weighting_bits(*plan, leftover_bits), expected);
    }
    for (const std::size_t side : {5, 6, 12, 30, 63, 65}) {
        SCOPED_TRACE(side);
        const Board board = torus_board(side, side, 2);
        const std::size_t cells = board.cells();
        auto in_bits = make_engine_of_kind(EngineChoice::Kind::polynomial, board_puzzle(board), AnswerRule::first_match);
        auto in_bytes = make_engine_of_kind(EngineChoice::Kind::polynomial, board_puzzle(board), AnswerRule::first_match);
        ASSERT_TRUE(in_bits && in_bytes);
        const Bytes targets = random_values(cells, 2, random);
        std::vector<Word> target_bits(words_for(cells));
        gather_odd_bytes(targets, target_bits);
        const BitOutcome from_bits = in_bits->solve_bits(target_bits);
        const Outcome from_bytes = in_bytes->solve(targets);
        ASSERT_EQ(std::holds_alternative<Proof>(from_bits), std::holds_alternative<Proof>(from_bytes));
        if (const auto* proof = std::get_if<Proof>(&from_bits)) {
            const auto& expected = std::get<Proof>(from_bytes).targets;
            EXPECT_EQ(std::vector<TargetNumber>(proof->targets.begin(), proof->targets.end()),
                      std::vector<TargetNumber>(expected.begin(), expected.end()));
            EXPECT_FALSE(proof->targets.empty());
        }
    }
}

// The byte chase a row at a time: its presses give every target but those
// of the first and last rows, on which they bring what the leftover sums
// say; and kept or not, the sums are the same.
TEST(TorusProofs, TheByteChaseGivesTheChasedRowsTheirTargets) {
    std::mt19937 random(251);
    for (const unsigned m : {2U, 3U, 7U, 251U}) {
        for (const Sides& sides : std::vector<Sides>{{3, 3}, {3, 5}, {4, 3}, {7, 9}, {30, 31}}) {
            SCOPED_TRACE(std::to_string(sides.rows) + "x" + std::to_string(sides.columns) + " states " +
                         std::to_string(m));
            const Board board = torus_board(sides.rows, sides.columns, m);
            const auto plan = ChasePlan::of(board);
            ASSERT_TRUE(plan && is_plus_torus(*plan));
            const std::size_t cells = board.cells();
            const std::size_t columns = sides.columns;
            const Bytes targets = random_values(cells, m, random);
            const Bytes unknowns = random_values(2 * columns, m, random);
            Bytes presses(cells, 0);
            std::vector<std::uint8_t> sums;
            std::vector<std::uint8_t> unkept_sums;
            plus_torus_chase_bytes(*plan, targets, unknowns, presses, sums);
            plus_torus_chase_bytes(*plan, targets, unknowns, {}, unkept_sums);
            EXPECT_EQ(unkept_sums, sums);
            const Bytes pressed = torus_sums(board, presses);
            for (std::size_t cell = columns; cell + columns < cells; ++cell) {
                EXPECT_EQ(pressed[cell], targets[cell]) << cell;
            }
            ASSERT_EQ(sums.size(), 2 * columns);
            for (std::size_t c = 0; c < columns; ++c) {
                EXPECT_EQ(sums[c], pressed[c]);
                EXPECT_EQ(sums[columns + c], pressed[cells - columns + c]);
                EXPECT_EQ(presses[cells - 2 * columns + c], unknowns[c]);
                EXPECT_EQ(presses[cells - columns + c], unknowns[columns + c]);
            }
        }
    }
}

// The plus rule's leftover system is its own transpose: each block is its
// own reflection and the two off the diagonal are equal, so its proofs need
// no second system.
TEST(TorusProofs, ThePlusSystemIsItsOwnTranspose) {
    const auto reflected = [](const Bytes& v) {
        Bytes out(v.size());
        for (std::size_t c = 0; c < v.size(); ++c) {
            out[(v.size() - c) % v.size()] = v[c];
        }
        return out;
    };
    for (const unsigned m : {2U, 3U, 251U}) {
        for (const Sides& sides : std::vector<Sides>{{3, 3}, {4, 7}, {9, 5}, {30, 64}, {65, 66}}) {
            SCOPED_TRACE(std::to_string(sides.rows) + "x" + std::to_string(sides.columns) + " states " +
                         std::to_string(m));
            const auto plan = ChasePlan::of(torus_board(sides.rows, sides.columns, m));
            ASSERT_TRUE(plan && is_plus_torus(*plan));
            const PlusTorusByteBlocks blocks = plus_torus_blocks_over_states(*plan);
            EXPECT_EQ(blocks.b_last, blocks.a_first);
            for (const Bytes* block : {&blocks.b_first, &blocks.a_first, &blocks.a_last}) {
                EXPECT_EQ(reflected(*block), *block);
            }
        }
    }
}

// Blocks of no symmetry go through the transposed system: whenever the
// sides have no unknowns, the weighting found is one that no unknown
// changes (checked against the whole matrix) and that the sides break.
TEST(TorusProofs, AnyCirculantSystemIsProvedThroughItsTranspose) {
    std::mt19937 random(1234);
    for (const unsigned m : {2U, 3U, 5U}) {
        std::size_t proved = 0;
        for (const std::size_t columns : {3, 4, 6, 8, 9, 12, 15, 16, 24, 30}) {
            for (int trial = 0; trial < 12; ++trial) {
                SCOPED_TRACE(std::to_string(columns) + " columns, states " + std::to_string(m));
                // Blocks with common factors, so that many sides have no
                // unknowns: each a random one times 1 - x^k or (1 - x)^2.
                const PrimePolynomialField field(m);
                const PrimePolynomial ring = field.subtract(PrimePolynomial::monomial(columns), PrimePolynomial::constant(1));
                const PrimePolynomial factor =
                    trial % 2 == 0 ? field.subtract(PrimePolynomial::constant(1), PrimePolynomial::monomial(columns / 3))
                                   : field.multiply(field.subtract(PrimePolynomial::constant(1), PrimePolynomial::monomial(1)),
                                                    field.subtract(PrimePolynomial::constant(1), PrimePolynomial::monomial(1)));
                std::vector<Bytes> blocks;
                for (int b = 0; b < 4; ++b) {
                    const PrimePolynomial block =
                        field.multiply_modulo(PrimePolynomial(random_values(columns, m, random)), factor, ring);
                    Bytes column = block.coefficients();
                    column.resize(columns, 0);
                    blocks.push_back(column);
                }
                // Entry (i, j) of the whole system.
                const auto entry = [&](std::size_t i, std::size_t j) -> unsigned {
                    const Bytes& block = blocks[(i < columns ? 0 : 2) + (j < columns ? 0 : 1)];
                    return block[(i % columns + columns - j % columns) % columns];
                };
                const Bytes sides = random_values(2 * columns, m, random);
                Bytes weights;
                bool solvable = false;
                if (m == 2) {
                    std::vector<std::vector<Word>> bits;
                    for (const Bytes& block : blocks) {
                        bits.emplace_back(words_for(columns));
                        gather_odd_bytes(block, bits.back());
                    }
                    const PlusTorusPolynomials system(columns, bits[0], bits[1], bits[2], bits[3]);
                    std::vector<Word> side_bits(words_for(2 * columns));
                    gather_odd_bytes(sides, side_bits);
                    std::vector<Word> unknowns(words_for(2 * columns));
                    solvable = system.solve(side_bits, unknowns);
                    const auto proof = system.proof_of_no_solution(side_bits);
                    if (!proof.empty()) {
                        weights.resize(2 * columns);
                        spread_bits(proof, weights);
                    }
                } else {
                    const PrimeTorusPolynomials system(columns, m, blocks[0], blocks[1], blocks[2], blocks[3]);
                    Bytes unknowns(2 * columns);
                    solvable = system.solve(sides, unknowns);
                    weights = system.proof_of_no_solution(sides);
                }
                EXPECT_EQ(weights.empty(), solvable);
                if (weights.empty()) {
                    continue;
                }
                ++proved;
                for (std::size_t j = 0; j < 2 * columns; ++j) {
                    unsigned change = 0;
                    for (std::size_t i = 0; i < 2 * columns; ++i) {
                        change = (change + weights[i] * entry(i, j)) % m;
                    }
                    EXPECT_EQ(change, 0U) << "unknown " << j;
                }
                EXPECT_NE(weighed(m, weights, sides), 0U);
            }
        }
        EXPECT_GT(proved, 20U) << m;
    }
}

}  // namespace

// The plus rule's chase solved through polynomials against the same chase
// eliminated and against the general engines: the same answers, quiet
// patterns and counts, and proofs that hold when pressed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/chasing/chasing_engine.hpp"
#include "solver/engine.hpp"
#include "solver/polynomial/plus_plane_polynomials.hpp"
#include "support/bit_weighting.hpp"
#include "support/value_patterns.hpp"

namespace {

using namespace toggle_solver;
using Bytes = std::vector<std::uint8_t>;
using value_patterns::random_values;
using value_patterns::weighed;
using Leftovers = ChasingEngine::Leftovers;

Board plus_board(std::size_t rows, std::size_t columns, unsigned states, BoardEdges edges = BoardEdges::plane) {
    Board board;
    board.grid = {rows, columns};
    board.rule = BoardRule::plus;
    board.edges = edges;
    board.states = states;
    return board;
}

// Each cell's sum of `values` over itself and its four neighbours, modulo M.
Bytes plus_sums(const Board& board, const Bytes& values) {
    const auto rows = static_cast<long>(board.grid.rows);
    const auto columns = static_cast<long>(board.grid.columns);
    const bool torus = board.edges == BoardEdges::torus;
    Bytes sums(values.size(), 0);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            unsigned sum = 0;
            for (const auto& [dr, dc] : {std::pair{0L, 0L}, {-1L, 0L}, {1L, 0L}, {0L, -1L}, {0L, 1L}}) {
                long to_r = r + dr;
                long to_c = c + dc;
                if (torus) {
                    to_r = (to_r + rows) % rows;
                    to_c = (to_c + columns) % columns;
                } else if (to_r < 0 || to_r >= rows || to_c < 0 || to_c >= columns) {
                    continue;
                }
                sum += values[static_cast<std::size_t>(to_r * columns + to_c)];
            }
            sums[static_cast<std::size_t>(r * columns + c)] = static_cast<std::uint8_t>(sum % board.states);
        }
    }
    return sums;
}

// Solvable targets (made by pressing), random ones (often not), all off and
// a single light.
std::vector<Bytes> patterns_for(const Board& board, std::mt19937& random) {
    const std::size_t cells = board.cells();
    std::vector<Bytes> patterns;
    patterns.push_back(plus_sums(board, random_values(cells, board.states, random)));
    patterns.push_back(random_values(cells, board.states, random));
    patterns.emplace_back(cells, 0);
    Bytes one(cells, 0);
    one[cells / 2] = 1;
    patterns.push_back(one);
    return patterns;
}

// The walk of --fewest grows M-fold with each quiet dimension: kept short here.
constexpr std::uint64_t fewest_tested_up_to = 1024;

void expect_as_eliminated(const Board& board, std::mt19937& random) {
    SCOPED_TRACE(std::to_string(board.grid.rows) + "x" + std::to_string(board.grid.columns) + " states " +
                 std::to_string(board.states));
    const auto eliminated = ChasingEngine::for_board(board, {}, Leftovers::eliminated);
    const auto polynomial = ChasingEngine::for_board(board, {}, Leftovers::through_polynomials);
    ASSERT_TRUE(eliminated && polynomial);
    ASSERT_EQ(polynomial->rank(), eliminated->rank());
    const std::size_t dimension = eliminated->quiet_generator_count();
    ASSERT_EQ(polynomial->quiet_generator_count(), dimension);
    ASSERT_EQ(polynomial->check_count(), eliminated->check_count());
    ASSERT_EQ(polynomial->quiet_orders(), eliminated->quiet_orders());
    ASSERT_EQ(polynomial->reduced_solvable_factors(), eliminated->reduced_solvable_factors());
    for (std::size_t i = 0; i < dimension && i < 3; ++i) {
        EXPECT_EQ(polynomial->quiet_switch(i), eliminated->quiet_switch(i)) << i;
        EXPECT_EQ(polynomial->quiet_pattern(i), eliminated->quiet_pattern(i)) << i;
    }
    const std::size_t cells = board.cells();
    for (const Bytes& targets : patterns_for(board, random)) {
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            if (rule == AnswerRule::fewest_switches &&
                eliminated->quiet_combinations_up_to(fewest_tested_up_to) > fewest_tested_up_to) {
                continue;
            }
            Bytes expected(cells, 0);
            Bytes answer(cells, 0);
            const bool solvable = eliminated->solve(targets, rule, expected);
            ASSERT_EQ(polynomial->solve(targets, rule, answer), solvable);
            if (solvable) {
                EXPECT_EQ(answer, expected);
                continue;
            }
            const Bytes proof = polynomial->proof_of_no_solution(targets);
            ASSERT_EQ(proof.size(), cells);
            EXPECT_EQ(plus_sums(board, proof), Bytes(cells, 0));
            EXPECT_NE(weighed(board.states, proof, targets), 0U);
        }
    }
}

TEST(PolynomialEngine, AnswersAsTheEliminatedChaseOnSidesOneToThreeHundred) {
    std::mt19937 random(36);
    for (std::size_t side = 1; side <= 300; side += side < 40 ? 1 : 7) {
        expect_as_eliminated(plus_board(side, side, 2), random);
    }
    // Rectangles, thin and wide, with quiet rows and without.
    for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{
             {1, 300}, {300, 1}, {2, 3}, {3, 2}, {7, 300}, {300, 7}, {4, 299}, {97, 211}, {211, 97}, {299, 300},
             // f(T) = 0: every last row is quiet.
             {2, 1}, {5, 1}}) {
        expect_as_eliminated(plus_board(rows, columns, 2), random);
    }
}

// Prime M: the same sides, fewer of them at the largest M, whose
// eliminations take longest.
TEST(PolynomialEngine, AnswersAsTheEliminatedChaseForPrimeStates) {
    std::mt19937 random(251);
    for (const unsigned m : {3U, 5U, 7U, 251U}) {
        const std::size_t step = m == 251 ? 37 : 23;
        for (std::size_t side = 1; side <= 300; side += side < 20 ? 1 : step) {
            expect_as_eliminated(plus_board(side, side, m), random);
        }
        for (const auto& [rows, columns] :
             std::vector<std::pair<std::size_t, std::size_t>>{{1, 300}, {300, 1}, {7, 200}, {97, 211}, {299, 300},
                                                              {2, 1}, {3, 1}, {5, 2}}) {
            expect_as_eliminated(plus_board(rows, columns, m), random);
        }
    }
}

// Composite M keeps the eliminated chase.
TEST(PolynomialEngine, TakesOnlyPrimeStates) {
    for (const unsigned m : {4U, 6U, 9U, 255U}) {
        EXPECT_FALSE(ChasingEngine::for_board(plus_board(5, 5, m), {}, Leftovers::through_polynomials)) << m;
    }
    for (const unsigned m : {4U, 6U, 255U}) {
        EXPECT_FALSE(
            ChasingEngine::for_board(plus_board(5, 5, m, BoardEdges::torus), {}, Leftovers::through_polynomials))
            << m;
    }
}

// Prime M on a torus: the same sides, fewer of them at the largest M.
TEST(PolynomialEngine, AnswersAsTheEliminatedChaseOnToriForPrimeStates) {
    std::mt19937 random(2510);
    for (const unsigned m : {3U, 5U, 7U, 251U}) {
        const std::size_t step = m == 251 ? 41 : 29;
        for (std::size_t side = 3; side <= 300; side += side < 20 ? 1 : step) {
            expect_as_eliminated(plus_board(side, side, m, BoardEdges::torus), random);
        }
        for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{
                 {3, 300}, {300, 3}, {3, 4}, {4, 3}, {5, 6}, {8, 12}, {7, 200}, {97, 211}, {299, 300}}) {
            expect_as_eliminated(plus_board(rows, columns, m, BoardEdges::torus), random);
        }
    }
}

// Large prime tori: pressed patterns answered by presses that give them.
TEST(PolynomialEngine, LargePrimeToriAnswerWhatWasPressed) {
    std::mt19937 random(7);
    for (const auto& [side, m] : std::vector<std::pair<std::size_t, unsigned>>{{2000, 3}, {1024, 5}, {2000, 251}}) {
        SCOPED_TRACE(std::to_string(side) + " states " + std::to_string(m));
        const Board board = plus_board(side, side, m, BoardEdges::torus);
        const auto polynomial = ChasingEngine::for_board(board, {}, Leftovers::through_polynomials);
        ASSERT_TRUE(polynomial);
        const Bytes targets = plus_sums(board, random_values(board.cells(), m, random));
        Bytes answer(board.cells(), 0);
        ASSERT_TRUE(polynomial->solve(targets, AnswerRule::first_match, answer));
        EXPECT_EQ(plus_sums(board, answer), targets);
    }
}

// Large prime planes through the face, a byte a cell: pressed patterns
// answered by presses that give them, random ones answered or proved (a
// weighting every press keeps and the targets break), at sides on and off
// a word's edge.
TEST(PolynomialEngine, LargePrimePlanesAnswerWhatWasPressed) {
    std::mt19937 random(4099);
    for (const auto& [side, m] :
         std::vector<std::pair<std::size_t, unsigned>>{{2000, 3}, {1024, 5}, {2048, 251}, {1001, 7}}) {
        SCOPED_TRACE(std::to_string(side) + " states " + std::to_string(m));
        const Board board = plus_board(side, side, m);
        auto engine = make_engine_of_kind(EngineChoice::Kind::polynomial, board_puzzle(board), AnswerRule::first_match);
        ASSERT_TRUE(engine);
        const Bytes pressed = plus_sums(board, random_values(board.cells(), m, random));
        const Outcome solved = engine->solve(pressed);
        ASSERT_TRUE(std::holds_alternative<Answer>(solved));
        const auto presses = std::get<Answer>(solved).presses;
        EXPECT_EQ(plus_sums(board, {presses.begin(), presses.end()}), pressed);

        const Bytes noise = random_values(board.cells(), m, random);
        const Outcome outcome = engine->solve(noise);
        if (const auto* answer = std::get_if<Answer>(&outcome)) {
            EXPECT_EQ(plus_sums(board, {answer->presses.begin(), answer->presses.end()}), noise);
            continue;
        }
        const Proof& proof = std::get<Proof>(outcome);
        ASSERT_EQ(proof.weights.size(), board.cells());
        const Bytes weights(proof.weights.begin(), proof.weights.end());
        EXPECT_EQ(plus_sums(board, weights), Bytes(board.cells(), 0));
        EXPECT_NE(weighed(board.states, weights, noise), 0U);
    }
}

// The plane and the torus of two states prove a bit per target: the proof
// they give a byte per target, on and off a word's edge, wide and tall.
TEST(PolynomialEngine, TwoStateProofsInBitsAreTheProofsInBytes) {
    std::mt19937 random(4097);
    int proved = 0;
    for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{
             {4, 4}, {5, 5}, {9, 9}, {11, 11}, {16, 16}, {17, 17}, {19, 19}, {23, 23}, {24, 24}, {63, 63},
             {64, 64}, {65, 65}, {4, 300}, {300, 4}, {98, 98}, {127, 127}, {254, 254}, {2, 2}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
        const auto engine = ChasingEngine::for_board(plus_board(rows, columns, 2), {}, Leftovers::through_polynomials);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(engine->proves_in_bits());
        for (int trial = 0; trial < 4; ++trial) {
            const Bytes targets = random_values(rows * columns, 2, random);
            std::vector<Word> target_bits(words_for(targets.size()), 0);
            for (std::size_t t = 0; t < targets.size(); ++t) {
                if (targets[t] != 0) {
                    set_bit(target_bits, t);
                }
            }
            const Bytes in_bytes = engine->proof_of_no_solution_bits(target_bits);
            const std::vector<Word> in_bits = engine->proof_bits_of_no_solution(target_bits);
            if (in_bytes.empty()) {
                EXPECT_TRUE(in_bits.empty());
                continue;
            }
            ++proved;
            std::vector<Word> expected(words_for(in_bytes.size()), 0);
            for (std::size_t t = 0; t < in_bytes.size(); ++t) {
                if (in_bytes[t] != 0) {
                    set_bit(expected, t);
                }
            }
            EXPECT_EQ(in_bits, expected);
        }
    }
    EXPECT_GT(proved, 10);
    const auto torus = ChasingEngine::for_board(plus_board(9, 9, 2, BoardEdges::torus), {}, Leftovers::through_polynomials);
    ASSERT_TRUE(torus);
    EXPECT_TRUE(torus->proves_in_bits());
}

// A torus below 3 a side is not chased a row at a time.
TEST(PolynomialEngine, TakesTorusOfThreeASideAndMore) {
    for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{{1, 5}, {2, 5}, {5, 2}}) {
        EXPECT_FALSE(ChasingEngine::for_board(plus_board(rows, columns, 2, BoardEdges::torus), {},
                                              Leftovers::through_polynomials));
    }
    EXPECT_TRUE(
        ChasingEngine::for_board(plus_board(3, 3, 2, BoardEdges::torus), {}, Leftovers::through_polynomials));
}

// The torus's two cyclic blocks of unknowns: sides whose quiet space is
// empty, falls in one block or in both (5, 6, 12, 15 and 30 among them).
TEST(PolynomialEngine, AnswersAsTheEliminatedChaseOnToriThreeToThreeHundred) {
    std::mt19937 random(3636);
    for (std::size_t side = 3; side <= 300; side += side < 40 ? 1 : 11) {
        expect_as_eliminated(plus_board(side, side, 2, BoardEdges::torus), random);
    }
    for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{
             {3, 300}, {300, 3}, {3, 4}, {4, 3}, {5, 6}, {6, 5}, {7, 300}, {300, 7}, {4, 299}, {96, 192},
             {97, 211}, {211, 97}, {255, 256}, {299, 300}, {30, 60}, {60, 30}}) {
        expect_as_eliminated(plus_board(rows, columns, 2, BoardEdges::torus), random);
    }
}

// Through the engine face: where the bit-packed engine fits, the answers
// under both rules are its own.
TEST(PolynomialEngine, AnswersAsTheBitPackedEngine) {
    using Kind = EngineChoice::Kind;
    std::mt19937 random(5);
    for (const auto& [rows, columns] : std::vector<std::pair<std::size_t, std::size_t>>{
             {1, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 9}, {9, 6}, {11, 11}, {16, 16}, {17, 17}, {19, 23}}) {
        const Board board = plus_board(rows, columns, 2);
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            const auto general = make_engine_of_kind(Kind::bit_packed, board_puzzle(board), rule);
            const auto polynomial = make_engine_of_kind(Kind::polynomial, board_puzzle(board), rule);
            ASSERT_TRUE(general && polynomial);
            ASSERT_EQ(polynomial->quiet_dimension(), general->quiet_dimension());
            if (general->refusal(rule)) {
                continue;
            }
            for (const Bytes& targets : patterns_for(board, random)) {
                const Outcome expected = general->solve(targets);
                const Bytes wanted = std::holds_alternative<Answer>(expected)
                                         ? Bytes(std::get<Answer>(expected).presses.begin(),
                                                 std::get<Answer>(expected).presses.end())
                                         : Bytes{};
                const Outcome outcome = polynomial->solve(targets);
                ASSERT_EQ(std::holds_alternative<Answer>(outcome), !wanted.empty());
                if (const auto* answer = std::get_if<Answer>(&outcome)) {
                    EXPECT_EQ(Bytes(answer->presses.begin(), answer->presses.end()), wanted);
                    continue;
                }
                Bytes weights(board.cells(), 0);
                for (const TargetNumber t : std::get<Proof>(outcome).targets) {
                    weights[t] = 1;
                }
                EXPECT_EQ(plus_sums(board, weights), Bytes(board.cells(), 0));
                EXPECT_NE(weighed(board.states, weights, targets), 0U);
            }
        }
    }
}

// The cost model picks the polynomials for large plus planes of two or a
// prime number of states and large plus tori of two, and leaves the rest
// where they were.
TEST(PolynomialEngine, IsChosenForLargePlusBoardsOnly) {
    using Kind = EngineChoice::Kind;
    struct Case {
        std::size_t side;
        unsigned states;
        BoardEdges edges;
        Kind kind;
    };
    for (const Case& c : std::vector<Case>{{4096, 2, BoardEdges::plane, Kind::polynomial},
                                           {16384, 2, BoardEdges::plane, Kind::polynomial},
                                           {2048, 3, BoardEdges::plane, Kind::polynomial},
                                           {4096, 251, BoardEdges::plane, Kind::polynomial},
                                           {5, 2, BoardEdges::plane, Kind::bit_packed},
                                           {4096, 2, BoardEdges::torus, Kind::polynomial},
                                           {16384, 2, BoardEdges::torus, Kind::polynomial},
                                           {2048, 3, BoardEdges::torus, Kind::polynomial},
                                           {5, 2, BoardEdges::torus, Kind::bit_packed},
                                           {1024, 4, BoardEdges::plane, Kind::chasing},
                                           {16384, 3, BoardEdges::plane, Kind::polynomial},
                                           {16384, 251, BoardEdges::torus, Kind::polynomial}}) {
        const auto choice = choose_engine(board_puzzle(plus_board(c.side, c.side, c.states, c.edges)));
        EXPECT_EQ(choice.kind, c.kind) << c.side << " states " << c.states;
        EXPECT_TRUE(choice.within_budget) << c.side << " states " << c.states;
    }
    // Two states at 65,536 a side, within the 2 GiB of a 64-bit build: a
    // proof is held at 3 bits a cell.
    if (sizeof(void*) >= 8) {
        for (const BoardEdges edges : {BoardEdges::plane, BoardEdges::torus}) {
            const auto choice = choose_engine(board_puzzle(plus_board(65536, 65536, 2, edges)));
            EXPECT_EQ(choice.kind, Kind::polynomial);
            EXPECT_TRUE(choice.within_budget);
            EXPECT_LT(choice.cost.memory, std::uint64_t{2} << 30);
        }
    }
}

// Each cell's sum of its own and its four neighbours' bits on a plane, a
// row of words at a time (the bits of switch k at k - 1, row by row).
std::vector<Word> plus_sum_bits(std::size_t rows, std::size_t columns, std::span<const Word> presses) {
    const std::size_t words = words_for(columns);
    std::vector<Word> sums(words_for(rows * columns), 0);
    std::vector<std::vector<Word>> window(3, std::vector<Word>(words, 0));  // rows r - 1, r, r + 1
    const auto row_bits = [&](std::size_t r, std::vector<Word>& out) {
        std::fill(out.begin(), out.end(), Word{0});
        for (std::size_t c = 0; c < columns; ++c) {
            if (bit_of(presses, r * columns + c)) {
                out[c / word_bits] |= Word{1} << (c % word_bits);
            }
        }
    };
    row_bits(0, window[1]);
    for (std::size_t r = 0; r < rows; ++r) {
        if (r + 1 < rows) {
            row_bits(r + 1, window[2]);
        } else {
            std::fill(window[2].begin(), window[2].end(), Word{0});
        }
        for (std::size_t c = 0; c < columns; ++c) {
            const auto at = [&](const std::vector<Word>& row, std::size_t k) { return bit_of(row, k); };
            const bool sum = at(window[0], c) ^ at(window[1], c) ^ at(window[2], c) ^
                             (c > 0 && at(window[1], c - 1)) ^ (c + 1 < columns && at(window[1], c + 1));
            if (sum) {
                set_bit(sums, r * columns + c);
            }
        }
        std::swap(window[0], window[1]);
        std::swap(window[1], window[2]);
    }
    return sums;
}

// Large boards through the face in bits: pressed patterns answered by
// presses that give them, random ones answered or proved, the proof's
// targets a weighting that no switch changes.
TEST(PolynomialEngine, LargeBoardsAnswerWhatWasPressedInBits) {
    std::mt19937_64 random(2048);
    for (const std::size_t side : {2000, 4096, 10000}) {
        SCOPED_TRACE(side);
        const std::size_t cells = side * side;
        auto engine = make_engine_of_kind(EngineChoice::Kind::polynomial, board_puzzle(plus_board(side, side, 2)),
                                          AnswerRule::first_match);
        ASSERT_TRUE(engine);
        std::vector<Word> presses(words_for(cells));
        for (auto& w : presses) {
            w = random();
        }
        if (cells % word_bits != 0) {
            presses.back() &= (Word{1} << (cells % word_bits)) - 1;
        }
        const std::vector<Word> targets = plus_sum_bits(side, side, presses);
        const BitOutcome solved = engine->solve_bits(targets);
        ASSERT_TRUE(std::holds_alternative<BitAnswer>(solved));
        const auto switches = std::get<BitAnswer>(solved).switches;
        EXPECT_EQ(plus_sum_bits(side, side, {switches.begin(), switches.end()}), targets);

        std::vector<Word> noise = presses;
        for (auto& w : noise) {
            w ^= random();
        }
        if (cells % word_bits != 0) {
            noise.back() &= (Word{1} << (cells % word_bits)) - 1;
        }
        const BitOutcome outcome = engine->solve_bits(noise);
        if (const auto* answer = std::get_if<BitAnswer>(&outcome)) {
            EXPECT_EQ(plus_sum_bits(side, side, {answer->switches.begin(), answer->switches.end()}), noise);
            continue;
        }
        const auto proof = bit_weighting::weigh(std::get<Proof>(outcome).targets, noise, cells);
        EXPECT_EQ(plus_sum_bits(side, side, proof.weights), std::vector<Word>(words_for(cells), 0));
        EXPECT_EQ(proof.sum, 1U);
    }
}

// Each cell's sum of its own and its four neighbours' bits on a torus, the
// rows and columns wrapping around.
std::vector<Word> torus_plus_sum_bits(std::size_t rows, std::size_t columns, std::span<const Word> presses) {
    std::vector<Word> sums(words_for(rows * columns), 0);
    std::vector<std::vector<bool>> grid(rows, std::vector<bool>(columns));
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            grid[r][c] = bit_of(presses, r * columns + c);
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& above = grid[(r + rows - 1) % rows];
        const auto& row = grid[r];
        const auto& below = grid[(r + 1) % rows];
        for (std::size_t c = 0; c < columns; ++c) {
            const bool sum = above[c] ^ row[c] ^ below[c] ^ row[(c + columns - 1) % columns] ^ row[(c + 1) % columns];
            if (sum) {
                set_bit(sums, r * columns + c);
            }
        }
    }
    return sums;
}

// Large tori through the face in bits: pressed patterns answered by presses
// that give them at every side, random ones answered or proved where a
// proof stays quick (it eliminates the leftover system).
TEST(PolynomialEngine, LargeToriAnswerWhatWasPressedInBits) {
    std::mt19937_64 random(16384);
    for (const std::size_t side : {2000, 4096, 5000, 16384}) {
        SCOPED_TRACE(side);
        const std::size_t cells = side * side;
        const auto masked = [cells](std::vector<Word> bits) {
            if (cells % word_bits != 0) {
                bits.back() &= (Word{1} << (cells % word_bits)) - 1;
            }
            return bits;
        };
        auto engine = make_engine_of_kind(EngineChoice::Kind::polynomial,
                                          board_puzzle(plus_board(side, side, 2, BoardEdges::torus)),
                                          AnswerRule::first_match);
        ASSERT_TRUE(engine);
        std::vector<Word> presses(words_for(cells));
        for (auto& w : presses) {
            w = random();
        }
        presses = masked(std::move(presses));
        const std::vector<Word> targets = torus_plus_sum_bits(side, side, presses);
        const BitOutcome solved = engine->solve_bits(targets);
        ASSERT_TRUE(std::holds_alternative<BitAnswer>(solved));
        const auto switches = std::get<BitAnswer>(solved).switches;
        EXPECT_EQ(torus_plus_sum_bits(side, side, {switches.begin(), switches.end()}), targets);
        if (side > 5000) {
            continue;
        }
        std::vector<Word> noise = presses;
        for (auto& w : noise) {
            w ^= random();
        }
        noise = masked(std::move(noise));
        const BitOutcome outcome = engine->solve_bits(noise);
        if (const auto* answer = std::get_if<BitAnswer>(&outcome)) {
            EXPECT_EQ(torus_plus_sum_bits(side, side, {answer->switches.begin(), answer->switches.end()}), noise);
            continue;
        }
        std::vector<Word> weights(words_for(cells), 0);
        unsigned weighed_sum = 0;
        for (const TargetNumber t : std::get<Proof>(outcome).targets) {
            set_bit(weights, t);
            weighed_sum ^= bit_of(noise, t) ? 1U : 0U;
        }
        EXPECT_EQ(torus_plus_sum_bits(side, side, weights), std::vector<Word>(words_for(cells), 0));
        EXPECT_EQ(weighed_sum, 1U);
    }
}

// A row and its polynomial, both ways, across word edges.
TEST(PolynomialEngine, RowsAndTheirPolynomialsRoundTrip) {
    std::mt19937 random(64);
    for (const std::size_t columns : {1, 2, 63, 64, 65, 130}) {
        const PlusPlanePolynomials system(3, columns);
        for (int trial = 0; trial < 8; ++trial) {
            const Bytes values = random_values(columns, 2, random);
            std::vector<Word> row(words_for(columns), 0);
            gather_odd_bytes(values, row);
            EXPECT_EQ(system.row_of_polynomial(system.polynomial_of_row(row)), row) << columns;
        }
    }
}

}  // namespace

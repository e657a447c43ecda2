#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/puzzle_source.hpp"
#include "solver/engine.hpp"
#include "support/bit_weighting.hpp"

// The plus rule's boards past the sides of every other board: named, chosen
// by the cost model within the budget, answered in bits or bytes and checked
// by pressing.
namespace {

using namespace toggle_solver;

Puzzle named(const std::string& name) {
    auto made = board_by_name(name);
    EXPECT_TRUE(made.has_value()) << name;
    return std::get<Puzzle>(std::move(*made));
}

// What pressing does on the board: each cell's own press and its four
// neighbours' summed, around the edges on a torus, mod `states`.
std::vector<unsigned> pressed(const Board& board, const std::function<unsigned(std::size_t)>& presses) {
    const std::size_t rows = board.grid.rows;
    const std::size_t columns = board.grid.columns;
    const bool torus = board.edges == BoardEdges::torus;
    std::vector<unsigned> sums(rows * columns, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const unsigned press = presses(r * columns + c);
            if (press == 0) {
                continue;
            }
            const auto add = [&](std::size_t rr, std::size_t cc) { sums[rr * columns + cc] += press; };
            add(r, c);
            if (r > 0 || torus) {
                add((r + rows - 1) % rows, c);
            }
            if (r + 1 < rows || torus) {
                add((r + 1) % rows, c);
            }
            if (c > 0 || torus) {
                add(r, (c + columns - 1) % columns);
            }
            if (c + 1 < columns || torus) {
                add(r, (c + 1) % columns);
            }
        }
    }
    for (unsigned& sum : sums) {
        sum %= board.states;
    }
    return sums;
}

// The same for two states, a bit a cell (cell k at bit k), a word at a
// time: rows of whole words only.
std::vector<Word> pressed_bits(const Board& board, std::span<const Word> bits) {
    const std::size_t rows = board.grid.rows;
    const std::size_t words = board.grid.columns / word_bits;
    EXPECT_EQ(board.grid.columns % word_bits, 0U);
    const bool torus = board.edges == BoardEdges::torus;
    const auto row = [&](std::size_t r) { return bits.subspan(r * words, words); };
    std::vector<Word> sums(rows * words, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto own = row(r);
        const Word wrapped_last = torus ? own[words - 1] >> (word_bits - 1) : 0;  // cell C - 1, for cell 0
        const Word wrapped_first = torus ? own[0] << (word_bits - 1) : 0;         // cell 0, for cell C - 1
        for (std::size_t w = 0; w < words; ++w) {
            Word sum = own[w];
            sum ^= (own[w] << 1) | (w > 0 ? own[w - 1] >> (word_bits - 1) : wrapped_last);
            sum ^= (own[w] >> 1) | (w + 1 < words ? own[w + 1] << (word_bits - 1) : wrapped_first);
            if (r > 0 || torus) {
                sum ^= row((r + rows - 1) % rows)[w];
            }
            if (r + 1 < rows || torus) {
                sum ^= row((r + 1) % rows)[w];
            }
            sums[r * words + w] = sum;
        }
    }
    return sums;
}

std::vector<Word> random_bits(std::size_t cells, std::mt19937_64& random) {
    std::vector<Word> bits(words_for(cells));
    for (Word& word : bits) {
        word = random();
    }
    if (cells % word_bits != 0) {
        bits.back() &= (Word{1} << (cells % word_bits)) - 1;
    }
    return bits;
}

// The engine the cost model makes for the puzzle, or none.
std::unique_ptr<Engine> engine_for(Puzzle puzzle) {
    auto made = make_engine(std::move(puzzle), AnswerRule::first_match);
    if (!std::holds_alternative<std::unique_ptr<Engine>>(made)) {
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Engine>>(made));
}

// Random presses pressed are answered, in bits, by presses that give them.
void expect_answers_what_was_pressed(Engine& engine, const Board& board, std::mt19937_64& random) {
    const std::vector<Word> targets = pressed_bits(board, random_bits(board.cells(), random));
    const BitOutcome solved = engine.solve_bits(targets);
    ASSERT_TRUE(std::holds_alternative<BitAnswer>(solved));
    EXPECT_TRUE(pressed_bits(board, std::get<BitAnswer>(solved).switches) == targets);
}

// Two states past 16,384 a side, tall and wide, plane and torus: the cost
// model takes the polynomials within the budget; a pressed pattern is
// answered by presses that give it, and a random one answered or proved
// by a weighting that no switch changes and the targets sum to 1 on.
TEST(PlusBoardLimits, TwoStateBoardsPastTheOtherBoardsSidesAnswerWhatWasPressed) {
    std::mt19937_64 random(65536);
    for (const std::string name : {"lights-out:65536x1024", "lights-out:1024x65536", "lights-out-torus:65536x1024"}) {
        SCOPED_TRACE(name);
        Puzzle puzzle = named(name);
        const Board board = *puzzle.board;
        const std::size_t cells = board.cells();
        const EngineChoice choice = choose_engine(puzzle);
        EXPECT_EQ(choice.kind, EngineChoice::Kind::polynomial);
        EXPECT_TRUE(choice.within_budget);
        const std::unique_ptr<Engine> made = engine_for(std::move(puzzle));
        ASSERT_TRUE(made);
        Engine& engine = *made;
        ASSERT_NO_FATAL_FAILURE(expect_answers_what_was_pressed(engine, board, random));

        const std::vector<Word> noise = random_bits(cells, random);
        const BitOutcome outcome = engine.solve_bits(noise);
        if (const auto* answer = std::get_if<BitAnswer>(&outcome)) {
            EXPECT_TRUE(pressed_bits(board, answer->switches) == noise);
            continue;
        }
        const auto proof = bit_weighting::weigh(std::get<Proof>(outcome).targets, noise, cells);
        EXPECT_TRUE(pressed_bits(board, proof.weights) == std::vector<Word>(words_for(cells), 0));
        EXPECT_EQ(proof.sum, 1U);
    }
}

// Square boards past 16,384 a side with quiet patterns, plane and torus,
// bit-packed: a pressed pattern is answered by presses that give it, and a
// random one is proved by a weighting of bits that no switch changes and
// the targets sum to 1 on; the proof made from bytes is the same one.
TEST(PlusBoardLimits, SquaresPastTheOtherBoardsSidesProveInBitsWhatTheyProveInBytes) {
    std::mt19937_64 random(16448);
    for (const std::string name : {"lights-out:16447x16448", "lights-out-torus:16448x16448"}) {
        SCOPED_TRACE(name);
        Puzzle puzzle = named(name);
        const Board board = *puzzle.board;
        const std::size_t cells = board.cells();
        EXPECT_EQ(choose_engine(puzzle).kind, EngineChoice::Kind::polynomial);
        const std::unique_ptr<Engine> made = engine_for(std::move(puzzle));
        ASSERT_TRUE(made);
        Engine& engine = *made;
        ASSERT_NO_FATAL_FAILURE(expect_answers_what_was_pressed(engine, board, random));

        // Both have quiet patterns: a random pattern is (here) unsolvable.
        const std::vector<Word> noise = random_bits(cells, random);
        const BitOutcome outcome = engine.solve_bits(noise);
        ASSERT_TRUE(std::holds_alternative<Proof>(outcome));
        const Proof& proof = std::get<Proof>(outcome);
        EXPECT_EQ(proof.targets.bits().size(), words_for(cells));
        std::vector<Word> weights(words_for(cells), 0);
        std::vector<TargetNumber> in_bits;
        unsigned sum = 0;
        for (const TargetNumber t : proof.targets) {
            set_bit(weights, t);
            in_bits.push_back(t);
            sum ^= bit_of(noise, t) ? 1U : 0U;
        }
        EXPECT_EQ(in_bits.size(), proof.targets.size());
        EXPECT_TRUE(pressed_bits(board, weights) == std::vector<Word>(words_for(cells), 0));
        EXPECT_EQ(sum, 1U);

        std::vector<std::uint8_t> values(cells);
        for (std::size_t t = 0; t < cells; ++t) {
            values[t] = bit_of(noise, t) ? 1 : 0;
        }
        const Outcome from_bytes = engine.solve(values);
        ASSERT_TRUE(std::holds_alternative<Proof>(from_bytes));
        const ProofTargets in_bytes = std::get<Proof>(from_bytes).targets;
        EXPECT_TRUE(in_bytes.bits().empty());
        EXPECT_EQ(in_bytes.size(), in_bits.size());
        EXPECT_TRUE(std::vector<TargetNumber>(in_bytes.begin(), in_bytes.end()) == in_bits);
    }
}

// A prime number of states past 4,096 a side, plane and torus, within the
// budget and answered through the polynomials in presses that give what was
// pressed.
TEST(PlusBoardLimits, PrimeStateBoardsPastTheOtherBoardsSidesAnswerWhatWasPressed) {
    std::mt19937_64 random(16384);
    for (const std::string name : {"lights-out:16384x64:states=3", "lights-out:48x16384:states=251",
                                   "lights-out-torus:16384x40:states=5"}) {
        SCOPED_TRACE(name);
        Puzzle puzzle = named(name);
        const Board board = *puzzle.board;
        const std::size_t cells = board.cells();
        EXPECT_TRUE(choose_engine(puzzle).within_budget);
        // Small enough for a chase to keep it: the polynomials asked for.
        const auto engine_made = make_engine_of_kind(EngineChoice::Kind::polynomial, std::move(puzzle),
                                                     AnswerRule::first_match);
        ASSERT_TRUE(engine_made);
        Engine& engine = *engine_made;
        std::vector<std::uint8_t> presses(cells);
        for (std::uint8_t& press : presses) {
            press = static_cast<std::uint8_t>(random() % board.states);
        }
        const std::vector<unsigned> sums = pressed(board, [&](std::size_t k) { return unsigned{presses[k]}; });
        const std::vector<std::uint8_t> values(sums.begin(), sums.end());
        const Outcome solved = engine.solve(values);
        ASSERT_TRUE(std::holds_alternative<Answer>(solved));
        const auto answer = std::get<Answer>(solved).presses;
        EXPECT_EQ(pressed(board, [&](std::size_t k) { return unsigned{answer[k]}; }), sums);
    }
}

}  // namespace

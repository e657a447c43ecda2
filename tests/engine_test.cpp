#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/two_states/echelon_form.hpp"
#include "solver/two_states/linear_system.hpp"
#include "support/reference_gf2.hpp"
#include "support/solved_puzzle.hpp"

namespace {

using test_support::product;
using test_support::random_matrix;
using toggle_solver::AnswerRule;
using toggle_solver::Answers;
using toggle_solver::BitMatrix;
using toggle_solver::LinearSystem;
using toggle_solver::Word;

// Both answers for every pattern by trying all 2^S combinations: per
// pattern, the smallest candidate from 1 up (0 if nothing else gives it) and
// the fewest switches with the smallest candidate.
struct BruteForce {
    std::vector<std::uint64_t> first_match;
    std::vector<std::uint64_t> fewest;
};

BruteForce brute_force(const BitMatrix& wiring) {
    const std::size_t patterns = std::size_t{1} << wiring.rows();
    BruteForce answers{std::vector<std::uint64_t>(patterns, Answers::no_answer),
                       std::vector<std::uint64_t>(patterns, Answers::no_answer)};
    std::vector<std::uint64_t> column(wiring.columns());
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        for (std::size_t s = 0; s < wiring.columns(); ++s) {
            if (wiring.get(t, s)) {
                column[s] |= std::uint64_t{1} << t;
            }
        }
    }
    for (std::uint64_t candidate = 0; candidate < (std::uint64_t{1} << wiring.columns()); ++candidate) {
        std::uint64_t pattern = 0;
        for (std::uint64_t rest = candidate; rest != 0; rest &= rest - 1) {
            pattern ^= column[static_cast<std::size_t>(std::countr_zero(rest))];
        }
        auto& first = answers.first_match[pattern];
        if (first == Answers::no_answer || first == 0) {
            first = candidate;  // ascending: the first from 1 up; 0 only until then
        }
        auto& fewest = answers.fewest[pattern];
        if (fewest == Answers::no_answer || std::popcount(candidate) < std::popcount(fewest)) {
            fewest = candidate;
        }
    }
    return answers;
}

struct WiringShape {
    std::size_t targets;
    std::size_t switches;
    double density;
};

// Random wirings against brute force, through the table (up to 16 targets)
// and through elimination and the quiet-pattern walk (more targets):
// square, tall (T > S, many unsolvable patterns) and wide, sparse ones with
// low rank, and ones with empty rows or columns.
TEST(Engine, BothAnswersMatchBruteForceOnRandomWirings) {
    std::mt19937_64 random(20261213);
    const std::vector<WiringShape> shapes = {
        {1, 1, 0.5},  {3, 5, 0.5},   {6, 4, 0.5},   {8, 8, 0.2},   {10, 14, 0.5}, {12, 7, 0.5},
        {16, 20, 0.5}, {16, 16, 0.1}, {17, 12, 0.5}, {18, 18, 0.3}, {20, 16, 0.5}, {19, 20, 0.15},
        {20, 20, 0.5},
    };
    for (const auto& shape : shapes) {
        for (int round = 0; round < 3; ++round) {
            const BitMatrix wiring = random_matrix(shape.targets, shape.switches, shape.density, random);
            SCOPED_TRACE(testing::Message() << shape.targets << " targets, " << shape.switches
                                            << " switches, round " << round);
            const BruteForce expected = brute_force(wiring);
            test_support::SolvedPuzzle first(wiring, AnswerRule::first_match);
            test_support::SolvedPuzzle fewest(wiring, AnswerRule::fewest_switches);
            EXPECT_EQ(first.answers.has_table(), shape.targets <= 16);
            for (std::uint64_t pattern = 0; pattern < expected.first_match.size(); ++pattern) {
                ASSERT_EQ(first.find(pattern), expected.first_match[pattern]) << "pattern " << pattern;
                ASSERT_EQ(fewest.find(pattern), expected.fewest[pattern]) << "pattern " << pattern;
            }
        }
    }
}

void expect_valid_proof(const BitMatrix& wiring, std::span<const Word> targets,
                        const std::vector<std::size_t>& proof) {
    ASSERT_FALSE(proof.empty());
    bool odd = false;
    for (const std::size_t t : proof) {
        odd ^= toggle_solver::bit_of(targets, t);
    }
    EXPECT_TRUE(odd) << "the values on the proof's targets add up to even";
    for (std::size_t s = 0; s < wiring.columns(); ++s) {
        std::size_t flipped = 0;
        for (const std::size_t t : proof) {
            flipped += wiring.get(t, s) ? 1 : 0;
        }
        ASSERT_EQ(flipped % 2, 0U) << "switch " << s + 1 << " flips an odd number of them";
    }
}

struct SystemShape {
    std::size_t targets;
    std::size_t switches;
    double density;
    std::size_t forced_rank;  // 0: as random; else the wiring is a product of this inner size
};

// Wirings of many words per row: every answer is checked by substitution,
// built from a secret combination; unsolvable targets get a valid proof; the
// quiet patterns change nothing and are independent; the rank agrees with a
// textbook elimination.
TEST(Engine, LargeSystemsSolveBySubstitutionAndProveTheRest) {
    std::mt19937_64 random(7);
    const std::vector<SystemShape> shapes = {
        {70, 130, 0.5, 0},  {200, 150, 0.5, 0}, {300, 300, 0.02, 0}, {129, 257, 0.5, 40},
        {260, 100, 0.5, 60}, {513, 513, 0.5, 0}, {64, 64, 0.5, 63},   {1, 300, 0.5, 0},
        {300, 1, 0.5, 0},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.targets << " x " << shape.switches);
        BitMatrix wiring = random_matrix(shape.targets, shape.switches, shape.density, random);
        if (shape.forced_rank > 0) {
            // (T x r)(r x S): rank at most r.
            const BitMatrix left = random_matrix(shape.targets, shape.forced_rank, 0.5, random);
            const BitMatrix right = random_matrix(shape.forced_rank, shape.switches, 0.5, random);
            wiring = BitMatrix(shape.targets, shape.switches);
            for (std::size_t t = 0; t < shape.targets; ++t) {
                for (std::size_t i = 0; i < shape.forced_rank; ++i) {
                    if (left.get(t, i)) {
                        toggle_solver::xor_into(wiring.row(t), right.row(i));
                    }
                }
            }
        }
        const LinearSystem system(wiring);
        ASSERT_EQ(system.rank(), test_support::reference_rank(test_support::bytes_of(wiring)));
        ASSERT_EQ(system.null_space_dimension(), shape.switches - system.rank());

        const BitMatrix quiet = system.quiet_pattern_basis();
        for (std::size_t i = 0; i < quiet.rows(); ++i) {
            ASSERT_TRUE(toggle_solver::is_zero(product(wiring, quiet.row(i)))) << "quiet pattern " << i;
        }
        EXPECT_EQ(test_support::reference_rank(test_support::bytes_of(quiet)), quiet.rows());
        const BitMatrix checks = system.parity_check_basis();
        EXPECT_EQ(checks.rows(), shape.targets - system.rank());
        EXPECT_EQ(test_support::reference_rank(test_support::bytes_of(checks)), checks.rows());

        std::vector<Word> switches(system.switch_words());
        for (int round = 0; round < 20; ++round) {
            const BitMatrix secret = random_matrix(1, shape.switches, 0.5, random);
            const auto targets = product(wiring, secret.row(0));
            ASSERT_TRUE(system.solve(targets, switches));
            ASSERT_EQ(product(wiring, switches), targets);

            const BitMatrix noise = random_matrix(1, shape.targets, 0.5, random);
            if (!system.solve(noise.row(0), switches)) {
                expect_valid_proof(wiring, noise.row(0), system.proof_of_no_solution(noise.row(0)));
            } else {
                ASSERT_EQ(product(wiring, switches), std::vector<Word>(noise.row(0).begin(), noise.row(0).end()));
                EXPECT_TRUE(system.proof_of_no_solution(noise.row(0)).empty());
            }
        }
    }
}

// Every check that the proof is built from, for a wiring with many: each
// unsolvable pattern of a small wiring gets a proof no larger than any
// other valid one (found by trying every target set).
TEST(Engine, ProofIsTheSmallestWhenChecksAreFew) {
    std::mt19937_64 random(99);
    for (int round = 0; round < 5; ++round) {
        const BitMatrix wiring = random_matrix(10, 6, 0.4, random);
        const LinearSystem system(wiring);
        std::vector<std::size_t> smallest_check_by_parity;
        for (std::uint64_t pattern = 0; pattern < 1024; ++pattern) {
            const std::vector<Word> targets = {pattern};
            std::vector<Word> switches(1);
            if (system.solve(targets, switches)) {
                continue;
            }
            const auto proof = system.proof_of_no_solution(targets);
            expect_valid_proof(wiring, targets, proof);
            // Any valid proof: a target set, even on every switch, odd on the pattern.
            std::size_t smallest = 99;
            for (std::uint64_t set = 1; set < 1024; ++set) {
                if (std::popcount(set & pattern) % 2 == 0) {
                    continue;
                }
                bool even = true;
                for (std::size_t s = 0; s < 6 && even; ++s) {
                    int flipped = 0;
                    for (std::size_t t = 0; t < 10; ++t) {
                        flipped += ((set >> t) & 1U) != 0 && wiring.get(t, s) ? 1 : 0;
                    }
                    even = flipped % 2 == 0;
                }
                if (even) {
                    smallest = std::min<std::size_t>(smallest, static_cast<std::size_t>(std::popcount(set)));
                }
            }
            ASSERT_EQ(proof.size(), smallest) << "pattern " << pattern;
        }
    }
}

// Shapes with more parity checks than can be combined exhaustively: tall
// files (from just past the 2^16 budget to thousands of checks), 33-63
// checks (where sizes once wrapped), and large boards, plane and torus.
// Each unsolvable pattern gets a valid proof, and the proof search ends.
TEST(Engine, ProofsOfTallFilesAndLargeBoardsAreValidAndEnd) {
    struct Case {
        const char* name;
        BitMatrix wiring;
    };
    std::mt19937_64 random(16);
    const auto board = [](std::size_t rows, std::size_t columns, toggle_solver::BoardEdges edges) {
        return toggle_solver::lights_out_board({rows, columns}, edges).bits();
    };
    const Case cases[] = {
        {"67 x 4", random_matrix(67, 4, 0.5, random)},
        {"128 x 65", random_matrix(128, 65, 0.5, random)},
        {"80 x 40 (40 checks)", random_matrix(80, 40, 0.5, random)},
        {"100 x 45 (55 checks)", random_matrix(100, 45, 0.5, random)},
        {"3000 x 12", random_matrix(3000, 12, 0.3, random)},
        {"lights-out 63 x 95", board(63, 95, toggle_solver::BoardEdges::plane)},
        {"lights-out 128 x 128", board(128, 128, toggle_solver::BoardEdges::plane)},
        {"lights-out-torus 60 x 60", board(60, 60, toggle_solver::BoardEdges::torus)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LinearSystem system(c.wiring);
        ASSERT_GT(system.parity_check_count(), 16U);
        std::vector<Word> switches(system.switch_words());
        int unsolvable = 0;
        for (int round = 0; round < 4; ++round) {
            const BitMatrix pattern = random_matrix(1, c.wiring.rows(), 0.5, random);
            if (!system.solve(pattern.row(0), switches)) {
                ++unsolvable;
                expect_valid_proof(c.wiring, pattern.row(0), system.proof_of_no_solution(pattern.row(0)));
            }
        }
        EXPECT_GT(unsolvable, 0);
    }
}

// The elimination keeps its row operations, not their product: replayed on
// a vector, on a single row and on many rows at once (two different ways),
// they must be one and the same matrix, and that matrix times the wiring
// must be the echelon form, with zero rows past the rank.
TEST(Engine, RecordedOperationsReplayToTheEchelonForm) {
    std::mt19937_64 random(31);
    const std::vector<SystemShape> shapes = {
        {20, 30, 0.5, 0}, {130, 70, 0.5, 0}, {200, 200, 0.5, 0}, {150, 150, 0.03, 0}, {300, 40, 0.5, 0},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.targets << " x " << shape.switches);
        BitMatrix wiring = random_matrix(shape.targets, shape.switches, shape.density, random);
        for (std::size_t t = 3; t < shape.targets; t += 7) {
            std::copy(wiring.row(t - 1).begin(), wiring.row(t - 1).end(), wiring.row(t).begin());
        }
        const auto form = toggle_solver::echelon_form(wiring);
        const std::size_t rows = shape.targets;
        const BitMatrix all = form.operations.product_rows(0, rows);
        std::vector<Word> unit(toggle_solver::words_for(rows));
        for (std::size_t j = 0; j < rows; ++j) {
            std::fill(unit.begin(), unit.end(), Word{0});
            toggle_solver::set_bit(unit, j);
            form.operations.apply(unit);
            for (std::size_t i = 0; i < rows; ++i) {
                ASSERT_EQ(all.get(i, j), toggle_solver::bit_of(unit, i)) << "entry " << i << ", " << j;
            }
        }
        for (std::size_t i = 0; i < rows; ++i) {
            const BitMatrix one = form.operations.product_rows(i, 1);
            ASSERT_TRUE(std::equal(one.row(0).begin(), one.row(0).end(), all.row(i).begin())) << "row " << i;
            std::vector<Word> sum(wiring.words_per_row());
            for (const std::size_t t : toggle_solver::set_bits(all.row(i))) {
                toggle_solver::xor_into(sum, wiring.row(t));
            }
            const auto reduced = form.reduced.row(i);
            ASSERT_TRUE(std::equal(sum.begin(), sum.end(), reduced.begin())) << "row " << i;
            if (i >= form.rank()) {
                ASSERT_TRUE(toggle_solver::is_zero(sum)) << "row " << i;
            }
        }
    }
}

TEST(Engine, FewestIsRefusedPastTheLimitUnlessTabled) {
    // 21 switches that flip nothing: dimension 21.
    const BitMatrix wide_and_empty(17, 21);
    const LinearSystem untabled(wide_and_empty);
    EXPECT_EQ(untabled.null_space_dimension(), 21U);
    EXPECT_FALSE(toggle_solver::answers_are_exact(untabled, AnswerRule::fewest_switches));
    EXPECT_TRUE(toggle_solver::answers_are_exact(untabled, AnswerRule::first_match));

    const LinearSystem at_limit(BitMatrix(17, 20));
    EXPECT_TRUE(toggle_solver::answers_are_exact(at_limit, AnswerRule::fewest_switches));

    const LinearSystem tabled(BitMatrix(16, 30));
    EXPECT_TRUE(toggle_solver::answers_are_exact(tabled, AnswerRule::fewest_switches));

    // Answers that could not be exact are refused, not worked out for hours.
    EXPECT_THROW(Answers(untabled, AnswerRule::fewest_switches), std::invalid_argument);
    const LinearSystem very_wide(BitMatrix(17, 70));
    EXPECT_THROW(Answers(very_wide, AnswerRule::fewest_switches), std::invalid_argument);
    const Answers tabled_answers(tabled, AnswerRule::first_match);
    EXPECT_THROW((void)tabled_answers.from_table(std::uint64_t{1} << 16), std::out_of_range);
    EXPECT_EQ(tabled_answers.from_table(0), 1U);  // the smallest nonzero quiet pattern: switch 1 alone
}

}  // namespace

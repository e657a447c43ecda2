#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/puzzle_analysis.hpp"
#include "support/reference_gf2.hpp"
#include "support/solved_puzzle.hpp"

namespace {

using test_support::product;
using toggle_solver::BitMatrix;
using toggle_solver::LinearSystem;
using toggle_solver::Word;

struct Named {
    const char* name;
    BitMatrix wiring;
};

std::vector<Named> wirings() {
    std::mt19937_64 random(12);
    std::vector<Named> all;
    all.push_back({"built-in", toggle_solver::built_in_puzzle().wiring});
    all.push_back({"lights-out:4x4", toggle_solver::lights_out_board({4, 4}, toggle_solver::BoardEdges::plane).wiring});
    all.push_back({"lights-out-torus:3x4", toggle_solver::lights_out_board({3, 4}, toggle_solver::BoardEdges::torus).wiring});
    all.push_back({"random 10 x 14", test_support::random_matrix(10, 14, 0.4, random)});
    all.push_back({"random 18 x 9, tall", test_support::random_matrix(18, 9, 0.5, random)});
    all.push_back({"random 12 x 12, sparse", test_support::random_matrix(12, 12, 0.12, random)});
    return all;
}

// The fewest presses of every solvable pattern and the mean of the first
// matches, by trying every combination.
struct BruteProfile {
    std::vector<std::uint64_t> histogram;
    double first_match_mean = 0;
};

BruteProfile brute_profile(const BitMatrix& wiring) {
    const std::size_t switches = wiring.columns();
    std::vector<int> fewest(std::size_t{1} << wiring.rows(), -1);
    std::vector<std::uint64_t> first(std::size_t{1} << wiring.rows(), ~std::uint64_t{0});
    std::vector<std::uint64_t> column(switches);
    for (std::size_t s = 0; s < switches; ++s) {
        std::vector<Word> one = {std::uint64_t{1} << s};
        column[s] = product(wiring, one)[0];
    }
    for (std::uint64_t candidate = 0; candidate < (std::uint64_t{1} << switches); ++candidate) {
        std::uint64_t pattern = 0;
        for (std::uint64_t rest = candidate; rest != 0; rest &= rest - 1) {
            pattern ^= column[static_cast<std::size_t>(std::countr_zero(rest))];
        }
        const int count = std::popcount(candidate);
        if (fewest[pattern] < 0 || count < fewest[pattern]) {
            fewest[pattern] = count;
        }
        if (first[pattern] == ~std::uint64_t{0} || first[pattern] == 0) {
            first[pattern] = candidate;
        }
    }
    BruteProfile profile;
    double first_total = 0;
    double solvable = 0;
    for (std::size_t pattern = 0; pattern < fewest.size(); ++pattern) {
        if (fewest[pattern] < 0) {
            continue;
        }
        const auto n = static_cast<std::size_t>(fewest[pattern]);
        if (n >= profile.histogram.size()) {
            profile.histogram.resize(n + 1);
        }
        ++profile.histogram[n];
        first_total += std::popcount(first[pattern]);
        solvable += 1;
    }
    profile.first_match_mean = first_total / solvable;
    return profile;
}

TEST(PuzzleAnalysis, FactsAgreeWithBruteForceAndTheBasesAreValid) {
    for (const auto& [name, wiring] : wirings()) {
        SCOPED_TRACE(name);
        const LinearSystem system(wiring);
        const auto analysis = toggle_solver::analyse(wiring, system);
        const std::size_t rank = test_support::reference_rank(test_support::bytes_of(wiring));
        EXPECT_EQ(analysis.rank, rank);
        EXPECT_EQ(analysis.null_space_dimension(), wiring.columns() - rank);

        // Quiet patterns change nothing; parity checks meet every switch
        // an even number of times; each basis is independent.
        ASSERT_EQ(analysis.quiet_patterns.rows(), wiring.columns() - rank);
        for (std::size_t i = 0; i < analysis.quiet_patterns.rows(); ++i) {
            EXPECT_TRUE(toggle_solver::is_zero(product(wiring, analysis.quiet_patterns.row(i))));
        }
        ASSERT_EQ(analysis.parity_checks.rows(), wiring.rows() - rank);
        for (std::size_t j = 0; j < analysis.parity_checks.rows(); ++j) {
            for (std::size_t s = 0; s < wiring.columns(); ++s) {
                std::size_t flipped = 0;
                for (std::size_t t = 0; t < wiring.rows(); ++t) {
                    flipped += analysis.parity_checks.get(j, t) && wiring.get(t, s) ? 1 : 0;
                }
                EXPECT_EQ(flipped % 2, 0U);
            }
        }
        EXPECT_EQ(test_support::reference_rank(test_support::bytes_of(analysis.quiet_patterns)),
                  analysis.quiet_patterns.rows());
        EXPECT_EQ(test_support::reference_rank(test_support::bytes_of(analysis.parity_checks)),
                  analysis.parity_checks.rows());

        ASSERT_TRUE(analysis.fewest);
        const auto& profile = *analysis.fewest;
        const auto expected = brute_profile(wiring);
        EXPECT_EQ(profile.histogram, expected.histogram);
        EXPECT_EQ(profile.most + 1, profile.histogram.size());
        EXPECT_NEAR(profile.first_match_mean, expected.first_match_mean, 1e-9);

        // The hardest pattern is solvable and needs `most` presses at the fewest.
        test_support::SolvedPuzzle fewest(wiring, toggle_solver::AnswerRule::fewest_switches);
        const std::uint64_t answer = fewest.find(profile.hardest[0]);
        ASSERT_NE(answer, toggle_solver::Answers::no_answer);
        EXPECT_EQ(static_cast<std::size_t>(std::popcount(answer)), profile.most);
    }
}

TEST(PuzzleAnalysis, KnownProfiles) {
    const auto built_in = toggle_solver::built_in_puzzle().wiring;
    const auto analysis = toggle_solver::analyse(built_in, LinearSystem(built_in));
    EXPECT_EQ(analysis.rank, 16U);
    ASSERT_TRUE(analysis.fewest);
    EXPECT_EQ(analysis.fewest->most, 7U);
    EXPECT_NEAR(analysis.fewest->mean, 5.08, 0.005);
    EXPECT_NEAR(analysis.fewest->first_match_mean, 8.0, 0.05);

    // Lights Out 5x5: 2^23 solvable patterns, the hardest needing 15 presses.
    const auto board = toggle_solver::lights_out_board({5, 5}, toggle_solver::BoardEdges::plane).wiring;
    const auto five = toggle_solver::analyse(board, LinearSystem(board));
    EXPECT_EQ(five.rank, 23U);
    ASSERT_TRUE(five.fewest);
    std::uint64_t total = 0;
    for (const auto count : five.fewest->histogram) {
        total += count;
    }
    EXPECT_EQ(total, std::uint64_t{1} << 23);
    EXPECT_EQ(five.fewest->most, 15U);

    // Past the limit the profile is left out.
    const auto big = toggle_solver::lights_out_board({6, 6}, toggle_solver::BoardEdges::plane).wiring;
    EXPECT_FALSE(toggle_solver::analyse(big, LinearSystem(big)).fewest);
}

}  // namespace

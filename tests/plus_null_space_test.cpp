#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "polynomials/gf2_polynomial.hpp"
#include "polynomials/plus_rule_polynomials.hpp"
#include "puzzle/lights_out.hpp"
#include "solver/engine.hpp"
#include "solver/facts/plus_null_space.hpp"
#include "solver/facts/plus_table.hpp"

namespace toggle_solver {
namespace {

// The null space of the plus board's wiring by plain elimination modulo p,
// offsets that land together on a small torus adding up.
std::uint64_t null_space_by_elimination(const PlusBoardShape& shape) {
    const std::size_t rows = shape.rows;
    const std::size_t columns = shape.columns;
    const unsigned p = shape.states;
    const std::size_t n = rows * columns;
    std::vector<std::vector<unsigned>> a(n, std::vector<unsigned>(n, 0));
    const long offsets[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            for (const auto& offset : offsets) {
                long to_r = static_cast<long>(r) + offset[0];
                long to_c = static_cast<long>(c) + offset[1];
                if (shape.torus) {
                    to_r = (to_r + static_cast<long>(rows)) % static_cast<long>(rows);
                    to_c = (to_c + static_cast<long>(columns)) % static_cast<long>(columns);
                } else if (to_r < 0 || to_c < 0 || to_r >= static_cast<long>(rows) ||
                           to_c >= static_cast<long>(columns)) {
                    continue;
                }
                auto& entry = a[static_cast<std::size_t>(to_r) * columns + static_cast<std::size_t>(to_c)][r * columns + c];
                entry = (entry + 1) % p;
            }
        }
    }
    std::size_t rank = 0;
    for (std::size_t col = 0; col < n && rank < n; ++col) {
        std::size_t pivot = rank;
        while (pivot < n && a[pivot][col] == 0) {
            ++pivot;
        }
        if (pivot == n) {
            continue;
        }
        std::swap(a[pivot], a[rank]);
        unsigned inverse = 1;
        while (a[rank][col] * inverse % p != 1) {
            ++inverse;
        }
        for (std::size_t i = rank + 1; i < n; ++i) {
            if (a[i][col] == 0) {
                continue;
            }
            const unsigned factor = a[i][col] * inverse % p;
            for (std::size_t j = col; j < n; ++j) {
                a[i][j] = (a[i][j] + (p - factor) * a[rank][j]) % p;
            }
        }
        ++rank;
    }
    return n - rank;
}

TEST(PlusNullSpace, MatchesEliminationOnPlanesAndToriForEachPrime) {
    for (const unsigned p : {2U, 3U, 5U, 7U, 251U}) {
        for (const bool torus : {false, true}) {
            for (std::uint64_t rows = 1; rows <= 12; ++rows) {
                for (std::uint64_t columns = 1; columns <= 12; ++columns) {
                    if (p == 251 && (rows + columns) % 3 != 0) {
                        continue;
                    }
                    const PlusBoardShape shape{rows, columns, torus, p};
                    EXPECT_EQ(plus_null_space_dimension(shape), null_space_by_elimination(shape))
                        << rows << "x" << columns << (torus ? " torus" : "") << " mod " << p;
                }
            }
        }
    }
}

// Larger boards, some with a null space: tori of 5k and 6k (where 1 + x +
// x^(n-1) shares factors with x^n - 1), planes of the known sizes.
TEST(PlusNullSpace, MatchesEliminationOnLargerBoards) {
    const std::vector<PlusBoardShape> shapes = {
        {19, 19, false, 2}, {24, 17, false, 2}, {30, 30, true, 2}, {24, 36, true, 2}, {25, 20, true, 3},
        {20, 20, false, 3}, {16, 30, true, 5}, {28, 14, true, 7}, {17, 33, false, 5}};
    for (const PlusBoardShape& shape : shapes) {
        EXPECT_EQ(plus_null_space_dimension(shape), null_space_by_elimination(shape))
            << shape.rows << "x" << shape.columns << (shape.torus ? " torus" : "") << " mod " << shape.states;
    }
}

// The fast way over GF(2) (doubling, Barrett remainders, the shift of the
// variable) against the chase polynomials stepped one by one.
TEST(PlusNullSpace, DoublingOverTwoMatchesThePolynomialsSteppedOneByOne) {
    std::mt19937_64 random(23);
    for (int round = 0; round < 25; ++round) {
        const std::uint64_t rows = 1 + random() % 1500;
        const std::uint64_t columns = 1 + random() % 1500;
        const long expected = gcd(gf2_chase_polynomial(rows + 1), gf2_row_characteristic(columns)).degree();
        EXPECT_EQ(plus_null_space_dimension({rows, columns, false, 2}), static_cast<std::uint64_t>(expected))
            << rows << "x" << columns;
    }
}

// The squares' published sequence (OEIS A159257), each term also checked by
// elimination.
TEST(PlusNullSpace, FirstSquaresAreTheKnownSequence) {
    const std::vector<std::uint64_t> known = {0, 0, 0, 4, 2, 0, 0, 0, 8, 0, 6, 0, 0, 4, 0, 8, 2, 0, 16, 0};
    for (std::uint64_t n = 1; n <= known.size(); ++n) {
        EXPECT_EQ(plus_null_space_dimension({n, n, false, 2}), known[n - 1]) << n;
        EXPECT_EQ(null_space_by_elimination({n, n, false, 2}), known[n - 1]) << n;
    }
}

// The program's own engines, whichever the cost model picks, at random
// sizes up to a few hundred a side, rectangles and squares, plane and torus.
std::uint64_t engine_null_space(std::size_t rows, std::size_t columns, bool torus, unsigned states) {
    auto made = make_engine(board_puzzle({rows, columns}, BoardRule::plus, torus ? BoardEdges::torus : BoardEdges::plane,
                                         states),
                            AnswerRule::first_match);
    auto& engine = std::get<std::unique_ptr<Engine>>(made);
    AnalysisRequest request;
    request.basis_rows = 0;
    const Facts facts = engine->analyse(request);
    return states == 2 ? std::get<PuzzleAnalysis>(facts).null_space_dimension()
                       : std::get<ModularAnalysis>(facts).switches - std::get<ModularAnalysis>(facts).pivot_rows;
}

// Sides in the thousands, where the null spaces run to thousands too.
TEST(PlusNullSpace, MatchesTheEnginesAtLargeSizes) {
    const std::vector<PlusBoardShape> shapes = {
        {4096, 4096, false, 2}, {4095, 4095, true, 2}, {3000, 1234, true, 2}, {2047, 3001, false, 2}, {600, 700, true, 3}};
    for (const PlusBoardShape& shape : shapes) {
        EXPECT_EQ(plus_null_space_dimension(shape),
                  engine_null_space(shape.rows, shape.columns, shape.torus, shape.states))
            << shape.rows << "x" << shape.columns << (shape.torus ? " torus" : "") << " mod " << shape.states;
    }
}

TEST(PlusNullSpace, MatchesTheEnginesAtRandomSizes) {
    std::mt19937_64 random(31);
    for (int round = 0; round < 24; ++round) {
        const unsigned states = round % 3 == 0 ? 3 : 2;
        const std::size_t largest = states == 2 ? 400 : 90;
        const std::size_t rows = 1 + random() % largest;
        const std::size_t columns = round % 4 == 0 ? rows : 1 + random() % largest;
        const bool torus = round % 2 == 1;
        EXPECT_EQ(plus_null_space_dimension({rows, columns, torus, states}), engine_null_space(rows, columns, torus, states))
            << rows << "x" << columns << (torus ? " torus" : "") << " mod " << states;
    }
}

// A table's rows, stepped or strided, are the dimensions at each N.
TEST(PlusNullSpace, TableStridesGiveEachSizesDimension) {
    const std::vector<PlusBoardName> families = {
        {{}, {}, false, 2}, {{}, {}, true, 2}, {{7}, {}, false, 2}, {{}, {}, false, 3}, {{}, {5}, true, 5}};
    for (const PlusBoardName& family : families) {
        for (const std::uint64_t step : {1U, 3U}) {
            std::vector<std::uint64_t> seen;
            plus_table_stride(family, 2, 40, step, [&](std::uint64_t n, std::uint64_t dimension) {
                EXPECT_EQ(dimension, plus_null_space_dimension(family_at(family, n))) << n;
                seen.push_back(n);
                return n < 30;
            });
            // In order, every step-th, and stopped once asked to.
            ASSERT_FALSE(seen.empty());
            for (std::size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i], 2 + i * step);
            }
            EXPECT_GE(seen.back(), 30U);
            EXPECT_LT(seen.back(), 30U + step);
        }
    }
}

TEST(PlusNullSpace, RefusesWhatItCannotServe) {
    EXPECT_THROW((void)plus_null_space_dimension({0, 5, false, 2}), std::invalid_argument);
    EXPECT_THROW((void)plus_null_space_dimension({5, 5, false, 6}), std::invalid_argument);
}

// A giant board's facts tell how far they have come: once for each bit of
// the longer side and once at the end, never going back, ending at the
// whole of the shape's work; the dimension is the same heard or not.
TEST(PlusNullSpace, TellsHowFarItHasComeAndEndsAtTheWhole) {
    for (const PlusBoardShape shape : {PlusBoardShape{300, 1'000'000'000, false, 2},
                                       PlusBoardShape{2000, 70'000, true, 2},
                                       PlusBoardShape{40, 1'000'000, false, 3},
                                       PlusBoardShape{50, 123'457, true, 251},
                                       PlusBoardShape{65'535, 64, true, 2}, PlusBoardShape{65'535, 64, false, 2}}) {
        SCOPED_TRACE(std::to_string(shape.rows) + "x" + std::to_string(shape.columns));
        std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
        const std::uint64_t dimension = plus_null_space_dimension(
            shape, [&](std::uint64_t done, std::uint64_t total) { heard.emplace_back(done, total); });
        EXPECT_EQ(dimension, plus_null_space_dimension(shape));
        const PlusFactsWork work = plus_facts_work(shape);
        ASSERT_EQ(heard.size(), work.doublings + 1);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].second, work.total());
            if (i > 0) {
                EXPECT_GT(heard[i].first, heard[i - 1].first);
            }
        }
        EXPECT_EQ(heard.back().first, work.total());
    }
}

}  // namespace
}  // namespace toggle_solver

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "solver/more_states/row_addition.hpp"

namespace {

using toggle_solver::row_addition::add_multiple;
using toggle_solver::row_addition::Lanes;

TEST(RowAddition, EveryWidthGivesTheRemainderOfTheSum) {
    // Lengths on both sides of each vector width, so that each wide step and
    // the entries left after it are checked; every modulus, and the largest
    // multiple, where 16-bit lanes come nearest to overflowing.
    std::mt19937 random(5);
    const std::vector<std::size_t> lengths = {0, 1, 7, 8, 9, 15, 16, 31, 32, 33, 40, 63, 64, 65, 100, 1000};
    for (unsigned m = 3; m <= 255; ++m) {
        std::uniform_int_distribution<unsigned> entry(0, m - 1);
        for (const unsigned k : {0U, 1U, m / 2, m - 1, entry(random)}) {
            for (const std::size_t length : lengths) {
                std::vector<std::uint8_t> row(length);
                std::vector<std::uint8_t> lead(length);
                for (std::size_t i = 0; i < length; ++i) {
                    row[i] = static_cast<std::uint8_t>(i % 3 == 0 ? m - 1 : entry(random));
                    lead[i] = static_cast<std::uint8_t>(i % 5 == 0 ? m - 1 : entry(random));
                }
                std::vector<std::uint8_t> expected(length);
                for (std::size_t i = 0; i < length; ++i) {
                    expected[i] = static_cast<std::uint8_t>((row[i] + k * lead[i]) % m);
                }
                for (const Lanes lanes : {Lanes::widest, Lanes::sixteen_bytes}) {
                    std::vector<std::uint8_t> sum = row;
                    add_multiple(sum.data(), lead.data(), length, k, m, lanes);
                    ASSERT_EQ(sum, expected) << "M " << m << ", k " << k << ", " << length << " entries";
                }
            }
        }
    }
}

}  // namespace

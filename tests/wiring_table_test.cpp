/*
 * Checks the built-in wiring tables of 16 targets and 25 switches against a list typed in
 * separately. The rows are compared with that list first; the table by switch is then checked
 * against the rows as their transpose, so both rest on the same list. Counts of ones and the rank
 * over GF(2) are further checks on the rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "solver/wiring_table.hpp"

namespace {

using toggle_solver::switches_acting_on_target;
using toggle_solver::targets_flipped_by_switch;

// The same wiring written a second way: per target, the switch numbers.
const std::vector<std::vector<int>> switches_per_target = {
    {1, 3, 6, 11, 12, 17, 18, 19, 22},
    {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 22, 23, 24, 25},
    {2, 3, 4, 6, 13, 16, 17, 21, 22, 24},
    {1, 2, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 24, 25},
    {2, 6, 8, 9, 11, 13, 14, 15, 18, 19, 21, 22, 23, 25},
    {1, 6, 12, 14, 21, 22, 23, 24, 25},
    {3, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 22, 24},
    {2, 8, 9, 10, 11, 12, 13, 15, 18, 19, 22},
    {5, 7, 8, 9, 11, 13, 14, 19, 22, 25},
    {4, 5, 7, 9, 10, 14, 15, 16, 17, 18, 22, 23},
    {1, 2, 5, 6, 10, 11, 16, 19, 21, 22, 25},
    {2, 5, 6, 9, 10, 12, 14, 15, 16, 20, 21},
    {1, 2, 6, 10, 11, 12, 15, 16, 17, 19, 23},
    {1, 13, 14, 15, 17, 19, 20, 21, 24, 25},
    {1, 2, 3, 4, 6, 8, 11, 12, 13, 14, 15, 19, 20, 22, 23, 24},
    {1, 11, 15, 18, 21, 22, 23},
};

// Both numbers count from 1 while words and bits count from 0: switch 1 is bit 0 of a row.
bool acts_on(int switch_number, int target_number) {
    return ((switches_acting_on_target[target_number - 1] >> (switch_number - 1)) & 1U) != 0;
}

TEST(WiringTable, RowsMatchTheSwitchListsAndNothingOutsideTheGridIsSet) {
    for (int target = 1; target <= 16; ++target) {
        std::uint32_t expected = 0;
        for (const int s : switches_per_target[target - 1]) {
            // Target 16, with switches 1, 11, 15, 18, 21, 22 and 23, gives 0x724401.
            expected |= 1U << (s - 1);
        }
        EXPECT_EQ(switches_acting_on_target[target - 1], expected) << "target " << target;
        // Bits 0 to 24 are the switches, so whatever is left after the shift belongs to none.
        EXPECT_EQ(switches_acting_on_target[target - 1] >> 25, 0U) << "target " << target;
    }
}

TEST(WiringTable, CountsOfOnes) {
    int total = 0;
    // One more than a row of 25 switches can hold, so the first row always replaces it.
    int fewest = 26;
    int most = 0;
    for (const auto row : switches_acting_on_target) {
        const int ones = std::popcount(row);
        total += ones;
        fewest = std::min(fewest, ones);
        most = std::max(most, ones);
    }
    EXPECT_EQ(total, 186);
    EXPECT_EQ(fewest, 7);
    EXPECT_EQ(std::popcount(switches_acting_on_target[15]), 7);
    EXPECT_EQ(most, 17);
    EXPECT_EQ(std::popcount(switches_acting_on_target[1]), 17);
}

TEST(WiringTable, SingleEntriesAndColumns) {
    EXPECT_TRUE(acts_on(1, 1));
    EXPECT_FALSE(acts_on(2, 1));
    EXPECT_FALSE(acts_on(25, 16));
    EXPECT_TRUE(acts_on(25, 2));

    const auto targets_of = [](std::initializer_list<int> targets) {
        unsigned mask = 0;
        for (const int t : targets) {
            // Targets 3, 10 and 15 set bits 2, 9 and 14, which is 0x4204.
            mask |= 1U << (t - 1);
        }
        return mask;
    };
    EXPECT_EQ(targets_flipped_by_switch[0], targets_of({1, 2, 4, 6, 11, 13, 14, 15, 16}));
    EXPECT_EQ(targets_flipped_by_switch[3], targets_of({3, 10, 15}));
    EXPECT_EQ(targets_flipped_by_switch[19], targets_of({12, 14, 15}));
    for (int s = 1; s <= 25; ++s) {
        EXPECT_GE(std::popcount(static_cast<unsigned>(targets_flipped_by_switch[s - 1])), 3)
            << "switch " << s;
        for (int t = 1; t <= 16; ++t) {
            // All 400 pairs are compared, so a bit changed in just one of the two tables is found.
            EXPECT_EQ(((targets_flipped_by_switch[s - 1] >> (t - 1)) & 1U) != 0, acts_on(s, t));
        }
    }
}

// Rank 16 over GF(2) is what guarantees that every 0/1 puzzle has a solution.
TEST(WiringTable, RowsAreIndependentOverGf2) {
    // A copy, since the elimination overwrites its rows.
    std::vector<std::uint32_t> rows(switches_acting_on_target.begin(),
                                    switches_acting_on_target.end());
    int rank = 0;
    for (int bit = 0; bit < 25; ++bit) {
        // Once 16 pivots are found the range is empty, so the remaining columns are passed over
        // and rows[rank] is never read beyond the end.
        const auto pivot = std::find_if(rows.begin() + rank, rows.end(),
                                        [bit](std::uint32_t r) { return (r >> bit) & 1U; });
        if (pivot == rows.end()) {
            continue;
        }
        std::iter_swap(rows.begin() + rank, pivot);
        for (auto& row : rows) {
            if (&row != &rows[rank] && ((row >> bit) & 1U)) {
                row ^= rows[rank];
            }
        }
        ++rank;
    }
    // With 16 independent rows and 25 switches, 9 switches stay free, so each target pattern has
    // 2^9 = 512 combinations.
    EXPECT_EQ(rank, 16);
}

}  // namespace

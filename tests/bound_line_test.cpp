#include <gtest/gtest.h>

#include "dialogue/bound_line.hpp"

namespace {

TEST(BoundLine, IsTwoToThePowerOfTheSwitchesExactly) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "1"},
        {1, "2"},
        {25, "33554432"},
        {29, "536870912"},
        {30, "1073741824"},
        {64, "18446744073709551616"},
        {100, "1267650600228229401496703205376"},
    };
    for (const auto& [switches, digits] : cases) {
        EXPECT_EQ(toggle_solver::bound_line(switches), digits + "\n") << switches;
    }
    const std::string largest = toggle_solver::bound_line(16384);
    EXPECT_EQ(largest.size(), 4933U + 1);
    EXPECT_TRUE(largest.starts_with("1189"));  // 2^16384 = 1.189...e4932
    EXPECT_TRUE(largest.ends_with("6816\n"));  // 2^16384 mod 10^4
}

TEST(BoundLine, IsTheStatesToThePowerOfTheSwitchesExactly) {
    struct Case {
        std::size_t switches;
        unsigned states;
        std::string digits;
    };
    const Case cases[] = {
        {25, 3, "847288609443"},
        {1, 255, "255"},
        {4, 255, "4228250625"},
        {10, 251, "992515310305509690315001"},
        {36, 6, "10314424798490535546171949056"},
        {0, 7, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toggle_solver::bound_line(c.switches, c.states), c.digits + "\n") << c.switches << " " << c.states;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <future>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "dialogue/bound_line.hpp"
#include "dialogue/bound_line_beside.hpp"

namespace {

// Called without a state count, bound_line takes two states.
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
    // 16384 x 0.30103 is about 4932.1, so the power has 4933 digits, and the newline makes one
    // more. The length and both ends stand for the whole text.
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

namespace {

// Counted on its own thread, the line is the one counted at once, and what
// its progress says while it is awaited holds together; a count the
// dialogue never takes (the input ended first) is stopped when it goes.
TEST(BoundLineBeside, GivesTheSameLineAndStopsWhenNotTaken) {
    using toggle_solver::BoundLineBeside;
    // About 1.2 million digits for the first pair and 3.6 million for the second.
    for (const auto& [switches, states] : {std::pair<std::size_t, unsigned>{4'000'000, 2}, {1'500'000, 251}}) {
        BoundLineBeside beside(switches, states);
        std::uint64_t last_done = 0;
        const std::string line = beside.take([&](std::uint64_t done, std::uint64_t total) {
            EXPECT_LE(done, total);
            EXPECT_GE(done, last_done) << "progress goes forward";
            last_done = done;
        });
        EXPECT_EQ(line, toggle_solver::bound_line(switches, states)) << switches << " " << states;
    }
    { BoundLineBeside never_taken(100'000'000, 2); }
}

// When no thread can be had (the process may start no more, or has no room
// for a stack), the line is counted when it is taken, on the taker's
// thread: the same line, told as it comes, and nothing thrown at the start.
TEST(BoundLineBeside, CountsWhenTakenWhereNoThreadCanBeHad) {
    using toggle_solver::BoundLineBeside;
    const std::vector<std::pair<const char*, toggle_solver::CountLauncher>> launchers = {
        {"no thread", [](std::function<std::string()>) -> std::future<std::string> {
             throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
         }},
        {"no memory", [](std::function<std::string()>) -> std::future<std::string> { throw std::bad_alloc(); }},
    };
    for (const auto& [why, launcher] : launchers) {
        for (const auto& [switches, states] : {std::pair<std::size_t, unsigned>{3'400'000, 2}, {100, 6}}) {
            SCOPED_TRACE(testing::Message() << why << ": " << switches << " " << states);
            std::optional<BoundLineBeside> beside;
            ASSERT_NO_THROW(beside.emplace(switches, states, launcher));
            EXPECT_FALSE(beside->beside());
            std::uint64_t heard = 0;
            std::uint64_t last_done = 0;
            const std::string line = beside->take([&](std::uint64_t done, std::uint64_t total) {
                EXPECT_LE(done, total);
                EXPECT_GE(done, last_done);
                last_done = done;
                ++heard;
            });
            EXPECT_EQ(line, toggle_solver::bound_line(switches, states));
            EXPECT_GT(heard, 0U);
        }
        // Never taken: nothing is counted, and it goes quietly.
        { BoundLineBeside never_taken(100'000'000, 2, launcher); }
    }
    // A launcher that does start the count has it beside.
    BoundLineBeside started(4'000'000, 2);
    EXPECT_TRUE(started.beside());
    EXPECT_EQ(started.take({}), toggle_solver::bound_line(4'000'000, 2));
}

TEST(BoundLineBeside, WorthAThreadOnlyForManyDigitsThatFitBesideTheEngine) {
    using toggle_solver::BoundLineBeside;
    constexpr std::uint64_t budget = std::uint64_t{1} << 30;
    struct Case {
        std::size_t switches;
        unsigned states;
        std::uint64_t engine_memory;
        bool worth_it;
    };
    const Case cases[] = {
        {25, 2, 0, false},
        {3'000'000, 2, 0, false},                    // 903,090 digits
        {3'400'000, 2, 0, true},                     // a million digits
        {100'000'000, 2, 350'000'000, true},         // lights-out:10000x10000
        {268'435'456, 2, 905'000'000, false},        // 16,384 a side: both would not fit
        {16'777'216, 251, 900'000'000, true},        // 40 million digits in under 100 MiB
        {16'777'216, 251, 1'000'000'000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundLineBeside::worth_it(c.switches, c.states, c.engine_memory, budget), c.worth_it)
            << c.switches << " " << c.states;
    }
}

// A bound line is counted beside the engine, or before it and kept while it
// works, whichever fits; past both, or past the budget's time, the dialogue
// refuses it. 2^(65,536^2) has 1.3 billion digits: counted before the
// engine, its text leaves room for an engine of about 800 MiB.
TEST(BoundLine, RefusedOnlyWhereNeitherBesideNorBeforeTheEngineFits) {
    using toggle_solver::Cost;
    constexpr std::uint64_t mib = std::uint64_t{1} << 20;
    constexpr Cost budget{60'000'000'000, 2048 * mib};
    struct Case {
        const char* what;
        std::uint64_t switches;
        unsigned states;
        std::uint64_t engine_memory;
        bool refused;
    };
    const Case cases[] = {
        {"the built-in puzzle", 25, 2, 0, false},
        {"16,384 a side", std::uint64_t{1} << 28, 2, 200 * mib, false},
        {"16,384 a side, a costly engine: before it", std::uint64_t{1} << 28, 2, 1800 * mib, false},
        {"and one that leaves no room for the line", std::uint64_t{1} << 28, 2, 2000 * mib, true},
        {"32,768 a side", std::uint64_t{1} << 30, 2, 450 * mib, false},
        {"46,000 a side", 46'000ULL * 46'000, 2, 800 * mib, false},
        {"65,536 a side", std::uint64_t{1} << 32, 2, 1600 * mib, true},
        {"65,536 a side with no engine to speak of: before it", std::uint64_t{1} << 32, 2, 0, false},
        {"65,536 a side, the line kept beside a lean engine", std::uint64_t{1} << 32, 2, 700 * mib, false},
        {"and one that leaves less room than the line's text", std::uint64_t{1} << 32, 2, 900 * mib, true},
        {"16,384 a side with 251 states", std::uint64_t{1} << 28, 251, 832 * mib, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = toggle_solver::bound_line_refusal(static_cast<std::size_t>(c.switches), c.states,
                                                               Cost{1'000'000'000, c.engine_memory}, budget);
        EXPECT_EQ(refused.has_value(), c.refused);
        if (refused) {
            EXPECT_EQ(refused->digits, toggle_solver::decimal_power_cost(c.states, c.switches).digits);
            EXPECT_TRUE(refused->estimate.memory > budget.memory || refused->estimate.work > budget.work);
        }
    }
    // 2^(2^32): 1,292,913,987 digits, exactly as its logarithm gives them,
    // counted well within the budget's time and memory; beside an engine
    // that holds two bits a cell, only the memory is past it.
    EXPECT_EQ(toggle_solver::decimal_power_cost(2, std::uint64_t{1} << 32).digits, 1'292'913'987U);
    EXPECT_LE(toggle_solver::decimal_power_cost(2, std::uint64_t{1} << 32).memory, budget.memory);
    const auto largest = toggle_solver::bound_line_refusal(std::size_t{1} << 32, 2, Cost{1'000'000'000, 1024 * mib},
                                                           budget);
    ASSERT_TRUE(largest.has_value());
    EXPECT_LE(largest->estimate.work, budget.work / 2);
    EXPECT_GT(largest->estimate.memory, budget.memory);
}

}  // namespace

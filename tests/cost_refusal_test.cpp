#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.hpp"

// Puzzles past the budget, run as a user would: refused before any input is
// read, in one line that names the estimate and the limits, in the user's
// language, with nothing on stdout and status 2.
namespace {

using test_support::run_with_arguments;

TEST(CostRefusal, APuzzlePastTheBudgetIsRefusedInOneLineNamingItsEstimate) {
#ifdef _WIN32
    GTEST_SKIP() << "reads the dialogue as a UTF-8 terminal shows it, with LF line ends";
#endif
    {
        std::ofstream tall("tall-stencil.txt", std::ios::binary);
        tall << "board 256x256\nstencil\n";
        for (int row = 0; row < 100'001; ++row) {
            tall << "1\n";
        }
    }
    {
        // Row-column in closed form, but for the hole in its middle.
        std::ofstream holed("holed-row-column.txt", std::ios::binary);
        holed << "board 256x256\nrule row-column\nshape\n";
        for (int row = 0; row < 256; ++row) {
            holed << (row == 128 ? std::string(128, 'o') + "." + std::string(127, 'o') : std::string(256, 'o')) << "\n";
        }
    }
    struct Case {
        std::string puzzle;
        std::string language;
        std::string start;   // the line's beginning
        std::string limits;  // and its end
    };
    const std::vector<Case> cases = {
        {"holed-row-column.txt", "en_US.UTF-8",
         "toggle-solver: holed-row-column.txt: too costly to work out: an estimated ",
         "MiB of memory, past the limits of 60 s and 2048 MiB\n"},
        {"lights-out:16384x16384:rule=knight", "en_US.UTF-8",
         "toggle-solver: lights-out:16384x16384:rule=knight: too costly to work out: an estimated ",
         "past the limits of 60 s and 2048 MiB\n"},
        {"tall-stencil.txt", "en_US.UTF-8", "toggle-solver: tall-stencil.txt: too costly to work out: an estimated ",
         "past the limits of 60 s and 2048 MiB\n"},
        {"holed-row-column.txt", "ko_KR.UTF-8", "toggle-solver: holed-row-column.txt: 풀기에 너무 커요: 예상 작업 ",
         "한계인 60초와 2048 MiB를 넘어요\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle + " in " + c.language);
        const auto run = run_with_arguments({"--puzzle", c.puzzle}, "0 0 0\n", {{"LANG", c.language}});
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.starts_with(c.start)) << run.errors;
        EXPECT_TRUE(run.errors.ends_with(c.limits)) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST(CostRefusal, APuzzleWithinTheBudgetIsAnswered) {
#ifdef _WIN32
    GTEST_SKIP() << "reads the dialogue as a UTF-8 terminal shows it, with LF line ends";
#endif
    // A 1 x 1 board under a stencil of a million rows: only its middle can
    // reach the board, so a press advances the one cell by one step.
    {
        std::ofstream tall("tall-on-one-cell.txt", std::ios::binary);
        tall << "board 1x1\nstates 3\nstencil\n";
        for (int row = 0; row < 1'000'001; ++row) {
            tall << (row == 500'000 ? "1\n" : "2\n");
        }
    }
    const auto run = run_with_arguments({"--puzzle", "tall-on-one-cell.txt", "--json"}, "2\n", {{"LANG", "C"}});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.output, "{\"puzzle\": 1, \"solved\": true, \"presses\": 2, \"switches\": [1], \"counts\": [2]}\n");
    EXPECT_EQ(run.errors, "");
}

}  // namespace

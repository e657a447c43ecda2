#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/expected_dialogue.hpp"

// Boards on other grids named on the command line, run as a user would:
// written out, answered, and refused in one line.
namespace {

using test_support::ExpectedDialogue;
using test_support::run_with_arguments;

const ExpectedDialogue d = ExpectedDialogue::for_files(ExpectedDialogue::Text::utf8);

// Lines ended by '\n' as this platform's text output ends them.
std::string as_written(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines.empty() ? std::string() : d.lines(lines);
}

TEST(GridBoardsEndToEnd, ShownAnsweredAndRefused) {
    struct Case {
        std::string what;
        std::vector<std::string> arguments;
        std::string input;
        std::string output;  // the whole of it, unless empty
        std::string errors;
        int exit_status;
    };
    const std::vector<Case> cases = {
        {"a triangle is written as its wiring", {"-p", "lights-out-triangle:2", "--show-puzzle"}, "",
         "# toggle-solver puzzle: lights-out-triangle:2\n"
         "# One row per target, a digit per switch (switch 1 first): 1 means that the\n"
         "# switch flips the target.\n"
         "switches 1x4\ntargets 1x4\n1010  # target 1\n0110  # target 2\n1111  # target 3\n0011  # target 4\n",
         "", 0},
        {"a hexagon is written as a board with its stencil and its corners as holes",
         {"-p", "lights-out-hex:2:states=3", "--show-puzzle"}, "",
         "# toggle-solver puzzle: lights-out-hex:2:states=3\n"
         "# A board: every cell is a switch and a target, numbered row by row.\n"
         "board 3x3\nstates 3\nstencil\n.11\n111\n11.\nshape\n.oo\nooo\noo.\n",
         "", 0},
        {"a cube too large for a whole wiring", {"-p", "lights-out-cube:53"}, "", "",
         "toggle-solver: lights-out-cube:53: too many cells: 16854; with 2 states a board holds at most 16384\n", 2},
        {"a box drawn past the sides of a board", {"-p", "lights-out:2x2048x4:states=3"}, "", "",
         "toggle-solver: lights-out:2x2048x4:states=3: too large: it is drawn as a board of 4097x4, and with 3 "
         "states a board's sides go up to 4096\n",
         2},
        {"a hexagonal rhombus past the budget", {"-p", "lights-out-hex:16384x16384"}, "", "",
         "toggle-solver: lights-out-hex:16384x16384: too costly to work out: an estimated 122 s of work and 975 "
         "MiB of memory, past the limits of 60 s and 2048 MiB\n",
         2},
        {"a hexagonal board's name with an option it does not take", {"-p", "lights-out-hex:3:torus"}, "", "",
         "toggle-solver: bad board name \"lights-out-hex:3:torus\": expected lights-out-hex:RxC[:states=M], "
         "lights-out-hex:N[:states=M], with sides from 1 to 16384 and M from 2 to 255, given at most once\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto finished = run_with_arguments(c.arguments, c.input);
        if (!c.output.empty()) {
            EXPECT_EQ(finished.output, as_written(c.output));
        }
        EXPECT_EQ(finished.errors, as_written(c.errors));
        EXPECT_EQ(finished.exit_status, c.exit_status);
    }
}

// Answers on each kind, as JSON lines: a pattern some presses make is
// solved, on the cube of the example file and on a box chased or not.
TEST(GridBoardsEndToEnd, EachKindAnswersAPatternPressesMake) {
    struct Case {
        std::string name;
        std::string input;
    };
    const std::vector<Case> cases = {
        {"lights-out-triangle:2", "1 0 1 0\n"},  // switch 1
        {"lights-out-hex:2x2", "1 1 1 0\n"},       // switch 1
        {"lights-out-hex:2", "1 1 1 1 0 0 0\n"},   // switch 1
        {"lights-out:2x2x2", "1 1 1 0 1 0 0 0\n"},  // switch 1
        {"lights-out-cube:1", "1 0 1 1 1 1\n"},     // switch 1 of the top: all but the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto finished = run_with_arguments({"-p", c.name, "--json", "--fewest"}, c.input);
        EXPECT_NE(finished.output.find("\"solved\": true, \"presses\": 1, \"switches\": [1]"), std::string::npos)
            << finished.output;
        EXPECT_EQ(finished.errors, "");
        EXPECT_EQ(finished.exit_status, 0);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/test_files.hpp"

namespace {

using test_support::run_with_arguments;
using test_support::unix_lines;
using test_support::write_file;

std::string first_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }


// The messages here need no escape but that of their quotes.
std::string json_quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// A bad row drops its whole puzzle: the next puzzle starts at its own first
// row, and is answered as if it came alone.
TEST(DialogueOutcomes, DigitRowsStartEachPuzzleAfterABadOneAtItsOwnFirstRow) {
    const std::vector<std::string> arguments = {"-p", "lights-out:3x3", "--compact", "--json"};
    const auto batch = run_with_arguments(arguments, "100\n0a0\n000\n\n111\n111\n111\n\n010\n000\n000\n");
    const std::string second = unix_lines(run_with_arguments(arguments, "111\n111\n111\n").output);
    const std::string third = unix_lines(run_with_arguments(arguments, "010\n000\n000\n").output);
    const std::string second_answer = second.substr(second.find(", "));
    const std::string third_answer = third.substr(third.find(", "));
    EXPECT_EQ(unix_lines(batch.output), "{\"puzzle\": 1, \"error\": \"target 5: \\\"a\\\" is not a digit; discarded that "
                            "puzzle's values\", \"code\": \"bad_token\"}\n"
                            "{\"puzzle\": 2" + second_answer +
                                "{\"puzzle\": 3" + third_answer);
    EXPECT_EQ(batch.exit_status, 1);
}

// Every puzzle that fails in JSON says why in words and by a code.
TEST(DialogueOutcomes, FailedPuzzlesInJsonCarryATextAndACode) {
    write_file("short-targets.pbm", std::string("P4\n3 3\n\x00\x00", 9));
    write_file("bright-targets.pgm", "P2\n3 3\n1\n0 0 0 0 3 0 0 0 0\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        std::string code;
        int status;
    };
    const Case cases[] = {
        {{"-p", "lights-out:3x3"}, "0 0 x\n", "bad_token", 1},
        {{"-p", "lights-out:3x3"}, "0 0 0\n", "puzzle_unfinished", 1},
        {{"-p", "lights-out:3x3", "--compact"}, "00\n000\n000\n", "bad_row_length", 1},
        {{"-p", "lights-out:3x3", "--compact"}, "000\n0.0\n000\n", "bad_hole", 1},
        {{"-p", "lights-out:3x3", "--compact"}, "000\n000\n", "puzzle_unfinished", 1},
        {{"-p", "lights-out:3x3", "--targets-image", "short-targets.pbm"}, "", "bad_image", 2},
        {{"-p", "lights-out:3x3", "--targets-image", "bright-targets.pgm"}, "", "bad_image", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--json");
        const auto result = run_with_arguments(arguments, c.input);
        SCOPED_TRACE(c.input + " " + c.arguments.back());
        const std::string error = first_line(result.errors).substr(std::string("toggle-solver: ").size());
        ASSERT_FALSE(error.empty());
        EXPECT_EQ(unix_lines(result.output), "{\"puzzle\": 1, \"error\": " + json_quoted(error) + ", \"code\": \"" + c.code + "\"}\n");
        EXPECT_EQ(result.exit_status, c.status);
    }
}

// However large the proof, stderr tells it in one short line: its count,
// its first targets, and where to find all of it.
TEST(DialogueOutcomes, AProofOfAnySizeIsOneShortLine) {
    const std::string program = "toggle-solver: ";
    struct Case {
        std::string board;
        std::size_t targets;
    };
    const Case cases[] = {{"lights-out:128x128", 128 * 128}, {"lights-out:424x424", 424 * 424}};
    for (const Case& c : cases) {
        std::string input = "1";
        for (std::size_t t = 1; t < c.targets; ++t) {
            input += " 0";
        }
        input += "\n";
        const auto result = run_with_arguments({"-p", c.board}, input);
        SCOPED_TRACE(c.board);
        ASSERT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "one line";
        const std::string line = first_line(result.errors);
        EXPECT_LE(line.size(), program.size() + 200) << line;
        EXPECT_NE(line.find(" targets 1, "), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(", ...; --json or --proof-image lists them all")) << line;
    }
}

// A file whose first line has no end in sight is no puzzle: refused in one
// line once the limit is passed, rather than read to its end (which, for a
// device such as /dev/zero, never comes).
TEST(PuzzleFileInput, AFirstLineWithNoEndIsRefusedInOneLine) {
    write_file("endless.txt", std::string(70000, 'x'));
    write_file("long-but-a-puzzle.txt", "switches 1x1\ntargets 1x1\n1\n");
    const auto endless = run_with_arguments({"-p", "endless.txt"}, "");
    EXPECT_EQ(endless.errors.find('\n'), endless.errors.size() - 1) << "one line";
    EXPECT_EQ(first_line(endless.errors), "toggle-solver: endless.txt:1: the first line has no end within 65536 bytes: \"" +
                                              std::string(40, 'x') + "\"; this is no puzzle file");
    EXPECT_EQ(endless.output, "");
    EXPECT_EQ(endless.exit_status, 2);
    const auto puzzle = run_with_arguments({"-p", "long-but-a-puzzle.txt"}, "1\n");
    EXPECT_EQ(puzzle.errors, "");
    EXPECT_EQ(puzzle.exit_status, 0);
}

}  // namespace

/*
 * Checks how a list of arguments becomes one action, the argument at fault and the option values.
 * Each table row is passed to parse_command_line by itself, and the returned CommandLine is
 * compared field by field, so no row depends on another and nothing is read or run. The first test
 * covers the choice of action and the errors, the second the spellings of the puzzle option, and
 * the third the compact form and the image paths. Values such as the fewest flag or the paths are
 * compared only for actions where the tables give them meaning.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "command_line/command_line.hpp"

namespace {

using toggle_solver::CommandLine;
using toggle_solver::parse_command_line;
using Action = CommandLine::Action;

// Besides each action, this pins which error is reported when several arguments could be blamed,
// and how that argument is spelled in the result.
TEST(CommandLine, OptionsAndUsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        // Changes the reading of "/?" alone in this table: help when true, an unexpected argument
        // when false.
        bool windows;
        Action action;
        // Compared only when the action is solve or show_help. The conflicting row "--fewest
        // --show-puzzle" lists false here, and that value is never checked.
        bool fewest;
        // Empty when nothing is at fault. An unknown option is given back whole, as in
        // "--fewest=yes", while a known option with a missing or repeated value is given by its
        // name alone: "--puzzle=" yields "--puzzle" and "-pb" yields "-p".
        std::string offending;
    };
    // Order decides several rows. The first of help and version wins, yet an unknown option after
    // "--help" still turns the result into an error, and of two errors the first is reported. When
    // two modes clash the later one is blamed, but when a mode clashes with a plain option the
    // option is blamed in either order, as "--analyse --fewest" and "--fewest --show-puzzle" show.
    const Case cases[] = {
        {{}, false, Action::solve, false, ""},
        {{"--fewest"}, false, Action::solve, true, ""},
        {{"--fewest", "--fewest"}, false, Action::solve, true, ""},
        {{"--help"}, false, Action::show_help, false, ""},
        {{"-h"}, false, Action::show_help, false, ""},
        {{"--version"}, false, Action::show_version, false, ""},
        {{"-V"}, false, Action::show_version, false, ""},
        {{"--version", "--help"}, false, Action::show_version, false, ""},
        {{"--fewest", "-h"}, false, Action::show_help, true, ""},
        {{"/?"}, true, Action::show_help, false, ""},
        {{"/?"}, false, Action::unexpected_argument, false, "/?"},
        {{"--"}, false, Action::solve, false, ""},
        {{"--", "--help"}, false, Action::unexpected_argument, false, "--help"},
        {{"--fewest", "puzzles.txt"}, false, Action::unexpected_argument, false, "puzzles.txt"},
        {{"-"}, false, Action::unexpected_argument, false, "-"},
        {{"--few"}, false, Action::unknown_option, false, "--few"},
        {{"--fewest=yes"}, false, Action::unknown_option, false, "--fewest=yes"},
        {{"-v"}, false, Action::unknown_option, false, "-v"},
        {{"-hV"}, false, Action::unknown_option, false, "-hV"},
        {{"--help", "--bogus"}, false, Action::unknown_option, false, "--bogus"},
        {{"--bogus", "extra"}, false, Action::unknown_option, false, "--bogus"},
        {{"--analyse", "--json"}, false, Action::analyse, false, ""},
        {{"--analyse", "--analyze"}, false, Action::analyse, false, ""},
        {{"--show-puzzle", "-p", "x"}, false, Action::show_puzzle, false, ""},
        {{"--show-puzzle", "--analyse"}, false, Action::conflicting_options, false, "--analyse"},
        {{"--analyze", "--show-puzzle"}, false, Action::conflicting_options, false, "--show-puzzle"},
        {{"--help", "--analyse", "--show-puzzle"}, false, Action::conflicting_options, false, "--show-puzzle"},
        {{"--analyse", "--fewest"}, false, Action::conflicting_options, false, "--fewest"},
        {{"--fewest", "--show-puzzle"}, false, Action::conflicting_options, false, "--fewest"},
        {{"--show-puzzle", "--json"}, false, Action::conflicting_options, false, "--json"},
        {{"-p", "a", "--puzzle", "a"}, false, Action::repeated_option, false, "--puzzle"},
        {{"--puzzle=a", "-p", "b"}, false, Action::repeated_option, false, "-p"},
        {{"-p", ""}, false, Action::missing_option_argument, false, "-p"},
        {{"--puzzle", ""}, false, Action::missing_option_argument, false, "--puzzle"},
        {{"--puzzle="}, false, Action::missing_option_argument, false, "--puzzle"},
        {{"-p"}, false, Action::missing_option_argument, false, "-p"},
        {{"-pa", "-p", "b"}, false, Action::repeated_option, false, "-p"},
        {{"--puzzle", "a", "-pb"}, false, Action::repeated_option, false, "-p"},
        {{"--from-state"}, false, Action::solve, false, ""},
        {{"--from-state", "--fewest", "--json"}, false, Action::solve, true, ""},
        {{"--analyse", "--from-state"}, false, Action::conflicting_options, false, "--from-state"},
        {{"--from-state", "--show-puzzle"}, false, Action::conflicting_options, false, "--from-state"},
        {{"--from-state=yes"}, false, Action::unknown_option, false, "--from-state=yes"},
        {{"-P", "a"}, false, Action::unknown_option, false, "-P"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Joins the arguments into one text, so a failure names its row.
        for (const auto argument : c.arguments) {
            shown += std::string(argument) + " ";
        }
        const CommandLine parsed = parse_command_line(c.arguments, c.windows);
        EXPECT_EQ(parsed.action, c.action) << shown;
        if (c.action == Action::solve || c.action == Action::show_help) {
            EXPECT_EQ(parsed.fewest_switches, c.fewest) << shown;
        }
        EXPECT_EQ(parsed.offending, c.offending) << shown;
    }
}

// The puzzle as given, in each spelling of the option.
TEST(CommandLine, PuzzleSpellings) {
    // Whatever follows the option is its value, even if it looks like an option: "--puzzle -p" and
    // "-p-p" both give the puzzle "-p". The letter case of the value is kept, as the 5X5 row
    // shows.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"-p", "lights-out:5x5"}, "lights-out:5x5"},
        {{"-plights-out:5x5"}, "lights-out:5x5"},
        {{"--puzzle=lights-out:5X5"}, "lights-out:5X5"},
        {{"--puzzle", "-p"}, "-p"},
        {{"-p-p"}, "-p"},
        {{"--fewest", "-pfile.txt", "--json"}, "file.txt"},
    };
    for (const auto& [arguments, puzzle] : cases) {
        const CommandLine parsed = parse_command_line(arguments, false);
        EXPECT_EQ(parsed.action, Action::solve) << puzzle;
        // Ends the test before the optional is dereferenced while empty.
        ASSERT_TRUE(parsed.puzzle.has_value()) << puzzle;
        EXPECT_EQ(*parsed.puzzle, puzzle);
    }
    // The table in the first test shows that "--from-state" is accepted but not that it is
    // recorded, so the flag is checked here both set and unset.
    EXPECT_TRUE(parse_command_line(std::vector<std::string_view>{"--from-state"}, false).from_state);
    EXPECT_FALSE(parse_command_line(std::vector<std::string_view>{"--fewest"}, false).from_state);
}

}  // namespace

namespace {

// The image options follow the puzzle option's rules: the value may be joined with "=" or come as
// the next argument, an empty or absent one is missing, and a second one is a repeat even in the
// other spelling.
TEST(CommandLine, CompactFormAndImages) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string offending;
        // Like the three paths below, compared only when the action is solve. The row "--compact
        // --analyse" lists false though the option was given, and that value is not checked.
        bool compact;
        std::string targets;  // the paths taken, "-" for none
        std::string answer;
        std::string proof;
    };
    // In the second row "--proof-image" takes "--x" as its path rather than reporting an unknown
    // option. "--targets-images=a" is unknown because a name must match in full, and after "--"
    // even "--compact" counts as an unexpected argument.
    const Case cases[] = {
        {{"--compact"}, Action::solve, "", true, "-", "-", "-"},
        {{"--targets-image", "t.pbm", "--answer-image=a.pbm", "--proof-image", "--x"}, Action::solve, "", false,
         "t.pbm", "a.pbm", "--x"},
        {{"--targets-image=in.pgm", "--compact", "--json"}, Action::solve, "", true, "in.pgm", "-", "-"},
        {{"--targets-image"}, Action::missing_option_argument, "--targets-image", false, "-", "-", "-"},
        {{"--answer-image="}, Action::missing_option_argument, "--answer-image", false, "-", "-", "-"},
        {{"--proof-image", "a", "--proof-image=b"}, Action::repeated_option, "--proof-image", false, "-", "-", "-"},
        {{"--targets-images=a"}, Action::unknown_option, "--targets-images=a", false, "-", "-", "-"},
        {{"--compact", "--analyse"}, Action::conflicting_options, "--compact", false, "-", "-", "-"},
        {{"--show-puzzle", "--answer-image", "a"}, Action::conflicting_options, "--answer-image", false, "-", "-",
         "-"},
        {{"--", "--compact"}, Action::unexpected_argument, "--compact", false, "-", "-", "-"},
    };
    // Turns an absent path into "-" so that it can be compared as a string. A path really given as
    // "-" would look the same, and no row uses one.
    const auto path = [](const std::optional<std::string>& taken) { return taken ? *taken : std::string("-"); };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto argument : c.arguments) {
            shown += std::string(argument) + " ";
        }
        const CommandLine parsed = parse_command_line(c.arguments, false);
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.offending, c.offending) << shown;
        // After an error only the action and the argument at fault are held to the table.
        if (c.action == Action::solve) {
            EXPECT_EQ(parsed.compact, c.compact) << shown;
            EXPECT_EQ(path(parsed.targets_image), c.targets) << shown;
            EXPECT_EQ(path(parsed.answer_image), c.answer) << shown;
            EXPECT_EQ(path(parsed.proof_image), c.proof) << shown;
        }
    }
}

}  // namespace

/*
 * Runs the toggle-solver program as a child process with given arguments and empty input, then
 * checks its exit status, output and errors. The table tests cover text, JSON and refused
 * requests. The facts test asks for the analysis of very large boards twice, as a report and as
 * JSON, and expects the same numbers from both. Refusals must exit with status 2, and where output
 * is checked it must be empty, with the message among the errors. Line ends are made uniform
 * before whole texts are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.hpp"

// Tables and the facts of plus boards past the built sides, run as a user
// would.
namespace {

using test_support::run_with_arguments;
using test_support::unix_lines;


TEST(PlusTable, PrintsALineForEachSizeInTextAndJson) {
    const auto text = run_with_arguments({"--table", "lights-out:NxN", "3..6"}, "");
    EXPECT_EQ(text.exit_status, 0);
    EXPECT_EQ(unix_lines(text.output), "3 0\n4 4\n5 2\n6 0\n");
    EXPECT_EQ(text.errors, "");
    // 7 rows of N: the same as N rows of 7, whichever side varies.
    const auto seven = run_with_arguments({"--table=lights-out:7xN", "1..9"}, "");
    // The run above joins the option to its value with an equals sign and this one passes them
    // apart, so equal output also shows that both spellings are read alike.
    const auto seven_turned = run_with_arguments({"--table", "lights-out:Nx7", "1..9"}, "");
    EXPECT_EQ(seven.output, seven_turned.output);
    // Two empty outputs would be equal too, so the nine lines for 1..9 are counted.
    EXPECT_EQ(std::count(seven.output.begin(), seven.output.end(), '\n'), 9);
    const auto json = run_with_arguments({"--table", "lights-out-torus:NxN:states=3", "4..5", "--json"}, "");
    EXPECT_EQ(json.exit_status, 0);
    // Rank and null space dimension add up to the cells, 11 + 5 = 16 and 17 + 8 = 25, and the
    // solvable patterns are the states raised to the rank.
    EXPECT_EQ(unix_lines(json.output),
              "{\"n\": 4, \"rank\": 11, \"null_space_dimension\": 5, \"solvable_patterns\": \"3^11\"}\n"
              "{\"n\": 5, \"rank\": 17, \"null_space_dimension\": 8, \"solvable_patterns\": \"3^17\"}\n");
}

TEST(PlusTable, RefusesWhatItCannotServeInOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        // Only the start of the message is compared, so a case can pin as much of the wording as
        // it needs; the last one pins just the program's name.
        std::string errors_start;
    };
    const std::vector<Case> cases = {
        {{"--table", "lights-out:5x5", "1..3"}, "toggle-solver: cannot make a table of \"lights-out:5x5\""},
        {{"--table", "lights-out:NxN:rule=king", "1..3"}, "toggle-solver: cannot make a table of"},
        {{"--table", "lights-out:NxN:states=4", "1..3"}, "toggle-solver: cannot make a table of"},
        {{"--table", "lights-out:NxN", "3..2"}, "toggle-solver: bad range \"3..2\""},
        {{"--table", "lights-out:NxN", "0..2"}, "toggle-solver: bad range"},
        {{"--table", "lights-out:NxN", "1-2"}, "toggle-solver: bad range"},
        {{"--table", "lights-out:NxN", "1..1000000"}, "toggle-solver: a table of lights-out:NxN over 1..1000000"},
        {{"--table", "lights-out:NxN", "1..2", "--analyse"}, "toggle-solver: --analyse cannot be used with --table"},
        {{"--table", "lights-out:NxN"}, "toggle-solver: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const auto run = run_with_arguments(c.arguments, "");
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.starts_with(c.errors_start)) << run.errors;
        // A single newline shows that nothing, such as a usage text, follows the message.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

// Finds the first such key by plain text search and returns what follows it up to the next comma
// or closing brace, or an empty string when the key is absent. It suits bare numbers only, since a
// comma inside a quoted value would cut it short.
std::string json_number(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return "";
    }
    // The 4 skips the two quotes, the colon and the space: in {"n": 4, "rank": 11, the key is
    // found at 9, and 9 + 4 + 4 = 17 is where 11 starts.
    const std::size_t start = at + key.size() + 4;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// Past the sides any engine builds: the report and the JSON tell the same
// rank and dimension, and the bases are left out.
TEST(PlusFacts, GiantBoardsAreToldInTextAndJsonAlike) {
#ifdef _WIN32
    GTEST_SKIP() << "reads the report as a UTF-8 terminal shows it, with LF line ends";
#endif
    struct Case {
        std::string puzzle;
        std::string rank;
        std::string dimension;
    };
    // In each case rank and dimension sum to the cells, as 99999 + 1 = 20000 x 5. They are kept as
    // text because they are searched for in the output as printed.
    const std::vector<Case> cases = {
        {"lights-out-torus:1000000000x100000", "99999999999744", "256"},
        {"lights-out:20000x5", "99999", "1"},
        {"lights-out:20000x5:states=3", "99998", "2"},
        {"lights-out:100000x1000", "100000000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        const auto text = run_with_arguments({"--analyse", "--puzzle", c.puzzle}, "");
        const auto json = run_with_arguments({"--analyse", "--json", "--puzzle", c.puzzle}, "");
        EXPECT_EQ(text.exit_status, 0) << text.errors;
        EXPECT_EQ(json.exit_status, 0) << json.errors;
        // The words after each number end it, so that a dimension of 1 cannot match one of 12.
        EXPECT_NE(text.output.find("has rank " + c.rank + " over "), std::string::npos) << text.output;
        EXPECT_NE(text.output.find("dimension " + c.dimension + " ("), std::string::npos) << text.output;
        EXPECT_EQ(json_number(json.output, "rank"), c.rank);
        EXPECT_EQ(json_number(json.output, "null_space_dimension"), c.dimension);
        // With dimension 0 there are no quiet patterns to leave out, so neither output is asked to
        // say so.
        if (c.dimension != "0") {
            EXPECT_NE(text.output.find("They are left out"), std::string::npos);
            EXPECT_NE(json.output.find("\"quiet_patterns\": null"), std::string::npos);
        }
    }
    // A count of too many digits is a power.
    const auto giant = run_with_arguments({"--analyse", "--json", "--puzzle", "lights-out:1000000000x1000"}, "");
    EXPECT_NE(giant.output.find("\"solvable_patterns\": \"2^1000000000000\""), std::string::npos) << giant.output;
    // Past what the polynomials serve, the facts are refused with their
    // limits, in the user's language; a name that is no plus board's is
    // refused as a bad name.
    struct Refused {
        std::string board;
        std::string language;
        std::string errors;
    };
    const std::string limits_en = "too large for its facts: those of a plus board are told for sides up to "
                                  "1000000000, the shorter up to 1000000 (to 16384 when M is above 2)\n";
    // Three of these are one past a limit: 1000001 on the shorter side, 1000000001 on the longer,
    // and 16385 with three states. The list is not const because a case may be appended below.
    std::vector<Refused> refused = {
        {"lights-out:2000000x2000000", "en_US.UTF-8", "toggle-solver: lights-out:2000000x2000000: " + limits_en},
        {"lights-out-torus:1000001x1000001", "en_US.UTF-8",
         "toggle-solver: lights-out-torus:1000001x1000001: " + limits_en},
        {"lights-out:1000000001x1", "en_US.UTF-8", "toggle-solver: lights-out:1000000001x1: " + limits_en},
        {"lights-out:16385x16385:states=3", "en_US.UTF-8",
         "toggle-solver: lights-out:16385x16385:states=3: " + limits_en},
    };
#ifndef _WIN32  // a UTF-8 terminal's Korean
    refused.push_back({"lights-out:2000000x2000000", "ko_KR.UTF-8",
                       "toggle-solver: lights-out:2000000x2000000: 너무 커서 알려 줄 수 없어요. 플러스 규칙 보드는 "
                       "변이 1000000000까지, 짧은 변이 1000000까지(M이 2보다 크면 16384까지)일 때 알려 줘요\n"});
#endif
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.board + " in " + r.language);
        // Asking for JSON must not change a refusal: the same plain message, and still no output.
        for (const bool as_json : {false, true}) {
            std::vector<std::string> arguments = {"--analyse", "--puzzle", r.board};
            if (as_json) {
                arguments.emplace_back("--json");
            }
            const auto run = run_with_arguments(arguments, "", {{"LANG", r.language}});
            EXPECT_EQ(run.exit_status, 2);
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(unix_lines(run.errors), r.errors);
        }
    }
    // A side of ten digits above gets the message about limits, while the one of eleven digits
    // here is refused as a name.
    for (const std::string board : {"lights-out:20000x20000:states=4", "lights-out:20000x20000:rule=x",
                                    "lights-out:12345678901x1"}) {
        const auto run = run_with_arguments({"--analyse", "--puzzle", board}, "");
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_TRUE(run.errors.starts_with("toggle-solver: bad board name")) << run.errors;
    }
}

}  // namespace

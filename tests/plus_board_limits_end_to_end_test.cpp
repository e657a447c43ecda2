#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.hpp"

// Board names past their sides, run as a user would: refused before any
// input is read, in one line that says how far each rule reaches, in the
// user's language; within them, the prompt.
namespace {

using test_support::run_with_arguments;
using test_support::unix_lines;

TEST(PlusBoardLimitsEndToEnd, NamesPastTheirSidesAreRefusedWithWhatReachesFurther) {
#ifdef _WIN32
    GTEST_SKIP() << "reads the messages as a UTF-8 terminal shows them";
#endif
    const std::string english =
        ": expected lights-out:RxC[:states=M][:rule=NAME][:torus], with R and C from 1 to 16384 (to 4096 when M "
        "is above 2; under the plus rule to 65536, and to 16384 when M is a prime above 2), M from 2 to 255, NAME "
        "plus, x, king, knight or row-column, each option at most once\n";
    const std::string korean =
        ". lights-out:RxC[:states=M][:rule=NAME][:torus] 꼴이어야 해요. R과 C는 1부터 16384까지(M이 2보다 크면 "
        "4096까지. plus 규칙이면 65536까지, M이 2보다 큰 소수이면 16384까지), M은 2부터 255까지, NAME은 plus, x, "
        "king, knight, row-column이고, 옵션은 한 번씩만 써요\n";
    struct Case {
        std::string name;
        bool korean;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"lights-out:65537x1", false, true},
        {"lights-out-torus:2x65537", false, true},
        {"lights-out:65537x1", true, true},
        {"lights-out:16385x16:rule=x", false, true},
        {"lights-out:16385x16:rule=king:torus", true, true},
        {"lights-out:16385x16:states=3", false, true},
        {"lights-out:4097x16:states=4", false, true},
        {"lights-out:4097x16:states=3:rule=knight", false, true},
        {"lights-out:65536x16", false, false},
        {"lights-out-torus:65536x16", false, false},
        {"lights-out:16384x16:states=3", false, false},
        {"lights-out:16384x16:states=251:torus", false, false},
        {"lights-out:4096x16:states=4", false, false},
        {"lights-out:16384x16:rule=x", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = run_with_arguments({"--puzzle", c.name}, "",
                                            {{"LANG", c.korean ? "ko_KR.UTF-8" : "en_US.UTF-8"}});
        if (!c.refused) {
            EXPECT_EQ(run.exit_status, 0) << run.errors;
            EXPECT_EQ(run.output, "문제를 입력하세요\n");  // the dialogue is Korean whatever the language
            continue;
        }
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.output, "");
        const std::string expected = c.korean ? "toggle-solver: 잘못된 보드 이름이에요: \"" + c.name + "\"" + korean
                                              : "toggle-solver: bad board name \"" + c.name + "\"" + english;
        EXPECT_EQ(unix_lines(run.errors), expected);
    }
}

}  // namespace

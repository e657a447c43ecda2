/*
 * Checks that the language is chosen by the first non-empty value among LC_ALL, LC_MESSAGES and
 * LANG, with Korean for the language code ko and English as the fallback.
 */
#include <gtest/gtest.h>

#include "language/locale_language.hpp"

namespace {

using toggle_solver::Language;
using toggle_solver::language_for_locale;

TEST(LocaleLanguage, FirstNonEmptyVariableDecides) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        Language expected;
    };
    constexpr auto ko = Language::korean;
    constexpr auto en = Language::english;
    // The code ko must end there or be followed by an underscore, a dot or @, so kok_IN is not
    // taken for Korean; capitals do not match. A deciding C gives English although later variables
    // ask for Korean.
    const Case cases[] = {
        {"", "", "", en},
        {"", "", "C", en},
        {"", "", "POSIX", en},
        {"", "", "C.UTF-8", en},
        {"", "", "en_US.UTF-8", en},
        {"", "", "ko", ko},
        {"", "", "ko_KR", ko},
        {"", "", "ko_KR.UTF-8", ko},
        {"", "", "ko_KR.EUC-KR", ko},
        {"", "", "ko.UTF-8", ko},
        {"", "", "ko@latin", ko},
        {"", "", "kok_IN", en},
        {"", "", "KO_KR.UTF-8", en},
        {"", "ko_KR.UTF-8", "en_US.UTF-8", ko},
        {"", "en_US.UTF-8", "ko_KR.UTF-8", en},
        {"C", "ko_KR.UTF-8", "ko_KR.UTF-8", en},
        {"ko_KR.UTF-8", "C", "C", ko},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_for_locale(c.lc_all, c.lc_messages, c.lang), c.expected)
            << "LC_ALL=" << c.lc_all << " LC_MESSAGES=" << c.lc_messages << " LANG=" << c.lang;
    }
}

}  // namespace

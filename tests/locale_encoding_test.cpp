/*
 * Checks that the message encoding is chosen by the first non-empty value among LC_ALL, LC_CTYPE
 * and LANG, even when that value names no charset and a later one does.
 */
#include <gtest/gtest.h>

#include "language/locale_encoding.hpp"

namespace {

using toggle_solver::encoding_for_locale;
using toggle_solver::MessageEncoding;

struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    MessageEncoding expected;
};

TEST(LocaleEncoding, FirstNonEmptyVariableDecides) {
    constexpr auto cp949 = MessageEncoding::cp949;
    constexpr auto utf8 = MessageEncoding::utf8;
    // Case, hyphens and underscores in the charset do not matter, and a modifier after @ is left
    // out, so ko_KR.utf8@euckr stays UTF-8. The charset must match whole: a trailing dot is enough
    // to miss. A locale without a charset also falls back to UTF-8.
    const Case cases[] = {
        {"", "", "", utf8},
        {"", "", "C", utf8},
        {"", "", "POSIX", utf8},
        {"", "", "ko_KR.UTF-8", utf8},
        {"", "", "ko_KR", utf8},
        {"", "", "ko_KR.EUC-KR", cp949},
        {"", "", "ko_KR.euckr", cp949},
        {"", "", "ko_KR.euc_kr", cp949},
        {"", "", "ko_KR.CP949", cp949},
        {"", "", "ko_KR.cp-949", cp949},
        {"", "", "ko_KR.UHC", cp949},
        {"", "", "ko_KR.eucKR@latin", cp949},
        {"", "", "ko_KR.utf8@euckr", utf8},
        {"", "", "en_US.EUC-JP", utf8},
        {"", "", "ko_KR.EUC-KR.", utf8},
        {"", "ko_KR.EUC-KR", "en_US.UTF-8", cp949},
        {"", "en_US.UTF-8", "ko_KR.EUC-KR", utf8},
        {"ko_KR.CP949", "en_US.UTF-8", "en_US.UTF-8", cp949},
        {"C", "ko_KR.EUC-KR", "ko_KR.EUC-KR", utf8},
        {"C.UTF-8", "", "ko_KR.UHC", utf8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encoding_for_locale(c.lc_all, c.lc_ctype, c.lang), c.expected)
            << "LC_ALL=" << c.lc_all << " LC_CTYPE=" << c.lc_ctype << " LANG=" << c.lang;
    }
}

}  // namespace

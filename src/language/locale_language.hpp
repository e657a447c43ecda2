#pragma once

#include <string_view>

#include "language/language.hpp"

namespace toggle_solver {

// The POSIX rule: the first non-empty of LC_ALL, LC_MESSAGES and LANG names
// the locale; a language part of "ko" ("ko", "ko_KR.UTF-8", "ko_KR.EUC-KR",
// ...) means Korean, anything else (no locale, "C" and "POSIX" included)
// English. Read from the names as written, like the encoding.
[[nodiscard]] Language language_for_locale(std::string_view lc_all, std::string_view lc_messages,
                                           std::string_view lang);

}  // namespace toggle_solver

#pragma once

#include <string_view>

#include "language/message_encoding.hpp"

namespace toggle_solver {

// The POSIX rule: the first non-empty of LC_ALL, LC_CTYPE and LANG names the
// locale; a codeset of EUC-KR, CP949 or UHC means a CP949 terminal, anything
// else (no locale and "C" included) UTF-8. The names are read as written, not
// through setlocale, so a Korean locale that is not installed still counts.
[[nodiscard]] MessageEncoding encoding_for_locale(std::string_view lc_all,
                                                  std::string_view lc_ctype,
                                                  std::string_view lang);

}  // namespace toggle_solver

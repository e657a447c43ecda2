#pragma once

#include <string_view>

namespace toggle_solver {

// The POSIX precedence of locale variables: LC_ALL, then the category's own
// variable (LC_CTYPE, LC_MESSAGES, ...), then LANG; an empty one counts as
// unset.
[[nodiscard]] constexpr std::string_view effective_locale(std::string_view lc_all,
                                                          std::string_view category,
                                                          std::string_view lang) {
    if (!lc_all.empty()) {
        return lc_all;
    }
    return category.empty() ? lang : category;
}

}  // namespace toggle_solver

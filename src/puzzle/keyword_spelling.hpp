#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace toggle_solver {

// The keyword that `word` spells in other letter cases ("Board", "RULE"),
// so that the message can say so; none when `word` is a keyword as written
// or no keyword at all.
[[nodiscard]] inline std::optional<std::string> keyword_in_lower_case(std::string_view word,
                                                                      std::initializer_list<std::string_view> keywords) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string_view keyword : keywords) {
        const bool same_letters = word.size() == keyword.size() &&
                                  std::equal(word.begin(), word.end(), keyword.begin(),
                                             [&lower](char a, char b) { return lower(a) == b; });
        if (same_letters && word != keyword) {
            return std::string(keyword);
        }
    }
    return std::nullopt;
}

}  // namespace toggle_solver

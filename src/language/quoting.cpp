#include "language/quoting.hpp"

#include "language/message_catalog.hpp"

namespace toggle_solver {

std::string quoted_bytes(std::string_view bytes) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
            quoted.push_back(c);
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted.push_back(c);
        } else {
            quoted.append("\\x");
            quoted.push_back(hex_digits[byte >> 4U]);
            quoted.push_back(hex_digits[byte & 0xFU]);
        }
    }
    quoted.push_back('"');
    return quoted;
}

std::string quoted_excerpt(std::string_view start, std::uint64_t length,
                           const MessageCatalog& texts) {
    std::string quoted = quoted_bytes(start);
    if (length > start.size()) {
        quoted.append(fill_in(texts.cut_token, {std::to_string(length)}));
    }
    return quoted;
}

std::string listed(const std::vector<std::string>& numbers, const MessageCatalog& texts) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            list.append(i + 1 == numbers.size() ? texts.list_last_separator : texts.list_separator);
        }
        list.append(numbers[i]);
    }
    return list;
}

}  // namespace toggle_solver

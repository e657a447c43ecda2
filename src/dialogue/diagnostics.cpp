#include "dialogue/diagnostics.hpp"

namespace toggle_solver {

void Diagnostics::report(std::string_view text) {
    std::string line = "toggle-solver: ";
    line.append(text);
    line.push_back('\n');
    try {
        sink_.write(line);
    } catch (const StreamError&) {
        // Deliberately dropped; see the class comment.
    }
}

std::string quoted_token(const Token& token) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : token.start()) {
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
    if (token.length > token.start().size()) {
        quoted.append(" (cut; " + std::to_string(token.length) + " bytes in all)");
    }
    return quoted;
}

}  // namespace toggle_solver

#include "dialogue/diagnostics.hpp"

#include "language/korean_code_page.hpp"

namespace toggle_solver {

namespace {

constexpr std::size_t held_bytes = 64 * 1024;

}  // namespace

void Diagnostics::report(std::string_view text, std::initializer_list<std::string_view> details) {
    report_text(fill_in(text, details));
}

void Diagnostics::report_text(std::string_view filled) {
    std::string line = "toggle-solver: ";
    line.append(text_in(encoding_, filled));
    line.push_back('\n');
    if (holding_) {
        held_.append(line);
        if (held_.size() >= held_bytes) {
            flush();
        }
        return;
    }
    write(line);
}

void Diagnostics::flush() {
    if (!held_.empty()) {
        write(held_);
        held_.clear();
    }
}

void Diagnostics::write(std::string_view lines) {
    try {
        sink_.write(lines);
    } catch (const StreamError&) {
        // Deliberately dropped; see the class comment.
    }
}

void Diagnostics::report(const StreamError& error) {
    // The run ends here: whatever was held goes out, and this at once.
    flush();
    holding_ = false;
    std::string_view text = texts_.cannot_write_output;
    switch (error.failure()) {
        case StreamFailure::reading_input:
            text = texts_.cannot_read_input;
            break;
        case StreamFailure::writing_output:
            text = texts_.cannot_write_output;
            break;
        case StreamFailure::writing_diagnostics:
            text = texts_.cannot_write_diagnostics;
            break;
    }
    report(text, {error.reason()});
}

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

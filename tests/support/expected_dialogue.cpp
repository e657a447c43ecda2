/*
 * Builds the exact bytes that tests compare with the program's output. The encoding and newline
 * chosen at construction run through every message, and the larger answers are put together from
 * the single lines and the grid.
 */
#include "support/expected_dialogue.hpp"

#include <utility>

namespace test_support {

ExpectedDialogue::ExpectedDialogue(Text text, std::string newline)
    : text_(text), newline_(std::move(newline)) {}

ExpectedDialogue ExpectedDialogue::for_files(Text posix_text) {
#ifdef _WIN32
    (void)posix_text;
    // The Windows build ignores the requested text and always expects CP949.
    return {Text::cp949, "\r\n"};
#else
    return {posix_text, "\n"};
#endif
}

std::string ExpectedDialogue::prompt() const {
    // "문제를 입력하세요"
    return (text_ == Text::cp949
                ? std::string("\xB9\xAE\xC1\xA6\xB8\xA6\x20\xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4")
                : std::string("\xEB\xAC\xB8\xEC\xA0\x9C\xEB\xA5\xBC\x20\xEC\x9E\x85\xEB\xA0\xA5"
                              "\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94")) +
           newline_;
}

std::string ExpectedDialogue::clear_line() const {
    // "클리어!"
    return (text_ == Text::cp949 ? std::string("\xC5\xAC\xB8\xAE\xBE\xEE\x21")
                                 : std::string("\xED\x81\xB4\xEB\xA6\xAC\xEC\x96\xB4\x21")) +
           newline_;
}

std::string ExpectedDialogue::no_answer_line() const {
    // "답이 없어요"
    return (text_ == Text::cp949 ? std::string("\xB4\xE4\xC0\xCC \xBE\xF8\xBE\xEE\xBF\xE4")
                                 : std::string("\xEB\x8B\xB5\xEC\x9D\xB4 \xEC\x97\x86\xEC\x96\xB4\xEC\x9A\x94")) +
           newline_;
}

std::string ExpectedDialogue::grid(std::uint32_t candidate) const {
    std::string text;
    for (int k = 1; k <= 25; ++k) {
        // Switch k is bit k - 1, lowest first, and a space follows every digit, even the last of a
        // row. Candidate 1 therefore starts with the row "1 0 0 0 0 ".
        text += ((candidate >> (k - 1)) & 1U) != 0 ? "1 " : "0 ";
        if (k % 5 == 0) {
            text += newline_;
        }
    }
    return text;
}

std::string ExpectedDialogue::solved(std::uint32_t candidate) const {
    // The bound is 2^25, one past the largest number that 25 switches can form.
    return "33554432" + newline_ + clear_line() + grid(candidate);
}

std::string ExpectedDialogue::unmatched() const {
    // 33554431 is 2^25 - 1, so all 25 bits are set and the grid is all ones.
    return "33554432" + newline_ + grid(33554431);
}

std::string ExpectedDialogue::lines(const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& line : lines) {
        text += line + newline_;
    }
    return text;
}

// Each character is one value: "011" gives "0 1 1" and a line feed, whatever the platform's
// newline.
std::string puzzle_line(const std::string& values) {
    std::string line;
    for (const char v : values) {
        if (!line.empty()) {
            line += ' ';
        }
        line += v;
    }
    return line + "\n";
}

}  // namespace test_support

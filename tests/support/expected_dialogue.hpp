#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// What the program should print, written independently of the program: the
// message bytes are spelled out here, and grids are drawn from candidate bits.
class ExpectedDialogue {
public:
    enum class Text { utf8, cp949 };

    ExpectedDialogue(Text text, std::string newline);

    // The expectations for this platform's build when output goes to a file:
    // LF and the given text on POSIX; CR LF and CP949 on Windows.
    static ExpectedDialogue for_files(Text posix_text);

    [[nodiscard]] std::string prompt() const;
    // Bound line, clear line and the grid of the matching candidate.
    [[nodiscard]] std::string solved(std::uint32_t candidate) const;
    // Bound line and the all-ones grid, with no clear line.
    [[nodiscard]] std::string unmatched() const;
    [[nodiscard]] std::string grid(std::uint32_t candidate) const;
    [[nodiscard]] std::string clear_line() const;
    // In place of a grid when a puzzle of more than two states has no answer.
    [[nodiscard]] std::string no_answer_line() const;
    // Lines as this platform's text output writes them.
    [[nodiscard]] std::string lines(const std::vector<std::string>& lines) const;

private:
    Text text_;
    std::string newline_;
};

// Sixteen values, target 1 first, as one input line.
std::string puzzle_line(const std::string& values);

}  // namespace test_support

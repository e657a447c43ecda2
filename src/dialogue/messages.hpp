#pragma once

#include <string_view>

#include "language/message_encoding.hpp"

namespace toggle_solver {

struct DialogueMessages {
    std::string_view prompt;  // "문제를 입력하세요": please enter the problem
    std::string_view clear;   // "클리어!": clear
    // "답이 없어요": there is no answer. Said in place of a grid when a
    // puzzle of more than two states has none; with two states the dialogue
    // draws the all-ones grid, as it always has.
    std::string_view no_answer;
};

// Spelled out as bytes so no compiler's source-encoding guess can alter them.
[[nodiscard]] constexpr DialogueMessages messages_in(MessageEncoding encoding) {
    if (encoding == MessageEncoding::cp949) {
        return {"\xB9\xAE\xC1\xA6\xB8\xA6\x20\xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4",
                "\xC5\xAC\xB8\xAE\xBE\xEE\x21", "\xB4\xE4\xC0\xCC\x20\xBE\xF8\xBE\xEE\xBF\xE4"};
    }
    return {"\xEB\xAC\xB8\xEC\xA0\x9C\xEB\xA5\xBC\x20\xEC\x9E\x85\xEB\xA0\xA5\xED\x95\x98\xEC"
            "\x84\xB8\xEC\x9A\x94",
            "\xED\x81\xB4\xEB\xA6\xAC\xEC\x96\xB4\x21", "\xEB\x8B\xB5\xEC\x9D\xB4\x20\xEC\x97\x86\xEC\x96\xB4\xEC\x9A\x94"};
}

}  // namespace toggle_solver

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogue/language.hpp"

namespace toggle_solver {

// Everything the program says besides the dialogue, in one language, as
// UTF-8. "{1}" and "{2}" mark where the details go, so each language can
// put them where its word order wants them.
struct MessageCatalog {
    std::string_view not_a_whole_number;        // {1} target, {2} the quoted token
    std::string_view value_not_matchable;       // {1} target, {2} the value
    std::string_view long_value;                // {1} first digits, {2} digit count
    std::string_view cut_token;                 // {1} the token's length in bytes
    std::string_view input_ended_inside_puzzle; // {1} values read
    std::string_view cannot_read_input;         // {1} the system's reason
    std::string_view cannot_write_output;       // {1} the system's reason
    std::string_view cannot_write_diagnostics;  // {1} the system's reason
    std::string_view unknown_option;            // {1} the quoted argument
    std::string_view unexpected_argument;       // {1} the quoted argument
    std::string_view usage;                     // {1} the other spellings of --help
    std::string_view slash_question_too;        // filled into usage on Windows
};

[[nodiscard]] const MessageCatalog& message_catalog(Language language);

// text with "{1}", "{2}", ... replaced by the details, in order.
[[nodiscard]] std::string fill_in(std::string_view text,
                                  std::initializer_list<std::string_view> details);

}  // namespace toggle_solver

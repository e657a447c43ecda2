#pragma once

#include <string>
#include <string_view>

#include "language/message_encoding.hpp"

namespace toggle_solver {

// UTF-8 text re-encoded as CP949 (Korean Windows, Unified Hangul Code). It
// covers what the program's own texts are made of, ASCII and the 11,172
// Hangul syllables; any other character becomes '?'.
[[nodiscard]] std::string utf8_to_cp949(std::string_view utf8);

// The program's UTF-8 text as the given encoding expects it.
[[nodiscard]] std::string text_in(MessageEncoding encoding, std::string_view utf8);

}  // namespace toggle_solver

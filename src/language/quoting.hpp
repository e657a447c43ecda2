#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/message_catalog.hpp"

namespace toggle_solver {

// Bytes as they may appear in a message: quoted, with bytes outside
// printable ASCII escaped.
[[nodiscard]] std::string quoted_bytes(std::string_view bytes);

// The kept start of something `length` bytes long, quoted, with a note of
// the full length when that was more than the start.
[[nodiscard]] std::string quoted_excerpt(std::string_view start, std::uint64_t length,
                                         const MessageCatalog& texts);

// Numbers as a list in the catalog's language: "2, 3, 7 and 8".
[[nodiscard]] std::string listed(const std::vector<std::string>& numbers, const MessageCatalog& texts);

}  // namespace toggle_solver

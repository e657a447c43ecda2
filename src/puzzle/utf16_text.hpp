#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace toggle_solver {

// UTF-16 bytes to UTF-8, fed in pieces of any size: a code unit or a
// surrogate pair split between pieces is joined. A lone surrogate becomes
// U+FFFD, so the text that comes out is always well-formed.
class Utf16Decoder {
public:
    enum class ByteOrder { little_endian, big_endian };

    explicit Utf16Decoder(ByteOrder order) : order_(order) {}

    // Appends the UTF-8 of the complete code points in `bytes` to `out`.
    void decode(std::string_view bytes, std::string& out);

    // Anything left over at the end (half a code unit, a high surrogate
    // with nothing after it) as U+FFFD.
    void finish(std::string& out);

private:
    void take_unit(std::uint16_t unit, std::string& out);

    ByteOrder order_;
    int pending_byte_ = -1;        // the first byte of a split code unit
    std::uint16_t high_surrogate_ = 0;  // waiting for its low half
};

// Appends code point `code` as UTF-8.
void append_utf8(char32_t code, std::string& out);

}  // namespace toggle_solver

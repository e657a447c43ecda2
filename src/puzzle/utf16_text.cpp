/*
 * Turns UTF-16 bytes into UTF-8 in stages: decode() joins bytes into code units, take_unit() joins
 * surrogates into code points, and append_utf8() encodes them. A half unit or a high surrogate
 * waits in the decoder between calls, so finish() has to follow the last piece.
 */
#include "puzzle/utf16_text.hpp"

namespace toggle_solver {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_high_surrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// The first byte tells the length and each later one carries six bits: U+20AC becomes E2 82 AC.
// The code is not checked here; callers pass no surrogates.
void append_utf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Negative means no byte is waiting; 0 could not say so, being a byte that occurs.
        if (pending_byte_ < 0) {
            pending_byte_ = byte;
            continue;
        }
        const auto first = static_cast<std::uint16_t>(pending_byte_);
        pending_byte_ = -1;
        const auto unit = order_ == ByteOrder::little_endian ? static_cast<std::uint16_t>(first | (byte << 8))
                                                             : static_cast<std::uint16_t>((first << 8) | byte);
        take_unit(unit, out);
    }
}

void Utf16Decoder::take_unit(std::uint16_t unit, std::string& out) {
    if (high_surrogate_ != 0) {
        const std::uint16_t high = high_surrogate_;
        high_surrogate_ = 0;
        if (is_low_surrogate(unit)) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            append_utf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00), out);
            return;
        }
        // Only the waiting surrogate is replaced; the current unit is still handled below, and may
        // itself be a high surrogate.
        append_utf8(replacement_character, out);
    }
    if (is_high_surrogate(unit)) {
        high_surrogate_ = unit;
    } else if (is_low_surrogate(unit)) {
        append_utf8(replacement_character, out);
    } else {
        append_utf8(unit, out);
    }
}

void Utf16Decoder::finish(std::string& out) {
    if (high_surrogate_ != 0 || pending_byte_ >= 0) {
        append_utf8(replacement_character, out);
    }
    high_surrogate_ = 0;
    pending_byte_ = -1;
}

}  // namespace toggle_solver

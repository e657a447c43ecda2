#include "image/netpbm_writer.hpp"

#include <string>

#include "image/pbm_bits.hpp"

namespace toggle_solver {

NetpbmWriter::NetpbmWriter(OutputSink& sink, std::uint64_t width, std::uint64_t height, unsigned maxval)
    : output_(sink), bitmap_(maxval <= 1) {
    std::string header = bitmap_ ? "P4\n" : "P5\n";
    header += std::to_string(width) + " " + std::to_string(height) + "\n";
    if (!bitmap_) {
        header += std::to_string(maxval) + "\n";
    }
    output_.append(header);
}

void NetpbmWriter::write_row(std::span<const std::uint8_t> values) {
    if (!bitmap_) {
        output_.append({reinterpret_cast<const char*>(values.data()), values.size()});
        return;
    }
    // Eight pixels a byte, the first in the highest bit, the row's last byte padded with 0.
    const std::size_t bytes = (values.size() + 7) / 8;
    char* const row = output_.claim(bytes);
    const std::size_t whole = values.size() / 8;
    const std::uint8_t* const v = values.data();
    for (std::size_t byte = 0; byte < whole; ++byte) {
        const std::uint8_t* const eight = v + 8 * byte;
        row[byte] = static_cast<char>(((eight[0] & 1U) << 7U) | ((eight[1] & 1U) << 6U) | ((eight[2] & 1U) << 5U) |
                                      ((eight[3] & 1U) << 4U) | ((eight[4] & 1U) << 3U) | ((eight[5] & 1U) << 2U) |
                                      ((eight[6] & 1U) << 1U) | (eight[7] & 1U));
    }
    if (whole < bytes) {
        unsigned packed = 0;
        for (std::size_t column = whole * 8; column < whole * 8 + 8; ++column) {
            packed = (packed << 1U) | (column < values.size() ? (v[column] & 1U) : 0U);
        }
        row[whole] = static_cast<char>(packed);
    }
    output_.commit(bytes);
}


void NetpbmWriter::write_bit_row(std::span<const Word> bits, std::size_t first, std::size_t width) {
    const std::size_t bytes = (width + 7) / 8;
    char* const row = output_.claim(bytes);
    std::size_t at = 0;
    for (std::size_t pixel = 0; pixel < width; pixel += word_bits) {
        Word chunk = word_at(bits, first + pixel);
        const std::size_t left = width - pixel;
        if (left < word_bits) {
            chunk &= (Word{1} << left) - 1;  // the row's end: padding is 0
        }
        chunk = reverse_bits_in_bytes(chunk);
        const std::size_t count = left < word_bits ? (left + 7) / 8 : 8;
        for (std::size_t b = 0; b < count; ++b, ++at) {
            row[at] = static_cast<char>(static_cast<std::uint8_t>(chunk >> (8 * b)));
        }
    }
    output_.commit(bytes);
}

}  // namespace toggle_solver

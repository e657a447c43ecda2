#include "image/netpbm_writer.hpp"

#include <string>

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
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        unsigned packed = 0;
        for (std::size_t bit = 0; bit < 8; ++bit) {
            const std::size_t column = byte * 8 + bit;
            packed = (packed << 1U) | (column < values.size() ? (values[column] & 1U) : 0U);
        }
        row[byte] = static_cast<char>(packed);
    }
    output_.commit(bytes);
}

}  // namespace toggle_solver

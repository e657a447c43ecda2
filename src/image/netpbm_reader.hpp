#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "matrices/bit_matrix.hpp"
#include "streams/byte_buffer.hpp"
#include "streams/byte_streams.hpp"

namespace toggle_solver {

// The netpbm images of one or more bits a pixel: PBM (P1 plain, P4 raw),
// black 1 and white 0, and PGM (P2 plain, P5 raw) with a maxval below 256.
struct NetpbmHeader {
    bool gray = false;   // PGM rather than PBM
    bool raw = false;    // P4/P5 rather than P1/P2
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    unsigned maxval = 1;  // 1 for PBM
};

// Why an image was refused, with what a message needs to say so.
struct NetpbmFault {
    enum class Kind {
        not_netpbm,     // no P1, P2, P4 or P5 at the start
        bad_header,     // a size or maxval missing, zero or too large
        wide_maxval,    // a raw PGM of two bytes a pixel (maxval 256 to 65535)
        bad_pixel,      // in a plain image, not a number: pixel, written
        beyond_maxval,  // pixel, value and written, maxval
        ended_early,    // pixel (how many were found), pixels
        large_maxval,   // a plain PGM's maxval past 255: written
    };
    Kind kind = Kind::not_netpbm;
    std::uint64_t pixel = 0;  // for the pixel faults: which, from 0
    unsigned value = 0;       // for beyond_maxval, at most 65536
    // The number or the bytes as they stand in the image: the first
    // kept_written_bytes of them, and how many there were in all.
    std::string written;
    std::uint64_t written_length = 0;
    unsigned maxval = 0;       // the image's
    std::uint64_t pixels = 0;  // width times height
};

// The bytes of a pixel or a maxval a fault keeps to show.
inline constexpr std::size_t kept_written_bytes = 24;

// Reads an image from its source a row at a time, so an image of 10^8
// pixels costs one row of memory.
class NetpbmReader {
public:
    explicit NetpbmReader(InputSource& source, std::size_t buffer_size = 256 * 1024);

    [[nodiscard]] std::optional<NetpbmFault> read_header(NetpbmHeader& header);
    // The next row's pixel values, width of them; after read_header.
    [[nodiscard]] std::optional<NetpbmFault> read_row(std::span<std::uint8_t> row);
    // A raw PBM's next row as packed bits, the first pixel bit 0 of the
    // first word, the bits past the width 0: words_for(width) words, read
    // eight pixels a byte with no byte a pixel in between.
    [[nodiscard]] bool reads_bit_rows() const { return header_.raw && !header_.gray; }
    [[nodiscard]] std::optional<NetpbmFault> read_bit_row(std::span<Word> row);

private:
    // The next byte, or -1 at the end of the image.
    int next_byte() {
        if (position_ == end_ && !refill()) {
            return -1;
        }
        return static_cast<unsigned char>(buffer_.data()[position_++]);
    }
    [[nodiscard]] bool refill();
    // Whitespace and # comments, then a decimal number; none if there is no
    // number. Its digits are kept in `written` when one is given.
    std::optional<std::uint64_t> header_number(NetpbmFault* written = nullptr);
    // A fault of the pixels, with the header's maxval and pixel count.
    [[nodiscard]] NetpbmFault fault_at(NetpbmFault::Kind kind, std::uint64_t pixel) const;
    std::optional<NetpbmFault> read_raw_row(std::span<std::uint8_t> row);
    std::optional<NetpbmFault> read_plain_row(std::span<std::uint8_t> row);

    InputSource& source_;
    ByteBuffer buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    NetpbmHeader header_;
    std::uint64_t pixels_read_ = 0;
};

}  // namespace toggle_solver

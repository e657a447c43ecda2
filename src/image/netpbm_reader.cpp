#include "image/netpbm_reader.hpp"

#include <algorithm>

#include "image/pbm_bits.hpp"

namespace toggle_solver {

namespace {

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Far past any grid; keeps width * height within 64 bits.
constexpr std::uint64_t largest_side = std::uint64_t{1} << 30;

NetpbmFault fault_of(NetpbmFault::Kind kind) {
    NetpbmFault fault;
    fault.kind = kind;
    return fault;
}

// A byte of a number as written, kept while there is room.
void keep_written(NetpbmFault& fault, int c) {
    if (fault.written.size() < kept_written_bytes) {
        fault.written.push_back(static_cast<char>(c));
    }
    ++fault.written_length;
}

}  // namespace

NetpbmReader::NetpbmReader(InputSource& source, std::size_t buffer_size)
    : source_(source), buffer_(std::max<std::size_t>(buffer_size, 1)) {}

bool NetpbmReader::refill() {
    if (ended_) {
        return false;
    }
    position_ = 0;
    end_ = source_.read(buffer_.span());
    ended_ = end_ == 0;
    return !ended_;
}

std::optional<std::uint64_t> NetpbmReader::header_number(NetpbmFault* written) {
    int c = next_byte();
    for (;;) {
        if (c == '#') {
            while (c != -1 && c != '\n' && c != '\r') {
                c = next_byte();
            }
        } else if (is_space(c)) {
            c = next_byte();
        } else {
            break;
        }
    }
    if (c < '0' || c > '9') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    while (c >= '0' && c <= '9') {
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), largest_side + 1);
        if (written != nullptr) {
            keep_written(*written, c);
        }
        c = next_byte();
    }
    // A comment may follow a number at once; it runs to the end of its
    // line, and that line break ends the header of a raw image as the one
    // whitespace byte after the last number does. Anything else right
    // after a number is no header.
    if (c == '#') {
        while (c != -1 && c != '\n' && c != '\r') {
            c = next_byte();
        }
    }
    if (c != -1 && !is_space(c)) {
        return std::nullopt;
    }
    return value;
}

std::optional<NetpbmFault> NetpbmReader::read_header(NetpbmHeader& header) {
    const int p = next_byte();
    const int kind = next_byte();
    if (p != 'P' || (kind != '1' && kind != '2' && kind != '4' && kind != '5')) {
        return fault_of(NetpbmFault::Kind::not_netpbm);
    }
    header = {};
    header.gray = kind == '2' || kind == '5';
    header.raw = kind == '4' || kind == '5';
    // The magic number stands alone too.
    const int after = next_byte();
    if (!is_space(after) && after != '#') {
        return fault_of(NetpbmFault::Kind::not_netpbm);
    }
    if (after == '#') {
        --position_;  // the comment is the number reader's to skip
    }
    const auto width = header_number();
    const auto height = header_number();
    if (!width || !height || *width == 0 || *height == 0 || *width > largest_side || *height > largest_side) {
        return fault_of(NetpbmFault::Kind::bad_header);
    }
    header.width = *width;
    header.height = *height;
    if (header.gray) {
        NetpbmFault written = fault_of(NetpbmFault::Kind::large_maxval);
        const auto maxval = header_number(&written);
        if (!maxval || *maxval == 0) {
            return fault_of(NetpbmFault::Kind::bad_header);
        }
        if (!header.raw && *maxval > 255) {
            // A plain PGM has no bytes a pixel: its maxval is past what is read.
            return written;
        }
        if (*maxval > 65535) {
            return fault_of(NetpbmFault::Kind::bad_header);
        }
        if (*maxval > 255) {
            return fault_of(NetpbmFault::Kind::wide_maxval);
        }
        header.maxval = static_cast<unsigned>(*maxval);
    }
    header_ = header;
    return std::nullopt;
}

NetpbmFault NetpbmReader::fault_at(NetpbmFault::Kind kind, std::uint64_t pixel) const {
    NetpbmFault fault = fault_of(kind);
    fault.pixel = pixel;
    fault.maxval = header_.maxval;
    fault.pixels = header_.width * header_.height;
    return fault;
}

std::optional<NetpbmFault> NetpbmReader::read_row(std::span<std::uint8_t> row) {
    return header_.raw ? read_raw_row(row) : read_plain_row(row);
}

std::optional<NetpbmFault> NetpbmReader::read_raw_row(std::span<std::uint8_t> row) {
    const std::size_t width = row.size();
    if (!header_.gray) {
        // Eight pixels a byte, the first in the highest bit; each row starts a byte.
        for (std::size_t column = 0; column < width; column += 8) {
            const int byte = next_byte();
            if (byte < 0) {
                return fault_at(NetpbmFault::Kind::ended_early, pixels_read_ + column);
            }
            const std::size_t count = std::min<std::size_t>(8, width - column);
            for (std::size_t bit = 0; bit < count; ++bit) {
                row[column + bit] = static_cast<std::uint8_t>((byte >> (7 - bit)) & 1);
            }
        }
        pixels_read_ += width;
        return std::nullopt;
    }
    std::size_t filled = 0;
    while (filled < width) {
        if (position_ == end_ && !refill()) {
            return fault_at(NetpbmFault::Kind::ended_early, pixels_read_ + filled);
        }
        const std::size_t count = std::min(width - filled, end_ - position_);
        const auto* const bytes = reinterpret_cast<const std::uint8_t*>(buffer_.data() + position_);
        std::uint8_t largest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            largest = std::max(largest, bytes[i]);
        }
        std::copy_n(bytes, count, row.begin() + static_cast<std::ptrdiff_t>(filled));
        if (largest > header_.maxval) {
            const auto at = static_cast<std::size_t>(
                std::find_if(bytes, bytes + count, [this](std::uint8_t v) { return v > header_.maxval; }) - bytes);
            NetpbmFault fault = fault_at(NetpbmFault::Kind::beyond_maxval, pixels_read_ + filled + at);
            fault.value = bytes[at];
            fault.written = std::to_string(fault.value);
            fault.written_length = fault.written.size();
            return fault;
        }
        position_ += count;
        filled += count;
    }
    pixels_read_ += width;
    return std::nullopt;
}

std::optional<NetpbmFault> NetpbmReader::read_bit_row(std::span<Word> row) {
    const auto width = static_cast<std::size_t>(header_.width);
    const std::size_t bytes = (width + 7) / 8;
    std::fill(row.begin(), row.end(), Word{0});
    std::size_t done = 0;  // bytes of the row
    while (done < bytes) {
        if (position_ == end_ && !refill()) {
            return fault_at(NetpbmFault::Kind::ended_early, pixels_read_ + 8 * done);
        }
        const std::size_t count = std::min(bytes - done, end_ - position_);
        const auto* const in = reinterpret_cast<const std::uint8_t*>(buffer_.data() + position_);
        // Whole words where the row's bytes fall on one: eight bytes, the
        // first lowest, as a little-endian load makes them.
        for (std::size_t i = 0; i < count;) {
            if (done % 8 == 0 && i + 8 <= count) {
                Word eight = 0;
                for (std::size_t b = 0; b < 8; ++b) {
                    eight |= Word{in[i + b]} << (8 * b);
                }
                row[done / 8] = reverse_bits_in_bytes(eight);
                i += 8;
                done += 8;
            } else {
                row[done / 8] |= reverse_bits_in_bytes(Word{in[i]}) << (8 * (done % 8));
                ++i;
                ++done;
            }
        }
        position_ += count;
    }
    if (width % word_bits != 0) {
        row[width / word_bits] &= (Word{1} << (width % word_bits)) - 1;  // the last byte's padding
    }
    pixels_read_ += width;
    return std::nullopt;
}

std::optional<NetpbmFault> NetpbmReader::read_plain_row(std::span<std::uint8_t> row) {
    for (std::size_t column = 0; column < row.size(); ++column) {
        const std::uint64_t pixel = pixels_read_ + column;
        int c = next_byte();
        while (is_space(c) || c == '#') {
            if (c == '#') {
                while (c != -1 && c != '\n' && c != '\r') {
                    c = next_byte();
                }
            }
            c = next_byte();
        }
        if (c < 0) {
            return fault_at(NetpbmFault::Kind::ended_early, pixel);
        }
        // The pixel as written, for a message about it.
        NetpbmFault written = fault_at(NetpbmFault::Kind::beyond_maxval, pixel);
        keep_written(written, c);
        if (c < '0' || c > '9') {
            written.kind = NetpbmFault::Kind::bad_pixel;
            return written;
        }
        unsigned value = static_cast<unsigned>(c - '0');
        if (header_.gray) {
            // A PBM's pixels are single digits that need no space between them.
            for (c = next_byte(); c >= '0' && c <= '9'; c = next_byte()) {
                value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 65536U);
                keep_written(written, c);
            }
            if (c >= 0 && !is_space(c) && c != '#') {
                // "12x": the word up to the next separator, as the user wrote it.
                for (; c >= 0 && !is_space(c) && c != '#'; c = next_byte()) {
                    keep_written(written, c);
                }
                written.kind = NetpbmFault::Kind::bad_pixel;
                return written;
            }
            if (c >= 0) {
                --position_;  // the separator is the next pixel's to skip
            }
        }
        if (value > header_.maxval) {
            written.value = value;
            return written;
        }
        row[column] = static_cast<std::uint8_t>(value);
    }
    pixels_read_ += row.size();
    return std::nullopt;
}

}  // namespace toggle_solver

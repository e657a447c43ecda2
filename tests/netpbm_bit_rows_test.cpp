// A raw PBM read a row of packed bits at a time against the same image read
// a byte a pixel: the same pixels at every width around a byte's and a
// word's edges, whatever the reads' sizes, and the same fault where it
// ends early.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "image/netpbm_reader.hpp"
#include "support/scripted_streams.hpp"

namespace {

using namespace toggle_solver;

std::string raw_pbm(std::size_t width, std::size_t height, std::mt19937& random) {
    std::string image = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const std::size_t bytes = (width + 7) / 8 * height;
    for (std::size_t i = 0; i < bytes; ++i) {
        image += static_cast<char>(random() & 0xFFU);  // the padding bits too
    }
    return image;
}

struct Rows {
    std::vector<std::vector<Word>> rows;
    std::optional<NetpbmFault> fault;
};

Rows read_as_bits(const std::string& image, std::size_t buffer_size) {
    test_support::ScriptedInput source({image});
    NetpbmReader reader(source, buffer_size);
    NetpbmHeader header;
    EXPECT_FALSE(reader.read_header(header));
    EXPECT_TRUE(reader.reads_bit_rows());
    Rows read;
    for (std::uint64_t r = 0; r < header.height; ++r) {
        std::vector<Word> row(words_for(header.width), ~Word{0});
        read.fault = reader.read_bit_row(row);
        if (read.fault) {
            break;
        }
        read.rows.push_back(row);
    }
    return read;
}

Rows read_as_bytes(const std::string& image) {
    test_support::ScriptedInput source({image});
    NetpbmReader reader(source, 7);
    NetpbmHeader header;
    EXPECT_FALSE(reader.read_header(header));
    Rows read;
    std::vector<std::uint8_t> pixels(header.width);
    for (std::uint64_t r = 0; r < header.height; ++r) {
        read.fault = reader.read_row(pixels);
        if (read.fault) {
            break;
        }
        std::vector<Word> row(words_for(header.width), 0);
        for (std::size_t c = 0; c < pixels.size(); ++c) {
            if (pixels[c] != 0) {
                set_bit(row, c);
            }
        }
        read.rows.push_back(row);
    }
    return read;
}

void expect_same(const Rows& bits, const Rows& bytes) {
    EXPECT_EQ(bits.rows, bytes.rows);
    ASSERT_EQ(bits.fault.has_value(), bytes.fault.has_value());
    if (bits.fault) {
        EXPECT_EQ(bits.fault->kind, bytes.fault->kind);
        EXPECT_EQ(bits.fault->pixel, bytes.fault->pixel);
        EXPECT_EQ(bits.fault->pixels, bytes.fault->pixels);
    }
}

TEST(NetpbmBitRows, AreThePixelsReadAByteAPixel) {
    std::mt19937 random(64);
    for (const std::size_t width : {1U, 7U, 8U, 9U, 63U, 64U, 65U, 127U, 130U, 1000U}) {
        for (const std::size_t buffer_size : {1U, 3U, 8U, 13U, 64U, 4096U}) {
            SCOPED_TRACE(std::to_string(width) + " wide, reads of " + std::to_string(buffer_size));
            const std::string image = raw_pbm(width, 5, random);
            expect_same(read_as_bits(image, buffer_size), read_as_bytes(image));
        }
    }
}

TEST(NetpbmBitRows, AnImageThatEndsEarlyIsTheSameFault) {
    std::mt19937 random(65);
    for (const std::size_t width : {5U, 64U, 100U}) {
        const std::string whole = raw_pbm(width, 4, random);
        const std::size_t header = whole.size() - (width + 7) / 8 * 4;
        for (const std::size_t cut : {header, header + 1, header + (width + 7) / 8 + 1, whole.size() - 1}) {
            SCOPED_TRACE(std::to_string(width) + " wide, cut at " + std::to_string(cut));
            const std::string image = whole.substr(0, cut);
            const Rows bits = read_as_bits(image, 5);
            ASSERT_TRUE(bits.fault);
            EXPECT_EQ(bits.fault->kind, NetpbmFault::Kind::ended_early);
            expect_same(bits, read_as_bytes(image));
        }
    }
}

}  // namespace

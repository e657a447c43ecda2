#include "dialogue/switch_grid.hpp"

#include <cstring>

namespace toggle_solver {

namespace {

constexpr std::size_t widest_tabled_line = 7;  // 128 lines of up to 15 bytes

}  // namespace

SwitchGrid::SwitchGrid(GridShape shape, std::vector<bool> holes)
    : shape_(shape), line_bytes_(shape.columns * 2 + 1), grid_bytes_(line_bytes_ * shape.rows), holes_(std::move(holes)) {
    static_assert(widest_tabled_line * 2 + 1 <= slot_bytes);
    if (shape.columns <= widest_tabled_line && holes_.empty()) {
        const std::size_t count = std::size_t{1} << shape.columns;
        lines_.resize(count * slot_bytes);
        for (std::size_t bits = 0; bits < count; ++bits) {
            char* const text = lines_.data() + bits * slot_bytes;
            for (std::size_t column = 0; column < shape.columns; ++column) {
                text[column * 2] = static_cast<char>('0' + ((bits >> column) & 1U));
                text[column * 2 + 1] = ' ';
            }
            text[line_bytes_ - 1] = '\n';
        }
    }
    for (std::size_t row = 0; row < shape.rows; ++row) {
        for (std::size_t column = 0; column < shape.columns; ++column) {
            all_on_ += is_hole(row * shape.columns + column) ? ". " : "1 ";
        }
        all_on_ += '\n';
    }
}

void SwitchGrid::append(std::uint64_t switches, OutputBuffer& output) const {
    if (lines_.empty() || grid_bytes_ + slot_bytes > output.capacity()) {
        const std::span<const Word> words(&switches, 1);
        append(words, output);
        return;
    }
    char* const start = output.claim(grid_bytes_ + slot_bytes);
    char* at = start;
    const std::uint64_t row_mask = (std::uint64_t{1} << shape_.columns) - 1;
    for (std::size_t row = 0; row < shape_.rows; ++row) {
        std::memcpy(at, lines_.data() + (switches & row_mask) * slot_bytes, slot_bytes);
        at += line_bytes_;
        switches >>= shape_.columns;
    }
    output.commit(grid_bytes_);
}

void SwitchGrid::append(std::span<const Word> switches, OutputBuffer& output) const {
    const std::size_t columns = shape_.columns;
    if (!lines_.empty()) {
        for (std::size_t row = 0, first = 0; row < shape_.rows; ++row, first += columns) {
            output.append(line(word_at(switches, first) & ((Word{1} << columns) - 1)));
        }
        return;
    }
    std::string text(line_bytes_, ' ');
    text.back() = '\n';
    for (std::size_t row = 0, number = 0; row < shape_.rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            if (is_hole(row * columns + column)) {
                text[column * 2] = '.';
                continue;
            }
            text[column * 2] = bit_of(switches, number++) ? '1' : '0';
        }
        output.append(text);
    }
}

void SwitchGrid::append_counts(std::span<const std::uint8_t> presses, OutputBuffer& output) const {
    std::string text;
    for (std::size_t row = 0, number = 0; row < shape_.rows; ++row) {
        text.clear();
        for (std::size_t column = 0; column < shape_.columns; ++column) {
            if (is_hole(row * shape_.columns + column)) {
                text.append(". ");
                continue;
            }
            text.append(std::to_string(presses[number++]));
            text.push_back(' ');
        }
        text.push_back('\n');
        output.append(text);
    }
}

}  // namespace toggle_solver

/*
 * Turns switch bits or press counts into grid text, with tables built once in the constructor so
 * that drawing is mostly fixed-size copies. Narrow grids without holes get a table of whole lines,
 * wider ones a table of eight-cell pieces, and grids with holes get neither and are drawn cell by
 * cell. Which table is filled decides the path that both append overloads take. Bits are used from
 * the lowest up, left to right and row after row. Drawing changes no member; the text goes to the
 * caller's buffer.
 */
#include "dialogue/switch_grid.hpp"

#include <cstring>

namespace toggle_solver {

namespace {

constexpr std::size_t widest_tabled_line = 7;  // 128 lines of up to 15 bytes
// The all-ones grid is kept whole up to this size; a giant one is drawn a line at a time.
constexpr std::size_t kept_all_on_bytes = std::size_t{1} << 20;

}  // namespace

SwitchGrid::SwitchGrid(GridShape shape, std::vector<bool> holes, GridStyle style)
    : shape_(shape),
      cell_bytes_(style == GridStyle::compact ? 1 : 2),
      line_bytes_(shape.columns * cell_bytes_ + 1),
      grid_bytes_(line_bytes_ * shape.rows),
      holes_(std::move(holes)) {
    static_assert(widest_tabled_line * 2 + 1 <= slot_bytes);
    // Bit 0 is the leftmost cell: bits 6 over three cells gives "0 1 1 " spaced or "011" compact.
    const auto fill_cells = [this](char* text, std::size_t bits, std::size_t cells) {
        for (std::size_t column = 0; column < cells; ++column) {
            text[column * cell_bytes_] = static_cast<char>('0' + ((bits >> column) & 1U));
            if (cell_bytes_ == 2) {
                text[column * 2 + 1] = ' ';
            }
        }
    };
    // A hole makes a line's text depend on its row as well as its bits, so bits alone could not
    // index a table.
    if (shape.columns <= widest_tabled_line && holes_.empty()) {
        const std::size_t count = std::size_t{1} << shape.columns;
        lines_.resize(count * slot_bytes);
        for (std::size_t bits = 0; bits < count; ++bits) {
            char* const text = lines_.data() + bits * slot_bytes;
            fill_cells(text, bits, shape.columns);
            text[line_bytes_ - 1] = '\n';
        }
    } else if (holes_.empty()) {
        // Eight spaced cells fill a 16-byte slot exactly, so these pieces hold no line break;
        // append_wide writes it.
        octets_.resize(256 * slot_bytes);
        for (std::size_t bits = 0; bits < 256; ++bits) {
            fill_cells(octets_.data() + bits * slot_bytes, bits, 8);
        }
    }
    if (grid_bytes_ <= kept_all_on_bytes) {
        for (std::size_t row = 0; row < shape.rows; ++row) {
            all_on_ += all_on_line(row);
        }
    }
}

std::string SwitchGrid::all_on_line(std::size_t row) const {
    std::string line;
    for (std::size_t column = 0; column < shape_.columns; ++column) {
        line += is_hole(row * shape_.columns + column) ? '.' : '1';
        if (cell_bytes_ == 2) {
            line += ' ';
        }
    }
    line += '\n';
    return line;
}

void SwitchGrid::append_all_on(OutputBuffer& output) const {
    // A kept grid with rows has at least its line breaks, so empty text here means a grid too
    // large to keep, unless there are no rows.
    if (!all_on_.empty() || shape_.rows == 0) {
        output.append(all_on_);
        return;
    }
    for (std::size_t row = 0; row < shape_.rows; ++row) {
        output.append(all_on_line(row));
    }
}

void SwitchGrid::append(std::uint64_t switches, OutputBuffer& output) const {
    // The fast path needs the line table and one claim for the whole grid; otherwise the span
    // overload draws the same bits row by row.
    if (lines_.empty() || grid_bytes_ + slot_bytes > output.capacity()) {
        const std::span<const Word> words(&switches, 1);
        append(words, output);
        return;
    }
    // The spare slot takes the overrun of the last copy. A spaced 5 by 5 grid has 55 bytes: its
    // last line starts at 44, the copy ends at 60, and only 55 are committed.
    char* const start = output.claim(grid_bytes_ + slot_bytes);
    char* at = start;
    // A filled line table means at most seven columns, so the shifts by the column count stay well
    // below 64.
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
    if (!octets_.empty()) {
        append_wide(switches, output);
        return;
    }
    // One line serves every row: each cell's character is overwritten, while the spaces and the
    // line break stay.
    std::string text(line_bytes_, ' ');
    text.back() = '\n';
    for (std::size_t row = 0, number = 0; row < shape_.rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            if (is_hole(row * columns + column)) {
                text[column * cell_bytes_] = '.';
                // The switch number does not advance at a hole: with a hole in the middle of three
                // cells, the third cell shows switch bit 1.
                continue;
            }
            text[column * cell_bytes_] = bit_of(switches, number++) ? '1' : '0';
        }
        output.append(text);
    }
}

// Eight switches at a time from the table, each row written straight into the buffer.
void SwitchGrid::append_wide(std::span<const Word> switches, OutputBuffer& output) const {
    const std::size_t columns = shape_.columns;
    const std::size_t octet_bytes = 8 * cell_bytes_;
    for (std::size_t row = 0, first = 0; row < shape_.rows; ++row, first += columns) {
        // Each copy writes a full slot even when fewer bytes count, so the claim exceeds the line.
        // Ten spaced columns make 21 bytes, but the second copy ends at 32.
        char* const start = output.claim(line_bytes_ + slot_bytes);
        char* at = start;
        std::size_t column = 0;
        for (; column + 8 <= columns; column += 8) {
            std::memcpy(at, octets_.data() + (word_at(switches, first + column) & 0xFFU) * slot_bytes, slot_bytes);
            at += octet_bytes;
        }
        if (column < columns) {
            const std::size_t rest = columns - column;
            // The mask drops bits of the next row, which would otherwise pick the wrong piece or
            // index past the table. The line break must follow this copy, which would overwrite
            // it.
            const Word bits = word_at(switches, first + column) & ((Word{1} << rest) - 1);
            std::memcpy(at, octets_.data() + bits * slot_bytes, slot_bytes);
            at += rest * cell_bytes_;
        }
        *at = '\n';
        output.commit(line_bytes_);
    }
}

// Needs one count per cell that is not a hole. Counts may have several digits, so the line grows
// as needed instead of relying on line_bytes_.
void SwitchGrid::append_counts(std::span<const std::uint8_t> presses, OutputBuffer& output) const {
    std::string text;
    for (std::size_t row = 0, number = 0; row < shape_.rows; ++row) {
        text.clear();
        for (std::size_t column = 0; column < shape_.columns; ++column) {
            if (is_hole(row * shape_.columns + column)) {
                text.push_back('.');
            } else {
                text.append(std::to_string(presses[number++]));
            }
            if (cell_bytes_ == 2) {
                text.push_back(' ');
            }
        }
        text.push_back('\n');
        output.append(text);
    }
}

}  // namespace toggle_solver

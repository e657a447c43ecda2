#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

namespace toggle_solver {

// A dense matrix of small numbers, a byte per entry, row by row: the wiring
// of a puzzle with more than two states, where entry (t, s) is how many
// steps a press of switch s advances target t.
class ByteMatrix {
public:
    ByteMatrix() = default;
    // Throws std::length_error when the entries would not fit in a size_t.
    ByteMatrix(std::size_t rows, std::size_t columns)
        : rows_(rows), columns_(columns), entries_(checked_entries(rows, columns)) {}

    [[nodiscard]] std::size_t rows() const { return rows_; }
    [[nodiscard]] std::size_t columns() const { return columns_; }

    [[nodiscard]] std::span<std::uint8_t> row(std::size_t r) { return {entries_.data() + r * columns_, columns_}; }
    [[nodiscard]] std::span<const std::uint8_t> row(std::size_t r) const {
        return {entries_.data() + r * columns_, columns_};
    }
    [[nodiscard]] std::uint8_t get(std::size_t r, std::size_t c) const { return entries_[r * columns_ + c]; }
    void set(std::size_t r, std::size_t c, std::uint8_t value) { entries_[r * columns_ + c] = value; }

    friend bool operator==(const ByteMatrix&, const ByteMatrix&) = default;

private:
    [[nodiscard]] static std::size_t checked_entries(std::size_t rows, std::size_t columns) {
        if (columns != 0 && rows > std::numeric_limits<std::size_t>::max() / columns) {
            throw std::length_error("ByteMatrix: too many entries");
        }
        return rows * columns;
    }

    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<std::uint8_t> entries_;
};

}  // namespace toggle_solver

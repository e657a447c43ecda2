#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "streams/output_buffer.hpp"
#include "puzzle/puzzle.hpp"
#include "matrices/bit_matrix.hpp"

namespace toggle_solver {

// How a grid line is written: "d " per cell and the line break (the
// dialogue's own drawing), or the compact form, a digit per cell.
enum class GridStyle { spaced, compact };

// Draws switch combinations on the switch grid: a line per grid row, a
// "d " cell per switch (1 press, 0 leave; with more states, the number of
// presses), switch 1 at the top left; every line ends in a space and then
// the line break. In the compact style a cell is its digit alone.
class SwitchGrid {
public:
    // Holes, one flag per cell of the grid (none when empty), are drawn as
    // "." and are no switches: switch k is the k-th cell that is not one.
    explicit SwitchGrid(GridShape shape, std::vector<bool> holes = {}, GridStyle style = GridStyle::spaced);

    void append(std::span<const Word> switches, OutputBuffer& output) const;
    // For grids of at most 64 switches.
    void append(std::uint64_t switches, OutputBuffer& output) const;
    // Press counts of more than two states, a number and a space each.
    void append_counts(std::span<const std::uint8_t> presses, OutputBuffer& output) const;
    // Every switch 1: what is shown when nothing can match.
    void append_all_on(OutputBuffer& output) const;

private:
    [[nodiscard]] std::string_view line(std::size_t bits) const {
        return {lines_.data() + bits * slot_bytes, line_bytes_};
    }
    [[nodiscard]] std::string all_on_line(std::size_t row) const;
    void append_wide(std::span<const Word> switches, OutputBuffer& output) const;

    // Each line in a slot of this many bytes, copied whole and then written
    // over by the next: one fixed-size copy per line.
    static constexpr std::size_t slot_bytes = 16;

    [[nodiscard]] bool is_hole(std::size_t cell) const { return !holes_.empty() && holes_[cell]; }

    GridShape shape_;
    std::size_t cell_bytes_;
    std::size_t line_bytes_;
    std::size_t grid_bytes_;
    // Each possible line, by its switches as bits, for grids narrow enough.
    std::vector<char> lines_;
    // For wider grids without holes: the text of each eight switches, by
    // their bits, in a slot of 16 bytes.
    std::vector<char> octets_;
    std::string all_on_;
    std::vector<bool> holes_;
};

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "puzzle/board.hpp"
#include "puzzle/grid_shape.hpp"
#include "puzzle/wiring_form.hpp"
#include "matrices/bit_matrix.hpp"
#include "matrices/byte_matrix.hpp"

// What a puzzle is, whatever it was read from: its grids, its states and its
// wiring, and its board when it is one.

namespace toggle_solver {

// At most this many switches, and as many targets, in one puzzle.
inline constexpr std::size_t max_cells = 16384;

// A target's number, from 0: 32 bits hold every board's (65,536 x 65,536
// cells at most, numbered to 2^32 - 1), and halve the list of a giant
// board's proof.
using TargetNumber = std::uint32_t;

// A target has from 2 to this many states.
inline constexpr unsigned max_states = 255;

// With more than two states, at most this many switches and targets
// together: the elimination keeps a square of them, a byte each.
inline constexpr std::size_t max_cells_beyond_two_states = 8192;

// A board too large to wire whole: the engines that take it work from the
// board's description, its rule or stencil, alone.
struct WiredByRule {
    friend bool operator==(const WiredByRule&, const WiredByRule&) = default;
};

// How the switches reach the targets, one row per target: for two states a
// bit for each switch that flips the target, for more the steps each switch
// advances it, or, for a board too large for either, its rule alone.
using Wiring = std::variant<WiredByRule, BitMatrix, ByteMatrix>;

// A toggle puzzle: switches on one grid, targets on another, and the wiring.
// A target has `states` states, 0 to states - 1, and a press of a switch
// advances each target it is wired to by some steps, around from
// states - 1 to 0.
struct Puzzle {
    GridShape switches;
    GridShape targets;
    unsigned states = 2;
    Wiring wiring;  // a BitMatrix only with two states, a ByteMatrix only with more
    // A board's description, when the puzzle is one: the two grids are its
    // grid, and its holes are neither switches nor targets. Always there
    // when the wiring is by rule.
    std::optional<Board> board;
    // How its file wrote the wiring.
    WiringForm form;

    [[nodiscard]] bool wired_by_rule() const { return std::holds_alternative<WiredByRule>(wiring); }
    // The wiring of two states, or of more: std::bad_variant_access when the
    // puzzle is wired otherwise.
    [[nodiscard]] const BitMatrix& bits() const { return std::get<BitMatrix>(wiring); }
    [[nodiscard]] BitMatrix& bits() { return std::get<BitMatrix>(wiring); }
    [[nodiscard]] const ByteMatrix& steps() const { return std::get<ByteMatrix>(wiring); }
    [[nodiscard]] ByteMatrix& steps() { return std::get<ByteMatrix>(wiring); }
};

}  // namespace toggle_solver

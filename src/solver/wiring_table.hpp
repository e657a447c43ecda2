#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace toggle_solver {

inline constexpr int target_count = 16;
inline constexpr int switch_count = 25;

// The puzzle itself: which switches act on which target. Each row is written
// the way the switch grid is printed, switch 1 first, one group of five per
// grid line, so a row can be checked against a printed grid by eye.
inline constexpr std::array<std::string_view, target_count> wiring_rows = {
    "10100 10000 11000 01110 01000",  // target 1
    "11001 11111 11010 10010 01111",  // target 2
    "01110 10000 00100 11000 11010",  // target 3
    "11000 00010 11110 11110 11011",  // target 4
    "01000 10110 10111 00110 11101",  // target 5
    "10000 10000 01010 00000 11111",  // target 6
    "00101 01110 11101 11000 01010",  // target 7
    "01000 00111 11101 00110 01000",  // target 8
    "00001 01110 10110 00010 01001",  // target 9
    "00011 01011 00011 11100 01100",  // target 10
    "11001 10001 10000 10010 11001",  // target 11
    "01001 10011 01011 10001 10000",  // target 12
    "11000 10001 11001 11010 00100",  // target 13
    "10000 00000 00111 01011 10011",  // target 14
    "11110 10100 11111 00011 01110",  // target 15
    "10000 00000 10001 00100 11100",  // target 16
};

// Bit k-1 set: switch k acts on the target.
using SwitchMask = std::uint32_t;
// Bit p-1 set: target p is affected.
using TargetMask = std::uint16_t;

namespace detail {

constexpr SwitchMask parse_wiring_row(std::string_view row) {
    SwitchMask mask = 0;
    int switch_index = 0;
    for (const char digit : row) {
        if (digit == ' ') {
            continue;
        }
        if (digit == '1') {
            mask |= SwitchMask{1} << switch_index;
        }
        ++switch_index;
    }
    return mask;
}

constexpr std::array<SwitchMask, target_count> make_row_masks() {
    std::array<SwitchMask, target_count> masks{};
    for (int target = 0; target < target_count; ++target) {
        masks[target] = parse_wiring_row(wiring_rows[target]);
    }
    return masks;
}

}  // namespace detail

// Per target (index p-1): the switches that act on it.
inline constexpr std::array<SwitchMask, target_count> switches_acting_on_target =
    detail::make_row_masks();

namespace detail {

constexpr std::array<TargetMask, switch_count> make_column_masks() {
    std::array<TargetMask, switch_count> masks{};
    for (int switch_index = 0; switch_index < switch_count; ++switch_index) {
        unsigned mask = 0;
        for (int target = 0; target < target_count; ++target) {
            if ((switches_acting_on_target[target] >> switch_index) & 1U) {
                mask |= 1U << target;
            }
        }
        masks[switch_index] = static_cast<TargetMask>(mask);
    }
    return masks;
}

}  // namespace detail

// Per switch (index k-1): the targets it flips. Flipping a switch toggles the
// parity of exactly these targets, which is all the search needs.
inline constexpr std::array<TargetMask, switch_count> targets_flipped_by_switch =
    detail::make_column_masks();

namespace detail {

constexpr bool rows_are_well_formed() {
    for (const std::string_view row : wiring_rows) {
        int digits = 0;
        for (const char c : row) {
            if (c == '0' || c == '1') {
                ++digits;
            } else if (c != ' ') {
                return false;
            }
        }
        if (digits != switch_count) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::rows_are_well_formed(), "every wiring row needs 25 digits of 0 or 1");

}  // namespace toggle_solver

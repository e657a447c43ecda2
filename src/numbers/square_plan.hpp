#pragma once

#include <cstddef>
#include <optional>

namespace toggle_solver {

// How a square of `limbs` limbs goes through cyclic transforms, whose sizes
// are powers of two: its 2 limbs - 1 coefficients in a transform that holds
// them all, or in one of half that size, which wraps the top `wrapped`
// coefficients onto the lowest, with the lowest worked out apart by the
// square of as many low limbs, in a transform of `low_square` values. Where
// the coefficients pass a power of two by little, the wrap costs half.
struct SquarePlan {
    std::size_t cyclic = 0;
    std::size_t wrapped = 0;
    std::size_t low_square = 0;

    // In butterflies of all the plan's transforms, for one prime.
    [[nodiscard]] double butterflies() const;
};

// The cheaper plan whose transforms are at most `reach` long; nothing when
// the square is too long for any.
[[nodiscard]] std::optional<SquarePlan> square_plan(std::size_t limbs, std::size_t reach);

}  // namespace toggle_solver

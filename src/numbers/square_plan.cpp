#include "numbers/square_plan.hpp"

#include <bit>
#include <cmath>

namespace toggle_solver {

namespace {

double butterflies_of(std::size_t size) {
    return size < 2 ? 0 : static_cast<double>(size) * std::log2(static_cast<double>(size));
}

}  // namespace

double SquarePlan::butterflies() const { return butterflies_of(cyclic) + butterflies_of(low_square); }

std::optional<SquarePlan> square_plan(std::size_t limbs, std::size_t reach) {
    if (limbs == 0) {
        return SquarePlan{1, 0, 0};
    }
    const std::size_t coefficients = 2 * limbs - 1;
    const std::size_t whole = std::bit_ceil(coefficients);
    std::optional<SquarePlan> best;
    if (whole <= reach) {
        best = SquarePlan{whole, 0, 0};
    }
    const std::size_t half = whole / 2;
    if (half >= 2) {
        const std::size_t wrapped = coefficients - half;
        const SquarePlan wrapping{half, wrapped, std::bit_ceil(2 * wrapped - 1)};
        // The low square must fit in the half's roots, and be worth it.
        if (wrapping.low_square <= half && half <= reach &&
            (!best || wrapping.butterflies() < best->butterflies())) {
            best = wrapping;
        }
    }
    return best;
}

}  // namespace toggle_solver

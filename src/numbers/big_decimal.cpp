#include "numbers/big_decimal.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "numbers/decimal_limbs.hpp"
#include "numbers/square_plan.hpp"

namespace toggle_solver {

std::string decimal_power(unsigned base, std::uint64_t exponent, const PowerProgress& progress) {
    const DecimalPower power{base, exponent};
    return decimal_product_by_squaring({&power, 1}, progress);
}

std::string decimal_product(std::span<const DecimalPower> powers, const PowerProgress& progress) {
    return decimal_product_by_squaring(powers, progress);
}

std::string decimal_product(std::span<const unsigned> factors) {
    const std::vector<DecimalPower> powers = powers_of(factors);
    return decimal_product_by_squaring(powers, {});
}

std::vector<DecimalPower> powers_of(std::span<const unsigned> factors) {
    std::map<unsigned, std::uint64_t, std::greater<>> counted;
    for (const unsigned factor : factors) {
        if (factor != 1) {
            ++counted[factor];
        }
    }
    std::vector<DecimalPower> powers;
    for (const auto& [base, exponent] : counted) {
        powers.push_back({base, exponent});
    }
    return powers;
}

double estimated_digits(std::span<const DecimalPower> powers) {
    double digits = 0;
    for (const DecimalPower& power : powers) {
        if (power.exponent == 0) {
            continue;
        }
        if (power.base == 0) {
            return 1;
        }
        digits += static_cast<double>(power.exponent) * std::log10(static_cast<double>(power.base));
    }
    return std::floor(digits) + 1;
}

namespace {

// What one square of `limbs` limbs costs: its work in nanoseconds, and the
// most memory it holds at once, the square's own limbs included.
struct SquareCost {
    double work = 0;
    double memory = 0;
};

// Measured on 2^n for n from 2^28 to 2^32 (81 million to 1.3 billion
// digits): a butterfly of one prime's transform, forward and back, takes
// about 0.3 ns; each coefficient brought back through the three primes and
// carried, with the memory it faults in, about 12 ns; the combination of
// three squares of halves, 3 ns a limb; the text, about 1.5 ns a digit.
constexpr double butterfly_ns = 0.3;
constexpr double coefficient_ns = 12;
constexpr double combined_limb_ns = 3;
constexpr double digit_ns = 1.5;
constexpr double limb_bytes = 4;

SquareCost square_cost(double limbs) {
    constexpr double schoolbook_limbs = 48;
    if (limbs < schoolbook_limbs) {
        return {limbs * limbs, 16 * limbs};
    }
    const double coefficients = 2 * limbs;
    const auto reach = static_cast<double>(DecimalLimbs::largest_transform);
    const auto plan = limbs < reach ? square_plan(static_cast<std::size_t>(limbs), DecimalLimbs::largest_transform)
                                    : std::nullopt;
    if (plan) {
        const auto cyclic = static_cast<double>(plan->cyclic);
        // The square's limbs; the residues of three primes, the roots and
        // the low square's.
        const double memory = limb_bytes * (coefficients + 3 * std::max(coefficients, cyclic) + cyclic +
                                            static_cast<double>(plan->low_square));
        return {3 * plan->butterflies() * butterfly_ns + coefficients * coefficient_ns, memory};
    }
    // Three squares of halves: the last beside the two made before it; then
    // the three beside the whole square they make.
    const SquareCost half = square_cost(limbs / 2 + 1);
    return {3 * half.work + coefficients * combined_limb_ns,
            std::max(half.memory + limb_bytes * 2 * limbs, limb_bytes * 5 * limbs)};
}

}  // namespace

PowerCost decimal_power_cost(unsigned base, std::uint64_t exponent) {
    const DecimalPower power{base, exponent};
    const double digits = estimated_digits({&power, 1});
    // The squares, each about half as long as the next, up to the last,
    // which makes the number's limbs; then the text from the limbs.
    const double limbs = digits / DecimalLimbs::limb_digits + 1;
    double work = digits * digit_ns;
    for (double square = limbs / 2; square >= 1; square /= 2) {
        work += square_cost(square).work;
    }
    const double memory = std::max(square_cost(limbs / 2).memory, limb_bytes * limbs + digits);
    const auto saturated = [](double value) {
        return value >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(value);
    };
    return {saturated(digits), saturated(memory), saturated(work)};
}

}  // namespace toggle_solver

#include "numbers/big_decimal.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "numbers/decimal_limbs.hpp"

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

PowerCost decimal_power_cost(unsigned base, std::uint64_t exponent) {
    const DecimalPower power{base, exponent};
    const double digits = estimated_digits({&power, 1});
    // Measured on 2^n for n from 2^28 to 2^31 (81 to 646 million digits:
    // 1.9 to 31 s, 435 to 1185 MB): the last square's transform takes 12
    // bytes a value, up to the largest transform; its limbs and the halves
    // that squares past that are made of take 1.25 bytes a digit; then the
    // text and the limbs it is written from, 1.5. The work is about 20 ns a
    // digit while one transform holds the last square, and half as much
    // again for each halving of it past that (three squares of half the
    // length).
    // The last square's length in limbs: as many values as its transform needs.
    const double last_square_values = digits / DecimalLimbs::limb_digits;
    double transform = 1;
    while (transform < last_square_values && transform < static_cast<double>(DecimalLimbs::largest_transform)) {
        transform *= 2;
    }
    double work = digits * 20;
    for (double length = last_square_values; length > static_cast<double>(DecimalLimbs::largest_transform);
         length /= 2) {
        work *= 1.5;
    }
    const double memory = std::max(12 * transform + 1.25 * digits, 1.5 * digits);
    const auto saturated = [](double value) {
        return value >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(value);
    };
    return {saturated(digits), saturated(memory), saturated(work)};
}

}  // namespace toggle_solver

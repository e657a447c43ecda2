#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "numbers/big_decimal.hpp"
#include "numbers/decimal_limbs.hpp"

#include <algorithm>
#include <random>

namespace {

// The product taken factor by factor in limbs of nine digits, the slow way
// that cannot go wrong, and shares nothing with the squaring.
std::string slow_product(const std::vector<unsigned>& factors) {
    constexpr std::uint64_t limb = 1'000'000'000;
    std::vector<std::uint64_t> limbs = {1};
    for (const unsigned factor : factors) {
        std::uint64_t carry = 0;
        for (std::uint64_t& value : limbs) {
            const std::uint64_t multiplied = value * factor + carry;
            value = multiplied % limb;
            carry = multiplied / limb;
        }
        for (; carry != 0; carry /= limb) {
            limbs.push_back(carry % limb);
        }
    }
    while (limbs.size() > 1 && limbs.back() == 0) {
        limbs.pop_back();
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits.append(9 - part.size(), '0');
        digits.append(part);
    }
    return digits;
}

std::string slow_power(unsigned base, std::size_t exponent) { return slow_product(std::vector<unsigned>(exponent, base)); }

TEST(DecimalPower, AgreesDigitForDigitWithTheProductFactorByFactor) {
    // Exponents around each place where the squares change method or the
    // transform doubles in size, for two states and more.
    const std::vector<std::size_t> exponents = {0,    1,    2,    3,    7,    31,   32,   33,   63,   64,
                                                100,  639,  640,  641,  1000, 1279, 1280, 1281, 4095, 4096,
                                                4097, 9999, 16384, 25000, 65537};
    const std::vector<unsigned> bases = {2, 3, 4, 6, 7, 10, 251, 255};
    for (const unsigned base : bases) {
        for (const std::size_t exponent : exponents) {
            if (base > 10 && exponent > 20000) {
                continue;  // the slow side would take seconds
            }
            const std::string fast = toggle_solver::decimal_power(base, exponent);
            const std::string slow = slow_power(base, exponent);
            ASSERT_EQ(fast.size(), slow.size()) << base << "^" << exponent;
            EXPECT_EQ(fast, slow) << base << "^" << exponent;
        }
    }
}

TEST(DecimalPower, KnowsTheEndsOfAMillionDigitPower) {
    // 2^3321928 has 1,000,000 digits (log10 2 * 3321928 = 999,999.7...).
    // Its last digits are 2^3321928 mod 10^9, worked out here by 64-bit
    // squaring; its first, 2^(frac part) = 10^0.7..., from long double.
    const std::uint64_t exponent = 3'321'928;
    const std::string digits = toggle_solver::decimal_power(2, exponent);
    EXPECT_EQ(digits.size(), 1'000'000U);
    std::uint64_t tail = 1;
    std::uint64_t square = 2;
    for (std::uint64_t e = exponent; e != 0; e >>= 1) {
        if ((e & 1U) != 0) {
            tail = tail * square % 1'000'000'000;
        }
        square = square * square % 1'000'000'000;
    }
    std::string expected_tail = std::to_string(tail);
    expected_tail.insert(0, 9 - expected_tail.size(), '0');
    EXPECT_EQ(digits.substr(digits.size() - 9), expected_tail);
    EXPECT_EQ(digits.substr(0, 6), "936345");  // 10^(3321928 * log10 2 - 999999) = 9.36345...
}

TEST(DecimalPower, TellsHowFarALongPowerHasComeWithoutChangingIt) {
    for (const unsigned base : {2U, 3U, 251U}) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
        const std::string told = toggle_solver::decimal_power(
            base, 400'000, [&heard](std::uint64_t done, std::uint64_t total) { heard.emplace_back(done, total); });
        EXPECT_EQ(told, toggle_solver::decimal_power(base, 400'000)) << base;
        ASSERT_GE(heard.size(), 10U) << base;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].second, heard.front().second);
            EXPECT_LE(heard[i].first, heard[i].second);
            if (i > 0) {
                EXPECT_GT(heard[i].first, heard[i - 1].first);
            }
        }
        // The squares together are about twice the last one long.
        EXPECT_GE(heard.back().first * 10, heard.back().second * 9) << base;
    }
}

// Products of powers square all their powers at once; each must come out
// as the factors multiplied one by one, whatever the mix of exponents:
// bits set in one exponent and not another, one exponent far longer, bases
// whose product passes 32 bits, factors of 1 and of 0.
TEST(DecimalProduct, ProductsOfPowersAgreeWithTheFactorsOneByOne) {
    using toggle_solver::DecimalPower;
    const std::vector<std::vector<DecimalPower>> cases = {
        {},
        {{2, 0}},
        {{7, 0}, {3, 0}},
        {{1, 5000}},
        {{0, 3}, {5, 9}},
        {{0, 0}, {5, 9}},
        {{6, 1}, {3, 1}, {2, 1}},
        {{6, 1000}, {3, 17}, {2, 5}},
        {{3, 1}, {2, 40000}},
        {{255, 3000}, {254, 2999}, {253, 2047}, {251, 4096}, {127, 1}},
        {{6, 30000}, {3, 29999}, {2, 12345}},
        {{12, 16385}, {6, 16384}, {4, 8191}, {3, 1}, {2, 65537}},
    };
    for (const auto& powers : cases) {
        std::vector<unsigned> factors;
        for (const DecimalPower& power : powers) {
            factors.insert(factors.end(), power.exponent, power.base);
        }
        const std::string slow = slow_product(factors);
        SCOPED_TRACE(testing::Message() << powers.size() << " powers, " << factors.size() << " factors");
        const std::string fast = toggle_solver::decimal_product(powers);
        ASSERT_EQ(fast.size(), slow.size());
        EXPECT_EQ(fast, slow);
        // The factors in any order, gathered into powers, give the same.
        std::shuffle(factors.begin(), factors.end(), std::mt19937(7));
        EXPECT_EQ(toggle_solver::decimal_product(factors), slow);
    }
}

TEST(DecimalProduct, GathersFactorsIntoPowersLargestBaseFirst) {
    using toggle_solver::DecimalPower;
    const std::vector<unsigned> factors = {2, 6, 1, 6, 3, 6, 2, 1};
    const std::vector<DecimalPower> expected = {{6, 3}, {3, 1}, {2, 2}};
    EXPECT_EQ(toggle_solver::powers_of(factors), expected);
    EXPECT_TRUE(toggle_solver::powers_of(std::vector<unsigned>{1, 1}).empty());
}

}  // namespace

namespace {

// A square too long for one transform goes by halves. With the transform's
// reach cut to a few hundred limbs, squares of every length meet all three
// ways (schoolbook, transform, halves, and halves of halves), and each must
// give the digits the slow product gives.
TEST(DecimalLimbs, SquaresPastTheTransformsReachGoByHalvesDigitForDigit) {
    std::mt19937_64 random(36);
    for (const unsigned base : {2U, 3U, 9999U, 65521U}) {
        for (const std::size_t reach : {std::size_t{256}, std::size_t{512}, std::size_t{1024}}) {
            toggle_solver::DecimalLimbs split(base, reach);
            std::vector<unsigned> factors = {base};
            // Squares of up to about 3,000 limbs: well past each reach.
            while (split.size() < 1500) {
                split.square();
                factors.insert(factors.end(), factors.begin(), factors.end());
                const auto factor = static_cast<std::uint32_t>(random() % 1000 + 1);
                split.multiply(factor);
                factors.push_back(factor);
            }
            EXPECT_EQ(split.text(), slow_product(factors)) << base << " reach " << reach;
        }
    }
}

}  // namespace

namespace {

// A square of n limbs has 2n - 1 coefficients: just below a power of two
// they fill a transform, just past one they wrap in a transform of half
// the size, and the lowest come from a square apart. Squares of lengths on
// both sides of each such place, of numbers with limbs of every value,
// must give the digits the slow product gives.
TEST(DecimalLimbs, SquaresOnBothSidesOfEachTransformSizeDigitForDigit) {
    const std::size_t lengths[] = {47,  48,  49,  64,  65,   96,   97,   128,  129,  192,  193,  256,  257,
                                   383, 384, 385, 512, 513, 768, 769, 1024, 1025, 1536, 1537, 2048, 2049};
    std::mt19937_64 random(41);
    for (const std::size_t length : lengths) {
        toggle_solver::DecimalLimbs number(1);
        std::vector<unsigned> factors;
        while (number.size() < length) {
            // Below 10^9, each adds a limb at most; the odd small one varies the limbs.
            const auto factor = static_cast<std::uint32_t>(
                factors.size() % 7 == 3 ? random() % 1000 + 2 : 999'999'999 - random() % 1000);
            number.multiply(factor);
            factors.push_back(factor);
        }
        ASSERT_EQ(number.size(), length);
        number.square();
        factors.insert(factors.end(), factors.begin(), factors.end());
        EXPECT_EQ(number.text(), slow_product(factors)) << length << " limbs";
    }
}

}  // namespace

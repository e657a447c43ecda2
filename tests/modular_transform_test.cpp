#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numbers/modular_transform.hpp"

namespace {

using toggle_solver::ModularTransform;

// The primes the decimal squares use, the largest of them past 2^30, and
// two more of this form, each with a generator of its group.
const std::vector<std::uint32_t> primes = {2'013'265'921, 1'811'939'329, 469'762'049, 167'772'161, 998'244'353};
std::uint32_t generator_of(std::uint32_t prime) { return prime == 2'013'265'921 ? 31 : prime == 1'811'939'329 ? 13 : 3; }

std::vector<std::uint32_t> random_values(std::size_t size, std::uint32_t prime, std::mt19937& random) {
    std::uniform_int_distribution<std::uint32_t> value(0, prime - 1);
    std::vector<std::uint32_t> values(size);
    for (std::uint32_t& v : values) {
        v = value(random);
    }
    // The extremes too, where a lane's sum or difference would overflow.
    values[0] = prime - 1;
    values[size - 1] = prime - 1;
    values[size / 2] = 0;
    return values;
}

TEST(ModularTransform, SquaresCyclicallyAsTheSumOfProductsSays) {
    std::mt19937 random(7);
    // One transform of each kind, rebuilt for each prime and size in turn,
    // larger and smaller than the one before.
    ModularTransform wide(primes[0], generator_of(primes[0]), 256, ModularTransform::Lanes::widest);
    ModularTransform narrow(primes[0], generator_of(primes[0]), 256, ModularTransform::Lanes::one);
    for (const std::uint32_t prime : primes) {
        for (const std::size_t size : {1U, 2U, 4U, 8U, 16U, 64U, 256U, 32U}) {
            const std::vector<std::uint32_t> values = random_values(size, prime, random);
            std::vector<std::uint64_t> expected(size, 0);
            for (std::size_t i = 0; i < size; ++i) {
                for (std::size_t j = 0; j < size; ++j) {
                    std::uint64_t& sum = expected[(i + j) % size];
                    sum = (sum + std::uint64_t{values[i]} * values[j] % prime) % prime;
                }
            }
            for (ModularTransform* transform : {&wide, &narrow}) {
                std::vector<std::uint32_t> squared = values;
                transform->rebuild(prime, generator_of(prime), size);
                transform->square_cyclically(squared);
                EXPECT_EQ(std::vector<std::uint64_t>(squared.begin(), squared.end()), expected)
                    << prime << " size " << size;
            }
        }
    }
}

TEST(ModularTransform, EightLanesGiveWhatOneLaneGives) {
    // Past 2^14 values the large levels run over the whole array before the
    // small ones run block by block: sizes on both sides of that.
    std::mt19937 random(11);
    for (const std::uint32_t prime : primes) {
        for (const std::size_t size : {8U, 32U, 1024U, 16384U, 32768U, 262144U}) {
            const std::vector<std::uint32_t> values = random_values(size, prime, random);
            std::vector<std::uint32_t> wide = values;
            std::vector<std::uint32_t> narrow = values;
            ModularTransform(prime, generator_of(prime), size, ModularTransform::Lanes::widest).square_cyclically(wide);
            ModularTransform(prime, generator_of(prime), size, ModularTransform::Lanes::one).square_cyclically(narrow);
            ASSERT_EQ(wide, narrow) << prime << " size " << size;
        }
    }
}

}  // namespace

namespace {

// Past the cache's blocks the largest levels go two at a time. A sparse
// square tells exactly what each value must be at any size: (x^a + c x^b)^2
// is x^2a + 2c x^(a+b) + c^2 x^2b, cyclically.
TEST(ModularTransform, SquaresSparseValuesExactlyAtSizesPastTheCache) {
    for (const std::uint32_t prime : primes) {
        for (const std::size_t size : {std::size_t{1} << 17, std::size_t{1} << 18, std::size_t{1} << 19}) {
            for (const auto lanes : {ModularTransform::Lanes::widest, ModularTransform::Lanes::one}) {
                const std::size_t a = size / 2 + 12'345;
                const std::size_t b = size - 3;
                const std::uint64_t c = prime - 2;
                std::vector<std::uint32_t> values(size, 0);
                values[a] = 1;
                values[b] = static_cast<std::uint32_t>(c);
                std::vector<std::uint64_t> expected(size, 0);
                expected[2 * a % size] = 1;
                expected[(a + b) % size] = 2 * c % prime;
                expected[2 * b % size] = c * c % prime;
                ModularTransform(prime, generator_of(prime), size, lanes).square_cyclically(values);
                ASSERT_EQ(std::vector<std::uint64_t>(values.begin(), values.end()), expected)
                    << prime << " size " << size;
            }
        }
    }
}

}  // namespace

#pragma once

#include <cstdint>
#include <span>

#include "numbers/modular_transform_lanes.hpp"
#include "storage/zeroed_array.hpp"

namespace toggle_solver {

// The number-theoretic transform modulo a prime p = c * 2^k + 1 below 2^31,
// for squaring long numbers exactly. Values are kept reduced, below p;
// products go through Montgomery's reduction, so no division is ever done.
class ModularTransform {
public:
    // Eight values at a time where the processor can, or one at a time:
    // both give the same values.
    enum class Lanes { widest, one };

    // `generator` generates the multiplicative group mod `prime`; sizes are
    // powers of two up to the largest power of two dividing prime - 1.
    ModularTransform(std::uint32_t prime, std::uint32_t generator, std::size_t size, Lanes lanes = Lanes::widest);

    // The same for another prime or size, in the memory already held: the
    // roots of a prime's small transform are a few; a large one's fill
    // megabytes that are faster refilled than faulted in anew.
    void rebuild(std::uint32_t prime, std::uint32_t generator, std::size_t size);

    // values[i] becomes the cyclic convolution of values with itself at i,
    // modulo the prime. values.size() is a power of two up to the size last
    // built: a level's roots are the same in a transform of any size.
    void square_cyclically(std::span<std::uint32_t> values) const;

    [[nodiscard]] std::uint32_t prime() const { return prime_; }

private:
    [[nodiscard]] std::uint32_t product(std::uint32_t a, std::uint32_t montgomery_b) const {
        const std::uint64_t t = std::uint64_t{a} * montgomery_b;
        const std::uint32_t m = static_cast<std::uint32_t>(t) * negated_inverse_;
        const auto u = static_cast<std::uint32_t>((t + std::uint64_t{m} * prime_) >> 32);
        return u >= prime_ ? u - prime_ : u;
    }
    [[nodiscard]] std::uint32_t in_montgomery_form(std::uint32_t value) const;
    [[nodiscard]] transform_lanes::Modulus modulus() const { return {prime_, 0U - negated_inverse_}; }
    [[nodiscard]] std::uint32_t power(std::uint32_t base, std::uint64_t exponent) const;

    void forward(std::span<std::uint32_t> values) const;
    void inverse(std::span<std::uint32_t> values) const;
    void sum_and_difference(std::span<std::uint32_t> values) const;
    void forward_level(std::span<std::uint32_t> values, std::size_t h) const;
    void backward_level(std::span<std::uint32_t> values, std::size_t h) const;
    // Levels h and h / 2 in one pass over values too long for the cache.
    void forward_two_levels(std::span<std::uint32_t> values, std::size_t h) const;
    void backward_two_levels(std::span<std::uint32_t> values, std::size_t h) const;

    std::uint32_t prime_ = 0;
    std::uint32_t negated_inverse_ = 0;  // -1/prime mod 2^32
    std::uint32_t r_squared_ = 0;        // 2^64 mod prime
    bool eight_lanes_;
    // The roots of unity of each level, in Montgomery form: the level of
    // blocks of 2h values keeps w^j at h + j, w a primitive 2h-th root.
    // Large-paged: faulting 4 KiB pages in costs as much as the transform.
    ZeroedArray<std::uint32_t> roots_;
};

}  // namespace toggle_solver

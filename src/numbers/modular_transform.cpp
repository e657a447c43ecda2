#include "numbers/modular_transform.hpp"

#include <algorithm>

#include "numbers/modular_transform_lanes.hpp"

namespace toggle_solver {

ModularTransform::ModularTransform(std::uint32_t prime, std::uint32_t generator, std::size_t size, Lanes lanes)
    : eight_lanes_(lanes == Lanes::widest && transform_lanes::available()) {
    rebuild(prime, generator, size);
}

void ModularTransform::rebuild(std::uint32_t prime, std::uint32_t generator, std::size_t size) {
    prime_ = prime;
    roots_.grow_to(size);
    // Newton's iteration for 1/prime mod 2^32: each step doubles the correct bits.
    std::uint32_t inverse = prime;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - prime * inverse;
    }
    negated_inverse_ = 0U - inverse;
    const std::uint64_t r = (std::uint64_t{1} << 32) % prime;
    r_squared_ = static_cast<std::uint32_t>(r * r % prime);
    if (size < 2) {
        return;
    }
    const std::size_t half = size / 2;
    // w^j for j below half, doubling the known run each time: w^(len + j) =
    // w^j * w^len. The products of a run do not wait on one another, as a
    // chain of half a table would.
    const std::uint64_t root_exponent = (prime - 1) / size;
    roots_[half] = in_montgomery_form(1);
    for (std::size_t length = 1; length < half; length *= 2) {
        const std::uint32_t step = in_montgomery_form(power(generator, root_exponent * length));
        for (std::size_t j = 0; j < length; ++j) {
            roots_[half + length + j] = product(roots_[half + j], step);
        }
    }
    for (std::size_t h = half / 2; h >= 1; h /= 2) {
        for (std::size_t j = 0; j < h; ++j) {
            roots_[h + j] = roots_[2 * h + 2 * j];
        }
    }
}

std::uint32_t ModularTransform::in_montgomery_form(std::uint32_t value) const { return product(value, r_squared_); }

std::uint32_t ModularTransform::power(std::uint32_t base, std::uint64_t exponent) const {
    std::uint64_t result = 1;
    std::uint64_t b = base % prime_;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1U) != 0) {
            result = result * b % prime_;
        }
        b = b * b % prime_;
    }
    return static_cast<std::uint32_t>(result);
}

namespace {

// Blocks of this many values (256 KiB) fit in a core's second-level cache: the
// transform's small levels run block by block, one pass over memory in all.
constexpr std::size_t cached_block = std::size_t{1} << 16;

}  // namespace

// The level of pairs, whose only root is 1, in either direction.
void ModularTransform::sum_and_difference(std::span<std::uint32_t> values) const {
    const std::uint32_t p = prime_;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const std::uint32_t u = values[i];
        const std::uint32_t v = values[i + 1];
        const std::uint32_t sum = u + v;
        values[i] = sum >= p ? sum - p : sum;
        values[i + 1] = u >= v ? u - v : u + p - v;
    }
}

// One level of decimation in frequency over blocks of 2h values.
void ModularTransform::forward_level(std::span<std::uint32_t> values, std::size_t h) const {
    const std::uint32_t* const w = roots_.data() + h;
    const std::uint32_t p = prime_;
    if (eight_lanes_ && values.size() % 16 == 0) {
        transform_lanes::forward_level(values.data(), values.size(), h, w, modulus());
        return;
    }
    if (h == 1) {
        sum_and_difference(values);
        return;
    }
    for (std::size_t block = 0; block < values.size(); block += 2 * h) {
        std::uint32_t* const a = values.data() + block;
        std::uint32_t* const b = a + h;
        for (std::size_t j = 0; j < h; ++j) {
            const std::uint32_t u = a[j];
            const std::uint32_t v = b[j];
            const std::uint32_t sum = u + v;
            a[j] = sum >= p ? sum - p : sum;
            b[j] = product(u + p - v, w[j]);
        }
    }
}

// One level of decimation in time over blocks of 2h values, with the same
// roots as the forward levels.
void ModularTransform::backward_level(std::span<std::uint32_t> values, std::size_t h) const {
    const std::uint32_t* const w = roots_.data() + h;
    const std::uint32_t p = prime_;
    if (eight_lanes_ && values.size() % 16 == 0) {
        transform_lanes::backward_level(values.data(), values.size(), h, w, modulus());
        return;
    }
    if (h == 1) {
        sum_and_difference(values);
        return;
    }
    for (std::size_t block = 0; block < values.size(); block += 2 * h) {
        std::uint32_t* const a = values.data() + block;
        std::uint32_t* const b = a + h;
        for (std::size_t j = 0; j < h; ++j) {
            const std::uint32_t u = a[j];
            const std::uint32_t v = product(b[j], w[j]);
            const std::uint32_t sum = u + v;
            a[j] = sum >= p ? sum - p : sum;
            b[j] = u >= v ? u - v : u + p - v;
        }
    }
}

// Levels h and h / 2 at once, forward: the four values a quarter block
// apart go through both levels' butterflies while they are loaded, as the
// levels one after the other would take them.
void ModularTransform::forward_two_levels(std::span<std::uint32_t> values, std::size_t h) const {
    const std::uint32_t* const w = roots_.data() + h;
    const std::uint32_t* const w_half = roots_.data() + h / 2;
    if (eight_lanes_) {
        transform_lanes::forward_two_levels(values.data(), values.size(), h, w, w_half, modulus());
        return;
    }
    const std::uint32_t p = prime_;
    const std::size_t q = h / 2;
    const auto butterfly = [&](std::uint32_t& u, std::uint32_t& v, std::uint32_t root) {
        const std::uint32_t a = u;
        const std::uint32_t b = v;
        const std::uint32_t sum = a + b;
        u = sum >= p ? sum - p : sum;
        v = product(a + p - b, root);
    };
    for (std::size_t block = 0; block < values.size(); block += 2 * h) {
        std::uint32_t* const a = values.data() + block;
        for (std::size_t j = 0; j < q; ++j) {
            butterfly(a[j], a[h + j], w[j]);
            butterfly(a[q + j], a[h + q + j], w[q + j]);
            butterfly(a[j], a[q + j], w_half[j]);
            butterfly(a[h + j], a[h + q + j], w_half[j]);
        }
    }
}

// Levels h / 2 and h at once, back.
void ModularTransform::backward_two_levels(std::span<std::uint32_t> values, std::size_t h) const {
    const std::uint32_t* const w = roots_.data() + h;
    const std::uint32_t* const w_half = roots_.data() + h / 2;
    if (eight_lanes_) {
        transform_lanes::backward_two_levels(values.data(), values.size(), h, w, w_half, modulus());
        return;
    }
    const std::uint32_t p = prime_;
    const std::size_t q = h / 2;
    const auto butterfly = [&](std::uint32_t& u, std::uint32_t& v, std::uint32_t root) {
        const std::uint32_t a = u;
        const std::uint32_t b = product(v, root);
        const std::uint32_t sum = a + b;
        u = sum >= p ? sum - p : sum;
        v = a >= b ? a - b : a + p - b;
    };
    for (std::size_t block = 0; block < values.size(); block += 2 * h) {
        std::uint32_t* const a = values.data() + block;
        for (std::size_t j = 0; j < q; ++j) {
            butterfly(a[j], a[q + j], w_half[j]);
            butterfly(a[h + j], a[h + q + j], w_half[j]);
            butterfly(a[j], a[h + j], w[j]);
            butterfly(a[q + j], a[h + q + j], w[q + j]);
        }
    }
}

// Decimation in frequency: natural order in, bit-reversed order out. The
// levels of blocks too large for the cache go over all values, two at a
// time where both are; then each cached block takes all its smaller levels
// at once.
void ModularTransform::forward(std::span<std::uint32_t> values) const {
    const std::size_t size = values.size();
    std::size_t h = size / 2;
    for (; h >= 1 && 2 * h > cached_block; h /= 2) {
        if (h > cached_block) {
            forward_two_levels(values, h);
            h /= 2;
        } else {
            forward_level(values, h);
        }
    }
    const std::size_t block = 2 * h;
    for (std::size_t start = 0; h >= 1 && start < size; start += block) {
        for (std::size_t small = h; small >= 1; small /= 2) {
            forward_level(values.subspan(start, block), small);
        }
    }
}

// The transform back: decimation in time from bit-reversed order computes
// the same transform as forward(), in natural order; reading it at -k for k
// makes it the inverse transform (unscaled), since w^-k = w^(n-k).
void ModularTransform::inverse(std::span<std::uint32_t> values) const {
    const std::size_t size = values.size();
    const std::size_t block = std::min(size, cached_block);
    for (std::size_t start = 0; block >= 2 && start < size; start += block) {
        for (std::size_t h = 1; 2 * h <= block; h *= 2) {
            backward_level(values.subspan(start, block), h);
        }
    }
    for (std::size_t h = block; h < size; h *= 2) {
        if (2 * h < size) {
            h *= 2;
            backward_two_levels(values, h);
        } else {
            backward_level(values, h);
        }
    }
    std::reverse(values.begin() + 1, values.end());
}

void ModularTransform::square_cyclically(std::span<std::uint32_t> values) const {
    forward(values);
    // Each square comes out divided by 2^32 (Montgomery); the scale puts
    // that back and divides by the size, as the inverse needs. The inverse
    // is linear, so the scale can go with the squares, in the same pass.
    const auto size = static_cast<std::uint32_t>(values.size() % prime_);
    const std::uint32_t scale =
        in_montgomery_form(in_montgomery_form(power(size, prime_ - 2)));  // 2^64 / size mod p
    if (eight_lanes_ && values.size() % 8 == 0) {
        transform_lanes::square_and_scale(values.data(), values.size(), scale, modulus());
    } else {
        for (std::uint32_t& value : values) {
            value = product(product(value, value), scale);
        }
    }
    inverse(values);
}

}  // namespace toggle_solver

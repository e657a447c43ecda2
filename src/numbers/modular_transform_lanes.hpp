#pragma once

#include <cstddef>
#include <cstdint>

namespace toggle_solver::transform_lanes {

// The transform's levels eight values at a time, where the processor has
// 256-bit integer instructions (x86's AVX2); elsewhere `available()` is
// false and the scalar levels do the work. Both give the same values, each
// reduced below p.

[[nodiscard]] bool available();

struct Modulus {
    std::uint32_t prime;
    std::uint32_t inverse;  // 1/prime mod 2^32
};

// One level over blocks of 2h values, size a multiple of 16; w holds the
// level's h roots in Montgomery form (none needed where h is 1).
void forward_level(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w, Modulus m);
void backward_level(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w, Modulus m);

// Two levels in one pass over memory, over blocks of 2h values: h and
// h / 2 forward, h / 2 and h back, h a multiple of 16; w holds the roots of
// level h, and w_half those of h / 2. The values are those of the two
// levels one after the other.
void forward_two_levels(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                        const std::uint32_t* w_half, Modulus m);
void backward_two_levels(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                         const std::uint32_t* w_half, Modulus m);

// values[i] = values[i]^2 * scale / 2^64 mod p, size a multiple of 8.
void square_and_scale(std::uint32_t* values, std::size_t size, std::uint32_t scale, Modulus m);

}  // namespace toggle_solver::transform_lanes

#include "numbers/modular_transform_lanes.hpp"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TOGGLE_SOLVER_EIGHT_LANES 1
#include <immintrin.h>
#endif

namespace toggle_solver::transform_lanes {

#if defined(TOGGLE_SOLVER_EIGHT_LANES)

// Only these functions use the wide instructions, so the program still runs
// on a processor without them, which takes the scalar levels instead.
#define EIGHT_LANES __attribute__((target("avx2")))

namespace {

struct Lanes {
    __m256i prime;
    __m256i inverse;
};

EIGHT_LANES Lanes lanes_of(Modulus m) {
    return {_mm256_set1_epi32(static_cast<int>(m.prime)), _mm256_set1_epi32(static_cast<int>(m.inverse))};
}

// a * b / 2^32 mod p, reduced below p, for a * b below p * 2^32. With
// q = a * b / p mod 2^32, a * b - q * p has no low half, and its high half,
// above -p, is the answer less p where it is negative.
EIGHT_LANES __m256i product(__m256i a, __m256i b, const Lanes& m) {
    const __m256i even = _mm256_mul_epu32(a, b);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(b, 32));
    const __m256i even_q = _mm256_mul_epu32(even, m.inverse);
    const __m256i odd_q = _mm256_mul_epu32(odd, m.inverse);
    const __m256i even_high = _mm256_sub_epi64(even, _mm256_mul_epu32(even_q, m.prime));
    const __m256i odd_high = _mm256_sub_epi64(odd, _mm256_mul_epu32(odd_q, m.prime));
    const __m256i high = _mm256_blend_epi32(_mm256_srli_epi64(even_high, 32), odd_high, 0b10101010);
    // Below zero, the lane wraps past 2^31 and the sum with p is the smaller.
    return _mm256_min_epu32(high, _mm256_add_epi32(high, m.prime));
}

// x reduced below p, for x below 2p.
EIGHT_LANES __m256i reduced(__m256i x, const Lanes& m) { return _mm256_min_epu32(x, _mm256_sub_epi32(x, m.prime)); }

EIGHT_LANES __m256i load(const std::uint32_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

EIGHT_LANES void store(std::uint32_t* at, __m256i x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), x); }

// One butterfly in each lane: decimation in frequency forward, in time back.
template <bool Forward>
EIGHT_LANES void butterflies(__m256i& u, __m256i& v, __m256i w, const Lanes& m) {
    if constexpr (Forward) {
        const __m256i sum = reduced(_mm256_add_epi32(u, v), m);
        v = product(_mm256_sub_epi32(_mm256_add_epi32(u, m.prime), v), w, m);
        u = sum;
    } else {
        const __m256i t = product(v, w, m);
        v = reduced(_mm256_sub_epi32(_mm256_add_epi32(u, m.prime), t), m);
        u = reduced(_mm256_add_epi32(u, t), m);
    }
}

// Levels whose pairs lie within eight values take sixteen at a time, x and
// y, and gather the pairs' first and second halves into lanes u and v.
template <bool Forward>
EIGHT_LANES void level(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                       Modulus modulus) {
    const Lanes m = lanes_of(modulus);
    if (h >= 8) {
        for (std::size_t block = 0; block < size; block += 2 * h) {
            std::uint32_t* const a = values + block;
            std::uint32_t* const b = a + h;
            for (std::size_t j = 0; j < h; j += 8) {
                __m256i u = load(a + j);
                __m256i v = load(b + j);
                butterflies<Forward>(u, v, load(w + j), m);
                store(a + j, u);
                store(b + j, v);
            }
        }
    } else if (h == 4) {
        const __m256i roots = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
        for (std::size_t i = 0; i < size; i += 16) {
            const __m256i x = load(values + i);
            const __m256i y = load(values + i + 8);
            __m256i u = _mm256_permute2x128_si256(x, y, 0x20);
            __m256i v = _mm256_permute2x128_si256(x, y, 0x31);
            butterflies<Forward>(u, v, roots, m);
            store(values + i, _mm256_permute2x128_si256(u, v, 0x20));
            store(values + i + 8, _mm256_permute2x128_si256(u, v, 0x31));
        }
    } else if (h == 2) {
        const __m256i roots = _mm256_set1_epi64x(static_cast<long long>(std::uint64_t{w[1]} << 32 | w[0]));
        for (std::size_t i = 0; i < size; i += 16) {
            const __m256i x = load(values + i);
            const __m256i y = load(values + i + 8);
            __m256i u = _mm256_unpacklo_epi64(x, y);
            __m256i v = _mm256_unpackhi_epi64(x, y);
            butterflies<Forward>(u, v, roots, m);
            store(values + i, _mm256_unpacklo_epi64(u, v));
            store(values + i + 8, _mm256_unpackhi_epi64(u, v));
        }
    } else {
        // Pairs of neighbours, whose root is 1 either way: the sum goes to
        // the even lane, the difference to the odd.
        for (std::size_t i = 0; i < size; i += 8) {
            const __m256i x = load(values + i);
            const __m256i swapped = _mm256_shuffle_epi32(x, 0xB1);
            const __m256i sum = reduced(_mm256_add_epi32(x, swapped), m);
            const __m256i difference = reduced(_mm256_sub_epi32(_mm256_add_epi32(swapped, m.prime), x), m);
            store(values + i, _mm256_blend_epi32(sum, difference, 0b10101010));
        }
    }
}

// Levels h and h / 2 at once: four values a quarter block apart meet in
// the two levels' butterflies, in the order of the levels.
template <bool Forward>
EIGHT_LANES void two_levels(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                            const std::uint32_t* w_half, Modulus modulus) {
    const Lanes m = lanes_of(modulus);
    const std::size_t q = h / 2;
    for (std::size_t block = 0; block < size; block += 2 * h) {
        std::uint32_t* const a = values + block;
        for (std::size_t j = 0; j < q; j += 8) {
            __m256i x0 = load(a + j);
            __m256i x1 = load(a + q + j);
            __m256i x2 = load(a + h + j);
            __m256i x3 = load(a + h + q + j);
            const __m256i low_root = load(w + j);
            const __m256i high_root = load(w + q + j);
            const __m256i half_root = load(w_half + j);
            if constexpr (Forward) {
                butterflies<true>(x0, x2, low_root, m);
                butterflies<true>(x1, x3, high_root, m);
                butterflies<true>(x0, x1, half_root, m);
                butterflies<true>(x2, x3, half_root, m);
            } else {
                butterflies<false>(x0, x1, half_root, m);
                butterflies<false>(x2, x3, half_root, m);
                butterflies<false>(x0, x2, low_root, m);
                butterflies<false>(x1, x3, high_root, m);
            }
            store(a + j, x0);
            store(a + q + j, x1);
            store(a + h + j, x2);
            store(a + h + q + j, x3);
        }
    }
}

}  // namespace

bool available() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

void forward_level(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w, Modulus m) {
    level<true>(values, size, h, w, m);
}

void backward_level(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w, Modulus m) {
    level<false>(values, size, h, w, m);
}

void forward_two_levels(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                        const std::uint32_t* w_half, Modulus m) {
    two_levels<true>(values, size, h, w, w_half, m);
}

void backward_two_levels(std::uint32_t* values, std::size_t size, std::size_t h, const std::uint32_t* w,
                         const std::uint32_t* w_half, Modulus m) {
    two_levels<false>(values, size, h, w, w_half, m);
}

EIGHT_LANES void square_and_scale(std::uint32_t* values, std::size_t size, std::uint32_t scale, Modulus modulus) {
    const Lanes m = lanes_of(modulus);
    const __m256i factor = _mm256_set1_epi32(static_cast<int>(scale));
    for (std::size_t i = 0; i < size; i += 8) {
        const __m256i x = load(values + i);
        store(values + i, product(product(x, x, m), factor, m));
    }
}

#else

bool available() { return false; }

void forward_level(std::uint32_t*, std::size_t, std::size_t, const std::uint32_t*, Modulus) {}
void backward_level(std::uint32_t*, std::size_t, std::size_t, const std::uint32_t*, Modulus) {}
void forward_two_levels(std::uint32_t*, std::size_t, std::size_t, const std::uint32_t*, const std::uint32_t*,
                        Modulus) {}
void backward_two_levels(std::uint32_t*, std::size_t, std::size_t, const std::uint32_t*, const std::uint32_t*,
                         Modulus) {}
void square_and_scale(std::uint32_t*, std::size_t, std::uint32_t, Modulus) {}

#endif

}  // namespace toggle_solver::transform_lanes

#include "solver/more_states/row_addition.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TOGGLE_SOLVER_AVX2_ROWS 1
#include <immintrin.h>
#endif

namespace toggle_solver::row_addition {

namespace {

// Sixteen bits hold it all (x <= 254 + 254 * 254), so the steps are the ones
// that vector units do in 16-bit lanes: a low and a high multiply, a
// subtraction and a compare. x divided by m is (x * ceil(2^16 / m)) >> 16,
// or one more; the remainder is corrected.
struct Reduction {
    std::uint16_t m;
    std::uint16_t inverse;
    std::uint16_t times;
};

// What the wide steps leave, entry by entry.
std::size_t finish(std::uint8_t* out, const std::uint8_t* in, std::size_t i, std::size_t count, Reduction r) {
    for (; i < count; ++i) {
        const auto x = static_cast<std::uint16_t>(out[i] + static_cast<std::uint16_t>(r.times * in[i]));
        const auto q = static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * r.inverse) >> 16);
        auto remainder = static_cast<std::uint16_t>(x - static_cast<std::uint16_t>(q * r.m));
        remainder = static_cast<std::uint16_t>(remainder + (remainder >= r.m ? r.m : 0));
        out[i] = static_cast<std::uint8_t>(remainder);
    }
    return i;
}

std::size_t eight_at_a_time(std::uint8_t* out, const std::uint8_t* in, std::size_t count, Reduction r) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(static_cast<short>(r.times));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(r.inverse));
    const __m128i m = _mm_set1_epi16(static_cast<short>(r.m));
    for (; i + 8 <= count; i += 8) {
        const __m128i o = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
        const __m128i n = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)), zero);
        const __m128i x = _mm_add_epi16(o, _mm_mullo_epi16(n, times));
        const __m128i q = _mm_mulhi_epu16(x, inverse);
        __m128i remainder = _mm_sub_epi16(x, _mm_mullo_epi16(q, m));
        // One too many taken: the difference wrapped, negative as 16 bits.
        remainder = _mm_add_epi16(remainder, _mm_and_si128(_mm_cmplt_epi16(remainder, zero), m));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(remainder, zero));
    }
#else
    (void)out;
    (void)in;
    (void)count;
    (void)r;
#endif
    return i;
}

#if defined(TOGGLE_SOLVER_AVX2_ROWS)

bool wide_lanes_run() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

__attribute__((target("avx2"))) __m256i reduced(__m256i x, __m256i inverse, __m256i m) {
    const __m256i q = _mm256_mulhi_epu16(x, inverse);
    const __m256i remainder = _mm256_sub_epi16(x, _mm256_mullo_epi16(q, m));
    return _mm256_add_epi16(remainder,
                            _mm256_and_si256(_mm256_cmpgt_epi16(_mm256_setzero_si256(), remainder), m));
}

// The same steps as eight_at_a_time, thirty-two entries at a time.
__attribute__((target("avx2"))) std::size_t thirty_two_at_a_time(std::uint8_t* out, const std::uint8_t* in,
                                                                 std::size_t count, Reduction r) {
    const __m256i times = _mm256_set1_epi16(static_cast<short>(r.times));
    const __m256i inverse = _mm256_set1_epi16(static_cast<short>(r.inverse));
    const __m256i m = _mm256_set1_epi16(static_cast<short>(r.m));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i o_low = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(o));
        const __m256i o_high = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(o, 1));
        const __m256i n_low = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(n));
        const __m256i n_high = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(n, 1));
        const __m256i low = reduced(_mm256_add_epi16(o_low, _mm256_mullo_epi16(n_low, times)), inverse, m);
        const __m256i high = reduced(_mm256_add_epi16(o_high, _mm256_mullo_epi16(n_high, times)), inverse, m);
        // Packing works within each 128-bit half; the quarters are put back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0b11011000);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
    }
    return i;
}

#endif

}  // namespace

void add_multiple(std::uint8_t* out, const std::uint8_t* in, std::size_t count, unsigned k, unsigned m,
                  Lanes lanes) {
    const Reduction r{static_cast<std::uint16_t>(m), static_cast<std::uint16_t>((65536 + m - 1) / m),
                      static_cast<std::uint16_t>(k)};
    std::size_t done = 0;
#if defined(TOGGLE_SOLVER_AVX2_ROWS)
    // Asked once: the answer cannot change while the program runs.
    static const bool wide = wide_lanes_run();
    if (lanes == Lanes::widest && wide) {
        done = thirty_two_at_a_time(out, in, count, r);
    }
#else
    (void)lanes;
#endif
    done += eight_at_a_time(out + done, in + done, count - done, r);
    finish(out, in, done, count, r);
}

}  // namespace toggle_solver::row_addition

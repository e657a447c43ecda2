#include "solver/more_states/row_addition.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TOGGLE_SOLVER_AVX2_ROWS 1
#include <immintrin.h>
#endif

namespace toggle_solver {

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
void finish(std::uint8_t* out, const std::uint8_t* row, const std::uint8_t* in, std::size_t i, std::size_t count,
            Reduction r) {
    for (; i < count; ++i) {
        const auto x = static_cast<std::uint16_t>(row[i] + static_cast<std::uint16_t>(r.times * in[i]));
        const auto q = static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * r.inverse) >> 16);
        auto remainder = static_cast<std::uint16_t>(x - static_cast<std::uint16_t>(q * r.m));
        remainder = static_cast<std::uint16_t>(remainder + (remainder >= r.m ? r.m : 0));
        out[i] = static_cast<std::uint8_t>(remainder);
    }
}

std::size_t eight_at_a_time(std::uint8_t* out, const std::uint8_t* row, const std::uint8_t* in, std::size_t count,
                            Reduction r) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(static_cast<short>(r.times));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(r.inverse));
    const __m128i m = _mm_set1_epi16(static_cast<short>(r.m));
    for (; i + 8 <= count; i += 8) {
        const __m128i o = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i)), zero);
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
    (void)row;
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

// (a + b) mod M for bytes a and b below M: the sum less M where that is
// not below zero, which the unsigned minimum picks out. The sum saturates
// at 255, past which less M is the answer; the difference wraps past 255
// where it is below zero, and is then the larger.
__attribute__((target("avx2"))) __m256i sum_mod(__m256i a, __m256i b, __m256i m) {
    return _mm256_min_epu8(_mm256_adds_epu8(a, b), _mm256_sub_epi8(_mm256_add_epi8(a, b), m));
}

// Thirty-two entries at a time, in bytes throughout: k * in is looked up by
// the entry's two nibbles, and two sums mod M finish the step.
__attribute__((target("avx2"))) std::size_t thirty_two_at_a_time(std::uint8_t* out, const std::uint8_t* row,
                                                                 const std::uint8_t* in, std::size_t count,
                                                                 unsigned m,
                                                                 const std::array<std::uint8_t, 32>& products) {
    const __m256i high_products =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(products.data())));
    const __m256i low_products =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(products.data() + 16)));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i modulus = _mm256_set1_epi8(static_cast<char>(m));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(n, 4), nibble);
        const __m256i low = _mm256_and_si256(n, nibble);
        const __m256i times =
            sum_mod(_mm256_shuffle_epi8(high_products, high), _mm256_shuffle_epi8(low_products, low), modulus);
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), sum_mod(o, times, modulus));
    }
    return i;
}

#endif

}  // namespace

RowAddition::RowAddition(unsigned m, Lanes lanes) : m_(m), wide_(false) {
#if defined(TOGGLE_SOLVER_AVX2_ROWS)
    wide_ = lanes == Lanes::widest && wide_lanes_run();
#else
    (void)lanes;
#endif
    if (!wide_) {
        return;
    }
    nibble_products_.resize(m);
    for (unsigned k = 0; k < m; ++k) {
        for (unsigned nibble = 0; nibble < 16; ++nibble) {
            nibble_products_[k][nibble] = static_cast<std::uint8_t>(16 * k * nibble % m);
            nibble_products_[k][16 + nibble] = static_cast<std::uint8_t>(k * nibble % m);
        }
    }
}

void RowAddition::add_multiple(std::uint8_t* out, const std::uint8_t* row, const std::uint8_t* lead,
                               std::size_t count, unsigned k) const {
    const Reduction r{static_cast<std::uint16_t>(m_), static_cast<std::uint16_t>((65536 + m_ - 1) / m_),
                      static_cast<std::uint16_t>(k)};
    std::size_t done = 0;
#if defined(TOGGLE_SOLVER_AVX2_ROWS)
    if (wide_) {
        done = thirty_two_at_a_time(out, row, lead, count, m_, nibble_products_[k]);
    }
#endif
    done += eight_at_a_time(out + done, row + done, lead + done, count - done, r);
    finish(out, row, lead, done, count, r);
}

}  // namespace toggle_solver

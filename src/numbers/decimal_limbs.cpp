#include "numbers/decimal_limbs.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "numbers/square_plan.hpp"

namespace toggle_solver {

namespace {

// Three primes below 2^31, each with a transform of 2^26 values, whose
// product, about 1.7e27, exceeds every coefficient of a square of up to
// 2^26 limbs (at most 2^26 * (10^9 - 1)^2, about 6.7e25): the coefficients
// come back exactly through the Chinese remainder theorem.
struct TransformPrime {
    std::uint32_t prime;
    std::uint32_t generator;  // of the prime's multiplicative group
};
constexpr std::array<TransformPrime, 3> primes = {{
    {2'013'265'921, 31},  // 15 * 2^27 + 1
    {1'811'939'329, 13},  // 27 * 2^26 + 1
    {469'762'049, 3},     // 7 * 2^26 + 1
}};
constexpr std::uint64_t p1 = primes[0].prime;
constexpr std::uint64_t p2 = primes[1].prime;
constexpr std::uint64_t p3 = primes[2].prime;
constexpr std::uint64_t p1_inverse_mod_p2 = 1'811'939'320;
constexpr std::uint64_t p1p2_inverse_mod_p3 = 60'252'089;
static_assert(p1 * p1_inverse_mod_p2 % p2 == 1);
static_assert(p1 % p3 * (p2 % p3) % p3 * p1p2_inverse_mod_p3 % p3 == 1);

// Below this many limbs the schoolbook square is as fast.
constexpr std::size_t transform_from_limbs = 48;

// Limbs from most significant zeros freed, keeping one.
void trim(std::vector<std::uint32_t>& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) {
        limbs.pop_back();
    }
}

// x * c mod p for a constant c below p, by Shoup's precomputed quotient:
// all in 32-bit halves, on any platform, with no division.
class ConstantFactor {
public:
    constexpr ConstantFactor(std::uint32_t factor, std::uint32_t prime)
        : factor_(factor), quotient_(static_cast<std::uint32_t>((std::uint64_t{factor} << 32) / prime)),
          prime_(prime) {}
    [[nodiscard]] std::uint32_t times(std::uint32_t x) const {
        const auto q = static_cast<std::uint32_t>((std::uint64_t{x} * quotient_) >> 32);
        const std::uint32_t r = x * factor_ - q * prime_;  // below 2p < 2^32
        return r >= prime_ ? r - prime_ : r;
    }

private:
    std::uint32_t factor_;
    std::uint32_t quotient_;
    std::uint32_t prime_;
};

// The next limb of the coefficients, from their residues: by Garner's
// steps, x = v1 + p1 (v2 + p2 v3), with q = v2 + p2 v3 below p2 p3 < 2^60.
// p1 q splits at 10^9, so the sum with the carry never needs more than 64
// bits, on any platform.
class CoefficientCarrier {
public:
    std::uint32_t next(std::uint32_t r1, std::uint32_t r2, std::uint32_t r3) {
        constexpr auto q2 = static_cast<std::uint32_t>(p2);
        constexpr auto q3 = static_cast<std::uint32_t>(p3);
        // v1 = r1 is below p1 < 2 p2, and below 2^31 < 5 p3.
        const std::uint32_t v1_mod_p2 = r1 >= q2 ? r1 - q2 : r1;
        const std::uint32_t v1_mod_p3 = r1 % q3;
        const std::uint32_t v2 = over_p1_mod_p2.times(r2 >= v1_mod_p2 ? r2 - v1_mod_p2 : r2 + q2 - v1_mod_p2);
        std::uint32_t t = r3 >= v1_mod_p3 ? r3 - v1_mod_p3 : r3 + q3 - v1_mod_p3;
        const std::uint32_t p1_v2 = p1_mod_p3.times(v2);
        t = t >= p1_v2 ? t - p1_v2 : t + q3 - p1_v2;
        const std::uint32_t v3 = over_p1p2_mod_p3.times(t);
        const std::uint64_t q = v2 + p2 * v3;
        const std::uint64_t q_high = q / DecimalLimbs::limb;
        const std::uint64_t q_low = q - q_high * DecimalLimbs::limb;
        const std::uint64_t sum = r1 + carry_ + p1 * q_low;  // below 2^62
        const std::uint64_t sum_high = sum / DecimalLimbs::limb;
        carry_ = sum_high + p1 * q_high;  // below 2^61
        return static_cast<std::uint32_t>(sum - sum_high * DecimalLimbs::limb);
    }
    [[nodiscard]] std::uint64_t carry() const { return carry_; }

private:
    static constexpr ConstantFactor over_p1_mod_p2{static_cast<std::uint32_t>(p1_inverse_mod_p2),
                                                   static_cast<std::uint32_t>(p2)};
    static constexpr ConstantFactor p1_mod_p3{static_cast<std::uint32_t>(p1 % p3), static_cast<std::uint32_t>(p3)};
    static constexpr ConstantFactor over_p1p2_mod_p3{static_cast<std::uint32_t>(p1p2_inverse_mod_p3),
                                                     static_cast<std::uint32_t>(p3)};
    std::uint64_t carry_ = 0;
};

// values[0, count) = limbs modulo the prime, then zeros to the end.
void reduced_into(std::span<const std::uint32_t> limbs, std::uint32_t prime, std::span<std::uint32_t> values) {
    const std::size_t count = std::min(limbs.size(), values.size());
    if (prime > DecimalLimbs::limb) {
        std::copy_n(limbs.begin(), count, values.begin());
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = limbs[i] % prime;
        }
    }
    std::fill(values.begin() + static_cast<std::ptrdiff_t>(count), values.end(), 0U);
}

}  // namespace

DecimalLimbs::DecimalLimbs(std::uint32_t value, std::size_t transform_reach)
    : transform_reach_(std::min(transform_reach, largest_transform)) {
    do {
        limbs_.push_back(value % limb);
        value /= limb;
    } while (value != 0);
}

void DecimalLimbs::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& value : limbs_) {
        const std::uint64_t multiplied = std::uint64_t{value} * factor + carry;
        value = static_cast<std::uint32_t>(multiplied % limb);
        carry = multiplied / limb;
    }
    while (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry % limb));
        carry /= limb;
    }
}

void DecimalLimbs::square() { square(limbs_); }

void DecimalLimbs::square(Limbs& limbs) {
    if (limbs.size() < transform_from_limbs) {
        square_by_schoolbook(limbs);
    } else if (const auto plan = square_plan(limbs.size(), transform_reach_)) {
        square_by_transform(limbs, plan->cyclic);
    } else {
        square_by_halves(limbs);
    }
}

void DecimalLimbs::square_by_halves(Limbs& limbs) {
    const std::size_t n = limbs.size();
    const std::size_t h = n / 2;
    Limbs low(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(h));
    Limbs high(limbs.begin() + static_cast<std::ptrdiff_t>(h), limbs.end());
    trim(low);
    // A + C, carried, so that its limbs stay limbs and the transform's bound
    // on a square's coefficients holds for it too.
    Limbs sum(high.size() + 1, 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < high.size(); ++i) {
        const std::uint32_t total = high[i] + (i < low.size() ? low[i] : 0U) + carry;
        sum[i] = total % limb;
        carry = total / limb;
    }
    sum.back() = carry;
    trim(sum);
    limbs = Limbs();  // its memory is the halves' now
    square(low);
    square(high);
    square(sum);
    // Halves are for the longest squares only: their scratch makes room for
    // the whole square's limbs.
    forget_scratch();
    const auto at = [](const Limbs& part, std::size_t k, std::size_t shift) -> std::int64_t {
        return k >= shift && k - shift < part.size() ? part[k - shift] : 0;
    };
    limbs.resize(2 * n);
    std::int64_t running = 0;
    for (std::size_t k = 0; k < 2 * n; ++k) {
        running += at(low, k, 0) + at(sum, k, h) - at(high, k, h) - at(low, k, h) + at(high, k, 2 * h);
        // The floor of a division, for a running sum below zero too.
        std::int64_t quotient = running / static_cast<std::int64_t>(limb);
        std::int64_t rest = running % static_cast<std::int64_t>(limb);
        if (rest < 0) {
            rest += limb;
            --quotient;
        }
        limbs[k] = static_cast<std::uint32_t>(rest);
        running = quotient;
    }
    if (running != 0) {
        throw std::logic_error("DecimalLimbs: a square by halves left a carry");
    }
    trim(limbs);
}

void DecimalLimbs::square_by_schoolbook(Limbs& number) {
    const std::size_t n = number.size();
    std::vector<std::uint64_t> sums(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t a = number[i];
        for (std::size_t j = 0; j < n; ++j) {
            sums[i + j] += a * number[j];
        }
        // Each row adds below 10^18 to a sum: fold them every 16 rows, so
        // that none can pass 2^64.
        if ((i & 15U) == 15U) {
            std::uint64_t carry = 0;
            for (std::uint64_t& sum : sums) {
                sum += carry;
                carry = sum / limb;
                sum %= limb;
            }
        }
    }
    number.resize(2 * n);
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const std::uint64_t sum = sums[k] + carry;
        number[k] = static_cast<std::uint32_t>(sum % limb);
        carry = sum / limb;
    }
    trim(number);
}

void DecimalLimbs::reserve(std::size_t limbs) {
    limbs_.reserve(limbs + 1);
    if (limbs < 2 * transform_from_limbs) {
        return;
    }
    // The largest square a transform takes: longer ones go by halves.
    std::size_t square = limbs / 2 + 1;
    while (!square_plan(square, transform_reach_)) {
        square = square / 2 + 1;
    }
    const std::size_t cyclic = square_plan(square, transform_reach_)->cyclic;
    const std::size_t coefficients = std::max(2 * square, cyclic);
    for (ZeroedArray<std::uint32_t>& residues : residues_) {
        residues = ZeroedArray<std::uint32_t>::with_capacity(coefficients);
    }
    transform_.emplace(primes[0].prime, primes[0].generator, cyclic);
}

const ModularTransform& DecimalLimbs::transform_for(std::size_t prime, std::size_t size) {
    if (transform_) {
        transform_->rebuild(primes[prime].prime, primes[prime].generator, size);
    } else {
        transform_.emplace(primes[prime].prime, primes[prime].generator, size);
    }
    return *transform_;
}

// The square's coefficients modulo each prime, in a cyclic transform of
// `cyclic` values. Where it wraps, the top coefficients land on the lowest:
// the square of as many low limbs, in the same roots, tells them apart.
void DecimalLimbs::square_by_transform(Limbs& number, std::size_t cyclic) {
    const std::size_t n = number.size();
    const std::size_t length = 2 * n - 1;
    const std::size_t wrapped = length > cyclic ? length - cyclic : 0;
    const std::size_t low_size = wrapped == 0 ? 0 : std::bit_ceil(2 * wrapped - 1);
    for (std::size_t j = 0; j < primes.size(); ++j) {
        ZeroedArray<std::uint32_t>& residues = residues_[j];
        residues.grow_to(std::max(cyclic, length));
        const std::uint32_t p = primes[j].prime;
        const ModularTransform& transform = transform_for(j, cyclic);
        reduced_into(number, p, residues.span().first(cyclic));
        transform.square_cyclically(residues.span().first(cyclic));
        if (wrapped == 0) {
            continue;
        }
        low_square_.grow_to(low_size);
        const std::span<std::uint32_t> low = low_square_.span().first(low_size);
        reduced_into(std::span<const std::uint32_t>(number).first(wrapped), p, low);
        transform.square_cyclically(low);
        for (std::size_t i = 0; i < wrapped; ++i) {
            const std::uint32_t both = residues[i];
            residues[cyclic + i] = both >= low[i] ? both - low[i] : both + p - low[i];
            residues[i] = low[i];
        }
    }
    // The number is in the residues now: a part of a longer square, whose
    // room is too small for its square, goes before its square is made.
    if (number.capacity() < length + 1) {
        number = Limbs();
    }
    number.resize(length + 1);
    CoefficientCarrier carrier;
    for (std::size_t k = 0; k < length; ++k) {
        number[k] = carrier.next(residues_[0][k], residues_[1][k], residues_[2][k]);
    }
    if (carrier.carry() >= limb) {
        throw std::logic_error("DecimalLimbs: a square's last carry exceeds one limb");
    }
    number[length] = static_cast<std::uint32_t>(carrier.carry());
    trim(number);
}

void DecimalLimbs::forget_scratch() {
    for (ZeroedArray<std::uint32_t>& residues : residues_) {
        residues = {};
    }
    low_square_ = {};
    transform_.reset();
}

std::string DecimalLimbs::text() const {
    std::string digits = std::to_string(limbs_.back());
    const std::size_t lead = digits.size();
    const std::size_t length = lead + (limbs_.size() - 1) * limb_digits;
    // Room for the line's end too, which would otherwise copy every digit.
    digits.reserve(length + 1);
    digits.resize(length);
    char* at = digits.data() + lead;
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
        // Two halves of four and five digits, each taken apart in 32 bits.
        const std::uint32_t value = limbs_[i];
        std::uint32_t high = value / 100'000;
        std::uint32_t low = value % 100'000;
        for (int d = 8; d >= 4; --d) {
            at[d] = static_cast<char>('0' + low % 10);
            low /= 10;
        }
        for (int d = 3; d >= 0; --d) {
            at[d] = static_cast<char>('0' + high % 10);
            high /= 10;
        }
        at += limb_digits;
    }
    return digits;
}

std::string decimal_product_by_squaring(std::span<const DecimalPower> powers, const PowerProgress& progress) {
    DecimalLimbs number(1);
    std::uint64_t largest_exponent = 0;
    double digits = 0;
    for (const DecimalPower& power : powers) {
        if (power.exponent == 0) {
            continue;
        }
        if (power.base == 0) {
            return "0";
        }
        largest_exponent = std::max(largest_exponent, power.exponent);
        digits += static_cast<double>(power.exponent) * std::log10(static_cast<double>(power.base));
    }
    if (largest_exponent == 0) {
        return number.text();
    }
    // Each square is about twice as long as the one before, so all of them
    // together cost about twice the last, whose length the product tells.
    const auto last_limbs = static_cast<std::uint64_t>(digits / DecimalLimbs::limb_digits) + 1;
    std::uint64_t squared_limbs = 0;
    number.reserve(static_cast<std::size_t>(last_limbs) + 1);
    // From the highest bit down: square, then multiply by each base whose
    // exponent has the bit set. All the powers share the squares, so the
    // product costs what its largest power would alone: b1^e1 * b2^e2 is
    // (b1^(e1/2) * b2^(e2/2))^2 times what the low bits leave.
    for (int bit = std::bit_width(largest_exponent) - 1; bit >= 0; --bit) {
        number.square();
        std::uint64_t pending = 1;
        for (const DecimalPower& power : powers) {
            if (((power.exponent >> bit) & 1U) == 0) {
                continue;
            }
            if (pending * power.base > DecimalLimbs::largest_factor) {
                number.multiply(static_cast<std::uint32_t>(pending));
                pending = 1;
            }
            pending *= power.base;
        }
        if (pending != 1) {
            number.multiply(static_cast<std::uint32_t>(pending));
        }
        if (progress) {
            squared_limbs += number.size();
            progress(std::min(squared_limbs, 2 * last_limbs), 2 * last_limbs);
        }
    }
    number.forget_scratch();  // before the text doubles the memory
    return number.text();
}

}  // namespace toggle_solver

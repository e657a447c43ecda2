#include "numbers/decimal_limbs.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace toggle_solver {

namespace {

// Two primes whose product, about 7.9e16, exceeds every coefficient of a
// square of up to 2^25 limbs (at most 2^24 * 9999^2, about 1.7e15): the
// coefficients come back exactly through the Chinese remainder theorem.
constexpr std::uint32_t first_prime = 469'762'049;  // 7 * 2^26 + 1
constexpr std::uint32_t second_prime = 167'772'161;  // 5 * 2^25 + 1
constexpr std::uint32_t generator = 3;               // of both groups

// Below this many limbs the schoolbook square is as fast.
constexpr std::size_t transform_from_limbs = 96;

std::uint32_t inverse_mod(std::uint64_t value, std::uint64_t prime) {
    std::uint64_t result = 1;
    value %= prime;
    for (std::uint64_t exponent = prime - 2; exponent != 0; exponent >>= 1) {
        if ((exponent & 1U) != 0) {
            result = result * value % prime;
        }
        value = value * value % prime;
    }
    return static_cast<std::uint32_t>(result);
}

// Limbs from most significant zeros freed, keeping one.
void trim(std::vector<std::uint16_t>& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) {
        limbs.pop_back();
    }
}

}  // namespace

DecimalLimbs::DecimalLimbs(std::uint32_t value, std::size_t transform_reach)
    : transform_reach_(std::min(transform_reach, largest_transform)) {
    do {
        limbs_.push_back(static_cast<std::uint16_t>(value % limb));
        value /= limb;
    } while (value != 0);
}

void DecimalLimbs::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint16_t& value : limbs_) {
        const std::uint64_t multiplied = std::uint64_t{value} * factor + carry;
        value = static_cast<std::uint16_t>(multiplied % limb);
        carry = multiplied / limb;
    }
    while (carry != 0) {
        limbs_.push_back(static_cast<std::uint16_t>(carry % limb));
        carry /= limb;
    }
}

void DecimalLimbs::square() { square(limbs_); }

void DecimalLimbs::square(Limbs& limbs) {
    if (limbs.size() < transform_from_limbs) {
        square_by_schoolbook(limbs);
    } else if (2 * limbs.size() > transform_reach_) {
        square_by_halves(limbs);
    } else {
        square_by_transform(limbs);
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
        const std::uint32_t total = std::uint32_t{high[i]} + (i < low.size() ? low[i] : 0U) + carry;
        sum[i] = static_cast<std::uint16_t>(total % limb);
        carry = total / limb;
    }
    sum.back() = static_cast<std::uint16_t>(carry);
    trim(sum);
    limbs = Limbs();  // its memory is the halves' now
    square(low);
    square(high);
    square(sum);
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
        limbs[k] = static_cast<std::uint16_t>(rest);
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
        // Fold the running sums often enough that none can overflow.
        if ((i & 0xFFFFU) == 0xFFFFU) {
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
        number[k] = static_cast<std::uint16_t>(sum % limb);
        carry = sum / limb;
    }
    trim(number);
}

void DecimalLimbs::reserve(std::size_t limbs) {
    // The largest square a transform takes: longer ones go by halves.
    const std::size_t size = std::min(std::bit_ceil(limbs), transform_reach_);
    limbs_.reserve(limbs + 1);
    if (limbs < 2 * transform_from_limbs) {
        return;
    }
    first_ = ZeroedArray<std::uint32_t>::with_capacity(size);
    second_ = ZeroedArray<std::uint32_t>::with_capacity(size);
    transform_.emplace(first_prime, generator, size);
}

void DecimalLimbs::square_by_transform(Limbs& number) {
    const std::size_t length = 2 * number.size() - 1;
    const std::size_t size = std::bit_ceil(length);
    for (ZeroedArray<std::uint32_t>* values : {&first_, &second_}) {
        values->grow_to(size);
        std::copy(number.begin(), number.end(), values->begin());
        std::fill(values->begin() + number.size(), values->begin() + size, 0U);
    }
    if (transform_) {
        transform_->rebuild(first_prime, generator, size);
    } else {
        transform_.emplace(first_prime, generator, size);
    }
    transform_->square_cyclically(first_.span().first(size));
    transform_->rebuild(second_prime, generator, size);
    transform_->square_cyclically(second_.span().first(size));

    const std::uint64_t first_inverse = inverse_mod(first_prime, second_prime);
    number.resize(length + 1);
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < length; ++k) {
        // x = a + p1 * t with t = (b - a) / p1 mod p2.
        const std::uint64_t a = first_[k];
        const std::uint64_t b = second_[k];
        const std::uint64_t difference = (b + second_prime - a % second_prime) % second_prime;
        const std::uint64_t t = difference * first_inverse % second_prime;
        const std::uint64_t sum = a + first_prime * t + carry;
        number[k] = static_cast<std::uint16_t>(sum % limb);
        carry = sum / limb;
    }
    number[length] = static_cast<std::uint16_t>(carry);
    if (carry >= limb) {
        throw std::logic_error("DecimalLimbs: a square's last carry exceeds one limb");
    }
    trim(number);
}

void DecimalLimbs::forget_scratch() {
    first_ = {};
    second_ = {};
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
        std::uint32_t value = limbs_[i];
        for (int d = limb_digits - 1; d >= 0; --d) {
            at[d] = static_cast<char>('0' + value % 10);
            value /= 10;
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

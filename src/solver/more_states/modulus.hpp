#pragma once

#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace toggle_solver {

// Arithmetic modulo M, 2 <= M <= 255: the states of a target. Entries are
// kept reduced, below M, so a product of two fits easily in 32 bits. No
// other M can be made: the constructor throws std::invalid_argument.
class Modulus {
public:
    static constexpr unsigned smallest = 2;
    static constexpr unsigned largest = 255;

    explicit constexpr Modulus(unsigned value) : value_(checked(value)) {}

    [[nodiscard]] constexpr unsigned value() const { return value_; }
    [[nodiscard]] constexpr unsigned subtract(unsigned a, unsigned b) const { return (a + value_ - b) % value_; }
    // Whether Z/M is a field.
    [[nodiscard]] constexpr bool is_prime() const {
        for (unsigned d = 2; d * d <= value_; ++d) {
            if (value_ % d == 0) {
                return false;
            }
        }
        return true;
    }
    // gcd(a, M): M for a = 0.
    [[nodiscard]] constexpr unsigned divisor_of(unsigned a) const { return std::gcd(a, value_); }

    // A unit u (gcd(u, M) = 1) with u * a = gcd(a, M), so that a row can be
    // scaled to a pivot that divides M without changing what it spans.
    [[nodiscard]] constexpr unsigned normalizing_unit(unsigned a) const {
        const unsigned g = divisor_of(a);
        const unsigned reduced = value_ / g;
        if (reduced == 1) {
            return 1;  // a = 0: any unit will do
        }
        unsigned inverse = 1;
        while ((a / g * inverse) % reduced != 1) {
            ++inverse;  // M < 256: a short search
        }
        for (unsigned u = inverse;; u += reduced) {
            if (std::gcd(u, value_) == 1) {
                return u % value_;
            }
        }
    }

private:
    static constexpr unsigned checked(unsigned value) {
        if (value < smallest || value > largest) {
            throw std::invalid_argument("Modulus: states must be from 2 to 255");
        }
        return value;
    }

    unsigned value_;
};

}  // namespace toggle_solver

#include "polynomials/cyclic_polynomials.hpp"

#include <utility>
#include <vector>

namespace toggle_solver {

Gf2Polynomial cyclic_reflected(const Gf2Polynomial& a, std::size_t n) {
    std::vector<Gf2Polynomial::Word> words((n + Gf2Polynomial::word_bits - 1) / Gf2Polynomial::word_bits, 0);
    for (long c = 0; c <= a.degree(); ++c) {
        const auto from = static_cast<std::size_t>(c);
        if (a.coefficient(from)) {
            const std::size_t to = (n - from) % n;
            words[to / Gf2Polynomial::word_bits] |= Gf2Polynomial::Word{1} << (to % Gf2Polynomial::word_bits);
        }
    }
    return Gf2Polynomial(std::move(words));
}

PrimePolynomial cyclic_reflected(const PrimePolynomial& a, std::size_t n) {
    std::vector<std::uint8_t> coefficients(n, 0);
    const auto& from = a.coefficients();
    for (std::size_t c = 0; c < from.size(); ++c) {
        coefficients[(n - c) % n] = from[c];
    }
    return PrimePolynomial(std::move(coefficients));
}

Gf2Polynomial cyclic_turned(const Gf2Polynomial& a, std::size_t k, std::size_t n) {
    const Gf2Polynomial up = a.shifted_up(k % n);
    return up.truncated(n) + up.shifted_down(n);
}

PrimePolynomial cyclic_turned(const PrimePolynomial& a, std::size_t k, std::size_t n) {
    std::vector<std::uint8_t> coefficients(n, 0);
    const auto& from = a.coefficients();
    for (std::size_t c = 0; c < from.size(); ++c) {
        coefficients[(c + k) % n] = from[c];
    }
    return PrimePolynomial(std::move(coefficients));
}

Gf2Polynomial cyclic_product(const Gf2Polynomial& a, const Gf2Polynomial& b, std::size_t n) {
    const Gf2Polynomial product = multiply(a, b);  // below degree 2n - 1
    return product.truncated(n) + product.shifted_down(n);
}

PrimePolynomial cyclic_product(const PrimePolynomialField& field, const PrimePolynomial& a, const PrimePolynomial& b,
                               std::size_t n) {
    const PrimePolynomial product = field.multiply(a, b);
    std::vector<std::uint8_t> coefficients(n, 0);
    const auto& from = product.coefficients();
    const Modulus& modulus = field.modulus();
    for (std::size_t c = 0; c < from.size(); ++c) {
        coefficients[c % n] = static_cast<std::uint8_t>(modulus.add(coefficients[c % n], from[c]));
    }
    return PrimePolynomial(std::move(coefficients));
}

}  // namespace toggle_solver

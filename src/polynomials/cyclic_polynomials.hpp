#pragma once

#include <cstddef>

#include "polynomials/gf2_polynomial.hpp"
#include "polynomials/prime_polynomial.hpp"

namespace toggle_solver {

// Polynomials modulo x^n - 1, the circulant n x n matrices: a row read as a
// polynomial (column c the coefficient of x^c) times a circulant is the
// product modulo x^n - 1. Each takes arguments already below degree n, n >= 1.

// a(x^-1): the transposed circulant, coefficient c moved to (n - c) mod n.
// The sum of a's and b's coefficients place by place is the constant
// coefficient of reflected(a) * b.
[[nodiscard]] Gf2Polynomial cyclic_reflected(const Gf2Polynomial& a, std::size_t n);
[[nodiscard]] PrimePolynomial cyclic_reflected(const PrimePolynomial& a, std::size_t n);

// x^k a, each coefficient moved k places up around the row.
[[nodiscard]] Gf2Polynomial cyclic_turned(const Gf2Polynomial& a, std::size_t k, std::size_t n);
[[nodiscard]] PrimePolynomial cyclic_turned(const PrimePolynomial& a, std::size_t k, std::size_t n);

// a * b modulo x^n - 1: the product's top half folded onto its bottom, in
// place of a long division.
[[nodiscard]] Gf2Polynomial cyclic_product(const Gf2Polynomial& a, const Gf2Polynomial& b, std::size_t n);
[[nodiscard]] PrimePolynomial cyclic_product(const PrimePolynomialField& field, const PrimePolynomial& a,
                                             const PrimePolynomial& b, std::size_t n);

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "polynomials/prime_polynomial.hpp"

namespace toggle_solver {

// PlusTorusPolynomials over GF(p), p a prime M, a byte per unknown: the
// blocks are polynomials modulo m = x^C - 1, the system P b + Q a = s_first,
// R b + S a = s_last, and the same two cyclic blocks of unknowns lead, so it
// answers as the Z/M engine does on the same matrix: the one solution with
// every free column at 0, and quiet rows in reduced form with a 1 at their
// free column.
class PrimeTorusPolynomials {
public:
    // The blocks' first columns, a value below p each.
    PrimeTorusPolynomials(std::size_t columns, unsigned prime, std::span<const std::uint8_t> p,
                          std::span<const std::uint8_t> q, std::span<const std::uint8_t> r,
                          std::span<const std::uint8_t> s);

    [[nodiscard]] std::size_t null_space_dimension() const { return free_columns_.size(); }
    [[nodiscard]] std::size_t rank() const { return 2 * columns_ - null_space_dimension(); }
    [[nodiscard]] const std::vector<std::size_t>& free_columns() const { return free_columns_; }

    // The smallest unknowns for these leftover sides (the first row's, then
    // the last's); false when none give them.
    [[nodiscard]] bool solve(std::span<const std::uint8_t> sides, std::span<std::uint8_t> unknowns) const;
    // Quiet row `index` in reduced form, led by free_columns()[index].
    [[nodiscard]] std::vector<std::uint8_t> quiet_pattern(std::size_t index) const;
    // For sides that no unknowns give: weights of the leftover lights that
    // no unknown changes and on which the sides' weighted sum is not a
    // multiple of p (the first row's, then the last's); empty when unknowns
    // give them. A quiet row of the transposed system: the system itself
    // when it is its own transpose, as the plus rule's is.
    [[nodiscard]] std::vector<std::uint8_t> proof_of_no_solution(std::span<const std::uint8_t> sides) const;
    // A quiet row whose weighted sum against `row` (laid out as the
    // unknowns) is not zero, or none when every one's is.
    [[nodiscard]] std::vector<std::uint8_t> quiet_row_against(std::span<const std::uint8_t> row) const;

private:
    // y z = r modulo n, solved for z below n / gcd(y, n).
    struct Congruence {
        PrimePolynomial gcd;
        PrimePolynomial reduced_modulus;
        PrimePolynomial inverse;
    };
    [[nodiscard]] Congruence congruence(const PrimePolynomial& y, const PrimePolynomial& n) const;
    [[nodiscard]] std::optional<PrimePolynomial> solved(const Congruence& by, const PrimePolynomial& r) const;
    [[nodiscard]] PrimePolynomial quotient(const PrimePolynomial& a, const PrimePolynomial& b) const;
    [[nodiscard]] PrimePolynomial first_block(const PrimePolynomial& first, const PrimePolynomial& last) const;
    [[nodiscard]] std::vector<std::uint8_t> row_pair(const PrimePolynomial& b, const PrimePolynomial& a) const;

    std::size_t columns_;
    PrimePolynomialField field_;
    PrimePolynomial modulus_;  // x^C - 1
    PrimePolynomial p_, q_, r_, s_;
    // (P, R)'s module modulo m has the basis (first_gcd, first_turn),
    // (0, last_gcd), first_gcd being gcd(P, m).
    PrimePolynomial first_gcd_;
    PrimePolynomial first_turn_;
    PrimePolynomial last_gcd_;
    PrimePolynomial cleared_;            // m / first_gcd
    PrimePolynomial first_annihilator_;  // h1
    PrimePolynomial second_annihilator_;
    PrimePolynomial second_step_;  // first_gcd / gcd(Q, first_gcd)
    Congruence by_p_;
    Congruence by_cleared_r_;
    Congruence by_q_;
    Congruence by_second_;
    std::vector<std::size_t> free_columns_;
    // The system with its matrix transposed. (So the system, like every
    // engine, is not for asking from two threads.)
    mutable std::shared_ptr<const PrimeTorusPolynomials> transposed_;
};

}  // namespace toggle_solver

#include "solver/polynomial/prime_torus_polynomials.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "polynomials/cyclic_polynomials.hpp"

namespace toggle_solver {

PrimeTorusPolynomials::PrimeTorusPolynomials(std::size_t columns, unsigned prime, std::span<const std::uint8_t> p,
                                             std::span<const std::uint8_t> q, std::span<const std::uint8_t> r,
                                             std::span<const std::uint8_t> s)
    : columns_(columns),
      field_(prime),
      p_({p.begin(), p.end()}),
      q_({q.begin(), q.end()}),
      r_({r.begin(), r.end()}),
      s_({s.begin(), s.end()}) {
    if (columns == 0) {
        throw std::invalid_argument("PrimeTorusPolynomials: an empty row");
    }
    modulus_ = field_.subtract(PrimePolynomial::monomial(columns), PrimePolynomial::constant(1));
    // As over two states (plus_torus_polynomials.cpp), with the signs.
    first_gcd_ = field_.gcd(p_, modulus_);
    cleared_ = quotient(modulus_, first_gcd_);
    const PrimePolynomial cleared_r = field_.multiply_modulo(cleared_, r_, modulus_);
    last_gcd_ = field_.gcd(cleared_r, modulus_);
    by_p_ = congruence(p_, modulus_);
    by_cleared_r_ = congruence(cleared_r, modulus_);
    const auto alpha = solved(by_p_, first_gcd_);
    first_turn_ = field_.remainder(field_.multiply(*alpha, r_), last_gcd_);
    first_annihilator_ = quotient(modulus_, field_.gcd(field_.gcd(p_, r_), modulus_));

    // h (Q, S) lies in that module when h = h_a t, h_a = first_gcd /
    // gcd(Q, first_gcd), and t w vanishes modulo last_gcd.
    const PrimePolynomial q_gcd = field_.gcd(q_, first_gcd_);
    second_step_ = quotient(first_gcd_, q_gcd);
    const PrimePolynomial w = field_.remainder(
        field_.subtract(field_.multiply(second_step_, s_), field_.multiply(quotient(q_, q_gcd), first_turn_)),
        last_gcd_);
    second_annihilator_ = field_.multiply(second_step_, quotient(last_gcd_, field_.gcd(last_gcd_, w)));
    by_q_ = congruence(q_, first_gcd_);
    by_second_ = congruence(w, last_gcd_);

    for (auto k = static_cast<std::size_t>(first_annihilator_.degree()); k < columns_; ++k) {
        free_columns_.push_back(k);
    }
    for (auto k = static_cast<std::size_t>(second_annihilator_.degree()); k < columns_; ++k) {
        free_columns_.push_back(columns_ + k);
    }
}

PrimePolynomial PrimeTorusPolynomials::quotient(const PrimePolynomial& a, const PrimePolynomial& b) const {
    return field_.divide(a, b).quotient;
}

PrimeTorusPolynomials::Congruence PrimeTorusPolynomials::congruence(const PrimePolynomial& y,
                                                                    const PrimePolynomial& n) const {
    Congruence by;
    by.gcd = field_.gcd(y, n);
    by.reduced_modulus = quotient(n, by.gcd);
    if (by.reduced_modulus.degree() > 0) {
        by.inverse =
            field_.extended_gcd(field_.remainder(quotient(y, by.gcd), by.reduced_modulus), by.reduced_modulus).s;
    }
    return by;
}

std::optional<PrimePolynomial> PrimeTorusPolynomials::solved(const Congruence& by, const PrimePolynomial& r) const {
    auto [q, rest] = field_.divide(r, by.gcd);
    if (!rest.is_zero()) {
        return std::nullopt;
    }
    if (by.reduced_modulus.degree() <= 0) {
        return PrimePolynomial{};
    }
    return field_.multiply_modulo(q, by.inverse, by.reduced_modulus);
}

PrimePolynomial PrimeTorusPolynomials::first_block(const PrimePolynomial& first, const PrimePolynomial& last) const {
    const PrimePolynomial b0 = solved(by_p_, first).value_or(PrimePolynomial{});
    const PrimePolynomial z =
        solved(by_cleared_r_, field_.remainder(field_.subtract(last, field_.multiply(b0, r_)), modulus_))
            .value_or(PrimePolynomial{});
    return field_.remainder(field_.add(b0, field_.multiply(cleared_, z)), first_annihilator_);
}

std::vector<std::uint8_t> PrimeTorusPolynomials::row_pair(const PrimePolynomial& b, const PrimePolynomial& a) const {
    std::vector<std::uint8_t> unknowns(2 * columns_, 0);
    std::copy(b.coefficients().begin(), b.coefficients().end(), unknowns.begin());
    std::copy(a.coefficients().begin(), a.coefficients().end(),
              unknowns.begin() + static_cast<std::ptrdiff_t>(columns_));
    return unknowns;
}

bool PrimeTorusPolynomials::solve(std::span<const std::uint8_t> sides, std::span<std::uint8_t> unknowns) const {
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    const PrimePolynomial first({sides.begin(), sides.begin() + width});
    const PrimePolynomial last({sides.begin() + width, sides.begin() + 2 * width});
    const auto a0 = solved(by_q_, field_.remainder(first, first_gcd_));
    if (!a0) {
        return false;
    }
    // (a0 S - last) - ((a0 Q - first) / first_gcd) first_turn + t w = 0
    // modulo last_gcd.
    const PrimePolynomial first_rest = field_.subtract(field_.multiply(*a0, q_), first);
    const PrimePolynomial last_rest = field_.remainder(
        field_.subtract(field_.subtract(field_.multiply(*a0, s_), last),
                        field_.multiply(quotient(first_rest, first_gcd_), first_turn_)),
        last_gcd_);
    const auto t = solved(by_second_, field_.negate(last_rest));
    if (!t) {
        return false;
    }
    const PrimePolynomial a = field_.remainder(field_.add(*a0, field_.multiply(second_step_, *t)), second_annihilator_);
    const PrimePolynomial b =
        first_block(field_.remainder(field_.subtract(first, field_.multiply(a, q_)), modulus_),
                    field_.remainder(field_.subtract(last, field_.multiply(a, s_)), modulus_));
    const auto row = row_pair(b, a);
    std::copy(row.begin(), row.end(), unknowns.begin());
    return true;
}

std::vector<std::uint8_t> PrimeTorusPolynomials::quiet_pattern(std::size_t index) const {
    if (index >= free_columns_.size()) {
        throw std::out_of_range("PrimeTorusPolynomials::quiet_pattern");
    }
    const std::size_t column = free_columns_[index];
    if (column < columns_) {
        const PrimePolynomial power = PrimePolynomial::monomial(column);
        return row_pair(field_.subtract(power, field_.remainder(power, first_annihilator_)), {});
    }
    const PrimePolynomial power = PrimePolynomial::monomial(column - columns_);
    const PrimePolynomial a = field_.subtract(power, field_.remainder(power, second_annihilator_));
    const PrimePolynomial b = first_block(field_.remainder(field_.negate(field_.multiply(a, q_)), modulus_),
                                          field_.remainder(field_.negate(field_.multiply(a, s_)), modulus_));
    return row_pair(b, a);
}

std::vector<std::uint8_t> PrimeTorusPolynomials::proof_of_no_solution(std::span<const std::uint8_t> sides) const {
    // As over two states (plus_torus_polynomials.cpp): each block reflected,
    // the two off the diagonal swapped, and the plus rule's system is its
    // own transpose.
    const auto reflected = [this](const PrimePolynomial& block) {
        std::vector<std::uint8_t> column = cyclic_reflected(block, columns_).coefficients();
        column.resize(columns_, 0);
        return column;
    };
    const auto symmetric = [&](const PrimePolynomial& block) { return PrimePolynomial(reflected(block)) == block; };
    if (q_ == r_ && symmetric(p_) && symmetric(q_) && symmetric(s_)) {
        return quiet_row_against(sides);
    }
    if (!transposed_) {
        transposed_ = std::make_shared<const PrimeTorusPolynomials>(
            columns_, field_.characteristic(), reflected(p_), reflected(r_), reflected(q_), reflected(s_));
    }
    return transposed_->quiet_row_against(sides);
}

std::vector<std::uint8_t> PrimeTorusPolynomials::quiet_row_against(std::span<const std::uint8_t> row) const {
    // The quiet rows are (h1 u + beta v, h2 v) for any u and v, beta the b
    // that clears a = h2; as over two states, the weighted sum against
    // (y1, y2) is the constant coefficient of u g1 + v g2, g1 = h1 y1* and
    // g2 = beta y1* + h2 y2*, and u = x^-j picks a coefficient j of them
    // that is not zero.
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    const PrimePolynomial first({row.begin(), row.begin() + width});
    const PrimePolynomial last({row.begin() + width, row.begin() + 2 * width});
    const PrimePolynomial first_reflected = cyclic_reflected(first, columns_);
    const auto lowest = [](const PrimePolynomial& g) {
        std::size_t j = 0;
        while (g.coefficient(j) == 0) {
            ++j;
        }
        return j;
    };
    const PrimePolynomial h1 = field_.remainder(first_annihilator_, modulus_);
    const PrimePolynomial g1 = cyclic_product(field_, h1, first_reflected, columns_);
    if (!g1.is_zero()) {
        return row_pair(cyclic_turned(h1, columns_ - lowest(g1), columns_), {});
    }
    const PrimePolynomial h2 = field_.remainder(second_annihilator_, modulus_);
    if (h2.is_zero()) {
        return {};
    }
    const PrimePolynomial beta =
        first_block(field_.negate(cyclic_product(field_, h2, q_, columns_)),
                    field_.negate(cyclic_product(field_, h2, s_, columns_)));
    const PrimePolynomial g2 =
        field_.add(cyclic_product(field_, beta, first_reflected, columns_),
                   cyclic_product(field_, h2, cyclic_reflected(last, columns_), columns_));
    if (g2.is_zero()) {
        return {};
    }
    const std::size_t j = columns_ - lowest(g2);
    return row_pair(cyclic_turned(beta, j, columns_), cyclic_turned(h2, j, columns_));
}

}  // namespace toggle_solver

#include "solver/polynomial/plus_torus_polynomials.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "polynomials/cyclic_polynomials.hpp"
#include "solver/chasing/row_words.hpp"

namespace toggle_solver {

namespace {

Gf2Polynomial polynomial_of(std::span<const Word> bits) { return Gf2Polynomial({bits.begin(), bits.end()}); }

Gf2Polynomial exact_quotient(const Gf2Polynomial& a, const Gf2Polynomial& b) { return divide(a, b).quotient; }

}  // namespace

PlusTorusPolynomials::Congruence::Congruence(const Gf2Polynomial& y, const Gf2Polynomial& n) {
    gcd_ = gcd(y, n);
    reduced_modulus_ = exact_quotient(n, gcd_);
    // y / gcd and n / gcd have no common factor left.
    if (reduced_modulus_.degree() > 0) {
        inverse_ = extended_gcd(remainder(exact_quotient(y, gcd_), reduced_modulus_), reduced_modulus_).s;
    }
}

std::optional<Gf2Polynomial> PlusTorusPolynomials::Congruence::solve(const Gf2Polynomial& r) const {
    auto [quotient, rest] = divide(r, gcd_);
    if (!rest.is_zero()) {
        return std::nullopt;
    }
    if (reduced_modulus_.degree() <= 0) {
        return Gf2Polynomial{};
    }
    return multiply_modulo(quotient, inverse_, reduced_modulus_);
}

PlusTorusPolynomials::PlusTorusPolynomials(std::size_t columns, std::span<const Word> p, std::span<const Word> q,
                                           std::span<const Word> r, std::span<const Word> s)
    : columns_(columns), p_(polynomial_of(p)), q_(polynomial_of(q)), r_(polynomial_of(r)), s_(polynomial_of(s)) {
    if (columns == 0) {
        throw std::invalid_argument("PlusTorusPolynomials: an empty row");
    }
    modulus_ = Gf2Polynomial::monomial(columns) + Gf2Polynomial::one();
    // First coordinates of (P, R)'s module: the multiples of gcd(P, m);
    // those with first coordinate 0 come from the multiples of m / gcd(P, m).
    first_gcd_ = gcd(p_, modulus_);
    const Gf2Polynomial cleared = exact_quotient(modulus_, first_gcd_);
    const Gf2Polynomial cleared_r = multiply_modulo(cleared, r_, modulus_);
    last_gcd_ = gcd(cleared_r, modulus_);
    by_p_ = Congruence(p_, modulus_);
    by_cleared_r_ = Congruence(cleared_r, modulus_);
    const auto alpha = by_p_.solve(first_gcd_);  // alpha P = gcd(P, m) modulo m
    first_turn_ = remainder(multiply(*alpha, r_), last_gcd_);
    first_annihilator_ = exact_quotient(modulus_, gcd(gcd(p_, r_), modulus_));

    // h (Q, S) lies in that module when gcd(P, m) divides h Q, that is h =
    // h_a t, and then t w vanishes modulo last_gcd.
    const Gf2Polynomial q_gcd = gcd(q_, first_gcd_);
    second_step_ = exact_quotient(first_gcd_, q_gcd);
    q_over_gcd_ = exact_quotient(q_, q_gcd);
    const Gf2Polynomial w = remainder(multiply(second_step_, s_) + multiply(q_over_gcd_, first_turn_), last_gcd_);
    second_annihilator_ = multiply(second_step_, exact_quotient(last_gcd_, gcd(last_gcd_, w)));
    by_q_ = Congruence(q_, first_gcd_);
    by_second_ = Congruence(w, last_gcd_);

    const auto first_leading = static_cast<std::size_t>(first_annihilator_.degree());
    const auto second_leading = static_cast<std::size_t>(second_annihilator_.degree());
    for (std::size_t k = first_leading; k < columns_; ++k) {
        free_columns_.push_back(k);
    }
    for (std::size_t k = second_leading; k < columns_; ++k) {
        free_columns_.push_back(columns_ + k);
    }
}

Gf2Polynomial PlusTorusPolynomials::first_block(const Gf2Polynomial& first, const Gf2Polynomial& last) const {
    // b = b0 + (m / gcd(P, m)) z, b0 solving the first row alone.
    const Gf2Polynomial b0 = by_p_.solve(first).value_or(Gf2Polynomial{});
    const Gf2Polynomial cleared = exact_quotient(modulus_, first_gcd_);
    const Gf2Polynomial z =
        by_cleared_r_.solve(remainder(last + multiply(b0, r_), modulus_)).value_or(Gf2Polynomial{});
    return remainder(b0 + multiply(cleared, z), first_annihilator_);
}

std::vector<Word> PlusTorusPolynomials::row_pair(const Gf2Polynomial& b, const Gf2Polynomial& a) const {
    std::vector<Word> unknowns(words_for(2 * columns_), 0);
    for (long k = 0; k <= b.degree(); ++k) {
        if (b.coefficient(static_cast<std::size_t>(k))) {
            set_bit(unknowns, static_cast<std::size_t>(k));
        }
    }
    for (long k = 0; k <= a.degree(); ++k) {
        if (a.coefficient(static_cast<std::size_t>(k))) {
            set_bit(unknowns, columns_ + static_cast<std::size_t>(k));
        }
    }
    return unknowns;
}

PlusTorusPolynomials::RowPolynomials PlusTorusPolynomials::polynomials_of(std::span<const Word> row) const {
    RowPolynomials halves;
    for (std::size_t c = 0; c < columns_; ++c) {
        if (bit_of(row, c)) {
            halves.first.set_coefficient(c, true);
        }
        if (bit_of(row, columns_ + c)) {
            halves.last.set_coefficient(c, true);
        }
    }
    return halves;
}

bool PlusTorusPolynomials::solve(std::span<const Word> sides, std::span<Word> unknowns) const {
    const auto [first, last] = polynomials_of(sides);
    // a: Q a = first modulo gcd(P, m), then a + h_a t with t fixing the
    // last row modulo last_gcd.
    const auto a0 = by_q_.solve(remainder(first, first_gcd_));
    if (!a0) {
        return false;
    }
    const Gf2Polynomial first_rest = multiply(*a0, q_) + first;
    const Gf2Polynomial last_rest =
        remainder(multiply(*a0, s_) + last + multiply(exact_quotient(first_rest, first_gcd_), first_turn_), last_gcd_);
    const auto t = by_second_.solve(last_rest);
    if (!t) {
        return false;
    }
    const Gf2Polynomial a = remainder(*a0 + multiply(second_step_, *t), second_annihilator_);
    const Gf2Polynomial b =
        first_block(remainder(first + multiply(a, q_), modulus_), remainder(last + multiply(a, s_), modulus_));
    const std::vector<Word> row = row_pair(b, a);
    std::copy(row.begin(), row.end(), unknowns.begin());
    return true;
}

std::vector<Word> PlusTorusPolynomials::quiet_pattern(std::size_t index) const {
    if (index >= free_columns_.size()) {
        throw std::out_of_range("PlusTorusPolynomials::quiet_pattern");
    }
    const std::size_t column = free_columns_[index];
    if (column < columns_) {
        Gf2Polynomial b = Gf2Polynomial::monomial(column);
        b += remainder(b, first_annihilator_);
        return row_pair(b, {});
    }
    Gf2Polynomial a = Gf2Polynomial::monomial(column - columns_);
    a += remainder(a, second_annihilator_);
    const Gf2Polynomial b = first_block(remainder(multiply(a, q_), modulus_), remainder(multiply(a, s_), modulus_));
    return row_pair(b, a);
}

std::vector<Word> PlusTorusPolynomials::proof_of_no_solution(std::span<const Word> sides) const {
    // Block (i, j) of the transpose is block (j, i) transposed, and a
    // circulant's transpose is its polynomial reflected. The plus rule's
    // blocks are polynomials in a row's T, which is its own reflection, and
    // Q = R, so its system is its own transpose and needs no second one.
    const auto reflected = [this](const Gf2Polynomial& block) { return cyclic_reflected(block, columns_); };
    if (q_ == r_ && reflected(p_) == p_ && reflected(q_) == q_ && reflected(s_) == s_) {
        return quiet_row_against(sides);
    }
    if (!transposed_) {
        transposed_ = std::make_shared<const PlusTorusPolynomials>(
            columns_, reflected(p_).words(), reflected(r_).words(), reflected(q_).words(), reflected(s_).words());
    }
    return transposed_->quiet_row_against(sides);
}

std::vector<Word> PlusTorusPolynomials::quiet_row_against(std::span<const Word> row) const {
    // The quiet rows are (h1 u + beta v, h2 v) for any u and v modulo m,
    // beta being the b that clears a = h2. A quiet row's sum against
    // (y1, y2) is the constant coefficient of u g1 + v g2, with g1 = h1 y1*
    // and g2 = beta y1* + h2 y2* (y* the reflection): it is odd for some u
    // or v just when g1 or g2 is not zero, and u = x^-j then picks a
    // coefficient j of it that is 1.
    const auto [first, last] = polynomials_of(row);
    const Gf2Polynomial first_reflected = cyclic_reflected(first, columns_);
    const Gf2Polynomial h1 = remainder(first_annihilator_, modulus_);
    const Gf2Polynomial g1 = cyclic_product(h1, first_reflected, columns_);
    const auto lowest = [](const Gf2Polynomial& g) {
        const auto& words = g.words();
        std::size_t k = 0;
        while (words[k] == 0) {
            ++k;
        }
        return k * word_bits + static_cast<std::size_t>(std::countr_zero(words[k]));
    };
    if (!g1.is_zero()) {
        const std::size_t j = lowest(g1);
        return row_pair(cyclic_turned(h1, columns_ - j, columns_), {});
    }
    const Gf2Polynomial h2 = remainder(second_annihilator_, modulus_);
    if (h2.is_zero()) {
        return {};
    }
    const Gf2Polynomial beta =
        first_block(cyclic_product(h2, q_, columns_), cyclic_product(h2, s_, columns_));
    const Gf2Polynomial g2 = cyclic_product(beta, first_reflected, columns_) +
                             cyclic_product(h2, cyclic_reflected(last, columns_), columns_);
    if (g2.is_zero()) {
        return {};
    }
    const std::size_t j = lowest(g2);
    return row_pair(cyclic_turned(beta, columns_ - j, columns_), cyclic_turned(h2, columns_ - j, columns_));
}

}  // namespace toggle_solver

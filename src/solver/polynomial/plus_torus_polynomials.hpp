#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "polynomials/gf2_polynomial.hpp"

namespace toggle_solver {

// The leftover system of the plus rule chased up a torus of two states
// (plus_torus.hpp), solved without eliminating it. Its four blocks are
// circulant, so each is a polynomial modulo m = x^C + 1 acting on a row
// read as a polynomial (column c the coefficient of x^c): with the
// unknowns b and a, the system is P b + Q a = s_first, R b + S a = s_last.
//
// The columns of b span the cyclic module of (P, R), whose annihilator h1
// has degree d1: b's first d1 columns lead and the rest are free. The
// columns of a add the cyclic module that (Q, S) makes beyond it, with
// annihilator h2 of degree d2: a's first d2 columns lead, the rest are
// free. So it answers as LinearSystem does on the same matrix: the one
// solution with every free column off has deg b < d1 and deg a < d2, and
// each quiet row in reduced form is x^k reduced by h1, or x^k reduced by
// h2 with the b that cancels it.
class PlusTorusPolynomials {
public:
    // The blocks' first columns (what b_0 alone, then a_0 alone, bring the
    // first and the last row), a bit a column.
    PlusTorusPolynomials(std::size_t columns, std::span<const Word> p, std::span<const Word> q,
                         std::span<const Word> r, std::span<const Word> s);

    [[nodiscard]] std::size_t unknown_count() const { return 2 * columns_; }
    [[nodiscard]] std::size_t null_space_dimension() const { return free_columns_.size(); }
    [[nodiscard]] std::size_t rank() const { return unknown_count() - null_space_dimension(); }
    [[nodiscard]] const std::vector<std::size_t>& free_columns() const { return free_columns_; }

    // The smallest unknowns for these leftover sides (the first row's
    // lights, then the last's), a bit each; false when none give them.
    [[nodiscard]] bool solve(std::span<const Word> sides, std::span<Word> unknowns) const;
    // Quiet row `index` in reduced form, led by free_columns()[index].
    [[nodiscard]] std::vector<Word> quiet_pattern(std::size_t index) const;
    // For sides that no unknowns give: weights of the leftover lights that
    // no unknown changes and on which the sides sum to odd, a bit each (the
    // first row's, then the last's); empty when unknowns give them. A quiet
    // row of the transposed system (the system itself when it is its own
    // transpose, as the plus rule's is; else worked out the first time one
    // is asked for), so it costs a few products.
    [[nodiscard]] std::vector<Word> proof_of_no_solution(std::span<const Word> sides) const;
    // A quiet row that has an odd sum against `row` (laid out as the
    // unknowns), or none when every quiet row has an even one.
    [[nodiscard]] std::vector<Word> quiet_row_against(std::span<const Word> row) const;

    // y z = r modulo n, solved for z below n / gcd(y, n) with the inverse
    // worked out once.
    class Congruence {
    public:
        Congruence() = default;
        Congruence(const Gf2Polynomial& y, const Gf2Polynomial& n);
        [[nodiscard]] std::optional<Gf2Polynomial> solve(const Gf2Polynomial& r) const;

    private:
        Gf2Polynomial gcd_;
        Gf2Polynomial reduced_modulus_;  // n / gcd
        Gf2Polynomial inverse_;          // of y / gcd modulo n / gcd
    };

private:
    // The b below deg h1 with (P, R) b = (first, last) modulo m, given that
    // one exists.
    [[nodiscard]] Gf2Polynomial first_block(const Gf2Polynomial& first, const Gf2Polynomial& last) const;
    [[nodiscard]] std::vector<Word> row_pair(const Gf2Polynomial& b, const Gf2Polynomial& a) const;
    // A row laid out as the unknowns or the sides, as its two halves.
    struct RowPolynomials {
        Gf2Polynomial first;
        Gf2Polynomial last;
    };
    [[nodiscard]] RowPolynomials polynomials_of(std::span<const Word> row) const;

    std::size_t columns_;
    Gf2Polynomial modulus_;  // x^C + 1
    Gf2Polynomial p_, q_, r_, s_;
    // (P, R)'s module modulo m has the basis (first_gcd, first_turn),
    // (0, last_gcd), first_gcd being gcd(P, m).
    Gf2Polynomial first_gcd_;
    Gf2Polynomial first_turn_;
    Gf2Polynomial last_gcd_;
    Gf2Polynomial first_annihilator_;   // h1
    Gf2Polynomial second_annihilator_;  // h2
    Gf2Polynomial second_step_;         // first_gcd / gcd(Q, first_gcd)
    Gf2Polynomial q_over_gcd_;          // Q / gcd(Q, first_gcd)
    Congruence by_p_;                   // P u = r modulo m
    Congruence by_cleared_r_;           // (m / first_gcd) R z = r modulo m
    Congruence by_q_;                   // Q v = r modulo first_gcd
    Congruence by_second_;              // w t = r modulo last_gcd
    std::vector<std::size_t> free_columns_;
    // The system with its matrix transposed: each block reflected, the two
    // off the diagonal swapped. (So the system, like every engine, is not
    // for asking from two threads.)
    mutable std::shared_ptr<const PlusTorusPolynomials> transposed_;
};

}  // namespace toggle_solver

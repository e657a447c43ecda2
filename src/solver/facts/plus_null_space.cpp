#include "solver/facts/plus_null_space.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "matrices/modulus.hpp"
#include "polynomials/gf2_polynomial.hpp"
#include "polynomials/plus_rule_polynomials.hpp"
#include "polynomials/prime_polynomial.hpp"

namespace toggle_solver {

namespace {

std::uint64_t saturated_sum(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t saturated_product(std::uint64_t a, std::uint64_t b) {
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

// Tells the report of each doubling and of the gcd, as shares of the
// shape's work; silent without a report.
class FactsProgress {
public:
    FactsProgress(const ProgressReport& report, const PlusFactsWork& work) : report_(report), work_(work) {}

    void doubled() {
        done_ = saturated_sum(done_, work_.per_doubling);
        tell(std::min(done_, work_.total()));
    }
    void finished() const { tell(work_.total()); }

private:
    void tell(std::uint64_t done) const {
        if (report_) {
            report_(done, work_.total());
        }
    }

    const ProgressReport& report_;
    PlusFactsWork work_;
    std::uint64_t done_ = 0;
};

// (U_n, U_{n+1}) of the chase sequence U_0 = 0, U_1 = 1,
// U_{k+1} = P U_k + U_{k-1} over GF(2), modulo the reducer's polynomial,
// by doubling: U_{2k} = P U_k^2, U_{2k+1} = U_{k+1}^2 + U_k^2 (the powers of
// the transfer matrix [[P, 1], [1, 0]] written by their entries). `times_p`
// multiplies a reduced polynomial by P modulo the same polynomial.
template <typename Square, typename TimesP>
std::pair<Gf2Polynomial, Gf2Polynomial> gf2_chase_pair(std::uint64_t n, const Square& square_mod,
                                                        const TimesP& times_p, FactsProgress* progress = nullptr) {
    Gf2Polynomial low;                          // U_k
    Gf2Polynomial high = Gf2Polynomial::one();  // U_{k+1}
    for (int bit = 63; bit >= 0; --bit) {
        if (progress != nullptr && (n >> bit) != 0) {
            progress->doubled();
        }
        const Gf2Polynomial low_squared = square_mod(low);
        const Gf2Polynomial high_squared = square_mod(high);
        Gf2Polynomial odd = low_squared + high_squared;  // U_{2k+1}
        if (((n >> bit) & 1U) != 0) {
            low = std::move(odd);
            high = times_p(high_squared);  // U_{2k+2}
        } else {
            low = times_p(low_squared);    // U_{2k}
            high = std::move(odd);
        }
    }
    return {std::move(low), std::move(high)};
}

std::uint64_t gf2_plane(std::uint64_t width, std::uint64_t height, FactsProgress& progress) {
    // chi_W(x) = f_{W+1}(x + 1); f_{W+1} itself by doubling, unreduced.
    const auto plain = gf2_chase_pair(
        width + 1, [](const Gf2Polynomial& a) { return square(a); },
        [](const Gf2Polynomial& a) { return a.shifted_up(1); });
    const Gf2Reducer chi(shift_variable_by_one(plain.first));
    const auto chased = gf2_chase_pair(
        height + 1, [&](const Gf2Polynomial& a) { return chi.square(a); },
        [&](Gf2Polynomial a) {
            a.times_x_modulo(chi.modulus());
            return a;
        },
        &progress);
    return static_cast<std::uint64_t>(gcd(chased.first, chi.modulus()).degree());
}

// dim ker over GF(2) of the 2 x 2 matrix [[a, b], [b, d]] over
// GF(2)[x] / m (entries reduced): its cokernel is that of [B | m I] over
// GF(2)[x], whose dimension is the degree of the gcd of its 2 x 2 minors,
// gcd(det B, m g) with g = gcd(a, b, d, m). Any lift of the entries gives
// the same gcd, as lifts change det B by multiples of m g.
std::uint64_t gf2_torus_kernel(const Gf2Polynomial& a, const Gf2Polynomial& b, const Gf2Polynomial& d,
                               const Gf2Polynomial& m) {
    const Gf2Polynomial g = gcd(gcd(gcd(a, b), d), m);
    const Gf2Polynomial mg = multiply(m, g);
    const Gf2Polynomial det = remainder(multiply(a, d) + square(b), mg);
    return static_cast<std::uint64_t>(gcd(det, mg).degree());
}

// a mod x^n + 1, for deg a < 2n.
Gf2Polynomial fold(const Gf2Polynomial& a, std::uint64_t n) { return a.truncated(n) + a.shifted_down(n); }

std::uint64_t gf2_torus(std::uint64_t width, std::uint64_t height, FactsProgress& progress) {
    const Gf2Polynomial row = gf2_torus_row(width);
    const Gf2Polynomial m = Gf2Polynomial::monomial(width) + Gf2Polynomial::one();
    const auto times_row = [&](const Gf2Polynomial& a) {
        // (1 + x + x^(n-1)) a, each term below degree 2n.
        if (width <= 2) {
            return fold(multiply(row, a), width);
        }
        Gf2Polynomial product = a;
        product.add_shifted(a, 1);
        product.add_shifted(a, width - 1);
        return fold(product, width);
    };
    const auto [u_h, u_next] = gf2_chase_pair(
        height, [&](const Gf2Polynomial& a) { return fold(square(a), width); }, times_row, &progress);
    const Gf2Polynomial u_before = times_row(u_h) + u_next;  // U_{H-1}
    return gf2_torus_kernel(u_next + Gf2Polynomial::one(), u_h, u_before + Gf2Polynomial::one(), m);
}

// (U_n, U_{n+1}) over GF(p) for U_{k+1} = P U_k - U_{k-1}, modulo m, by
// U_{2k} = U_k (2 U_{k+1} - P U_k), U_{2k+1} = U_{k+1}^2 - U_k^2 and
// U_{2k+2} = U_{k+1} (P U_{k+1} - 2 U_k).
std::pair<PrimePolynomial, PrimePolynomial> prime_chase_pair(const PrimePolynomialField& field, std::uint64_t n,
                                                             const PrimePolynomial& p, const PrimePolynomial& m,
                                                             FactsProgress& progress) {
    const auto times = [&](const PrimePolynomial& a, const PrimePolynomial& b) {
        return field.multiply_modulo(a, b, m);
    };
    PrimePolynomial low;
    PrimePolynomial high = field.remainder(PrimePolynomial::constant(1), m);
    for (int bit = 63; bit >= 0; --bit) {
        if ((n >> bit) == 0) {
            continue;
        }
        progress.doubled();
        const PrimePolynomial p_low = times(p, low);
        const PrimePolynomial p_high = times(p, high);
        PrimePolynomial odd = field.subtract(times(high, high), times(low, low));
        if (((n >> bit) & 1U) != 0) {
            high = times(high, field.subtract(p_high, field.add(low, low)));
            low = std::move(odd);
        } else {
            low = times(low, field.subtract(field.add(high, high), p_low));
            high = std::move(odd);
        }
    }
    return {std::move(low), std::move(high)};
}

std::uint64_t prime_plane(const PrimePolynomialField& field, std::uint64_t width, std::uint64_t height,
                          FactsProgress& progress) {
    const PrimePolynomial chi = prime_row_characteristic(field, width);
    const PrimePolynomial minus_x = PrimePolynomial::monomial(1, field.characteristic() - 1);
    const auto chased = prime_chase_pair(field, height + 1, field.remainder(minus_x, chi), chi, progress);
    return static_cast<std::uint64_t>(field.gcd(chased.first, chi).degree());
}

std::uint64_t prime_torus(const PrimePolynomialField& field, std::uint64_t width, std::uint64_t height,
                          FactsProgress& progress) {
    PrimePolynomial m = PrimePolynomial::monomial(width);
    m = field.subtract(m, PrimePolynomial::constant(1));
    const PrimePolynomial p = field.negate(prime_torus_row(field, width));
    const auto [u_h, u_next] = prime_chase_pair(field, height, p, m, progress);
    // U_{H-1} = P U_H - U_{H+1}.
    const PrimePolynomial u_before = field.subtract(field.multiply_modulo(p, u_h, m), u_next);
    const PrimePolynomial one = PrimePolynomial::constant(1);
    // M^H - I = [[U_{H+1} - 1, -U_H], [U_H, -U_{H-1} - 1]]; see gf2_torus_kernel.
    const PrimePolynomial a = field.subtract(u_next, one);
    const PrimePolynomial b = field.negate(u_h);
    const PrimePolynomial d = field.negate(field.add(u_before, one));
    const PrimePolynomial g = field.gcd(field.gcd(field.gcd(a, b), d), m);
    const PrimePolynomial mg = field.multiply(m, g);
    const PrimePolynomial det =
        field.remainder(field.subtract(field.multiply(a, d), field.multiply(b, u_h)), mg);
    return static_cast<std::uint64_t>(field.gcd(det, mg).degree());
}

}  // namespace

std::uint64_t PlusFactsWork::total() const {
    return saturated_sum(saturated_product(doublings, per_doubling), gcd);
}

// The doublings' products and the gcd, as plus_table_cost counts them.
PlusFactsWork plus_facts_work(const PlusBoardShape& shape) {
    const std::uint64_t width = std::min(shape.rows, shape.columns);
    const std::uint64_t height = std::max(shape.rows, shape.columns);
    // The plane chases to height + 1, the torus to height.
    const auto doublings = static_cast<std::uint64_t>(std::bit_width(shape.torus ? height : height + 1));
    if (shape.states == 2) {
        const std::uint64_t words = width / 64 + 1;
        return {doublings, saturated_product(8, saturated_product(words, words)),
                saturated_product(width, words) / 2};
    }
    const std::uint64_t squared = saturated_product(width, width);
    return {doublings, saturated_product(8, squared), saturated_product(4, squared)};
}

std::uint64_t plus_null_space_dimension(const PlusBoardShape& shape, const ProgressReport& progress) {
    if (shape.rows == 0 || shape.columns == 0 || shape.states < 2 || shape.states > 255 ||
        !Modulus::prime(shape.states)) {
        throw std::invalid_argument("plus_null_space_dimension: sides from 1, states prime");
    }
    const std::uint64_t width = std::min(shape.rows, shape.columns);
    const std::uint64_t height = std::max(shape.rows, shape.columns);
    FactsProgress told(progress, plus_facts_work(shape));
    std::uint64_t dimension = 0;
    if (shape.states == 2) {
        dimension = shape.torus ? gf2_torus(width, height, told) : gf2_plane(width, height, told);
    } else {
        const PrimePolynomialField field(shape.states);
        dimension = shape.torus ? prime_torus(field, width, height, told) : prime_plane(field, width, height, told);
    }
    told.finished();
    return dimension;
}

}  // namespace toggle_solver

/*
 * Solves wirings whose targets count modulo M, where M need not be prime and an entry may have no
 * inverse. The constructor reduces the wiring beside an identity matrix, then splits the rows into
 * pivot rows, which solve() uses, and checks, which tell whether targets can be met at all. Along
 * the way each row's right half records which combination of the original targets its left half
 * stands for. Quiet generators come from the same back substitution as solutions, with all right
 * sides zero.
 */
#include "solver/modular_system.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace toggle_solver {

namespace {

constexpr std::size_t no_pivot = std::numeric_limits<std::size_t>::max();

// g = gcd(a, b) = s*a + t*b over the integers.
struct Bezout {
    long g;
    long s;
    long t;
};

// Extended Euclid: old_r = old_s * a + old_t * b holds before and after each round, and likewise
// for r, s and t. For 2 and 3 it ends with g = 1, s = -1, t = 1.
Bezout bezout(long a, long b) {
    long old_r = a, r = b, old_s = 1, s = 0, old_t = 0, t = 1;
    while (r != 0) {
        const long q = old_r / r;
        old_r = std::exchange(r, old_r - q * r);
        old_s = std::exchange(s, old_s - q * s);
        old_t = std::exchange(t, old_t - q * t);
    }
    return {old_r, old_s, old_t};
}

// The wiring beside the identity, a row per target, reduced column by column.
class HowellElimination {
public:
    HowellElimination(const ByteMatrix& wiring, const Modulus& modulus)
        : modulus_(modulus), switches_(wiring.columns()), width_(wiring.columns() + wiring.rows()) {
        rows_.reserve(wiring.rows());
        for (std::size_t t = 0; t < wiring.rows(); ++t) {
            std::vector<std::uint8_t> row(width_);
            const auto entries = wiring.row(t);
            for (std::size_t s = 0; s < switches_; ++s) {
                row[s] = static_cast<std::uint8_t>(entries[s] % modulus_.value());
            }
            row[switches_ + t] = 1;
            rows_.push_back(std::move(row));
        }
    }

    // The pivot rows come first, in column order; `pivot_columns` says where.
    void run() {
        // Rows from `next` on are zero in the columns already passed. A column without a pivot
        // leaves `next` where it is, so the same rows are tried on the following column.
        std::size_t next = 0;
        for (std::size_t c = 0; c < switches_; ++c) {
            if (take_pivot(c, next)) {
                pivot_columns.push_back(c);
                ++next;
            }
        }
        pivot_count = next;
    }

    std::vector<std::vector<std::uint8_t>> rows_;
    std::vector<std::size_t> pivot_columns;
    std::size_t pivot_count = 0;

private:
    // row `to` = a * row `to` + b * row `from`
    void combine(std::vector<std::uint8_t>& to, unsigned a, const std::vector<std::uint8_t>& from, unsigned b) {
        const unsigned m = modulus_.value();
        for (std::size_t i = 0; i < width_; ++i) {
            // Both entries are read before the write, so `to` and `from` may be the same row, as
            // when a row is scaled with b = 0.
            to[i] = static_cast<std::uint8_t>((a * to[i] + b * from[i]) % m);
        }
    }

    [[nodiscard]] unsigned reduced(long value) const {
        const long m = modulus_.value();
        // The remainder of a negative value is negative in C++, hence the second step: -1 modulo 6
        // becomes 5.
        return static_cast<unsigned>(((value % m) + m) % m);
    }

    bool take_pivot(std::size_t c, std::size_t next) {
        // The row whose entry shares the least with M goes first: a unit if
        // there is one, so most rows are cleared with one multiple of it.
        std::size_t best = rows_.size();
        unsigned best_divisor = 0;
        for (std::size_t i = next; i < rows_.size(); ++i) {
            const unsigned entry = rows_[i][c];
            if (entry != 0 && (best == rows_.size() || modulus_.divisor_of(entry) < best_divisor)) {
                best = i;
                best_divisor = modulus_.divisor_of(entry);
            }
        }
        if (best == rows_.size()) {
            return false;
        }
        std::swap(rows_[next], rows_[best]);
        auto& pivot_row = rows_[next];
        // Scaling by a unit can be undone, so no solutions are gained or lost. The steps below
        // need the pivot to divide M, since they clear it with M / pivot.
        const unsigned unit = modulus_.normalizing_unit(pivot_row[c]);
        combine(pivot_row, unit, pivot_row, 0);
        const unsigned m = modulus_.value();
        for (std::size_t i = next + 1; i < rows_.size(); ++i) {
            auto& row = rows_[i];
            const unsigned entry = row[c];
            if (entry == 0) {
                continue;
            }
            const unsigned pivot = pivot_row[c];
            if (entry % pivot == 0) {
                // Subtracts a multiple by adding its complement, which keeps the arithmetic
                // unsigned. With M = 6, pivot 2 and entry 4, the factor is 6 - 2 = 4, and 4 + 4 *
                // 2 = 12 is 0.
                combine(row, 1, pivot_row, m - entry / pivot);
                continue;
            }
            // Neither divides the other (M = 6: 2 and 3). A unimodular pair
            // of combinations leaves their gcd in the pivot row and 0 here.
            const Bezout b = bezout(pivot, entry);
            // The first combination overwrites the pivot row, and the second still needs its old
            // entries. With M = 6, pivot 2 and entry 3, the new pivot is 5 * 2 + 1 * 3 = 13, or 1,
            // and the other entry becomes 2 * 3 + 3 * 2 = 12, or 0.
            std::vector<std::uint8_t> old_pivot = pivot_row;
            combine(pivot_row, reduced(b.s), row, reduced(b.t));
            combine(row, static_cast<unsigned>(pivot / b.g), old_pivot, reduced(-static_cast<long>(entry / b.g)));
        }
        // Read again because the loop may have replaced it with a smaller gcd.
        const unsigned pivot = pivot_row[c];
        if (pivot != 1) {
            // M / pivot times the row clears the pivot; what is left must be
            // reduced too, or its span would be lost.
            std::vector<std::uint8_t> annihilated = pivot_row;
            combine(annihilated, m / pivot, pivot_row, 0);
            if (std::any_of(annihilated.begin(), annihilated.end(), [](std::uint8_t v) { return v != 0; })) {
                // With M = 4, a row 2 1 leaves 0 2, which still limits the second switch. A row
                // zero in the switches but not in the targets is kept as well, as it ends up as a
                // check. Appending comes last because it may move the rows that `pivot_row` refers
                // to.
                rows_.push_back(std::move(annihilated));
            }
        }
        return true;
    }

    Modulus modulus_;
    std::size_t switches_;
    std::size_t width_;
};

}  // namespace

ModularSystem::ModularSystem(const ByteMatrix& wiring, unsigned states)
    : modulus_(states),
      switch_count_(wiring.columns()),
      target_count_(wiring.rows()),
      pivot_of_column_(wiring.columns(), no_pivot) {
    // Up to 255 states, each value modulo M is at most 254 and fits the bytes that rows and
    // presses are kept in.
    if (states < 2 || states > 255) {
        throw std::invalid_argument("ModularSystem: states must be from 2 to 255");
    }
    HowellElimination elimination(wiring, modulus_);
    elimination.run();
    auto& rows = elimination.rows_;
    for (std::size_t i = 0; i < elimination.pivot_count; ++i) {
        PivotRow pivot;
        pivot.column = elimination.pivot_columns[i];
        pivot.pivot = rows[i][pivot.column];
        pivot.wiring.assign(rows[i].begin(), rows[i].begin() + static_cast<std::ptrdiff_t>(switch_count_));
        pivot.transform.assign(rows[i].begin() + static_cast<std::ptrdiff_t>(switch_count_), rows[i].end());
        pivot_of_column_[pivot.column] = pivots_.size();
        pivots_.push_back(std::move(pivot));
    }
    for (std::size_t i = elimination.pivot_count; i < rows.size(); ++i) {
        // Past the pivot rows the switch half is zero, so this combination of targets is 0 modulo
        // M whatever is pressed.
        Check check(rows[i].begin() + static_cast<std::ptrdiff_t>(switch_count_), rows[i].end());
        if (std::any_of(check.begin(), check.end(), [](std::uint8_t v) { return v != 0; })) {
            checks_.push_back(std::move(check));
        }
    }
    // A quiet generator for each column that a combination of the higher
    // switches left free: any count where there is no pivot, multiples of
    // M / pivot where the pivot is not a unit.
    const std::vector<std::uint8_t> no_sides(pivots_.size());
    for (std::size_t c = 0; c < switch_count_; ++c) {
        const std::size_t p = pivot_of_column_[c];
        // With M = 4 and a pivot of 2, the order is 2 and the switch is pressed 4 / 2 = 2 times,
        // adding 2 * 2 = 4, or 0, to its row. A pivot of 1 leaves only zero presses, so it gives
        // no generator.
        const unsigned order = p == no_pivot ? states : pivots_[p].pivot;
        if (order == 1) {
            continue;
        }
        QuietGenerator generator{c, order, std::vector<std::uint8_t>(switch_count_)};
        generator.pattern[c] = static_cast<std::uint8_t>(states / order);
        // The result needs no test: the multiples appended during elimination ensure that what the
        // higher switches add to a pivot row is divisible by its pivot.
        substitute(no_sides, c, generator.pattern);
        quiet_.push_back(std::move(generator));
    }
}

bool ModularSystem::substitute(std::span<const std::uint8_t> right_sides, std::size_t from,
                               std::span<std::uint8_t> presses) const {
    const unsigned m = modulus_.value();
    // Runs downwards because a pivot row involves only its own switch and higher ones. The presses
    // from `from` up must already be set; those below are written here, and some may have been
    // when it returns false.
    for (std::size_t c = from; c-- > 0;) {
        const std::size_t p = pivot_of_column_[c];
        if (p == no_pivot) {
            presses[c] = 0;
            continue;
        }
        const PivotRow& row = pivots_[p];
        unsigned rest = 0;
        for (std::size_t s = c + 1; s < switch_count_; ++s) {
            rest += row.wiring[s] * presses[s];
        }
        const unsigned needed = modulus_.subtract(right_sides[p], rest % m);
        if (needed % row.pivot != 0) {
            return false;
        }
        // The other solutions lie M / pivot apart, and this is the smallest. With M = 6 and pivot
        // 2, a needed 4 gives 2 presses, though 5 would do too; a needed 3 cannot be met.
        presses[c] = static_cast<std::uint8_t>((needed / row.pivot) % (m / row.pivot));
    }
    return true;
}

bool ModularSystem::solve(std::span<const std::uint8_t> targets, std::span<std::uint8_t> presses) const {
    const unsigned m = modulus_.value();
    // Checks come first, so targets that fail one leave `presses` untouched. For M = 4 and a
    // single wiring entry 2, the check has weight 2: target 1 gives 2 and is refused, target 2
    // gives 0 and passes.
    for (const Check& check : checks_) {
        unsigned sum = 0;
        for (std::size_t t = 0; t < target_count_; ++t) {
            sum = (sum + check[t] * targets[t]) % m;
        }
        if (sum != 0) {
            return false;
        }
    }
    std::vector<std::uint8_t> right_sides(pivots_.size());
    for (std::size_t p = 0; p < pivots_.size(); ++p) {
        unsigned sum = 0;
        for (std::size_t t = 0; t < target_count_; ++t) {
            // Applies to the targets the same row operations that reduced the wiring, so both
            // sides of each pivot row match.
            sum = (sum + pivots_[p].transform[t] * targets[t]) % m;
        }
        right_sides[p] = static_cast<std::uint8_t>(sum);
    }
    return substitute(right_sides, switch_count_, presses);
}

ModularSystem::Check ModularSystem::proof_of_no_solution(std::span<const std::uint8_t> targets) const {
    const unsigned m = modulus_.value();
    const Check* best = nullptr;
    std::size_t best_size = 0;
    for (const Check& check : checks_) {
        unsigned sum = 0;
        std::size_t size = 0;
        for (std::size_t t = 0; t < target_count_; ++t) {
            sum = (sum + check[t] * targets[t]) % m;
            size += check[t] != 0 ? 1 : 0;
        }
        // Picks the failing check with the fewest nonzero weights, the earliest on a tie. Only the
        // stored checks are compared, not their combinations, and the result is empty when none
        // fails.
        if (sum != 0 && (best == nullptr || size < best_size)) {
            best = &check;
            best_size = size;
        }
    }
    return best == nullptr ? Check{} : *best;
}

std::vector<unsigned> ModularSystem::solvable_factors() const {
    std::vector<unsigned> factors;
    factors.reserve(pivots_.size());
    for (const PivotRow& row : pivots_) {
        // The number of values that multiples of the pivot take modulo M. The product over the
        // pivots counts the solvable patterns: for M = 6 and pivots 1 and 2 it is 6 * 3 = 18.
        factors.push_back(modulus_.value() / row.pivot);
    }
    return factors;
}

}  // namespace toggle_solver

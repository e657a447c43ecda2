/*
 * Collects what an engine has learnt of its puzzle into one of two records, one told in bits for
 * two states and one in orders and weights for more. The constructor fills in the sizes of both,
 * the chained setters add counts and listings, and `build` hands over the record that the number
 * of states picks. Each listing first passes a limit check; only then are its rows asked for, up
 * to the number requested, so a listing left out costs no row work.
 */
#include "solver/facts/facts_builder.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "matrices/modulus.hpp"

namespace toggle_solver {

namespace {

// Any nonzero value becomes a set bit, so this suits only two states, where 1 is the sole nonzero
// value. Each row is asked for once, in ascending order, and must hold at least `columns` values.
BitMatrix bit_rows(std::size_t rows, std::size_t columns, const FactsBuilder::RowOf& row_of) {
    BitMatrix bits(rows, columns);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto values = row_of(r);
        for (std::size_t c = 0; c < columns; ++c) {
            if (values[c] != 0) {
                bits.set(r, c);
            }
        }
    }
    return bits;
}

}  // namespace

FactsBuilder::FactsBuilder(std::size_t switches, std::size_t targets, unsigned states, const AnalysisRequest& request,
                           std::uint64_t words_per_row)
    : states_(states), basis_rows_(request.basis_rows), words_per_row_(words_per_row) {
    two_.switches = switches;
    two_.targets = targets;
    more_.switches = switches;
    more_.targets = targets;
    more_.states = states;
    more_.prime = Modulus(states).is_prime();
}

BasisLeftOut FactsBuilder::left_out(std::size_t total, std::size_t row_length) const {
    return listing_left_out(basis_rows_, total, row_length, words_per_row_);
}

std::size_t FactsBuilder::listed(std::size_t total) const { return std::min(basis_rows_, total); }

// Writes to the two-state record alone, so with more states it leaves no trace in what `build`
// returns.
FactsBuilder& FactsBuilder::rank(std::size_t rank) {
    two_.rank = rank;
    return *this;
}

FactsBuilder& FactsBuilder::solvable_factors(std::vector<unsigned> factors, std::size_t pivot_rows) {
    // Must run before the move below empties `factors`. With M = 6 and two targets, factors 6, 3,
    // 2 hold two 2s and two 3s, as 6 squared does, so every pattern is solvable.
    more_.all_solvable = is_power_of(factors, states_, more_.targets);
    more_.solvable_factors = std::move(factors);
    more_.pivot_rows = pivot_rows;
    return *this;
}

FactsBuilder& FactsBuilder::quiet(std::vector<unsigned> orders, const RowOf& pattern,
                                  const std::function<std::size_t(std::size_t, const std::vector<std::uint8_t>&)>& column) {
    const std::size_t count = orders.size();
    // With two states only the number of orders matters; their values are not read.
    if (states_ == 2) {
        two_.quiet_patterns_left_out = left_out(count, two_.switches);
        if (two_.quiet_patterns_left_out == BasisLeftOut::no) {
            two_.quiet_patterns = bit_rows(listed(count), two_.switches, pattern);
        }
        return *this;
    }
    more_.quiet_patterns_left_out = left_out(count, more_.switches);
    if (more_.quiet_patterns_left_out == BasisLeftOut::no) {
        for (std::size_t i = 0; i < listed(count); ++i) {
            auto row = pattern(i);
            // The row is drawn first because `column` may read it, and it is moved away only
            // afterwards. Without `column`, the row's own index is used.
            const std::size_t kept_by = column ? column(i, row) : i;
            more_.quiet_patterns.push_back({kept_by, orders[i], std::move(row)});
        }
    }
    // Both lists stay whole even when the listing is cut short or left out. The copy has to come
    // before the move.
    more_.answer_factors = orders;
    more_.quiet_orders = std::move(orders);
    return *this;
}

FactsBuilder& FactsBuilder::quiet_split(
    std::vector<unsigned> answer_factors, const std::optional<std::vector<CyclicGenerator>>& generators,
    const std::function<std::vector<std::uint8_t>(const CyclicGenerator&)>& over_switches) {
    more_.answer_factors = std::move(answer_factors);
    // No value means the split was given up; an empty vector is a finished split with no
    // generators, and goes on below.
    if (!generators) {
        more_.quiet_split_left_out = true;
        more_.quiet_patterns_left_out = BasisLeftOut::words_over_limit;
        return *this;
    }
    for (const auto& generator : *generators) {
        // Orders are appended, not assigned, so a call after `quiet` or a second call would add to
        // those already there.
        more_.quiet_orders.push_back(generator.order);
    }
    // Worked out already: a listing costs nothing more.
    more_.quiet_patterns_left_out = listing_left_out(basis_rows_, generators->size(), more_.switches, 0);
    if (more_.quiet_patterns_left_out == BasisLeftOut::no) {
        for (std::size_t i = 0; i < listed(generators->size()); ++i) {
            auto pattern = over_switches((*generators)[i]);
            std::size_t column = 0;
            for (std::size_t s = 0; s < pattern.size(); ++s) {
                // Ends as the last nonzero position: 0, 2, 0, 3, 0 gives 3. An all-zero pattern
                // gives 0.
                column = pattern[s] != 0 ? s : column;
            }
            more_.quiet_patterns.push_back({column, (*generators)[i].order, std::move(pattern)});
        }
    }
    return *this;
}

FactsBuilder& FactsBuilder::checks_split(
    const std::optional<std::vector<CyclicGenerator>>& generators,
    const std::function<std::vector<std::uint8_t>(const CyclicGenerator&)>& over_targets) {
    if (!generators) {
        more_.checks_split_left_out = true;
        more_.checks_left_out = BasisLeftOut::words_over_limit;
        return *this;
    }
    // Set only once a split exists; when it was given up, the count keeps its earlier value.
    more_.check_count = generators->size();
    more_.checks_left_out = listing_left_out(basis_rows_, generators->size(), more_.targets, 0);
    if (more_.checks_left_out == BasisLeftOut::no) {
        for (std::size_t i = 0; i < listed(generators->size()); ++i) {
            more_.checks.push_back({over_targets((*generators)[i]), (*generators)[i].order});
        }
    }
    return *this;
}

FactsBuilder& FactsBuilder::checks(std::size_t count, const RowOf& weights) {
    if (states_ == 2) {
        two_.parity_checks_left_out = left_out(count, two_.targets);
        if (two_.parity_checks_left_out == BasisLeftOut::no) {
            two_.parity_checks = bit_rows(listed(count), two_.targets, weights);
        }
        return *this;
    }
    more_.check_count = count;
    more_.checks_left_out = left_out(count, more_.targets);
    if (more_.checks_left_out == BasisLeftOut::no) {
        for (std::size_t i = 0; i < listed(count); ++i) {
            auto row = weights(i);
            // The weighting taken M / gcd(M, its weights) times is all zero.
            unsigned common = states_;
            for (const std::uint8_t w : row) {
                common = std::gcd(common, static_cast<unsigned>(w));
            }
            more_.checks.push_back({std::move(row), states_ / common});
        }
    }
    return *this;
}

// Call this after the listing setters, which would otherwise overwrite both marks. Orders and the
// check count are kept.
FactsBuilder& FactsBuilder::listings_not_drawn() {
    more_.quiet_patterns.clear();
    more_.checks.clear();
    more_.quiet_patterns_left_out = BasisLeftOut::words_over_limit;
    more_.checks_left_out = BasisLeftOut::words_over_limit;
    return *this;
}

FactsBuilder& FactsBuilder::fewest_left_out(ProfileLeftOut why) {
    two_.fewest_left_out = why;
    more_.fewest_left_out = why;
    return *this;
}

// Moves the record out, so the builder is spent afterwards; callers need an rvalue, such as
// `std::move(builder).build()`.
Facts FactsBuilder::build() && {
    if (states_ == 2) {
        return std::move(two_);
    }
    return std::move(more_);
}

}  // namespace toggle_solver

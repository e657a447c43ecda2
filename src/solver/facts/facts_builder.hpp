#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "solver/more_states/cyclic_decomposition.hpp"
#include "solver/facts/modular_analysis.hpp"
#include "solver/facts/puzzle_analysis.hpp"

namespace toggle_solver {

// What can be said of a puzzle as a whole: in the terms of two states, or
// of more.
using Facts = std::variant<PuzzleAnalysis, ModularAnalysis>;

// Facts put together from what an engine knows of its puzzle without a
// wiring to analyse: counts, and listings given a row at a time. Two states
// are told in bits (rank, quiet patterns, parity checks), more in orders and
// weights. A listing holds the rows the request asks for, or none when a
// whole one was asked for and is past the limits (listing_left_out).
class FactsBuilder {
public:
    // Row r of a listing, a value per switch (a quiet pattern) or per target
    // (a check); asked only for the rows listed.
    using RowOf = std::function<std::vector<std::uint8_t>(std::size_t)>;

    // Each row of a listing costs `words_per_row` words to work out.
    FactsBuilder(std::size_t switches, std::size_t targets, unsigned states, const AnalysisRequest& request,
                 std::uint64_t words_per_row);

    // Two states: the rank. More: the factors whose product is the number of
    // solvable patterns, and the pivot rows (the rank over a prime M).
    FactsBuilder& rank(std::size_t rank);
    FactsBuilder& solvable_factors(std::vector<unsigned> factors, std::size_t pivot_rows);
    // The quiet combinations by the order of each generator (M each with two
    // states), the first rows listed with, for more, the column each is
    // kept by.
    FactsBuilder& quiet(std::vector<unsigned> orders, const RowOf& pattern,
                        const std::function<std::size_t(std::size_t, const std::vector<std::uint8_t>&)>& column = {});
    // The checks: how many, and the first rows listed, each with, for more,
    // the order of its weighting.
    FactsBuilder& checks(std::size_t count, const RowOf& weights);
    // Over a composite M: the quiet combinations and the checks as direct
    // sums of cyclic groups, each generator worked out whole; none when
    // splitting them was given up. `answer_factors` multiply to the answers
    // of each solvable pattern (the orders of a triangular set of
    // generators, as the Howell form gives them).
    FactsBuilder& quiet_split(std::vector<unsigned> answer_factors,
                              const std::optional<std::vector<CyclicGenerator>>& generators,
                              const std::function<std::vector<std::uint8_t>(const CyclicGenerator&)>& over_switches);
    FactsBuilder& checks_split(const std::optional<std::vector<CyclicGenerator>>& generators,
                               const std::function<std::vector<std::uint8_t>(const CyclicGenerator&)>& over_targets);
    // Neither listing is drawn, though the counts are known (generators over
    // a composite M, which are no listing to give in part).
    FactsBuilder& listings_not_drawn();
    FactsBuilder& fewest_left_out(ProfileLeftOut why);

    [[nodiscard]] Facts build() &&;

private:
    [[nodiscard]] BasisLeftOut left_out(std::size_t total, std::size_t row_length) const;
    [[nodiscard]] std::size_t listed(std::size_t total) const;

    unsigned states_;
    std::size_t basis_rows_;
    std::uint64_t words_per_row_;
    PuzzleAnalysis two_;
    ModularAnalysis more_;
};

}  // namespace toggle_solver

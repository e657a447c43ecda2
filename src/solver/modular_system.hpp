#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/byte_matrix.hpp"
#include "solver/modulus.hpp"

namespace toggle_solver {

// The equations of one wiring over Z/M, for any M from 2 to 255, prime or
// not: a press of switch s advances target t by wiring(t, s) steps, modulo M.
// A combination gives each switch a press count below M; read as a number in
// base M with switch k as digit k-1, it is a candidate.
//
// The wiring, with the identity beside it to record the row operations, is
// brought to Howell form: each pivot divides M, and for a pivot d that is
// not 1 the row times M/d (which clears the pivot) is added and reduced in
// turn. Then the rows with pivots in column c and beyond describe exactly
// what the equations ask of switches c and beyond, so a back-substitution
// from the highest switch down, taking the smallest count each time, always
// goes through and gives the smallest candidate. The rows whose wiring part
// is cleared are weightings of the targets that no press changes.
class ModularSystem {
public:
    // A generator of the quiet combinations (those that change no target):
    // `step` presses of switch `column`, none of the higher switches, and
    // the smallest counts below. `order` of them add up to one that is zero
    // from `column` up, and every quiet combination is one sum of
    // a(column) times each generator, a(column) below its order.
    struct QuietGenerator {
        std::size_t column = 0;
        unsigned order = 0;
        std::vector<std::uint8_t> pattern;  // a count per switch
    };

    // A weighting of the targets that every switch changes by a multiple of
    // M: a weight per target.
    using Check = std::vector<std::uint8_t>;

    ModularSystem(const ByteMatrix& wiring, unsigned states);

    [[nodiscard]] std::size_t switch_count() const { return switch_count_; }
    [[nodiscard]] std::size_t target_count() const { return target_count_; }
    [[nodiscard]] unsigned states() const { return modulus_.value(); }

    // The smallest candidate, 0 included, whose presses leave the targets
    // in the given states; false, with `presses` unspecified, when none does.
    bool solve(std::span<const std::uint8_t> targets, std::span<std::uint8_t> presses) const;

    // For targets that no combination gives: a check on which their
    // weighted sum is not a multiple of M (the one with the fewest targets
    // among those); empty when a combination gives them.
    [[nodiscard]] Check proof_of_no_solution(std::span<const std::uint8_t> targets) const;

    // Ascending by column; their orders multiply to the number of quiet
    // combinations, which is also how many combinations give each solvable
    // pattern.
    [[nodiscard]] const std::vector<QuietGenerator>& quiet_generators() const { return quiet_; }
    // Generators of every check there is.
    [[nodiscard]] const std::vector<Check>& checks() const { return checks_; }

    // How many patterns can be solved, as the product of these factors (the
    // sizes of the pivots' orbits): M / pivot for each pivot row.
    [[nodiscard]] std::vector<unsigned> solvable_factors() const;

    [[nodiscard]] const Modulus& modulus() const { return modulus_; }

private:
    struct PivotRow {
        std::size_t column = 0;
        unsigned pivot = 0;                  // divides M
        std::vector<std::uint8_t> wiring;    // over the switches, zero below `column`
        std::vector<std::uint8_t> transform; // over the targets
    };

    // Back-substitution from switch `from` (exclusive) down to 0, with the
    // pivot rows' right-hand sides given; false if a pivot cannot be met.
    bool substitute(std::span<const std::uint8_t> right_sides, std::size_t from, std::span<std::uint8_t> presses) const;

    Modulus modulus_;
    std::size_t switch_count_;
    std::size_t target_count_;
    std::vector<PivotRow> pivots_;               // ascending by column
    std::vector<std::size_t> pivot_of_column_;   // index into pivots_, or none
    std::vector<QuietGenerator> quiet_;
    std::vector<Check> checks_;
};

}  // namespace toggle_solver

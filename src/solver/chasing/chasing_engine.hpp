#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/board.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/chasing/chase_plan.hpp"
#include "solver/chasing/plus_plane.hpp"
#include "solver/two_states/linear_system.hpp"
#include "solver/more_states/modular_system.hpp"
#include "solver/facts/puzzle_analysis.hpp"
#include "solver/polynomial/plus_plane_polynomials.hpp"
#include "solver/polynomial/prime_plane_polynomials.hpp"
#include "solver/polynomial/plus_torus_polynomials.hpp"
#include "solver/polynomial/prime_torus_polynomials.hpp"

namespace toggle_solver {

// A board solved by chasing its lights (see ChasePlan): the presses follow
// from the targets and a few unknowns, and the leftover lights give a small
// system in the unknowns, solved by the GF(2) engine for two states and the
// Z/M engine for more. Its answers are those of the general engines: the
// smallest candidate from 1 up, or the fewest presses with ties to the
// smallest candidate. Targets, presses and weightings are a byte per switch
// (holes skipped), as the switches are numbered.
class ChasingEngine {
public:
    // How the leftover lights' system is solved: eliminated, or, for the
    // plus rule on a plane of two states or a prime M, through polynomials
    // in a row's neighbour matrix (PlusPlanePolynomials,
    // PrimePlanePolynomials), and on a torus of two states through
    // polynomials modulo x^C - 1 (PlusTorusPolynomials,
    // PrimeTorusPolynomials), with the same answers.
    enum class Leftovers { eliminated, through_polynomials };

    // None when the board cannot be chased (ChasePlan::of), or cannot be
    // solved as `leftovers` asks (through_polynomials: see takes_polynomials).
    // `progress` hears how far the leftover lights' system is worked out.
    [[nodiscard]] static std::optional<ChasingEngine> for_board(const Board& board,
                                                                const ProgressReport& progress = {},
                                                                Leftovers leftovers = Leftovers::eliminated);
    // Whether a board's leftover lights can be solved through polynomials.
    [[nodiscard]] static bool takes_polynomials(const Board& board);

    [[nodiscard]] std::size_t switch_count() const { return plan_.cells(); }
    [[nodiscard]] unsigned states() const { return plan_.states(); }
    [[nodiscard]] std::size_t unknown_count() const { return plan_.unknown_count(); }
    [[nodiscard]] const ChasePlan& plan() const { return plan_; }

    // Two states: the rank over GF(2); more: the rows with pivots, which is
    // the rank when M is prime.
    [[nodiscard]] std::size_t rank() const;
    // Generators of the quiet combinations (two states: the null space's
    // dimension) and their orders, whose product is how many there are.
    [[nodiscard]] std::size_t quiet_generator_count() const;
    [[nodiscard]] std::vector<unsigned> quiet_orders() const;
    // The patterns that can be solved are M^(switches - unknowns) times the
    // product of these.
    [[nodiscard]] std::vector<unsigned> reduced_solvable_factors() const;
    // Generators of the weightings that no press changes.
    [[nodiscard]] std::size_t check_count() const;

    // Quiet generator `index` over the whole board, a count per switch: the
    // first is the smallest nonzero quiet combination.
    [[nodiscard]] std::vector<std::uint8_t> quiet_pattern(std::size_t index) const;
    // The switch (from 0) that quiet generator `index` leads with: its
    // highest pressed switch.
    [[nodiscard]] std::size_t quiet_switch(std::size_t index) const;
    // Check `index` over the whole board, a weight per target. Over a
    // composite M a cleared row may weigh nothing, so the checks are
    // counted and listed from leftover_checks instead.
    [[nodiscard]] std::vector<std::uint8_t> check(std::size_t index) const;

    // Over more states, in the terms of the unknowns and the leftover
    // lights: quiet generator `index`'s unknowns; every check of the
    // leftover lights that is not zero, or none when working them out would
    // pass `work_limit` entries; and either carried over the whole board.
    [[nodiscard]] std::vector<std::uint8_t> quiet_unknowns(std::size_t index) const;
    [[nodiscard]] std::optional<std::vector<std::vector<std::uint8_t>>> leftover_checks(std::uint64_t work_limit) const;
    [[nodiscard]] std::vector<std::uint8_t> pattern_of_unknowns(std::span<const std::uint8_t> unknowns) const;
    [[nodiscard]] std::vector<std::uint8_t> check_of_leftovers(std::span<const std::uint8_t> leftover_weights) const;

    // How many quiet combinations --fewest would walk, or the limit plus
    // one past it.
    [[nodiscard]] std::uint64_t quiet_combinations_up_to(std::uint64_t limit) const;

    // The answer under `rule`, a count per switch; false when no
    // combination gives the targets.
    [[nodiscard]] bool solve(std::span<const std::uint8_t> targets, AnswerRule rule, std::span<std::uint8_t> presses) const;

    // Two states only, a bit per target and per switch (switch k is bit k-1).
    [[nodiscard]] bool solve_bits(std::span<const Word> targets, AnswerRule rule, std::span<Word> switches) const;

    // For targets that no combination gives: a weight per target that every
    // switch changes by a multiple of M and on which the targets' weighted
    // sum is not one; empty when a combination gives them.
    [[nodiscard]] std::vector<std::uint8_t> proof_of_no_solution(std::span<const std::uint8_t> targets) const;
    // The same over two states from a bit per target.
    [[nodiscard]] std::vector<std::uint8_t> proof_of_no_solution_bits(std::span<const Word> targets) const;
    // Whether that proof can be had a bit per target, as the plus rule's
    // plane or torus of two states gives it (a giant board's byte a target
    // would weigh eight times its targets): the same proof, empty when a
    // combination gives the targets.
    [[nodiscard]] bool proves_in_bits() const {
        return over_torus_polynomials_ != nullptr || (over_polynomials_ != nullptr && is_plus_plane(plan_));
    }
    [[nodiscard]] std::vector<Word> proof_bits_of_no_solution(std::span<const Word> targets) const;

private:
    ChasingEngine(ChasePlan plan, const ProgressReport& progress, Leftovers leftovers);
    // A value per switch over the whole grid, holes 0: the values
    // themselves on a grid without holes, else made in `storage`.
    [[nodiscard]] std::span<const std::uint8_t> on_grid(std::span<const std::uint8_t> per_switch,
                                                        std::vector<std::uint8_t>& storage) const;
    void off_grid(std::span<const std::uint8_t> per_cell, std::span<std::uint8_t> per_switch) const;
    // The presses over the grid for the given unknowns and the leftover
    // lights' right-hand sides for the targets.
    // The targets a byte a cell, or over two states a bit a cell.
    [[nodiscard]] std::vector<std::uint8_t> leftover_sides(std::span<const std::uint8_t> grid_targets) const;
    [[nodiscard]] std::vector<std::uint8_t> leftover_sides(std::span<const Word> grid_targets) const;
    // The weighting that proves these right-hand sides have no unknowns,
    // carried back over the board; empty when they have.
    [[nodiscard]] std::vector<std::uint8_t> proof_from_sides(std::span<const std::uint8_t> sides) const;
    // The smallest unknowns for these right-hand sides; false when none.
    [[nodiscard]] bool solve_unknowns(std::span<const std::uint8_t> sides, std::vector<std::uint8_t>& unknowns) const;
    void fewest_from(std::span<std::uint8_t> presses) const;
    // Kept apart from fewest_from: a walk over words of bits, many switches a step.
    void fewest_over_two(std::span<Word> switches) const;
    // The torus's leftover system eliminated, for its checks only: made
    // the first time a proof or a check is asked for.
    [[nodiscard]] const LinearSystem& eliminated_over_two() const;
    [[nodiscard]] const ModularSystem& eliminated_over_states() const;
    [[nodiscard]] bool over_bits() const { return over_two_ || over_polynomials_ || over_torus_polynomials_; }
    [[nodiscard]] std::span<const Word> bits_on_grid(std::span<const Word> per_switch,
                                                     std::vector<Word>& storage) const;
    void bits_off_grid(std::span<const Word> per_cell, std::span<Word> per_switch) const;

    ChasePlan plan_;
    std::shared_ptr<const LinearSystem> over_two_;
    std::shared_ptr<const PlusPlanePolynomials> over_polynomials_;
    std::shared_ptr<const PrimePlanePolynomials> over_prime_polynomials_;
    std::shared_ptr<const PlusTorusPolynomials> over_torus_polynomials_;
    std::shared_ptr<const PrimeTorusPolynomials> over_prime_torus_polynomials_;
    // Like the polynomial engines' caches, not for asking from two threads.
    mutable std::shared_ptr<const LinearSystem> torus_checks_;
    mutable std::shared_ptr<const ModularSystem> torus_state_checks_;
    std::shared_ptr<const ModularSystem> over_states_;
};

}  // namespace toggle_solver

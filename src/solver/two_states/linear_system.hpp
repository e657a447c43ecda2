#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "solver/two_states/echelon_form.hpp"

namespace toggle_solver {

// The equations of one wiring over GF(2): which switch combinations give
// which target values. Switch k is column k-1, target p is row p-1; a switch
// combination is read as a number with switch k as bit k-1 (its candidate).
class LinearSystem {
public:
    // `progress` hears how far the elimination has come (echelon_form).
    explicit LinearSystem(BitMatrix wiring, const ProgressReport& progress = {});

    [[nodiscard]] std::size_t switch_count() const { return switch_count_; }
    [[nodiscard]] std::size_t target_count() const { return form_.reduced.rows(); }
    [[nodiscard]] std::size_t rank() const { return form_.rank(); }
    [[nodiscard]] std::size_t null_space_dimension() const { return free_columns_.size(); }
    [[nodiscard]] std::size_t parity_check_count() const { return target_count() - rank(); }
    [[nodiscard]] std::size_t switch_words() const { return words_for(switch_count_); }
    [[nodiscard]] std::size_t target_words() const { return words_for(target_count()); }

    // The switches that no pivot decides, ascending.
    [[nodiscard]] const std::vector<std::size_t>& free_columns() const { return free_columns_; }

    // The one combination with every free switch off whose targets have the
    // given parities, which is also the smallest candidate of all that do:
    // each pivot switch is decided by the higher switches alone. False, with
    // `switches` left unspecified, when no combination gives them.
    [[nodiscard]] bool solve(std::span<const Word> targets, std::span<Word> switches) const;

    // The same without the check, for targets in coordinates: `pivot_values`
    // holds one bit per pivot row. Linear in them.
    void back_substitute(std::span<const Word> pivot_values, std::span<Word> switches) const;

    // Which parity checks the targets break, one bit each, and which value
    // each pivot row asks for; both linear in the targets.
    void coordinates(std::span<const Word> targets, std::span<Word> pivot_values,
                     std::span<Word> broken_checks) const;

    // The quiet pattern of free switch `free_columns()[index]`: that switch
    // on, the other free switches off, changing no target. Its highest switch
    // is that free switch, so the first one is the smallest nonzero quiet
    // combination.
    [[nodiscard]] std::vector<Word> quiet_pattern(std::size_t index) const;

    // All of them, one per row: a basis of the combinations that change
    // nothing; or only its first `rows`.
    [[nodiscard]] BitMatrix quiet_pattern_basis(std::size_t rows = SIZE_MAX) const;

    // A basis of the parity checks, one per row over the targets; or only
    // its first `rows`.
    [[nodiscard]] BitMatrix parity_check_basis(std::size_t rows = SIZE_MAX) const;

    // For targets that no combination gives: the (0-based) targets of a parity
    // check whose values add up to odd, which proves it. The smallest such
    // set when there are few checks to combine; otherwise one made lighter
    // within a fixed budget of work, the same on every platform.
    [[nodiscard]] std::vector<std::size_t> proof_of_no_solution(std::span<const Word> targets) const;
    // The same from the parity checks that the targets break (coordinates()):
    // the proof depends on nothing else.
    [[nodiscard]] std::vector<std::size_t> proof_from_broken_checks(std::span<const Word> broken_checks) const;
    // The first parity check that the targets break, worked out alone, or
    // none: a proof as good as any, for systems with too many checks to work
    // them all out (each costs a pass over the elimination's record).
    [[nodiscard]] std::vector<std::size_t> first_broken_check(std::span<const Word> targets) const;

    [[nodiscard]] const EchelonForm& echelon_form() const { return form_; }

    // For wirings of at most 64 targets: the targets switch s flips, as bits.
    [[nodiscard]] std::uint64_t targets_flipped_by(std::size_t s) const { return columns_.at(s); }

private:
    [[nodiscard]] std::vector<std::size_t> smallest_proof(std::span<const Word> broken, std::size_t first_odd) const;
    [[nodiscard]] std::vector<std::size_t> lightened_proof(std::span<const Word> broken, std::size_t first_odd) const;
    [[nodiscard]] const BitMatrix& parity_checks() const;
    // Which checks the targets break, a bit each; the first of them, or
    // parity_check_count() when none is.
    [[nodiscard]] std::vector<Word> checks_broken_by(std::span<const Word> targets) const;
    [[nodiscard]] std::size_t first_broken_in(std::span<const Word> broken) const;

    std::size_t switch_count_;
    std::vector<std::uint64_t> columns_;
    EchelonForm form_;
    // One per row, over the targets; worked out when first asked for, as
    // most systems never prove anything and a system with many checks takes
    // longer to work them out than to be eliminated. (So a system, like
    // every engine, is not for asking from two threads at once.)
    mutable std::optional<BitMatrix> parity_checks_;
    std::vector<std::size_t> free_columns_;
};

}  // namespace toggle_solver

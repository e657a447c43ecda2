#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "solver/answer_rule.hpp"
#include "solver/two_states/answer_table.hpp"
#include "matrices/bit_matrix.hpp"
#include "solver/two_states/linear_system.hpp"

namespace toggle_solver {

// --fewest tries every combination of the quiet patterns for each puzzle,
// 2^dimension of them; past this dimension it is refused rather than slow or
// inexact. Puzzles small enough for an answer table are exempt.
inline constexpr std::size_t fewest_dimension_limit = 20;

// Puzzles with at most this many targets and switches get every answer worked
// out at start, so each puzzle then costs one lookup.
inline constexpr std::size_t table_target_limit = 16;
inline constexpr std::size_t table_switch_limit = 56;

[[nodiscard]] bool fits_answer_table(const LinearSystem& system);

// Whether answers under this rule can be given exactly.
[[nodiscard]] bool answers_are_exact(const LinearSystem& system, AnswerRule rule);

// The answer to each puzzle of one wiring under one rule.
class Answers {
public:
    // No answer: the targets need a combination that does not exist.
    static constexpr std::uint64_t no_answer = no_table_answer;

    // Throws std::invalid_argument unless answers_are_exact(system, rule).
    // The system must outlive the answers, so a temporary is refused, and
    // the answers are neither copied nor moved away from it.
    Answers(const LinearSystem& system, AnswerRule rule, AnswerTableUse table_use = AnswerTableUse::when_it_fits);
    Answers(const LinearSystem&& system, AnswerRule rule, AnswerTableUse table_use = AnswerTableUse::when_it_fits) =
        delete;
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    ~Answers() = default;

    [[nodiscard]] const LinearSystem& system() const { return *system_; }

    // For puzzles that fit the table: targets as bits (target p = bit p-1),
    // the answer's switches as bits, or no_answer.
    [[nodiscard]] bool has_table() const { return !table_.empty(); }
    // Throws std::out_of_range for targets past the puzzle's target count.
    [[nodiscard]] std::uint64_t from_table(std::uint64_t targets) const {
        if (targets >= table_.size()) {
            throw std::out_of_range("Answers::from_table: targets outside the table");
        }
        return table_[static_cast<std::size_t>(targets)];
    }

    // Any puzzle: false when no combination gives the targets.
    [[nodiscard]] bool find(std::span<const Word> targets, std::span<Word> switches);

    // After find() said no: which parity checks the targets broke, one bit
    // each. The proof of a puzzle without an answer depends on these alone.
    [[nodiscard]] std::span<const Word> broken_checks() const { return broken_; }

private:
    // For up to 64 targets and 64 switches, the smallest answer and the
    // broken checks as sums of table entries, one per 8 targets.
    void build_shares();
    [[nodiscard]] bool find_by_shares(Word targets, Word& switches);

    void fewest_from(std::span<Word> switches);

    const LinearSystem* system_;
    AnswerRule rule_;
    AnswerTable table_;
    std::vector<Word> smallest_quiet_;  // the answer to all-zero targets under first_match, once asked
    BitMatrix quiet_basis_;             // for fewest_switches
    std::vector<TargetShare> shares_;  // 256 per 8 targets
    std::vector<Word> trial_;
    std::vector<Word> pivot_values_;
    std::vector<Word> broken_;
};

}  // namespace toggle_solver

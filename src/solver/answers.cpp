/*
 * Finds the answer to a set of targets under one rule. The constructor prepares either a full
 * table, for puzzles small enough, or the quiet patterns its rule needs; find then looks the
 * answer up, or solves the system and adjusts the solution.
 */
#include "solver/answers.hpp"

#include <algorithm>

#include "solver/answer_table.hpp"

namespace toggle_solver {

bool fits_answer_table(const LinearSystem& system) {
    return system.target_count() <= table_target_limit && system.switch_count() <= table_switch_limit;
}

bool answers_are_exact(const LinearSystem& system, AnswerRule rule) {
    return rule == AnswerRule::first_match || fits_answer_table(system) ||
           system.null_space_dimension() <= fewest_dimension_limit;
}

Answers::Answers(const LinearSystem& system, AnswerRule rule)
    : system_(system), rule_(rule), trial_(system.switch_words()) {
    if (fits_answer_table(system)) {
        table_ = rule == AnswerRule::first_match ? first_match_table(system)
                                                 : fewest_switches_table(system);
        return;
    }
    if (rule == AnswerRule::first_match) {
        if (system.null_space_dimension() > 0) {
            smallest_quiet_ = system.quiet_pattern(0);
        }
    } else {
        quiet_basis_ = system.quiet_pattern_basis();
    }
}

bool Answers::find(std::span<const Word> targets, std::span<Word> switches) {
    if (has_table()) {
        // The targets, as one word, are the index, so no bit may be set past the last target.
        const std::uint64_t answer = table_[targets.empty() ? 0 : targets[0]];
        if (answer == no_answer) {
            return false;
        }
        std::fill(switches.begin(), switches.end(), Word{0});
        if (!switches.empty()) {
            switches[0] = answer;
        }
        return true;
    }
    if (!system_.solve(targets, switches)) {
        return false;
    }
    if (rule_ == AnswerRule::fewest_switches) {
        fewest_from(switches);
    } else if (!smallest_quiet_.empty() && is_zero(switches)) {
        // An all-zero solution is candidate 0, which first_match takes last. The smallest quiet
        // pattern gives the same targets; without one, 0 stands.
        std::copy(smallest_quiet_.begin(), smallest_quiet_.end(), switches.begin());
    }
    return true;
}

// Every answer is the smallest one plus some sum of quiet patterns; walk all
// the sums in Gray-code order, one pattern changing per step, and keep the
// lightest, the smaller candidate on a tie.
void Answers::fewest_from(std::span<Word> switches) {
    std::copy(switches.begin(), switches.end(), trial_.begin());
    std::size_t best_count = count_ones(switches);
    // The count doubles with each quiet pattern, and the shift needs fewer rows than size_t has
    // bits.
    const std::size_t combinations = std::size_t{1} << quiet_basis_.rows();
    for (std::size_t step = 1; step < combinations; ++step) {
        // Steps 1, 2, 3, 4 flip patterns 0, 1, 0, 2, so each sum turns up once; the unchanged
        // start is the empty sum.
        xor_into(trial_, quiet_basis_.row(static_cast<std::size_t>(std::countr_zero(step))));
        const std::size_t count = count_ones(trial_);
        if (count < best_count || (count == best_count && less_as_number(trial_, switches))) {
            std::copy(trial_.begin(), trial_.end(), switches.begin());
            best_count = count;
        }
    }
}

}  // namespace toggle_solver

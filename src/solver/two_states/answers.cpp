/*
 * Answers puzzle after puzzle for one fixed wiring by the cheapest route its size allows. The
 * constructor settles the route: a table of all answers, else per-byte sums of single-target
 * shares for one-word puzzles, else the system's coordinates and back-substitution. find() follows
 * that route and, without a table, then adjusts the solution to the rule. A puzzle without an
 * answer leaves its broken parity checks in broken_, where broken_checks() reads them until a
 * later call overwrites them.
 */
#include "solver/two_states/answers.hpp"

#include <algorithm>

#include "solver/two_states/answer_table.hpp"
#include "solver/walks/lightest_quiet_sum.hpp"

namespace toggle_solver {

// The limits keep a table to 2^16 = 65536 entries, and an answer of 56 bits can never equal the
// all-ones no_answer.
bool fits_answer_table(const LinearSystem& system) {
    return system.target_count() <= table_target_limit && system.switch_count() <= table_switch_limit;
}

bool answers_are_exact(const LinearSystem& system, AnswerRule rule) {
    return rule == AnswerRule::first_match || fits_answer_table(system) ||
           system.null_space_dimension() <= fewest_dimension_limit;
}

Answers::Answers(const LinearSystem& system, AnswerRule rule, AnswerTableUse table_use)
    : system_(&system),
      rule_(rule),
      trial_(system.switch_words()),
      pivot_values_(words_for(system.rank())),
      broken_(words_for(system.parity_check_count())) {
    if (!answers_are_exact(system, rule)) {
        throw std::invalid_argument("Answers: too many quiet patterns for exact fewest-switches answers");
    }
    // Without the table, fewest presses of a wide system would not be exact.
    const bool table_needed = rule == AnswerRule::fewest_switches && system.null_space_dimension() > fewest_dimension_limit;
    // A puzzle of rank 16 with 56 switches has 40 quiet dimensions, past the limit of 20, so under
    // fewest switches it gets its table whatever table_use says.
    if (fits_answer_table(system) && (table_use == AnswerTableUse::when_it_fits || table_needed)) {
        table_ = rule == AnswerRule::first_match ? first_match_table(system)
                                                 : fewest_switches_table(system);
        return;
    }
    if (system.target_words() == 1 && system.switch_words() == 1 && system.parity_check_count() <= word_bits) {
        build_shares();
    }
    if (rule == AnswerRule::fewest_switches) {
        quiet_basis_ = system.quiet_pattern_basis();
    }
}

void Answers::build_shares() {
    const auto of_target = single_target_shares(*system_);
    const std::size_t targets = of_target.size();
    const std::size_t chunks = (targets + 7) / 8;
    shares_.assign(chunks * 256, {0, 0});
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        TargetShare* const entries = shares_.data() + chunk * 256;
        // Counting up means the entry without the lowest bit is already filled: entry 6 (binary
        // 110) is entry 4 plus the chunk's target 1.
        for (std::size_t bits = 1; bits < 256; ++bits) {
            const auto lowest = static_cast<std::size_t>(std::countr_zero(bits));
            const std::size_t t = chunk * 8 + lowest;
            // With 10 targets, six bits of the second chunk have no target and add nothing.
            const TargetShare share = t < targets ? of_target[t] : TargetShare{0, 0};
            const TargetShare& rest = entries[bits & (bits - 1)];
            entries[bits] = {rest.switches ^ share.switches, rest.broken_checks ^ share.broken_checks};
        }
    }
}

bool Answers::find_by_shares(Word targets, Word& switches) {
    Word sum = 0;
    Word broken = 0;
    // Stopping once the remaining bytes are zero loses nothing, since entry 0 of each chunk is
    // zero.
    for (std::size_t chunk = 0; targets != 0; ++chunk, targets >>= 8) {
        const TargetShare& share = shares_[chunk * 256 + (targets & 0xFF)];
        sum ^= share.switches;
        broken ^= share.broken_checks;
    }
    if (!broken_.empty()) {
        broken_[0] = broken;
    }
    switches = sum;
    return broken == 0;
}

bool Answers::find(std::span<const Word> targets, std::span<Word> switches) {
    if (has_table()) {
        const std::uint64_t answer = table_[targets.empty() ? 0 : targets[0]];
        // The table records only that no answer exists, so the coordinates are worked out here to
        // fill broken_ for the proof.
        if (answer == no_answer) {
            system_->coordinates(targets, pivot_values_, broken_);
            return false;
        }
        std::fill(switches.begin(), switches.end(), Word{0});
        if (!switches.empty()) {
            switches[0] = answer;
        }
        return true;
    }
    if (!shares_.empty()) {
        if (!find_by_shares(targets[0], switches[0])) {
            return false;
        }
    } else {
        system_->coordinates(targets, pivot_values_, broken_);
        if (!is_zero(broken_)) {
            return false;
        }
        system_->back_substitute(pivot_values_, switches);
    }
    if (rule_ == AnswerRule::fewest_switches) {
        // Under first match, an answer that presses nothing gives way to the first quiet pattern
        // when there is one.
        fewest_from(switches);
    } else if (system_->null_space_dimension() > 0 && is_zero(switches)) {
        // Worked out the first time it is needed: a whole back-substitution.
        if (smallest_quiet_.empty()) {
            smallest_quiet_ = system_->quiet_pattern(0);
        }
        std::copy(smallest_quiet_.begin(), smallest_quiet_.end(), switches.begin());
    }
    return true;
}

void Answers::fewest_from(std::span<Word> switches) { keep_lightest_quiet_sum(quiet_basis_, switches, trial_); }

}  // namespace toggle_solver

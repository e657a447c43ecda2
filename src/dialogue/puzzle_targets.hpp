#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "dialogue/puzzle_reporter.hpp"
#include "matrices/bit_matrix.hpp"
#include "matrices/modulus.hpp"
#include "puzzle/puzzle.hpp"
#include "solver/proof_targets.hpp"

namespace toggle_solver {

// The targets of the puzzle being read, as the engine takes them: a bit
// per target for two states, a state per target for more. Every value read,
// whatever its form, is checked and turned into what the engine solves
// for here, and a value no target can have is reported here.
class PuzzleTargets {
public:
    // from_state: values are the states the targets are in now, so a target
    // at v is cleared by the presses that take 0 to (M - v) mod M.
    // Any M from 2 to 255; another throws std::invalid_argument.
    PuzzleTargets(std::size_t target_count, unsigned states, bool from_state, PuzzleReporter& reporter);

    [[nodiscard]] std::size_t count() const { return count_; }
    [[nodiscard]] unsigned states() const { return modulus_.value(); }
    [[nodiscard]] bool two_states() const { return modulus_.value() == 2; }

    // Before a source looks for the next puzzle.
    void await_puzzle() { started_ = false; }
    // When its first value has come: every target set to 0. The storage is
    // made, and `on_first_puzzle` told, with the first puzzle, so that an
    // empty input on a giant board spends nothing. Inline: the dialogue
    // begins a puzzle for every 16 values.
    void begin() {
        started_ = true;
        ++number_;
        if (!bad_targets_.empty()) {
            bad_targets_.clear();
        }
        if (number_ == 1) {
            begin_first();
        } else if (bits_.size() == 1) {
            bits_[0] = 0;
        } else {
            std::fill(bits_.begin(), bits_.end(), Word{0});  // more states: every value is written anyway
        }
    }
    void on_first_puzzle(std::function<void()> listener) { on_first_puzzle_ = std::move(listener); }
    [[nodiscard]] bool started() const { return started_; }
    // Puzzles begun so far; the current one's number, counted from 1.
    [[nodiscard]] std::size_t number() const { return number_; }

    // Values no target can have make the puzzle unmatchable; these are the
    // targets, from 0.
    [[nodiscard]] bool matchable() const { return bad_targets_.empty(); }
    [[nodiscard]] std::span<const std::size_t> bad_targets() const { return bad_targets_; }

    // Any value: 0 to 255 names a state, more none. `shown` is the value as
    // typed, for the report.
    void take(std::size_t target, unsigned value, std::string_view shown);
    // Values 0 to 255 of consecutive targets, checked at once.
    void take_run(std::size_t first, std::span<const std::uint8_t> values);
    // Two states: `count` bits of consecutive targets from a word boundary
    // of 32 (first target = bit 0), all 0 or 1 already.
    void take_bits(std::size_t first, std::uint32_t bits) {
        bits_[first / word_bits] |= Word{bits} << (first % word_bits);
    }

    // Two states: a row of `count` targets from `first` on, as packed bits
    // (the first target bit 0), all 0 past the count.
    void take_bit_row(std::size_t first, std::span<const Word> bits, std::size_t count) {
        put_bits(bits_, first, bits.data(), words_for(count));
    }

    // More states: the weighted sum, mod M, of the values as typed at
    // `targets` (of the states now, where these are the negated values);
    // no weights are all 1.
    [[nodiscard]] unsigned typed_sum(ProofTargets targets, std::span<const std::uint8_t> weights) const;

    [[nodiscard]] std::span<const Word> bits() const { return bits_; }
    [[nodiscard]] std::span<const std::uint8_t> values() const { return values_; }

private:
    void begin_first();
    void report_bad(std::size_t target, std::string_view shown);

    std::size_t count_;
    Modulus modulus_;
    bool from_state_;
    PuzzleReporter& reporter_;
    // A valid value's entry for the engine; 0xFF for a value beyond the states.
    std::array<std::uint8_t, 256> solved_for_{};
    std::vector<Word> bits_;
    std::vector<std::uint8_t> values_;
    std::vector<std::size_t> bad_targets_;
    std::function<void()> on_first_puzzle_;
    bool started_ = false;
    std::size_t number_ = 0;
};

}  // namespace toggle_solver

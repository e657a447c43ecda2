#include "dialogue/puzzle_targets.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace toggle_solver {

namespace {
constexpr std::uint8_t beyond_states = 0xFF;
}  // namespace

PuzzleTargets::PuzzleTargets(std::size_t target_count, unsigned states, bool from_state, PuzzleReporter& reporter)
    : count_(target_count), modulus_(states), from_state_(from_state && states != 2), reporter_(reporter) {
    solved_for_.fill(beyond_states);
    for (unsigned v = 0; v < states && v < solved_for_.size(); ++v) {
        // With two states a target's current state is the one to match.
        solved_for_[v] = static_cast<std::uint8_t>(from_state_ ? modulus_.negate(v) : v);
    }
}

void PuzzleTargets::begin_first() {
    if (two_states()) {
        bits_.assign(words_for(count_), Word{0});
    } else {
        values_.assign(count_, 0);
    }
    if (on_first_puzzle_) {
        on_first_puzzle_();
    }
}

unsigned PuzzleTargets::typed_sum(ProofTargets targets, std::span<const std::uint8_t> weights) const {
    unsigned sum = 0;
    for (const TargetNumber t : targets) {
        const unsigned weight = weights.empty() ? 1U : weights[t];
        sum = modulus_.reduce(sum + weight * values_[t]);
    }
    // The negation that made them, undone.
    return from_state_ ? modulus_.negate(sum) : sum;
}

void PuzzleTargets::report_bad(std::size_t target, std::string_view shown) {
    bad_targets_.push_back(target);
    if (two_states()) {
        reporter_.report(reporter_.texts().value_not_matchable, {std::to_string(target + 1), shown});
    } else {
        reporter_.report(reporter_.texts().value_beyond_states,
                         {std::to_string(target + 1), shown, std::to_string(modulus_.value() - 1)});
    }
}

void PuzzleTargets::take(std::size_t target, unsigned value, std::string_view shown) {
    const std::uint8_t solved = value < solved_for_.size() ? solved_for_[value] : beyond_states;
    if (solved == beyond_states) {
        if (shown.empty()) {
            const std::string number = std::to_string(value);
            report_bad(target, number);
        } else {
            report_bad(target, shown);
        }
        return;
    }
    if (!two_states()) {
        values_[target] = solved;
    } else if (solved == 1) {
        bits_[target / word_bits] |= Word{1} << (target % word_bits);
    }
}

void PuzzleTargets::take_run(std::size_t first, std::span<const std::uint8_t> values) {
    std::uint8_t any = 0;
    if (two_states()) {
        // The usual run, all 0 and 1, is packed without a branch per value.
        std::size_t target = first;
        std::size_t i = 0;
        // Eight values a time: their low bits gathered into a byte by one
        // multiply, in target order.
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t high = 0;
            for (; i + 8 <= values.size(); i += 8, target += 8) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, values.data() + i, sizeof eight);
                high |= eight & 0xFEFEFEFEFEFEFEFEULL;
                const Word byte = ((eight & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56;
                bits_[target / word_bits] |= byte << (target % word_bits);
                if (target % word_bits > word_bits - 8) {
                    bits_[target / word_bits + 1] |= byte >> (word_bits - target % word_bits);
                }
            }
            any = high != 0 ? 2 : 0;
        }
        for (const std::uint8_t value : values.subspan(i)) {
            any |= value;
            bits_[target / word_bits] |= Word{static_cast<std::uint8_t>(value & 1U)} << (target % word_bits);
            ++target;
        }
        if (any <= 1) {
            return;
        }
    } else {
        std::uint8_t* const out = values_.data() + first;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint8_t solved = solved_for_[values[i]];
            any |= static_cast<std::uint8_t>(solved == beyond_states);
            out[i] = solved;
        }
        if (any == 0) {
            return;
        }
    }
    // Some value is beyond the states: each is told, in order.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t target = first + i;
        if (two_states()) {
            bits_[target / word_bits] &= ~(Word{1} << (target % word_bits));
        } else {
            values_[target] = 0;  // as before the run
        }
        take(target, values[i], {});
    }
}

}  // namespace toggle_solver

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "matrices/bit_matrix.hpp"
#include "puzzle/puzzle.hpp"

namespace toggle_solver {

// Where a proof's targets are read from: a list of numbers, a bit a target
// (bit t set for target t), or a weight a target (those not 0).
struct ProofTargetForms {
    enum class Form : std::uint8_t { listed, bits, weights };
    Form form = Form::listed;
    std::span<const TargetNumber> listed;
    std::span<const Word> bits;
    std::span<const std::uint8_t> weights;

    // How far an iterator goes in the form's own units (words, weights or
    // numbers).
    [[nodiscard]] std::size_t units() const {
        switch (form) {
            case Form::bits:
                return bits.size();
            case Form::weights:
                return weights.size();
            case Form::listed:
                break;
        }
        return listed.size();
    }
};

// A proof's targets, from 0, ascending, seen in whichever form the engine
// made them, so that a giant board's proof costs what its weighting costs
// and never 4 bytes a target on top. It only looks at the engine's buffers:
// it holds while they do (its iterators too, which copy only the spans).
class ProofTargets {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TargetNumber;
        using difference_type = std::ptrdiff_t;
        using pointer = const TargetNumber*;
        using reference = TargetNumber;

        Iterator() = default;
        Iterator(const ProofTargetForms& forms, std::size_t at) : forms_(forms), at_(at) {
            if (forms_.form == Form::bits) {
                rest_ = at_ < forms_.bits.size() ? forms_.bits[at_] : 0;
                settle_bits();
            } else if (forms_.form == Form::weights) {
                settle_weights();
            }
        }

        [[nodiscard]] TargetNumber operator*() const {
            switch (forms_.form) {
                case Form::bits:
                    return static_cast<TargetNumber>(at_ * word_bits + static_cast<std::size_t>(std::countr_zero(rest_)));
                case Form::weights:
                    return static_cast<TargetNumber>(at_);
                case Form::listed:
                    break;
            }
            return forms_.listed[at_];
        }
        Iterator& operator++() {
            switch (forms_.form) {
                case Form::bits:
                    rest_ &= rest_ - 1;
                    settle_bits();
                    break;
                case Form::weights:
                    ++at_;
                    settle_weights();
                    break;
                case Form::listed:
                    ++at_;
                    break;
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        [[nodiscard]] bool operator==(const Iterator& other) const { return at_ == other.at_ && rest_ == other.rest_; }

    private:
        using Form = ProofTargetForms::Form;

        // On the next set bit, or past the last word with nothing left.
        void settle_bits() {
            while (rest_ == 0 && at_ < forms_.bits.size()) {
                ++at_;
                rest_ = at_ < forms_.bits.size() ? forms_.bits[at_] : 0;
            }
        }
        void settle_weights() {
            while (at_ < forms_.weights.size() && forms_.weights[at_] == 0) {
                ++at_;
            }
        }

        ProofTargetForms forms_;
        std::size_t at_ = 0;
        Word rest_ = 0;
    };

    ProofTargets() = default;
    // A list of numbers.
    ProofTargets(std::span<const TargetNumber> listed)  // NOLINT(google-explicit-constructor)
        : count_(listed.size()) {
        forms_.listed = listed;
    }

    // A bit a target; `count` of them set.
    [[nodiscard]] static ProofTargets of_bits(std::span<const Word> bits, std::size_t count) {
        ProofTargets targets;
        targets.forms_.form = ProofTargetForms::Form::bits;
        targets.forms_.bits = bits;
        targets.count_ = count;
        return targets;
    }
    // The targets whose weight is not 0; `count` of them.
    [[nodiscard]] static ProofTargets of_weights(std::span<const std::uint8_t> weights, std::size_t count) {
        ProofTargets targets;
        targets.forms_.form = ProofTargetForms::Form::weights;
        targets.forms_.weights = weights;
        targets.count_ = count;
        return targets;
    }

    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] Iterator begin() const { return Iterator(forms_, 0); }
    [[nodiscard]] Iterator end() const { return Iterator(forms_, forms_.units()); }
    // The bit a target, where that is the form it came in; empty otherwise.
    [[nodiscard]] std::span<const Word> bits() const {
        return forms_.form == ProofTargetForms::Form::bits ? forms_.bits : std::span<const Word>();
    }

private:
    ProofTargetForms forms_;
    std::size_t count_ = 0;
};

}  // namespace toggle_solver

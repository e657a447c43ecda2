#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "matrices/bit_matrix.hpp"
#include "solver/proof_targets.hpp"

// A proof over two states as a weighting of bits, one a target, and what the
// lights sum to on it: a proof holds when no switch changes the weighting
// and the sum is 1.
namespace bit_weighting {

struct Weighed {
    std::vector<toggle_solver::Word> weights;
    unsigned sum = 0;
};

inline Weighed weigh(const toggle_solver::ProofTargets& targets, std::span<const toggle_solver::Word> lights,
                     std::size_t cells) {
    Weighed weighed{std::vector<toggle_solver::Word>(toggle_solver::words_for(cells), 0), 0};
    for (const toggle_solver::TargetNumber t : targets) {
        toggle_solver::set_bit(weighed.weights, t);
        weighed.sum ^= toggle_solver::bit_of(lights, t) ? 1U : 0U;
    }
    return weighed;
}

}  // namespace bit_weighting

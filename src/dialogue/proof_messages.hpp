#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "language/message_catalog.hpp"
#include "puzzle/puzzle.hpp"
#include "solver/engine.hpp"

namespace toggle_solver {

// What stderr says of a proof that a puzzle has no answer. The line stays
// short at any size: a proof whose whole message would run past
// whole_message_bytes is told by its count and as many first targets as fit
// in short_message_bytes, with where to find all of it.
class ProofMessages {
public:
    static constexpr std::size_t whole_message_bytes = 256;
    static constexpr std::size_t short_message_bytes = 200;

    explicit ProofMessages(const MessageCatalog& texts) : texts_(texts) {}

    // Two states; proofs with a key say the same again, so theirs is put
    // together once.
    const std::string& of_proof(const Proof& proof);
    // More states: the weighted targets and the weighted sum of the values
    // as typed, mod `states`.
    [[nodiscard]] std::string of_weighted_proof(const Proof& proof, unsigned states, unsigned typed_sum) const;

private:
    [[nodiscard]] std::string message_of(ProofTargets targets) const;

    const MessageCatalog& texts_;
    std::vector<std::string> kept_;  // by a proof's key, once put together
    std::string unkept_;
};

}  // namespace toggle_solver

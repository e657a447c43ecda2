#include "dialogue/proof_messages.hpp"

#include "language/quoting.hpp"

namespace toggle_solver {

namespace {

// Proof messages are kept by their proofs' keys below this.
constexpr std::uint64_t kept_proof_messages = 1024;

// The first of `terms`, joined by `separator`, while the message `fill`
// makes of them stays within `bytes`; at least one.
template <typename Fill>
std::string shortened(const std::vector<std::string>& terms, std::string_view separator, std::size_t bytes,
                      Fill fill) {
    std::string first = terms.empty() ? std::string() : terms.front();
    std::string message = fill(first);
    for (std::size_t i = 1; i < terms.size(); ++i) {
        std::string longer = first;
        longer.append(separator).append(terms[i]);
        std::string longer_message = fill(longer);
        if (longer_message.size() > bytes) {
            break;
        }
        first = std::move(longer);
        message = std::move(longer_message);
    }
    return message;
}

}  // namespace

const std::string& ProofMessages::of_proof(const Proof& proof) {
    if (proof.key < kept_proof_messages) {
        if (kept_.empty()) {
            kept_.resize(kept_proof_messages);
        }
        std::string& kept = kept_[static_cast<std::size_t>(proof.key)];
        if (kept.empty()) {
            kept = message_of(proof.targets);
        }
        return kept;
    }
    unkept_ = message_of(proof.targets);
    return unkept_;
}

std::string ProofMessages::message_of(ProofTargets targets) const {
    // Only the numbers that could be shown are put into words.
    std::vector<std::string> numbers;
    std::size_t digits = 0;
    for (const TargetNumber target : targets) {
        numbers.push_back(std::to_string(target + 1));
        digits += numbers.back().size() + texts_.list_separator.size();
        if (digits > whole_message_bytes) {
            break;
        }
    }
    if (numbers.size() == targets.size()) {
        std::string whole = numbers.size() == 1 ? fill_in(texts_.no_solution_one_target, {numbers.front()})
                                                : fill_in(texts_.no_solution, {listed(numbers, texts_)});
        if (whole.size() <= whole_message_bytes) {
            return whole;
        }
    }
    const std::string count = std::to_string(targets.size());
    return shortened(numbers, texts_.list_separator, short_message_bytes, [&](const std::string& first) {
        return fill_in(texts_.no_solution_long, {count, first});
    });
}

std::string ProofMessages::of_weighted_proof(const Proof& proof, unsigned states, unsigned typed_sum) const {
    std::vector<std::string> terms;
    std::size_t length = 0;
    for (const TargetNumber t : proof.targets) {
        const unsigned weight = proof.weights.empty() ? 1U : proof.weights[t];
        const std::string target = std::to_string(t + 1);
        terms.push_back(weight == 1 ? fill_in(texts_.plain_target, {target})
                                    : fill_in(texts_.weighted_target, {std::to_string(weight), target}));
        length += terms.back().size() + 3;
        if (length > whole_message_bytes) {
            break;
        }
    }
    const std::string modulus = std::to_string(states);
    const std::string sum = std::to_string(typed_sum);
    if (terms.size() == proof.targets.size()) {
        std::string joined;
        for (const std::string& term : terms) {
            joined.append(joined.empty() ? "" : " + ").append(term);
        }
        std::string whole = fill_in(texts_.no_solution_weighted, {joined, modulus, sum});
        if (whole.size() <= whole_message_bytes) {
            return whole;
        }
    }
    const std::string count = std::to_string(proof.targets.size());
    return shortened(terms, " + ", short_message_bytes, [&](const std::string& first) {
        return fill_in(texts_.no_solution_weighted_long, {count, first, modulus, sum});
    });
}

}  // namespace toggle_solver

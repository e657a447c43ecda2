#pragma once

#include <cstdint>
#include <vector>

#include "solver/wiring_table.hpp"

namespace toggle_solver {

// A candidate number encodes a switch combination: bit k-1 is switch k.
using Candidate = std::uint32_t;

// Candidates run from 1 up to, but not including, this bound.
inline constexpr Candidate candidate_bound = Candidate{1} << switch_count;
inline constexpr Candidate last_candidate = candidate_bound - 1;

inline constexpr std::size_t pattern_count = std::size_t{1} << target_count;

struct SearchResult {
    bool matched;
    // The combination to show: the answer, or after a search without a
    // match, the last candidate tried (every switch on).
    Candidate switches;
};

// The answer for every one of the 65,536 parity patterns, worked out once,
// so that each puzzle costs one lookup whatever its values. The searches
// differ only in which of a pattern's 512 combinations they record.
class AnswerTable {
public:
    // target_parities: bit p-1 is the wanted parity of target p.
    [[nodiscard]] SearchResult find(TargetMask target_parities) const {
        return {true, answers_[target_parities]};
    }

    // The outcome for targets that include a value no parity can equal.
    [[nodiscard]] static SearchResult unmatchable() { return {false, last_candidate}; }

protected:
    explicit AnswerTable(std::vector<Candidate> answers) : answers_(std::move(answers)) {}

private:
    std::vector<Candidate> answers_;
};

}  // namespace toggle_solver

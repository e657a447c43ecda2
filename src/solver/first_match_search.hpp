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

struct SearchResult {
    bool matched;
    // The combination to show: the first match, or after a search without a
    // match, the last candidate tried (every switch on).
    Candidate switches;
};

// Reports what an ascending trial of candidates 1, 2, 3, ... would report,
// without the trial: the smallest candidate whose parities equal the targets.
// Candidate 0 is never reported, not even for the all-zero puzzle.
class FirstMatchSearch {
public:
    FirstMatchSearch();

    // target_parities: bit p-1 is the wanted parity of target p.
    [[nodiscard]] SearchResult find(TargetMask target_parities) const;

    // The outcome for targets that include a value no parity can equal.
    [[nodiscard]] static SearchResult unmatchable() { return {false, last_candidate}; }

private:
    std::vector<Candidate> first_candidate_for_pattern_;
};

}  // namespace toggle_solver

#include "solver/first_match_search.hpp"

#include <bit>
#include <cassert>

namespace toggle_solver {

namespace {

constexpr std::size_t pattern_count = std::size_t{1} << target_count;
// Every pattern has been seen by this candidate for the fixed wiring.
constexpr std::size_t candidates_usually_needed = std::size_t{1} << 17;

}  // namespace

// One ascending pass over the candidates records the first candidate that
// produces each parity pattern. The wiring rows are independent, so every
// pattern occurs; the pass stops once all have been seen (below 2^17).
FirstMatchSearch::FirstMatchSearch() : first_candidate_for_pattern_(pattern_count, 0) {
    // pattern_of[i] for candidate i is pattern_of[i without its lowest set
    // bit] with that bit's switch flipped; walking upwards keeps the
    // predecessor at hand because clearing a bit only makes a number smaller.
    std::vector<TargetMask> pattern_of_candidate;
    pattern_of_candidate.reserve(candidates_usually_needed);
    pattern_of_candidate.push_back(0);

    std::size_t patterns_found = 0;
    for (Candidate candidate = 1; candidate < candidate_bound && patterns_found < pattern_count;
         ++candidate) {
        const Candidate without_lowest = candidate & (candidate - 1);
        const int lowest_switch = std::countr_zero(candidate);
        const auto pattern = static_cast<TargetMask>(pattern_of_candidate[without_lowest] ^
                                                     targets_flipped_by_switch[lowest_switch]);
        pattern_of_candidate.push_back(pattern);
        Candidate& first = first_candidate_for_pattern_[pattern];
        if (first == 0) {
            first = candidate;
            ++patterns_found;
        }
    }
    assert(patterns_found == pattern_count);
}

SearchResult FirstMatchSearch::find(TargetMask target_parities) const {
    return {true, first_candidate_for_pattern_[target_parities]};
}

}  // namespace toggle_solver

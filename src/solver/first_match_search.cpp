#include "solver/first_match_search.hpp"

#include <array>
#include <bit>
#include <cassert>

namespace toggle_solver {

namespace {

// From candidate i-1 to i, exactly the switches 1 .. (lowest set bit of i)+1
// change, so the pattern changes by the targets of all of them together.
constexpr std::array<TargetMask, switch_count> targets_flipped_up_to_switch = [] {
    std::array<TargetMask, switch_count> flipped{};
    unsigned running = 0;
    for (int switch_index = 0; switch_index < switch_count; ++switch_index) {
        running ^= targets_flipped_by_switch[switch_index];
        flipped[switch_index] = static_cast<TargetMask>(running);
    }
    return flipped;
}();

// One ascending pass over the candidates records the first candidate that
// produces each parity pattern. The wiring rows are independent, so every
// pattern occurs; the pass stops once all have been seen (below 2^17).
std::vector<Candidate> first_candidates() {
    std::vector<Candidate> first_candidate_for_pattern(pattern_count, 0);
    TargetMask pattern = 0;  // of candidate 0, all switches off
    std::size_t patterns_found = 0;
    for (Candidate candidate = 1; candidate < candidate_bound && patterns_found < pattern_count;
         ++candidate) {
        pattern ^= targets_flipped_up_to_switch[std::countr_zero(candidate)];
        Candidate& first = first_candidate_for_pattern[pattern];
        if (first == 0) {
            first = candidate;
            ++patterns_found;
        }
    }
    assert(patterns_found == pattern_count);
    return first_candidate_for_pattern;
}

}  // namespace

FirstMatchSearch::FirstMatchSearch() : AnswerTable(first_candidates()) {}

}  // namespace toggle_solver

#include "solver/fewest_switches_search.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace toggle_solver {

namespace {

// A breadth-first walk over the parity patterns, one switch per step: level w
// holds the patterns whose fewest switches number w. A pattern first reached
// at level w takes, of all ways in, the smallest candidate. Extending the
// best of its predecessor is enough: no fewest combination of a level-(w-1)
// pattern contains the switch that leads on (that would make a level-(w-2)
// way in), and adding a bit absent from all of them keeps their order.
std::vector<Candidate> fewest_switch_answers() {
    constexpr std::uint8_t unreached = 0xFF;
    std::vector<std::uint8_t> level(pattern_count, unreached);
    std::vector<Candidate> best(pattern_count, 0);
    std::vector<TargetMask> frontier{0};
    std::vector<TargetMask> next;
    level[0] = 0;
    for (std::uint8_t depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        for (const TargetMask from : frontier) {
            for (int switch_index = 0; switch_index < switch_count; ++switch_index) {
                const auto to = static_cast<TargetMask>(from ^ targets_flipped_by_switch[switch_index]);
                const Candidate way_in = best[from] | (Candidate{1} << switch_index);
                if (level[to] == unreached) {
                    level[to] = depth;
                    best[to] = way_in;
                    next.push_back(to);
                } else if (level[to] == depth && way_in < best[to]) {
                    best[to] = way_in;
                }
            }
        }
        std::swap(frontier, next);
    }
    return best;
}

}  // namespace

FewestSwitchesSearch::FewestSwitchesSearch() : AnswerTable(fewest_switch_answers()) {}

}  // namespace toggle_solver

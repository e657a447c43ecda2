#include "solver/fewest_switches_search.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace toggle_solver {

namespace {

// Per pattern, the number of switches above the candidate's 25 bits: the
// smaller key is then the better answer, fewer switches first, then the
// smaller candidate, and one min() keeps it.
using Key = std::uint32_t;
constexpr unsigned count_shift = switch_count;
constexpr Key unreached = ~Key{0};

constexpr Key key_of(unsigned switches_on, Candidate candidate) {
    return (Key{switches_on} << count_shift) | candidate;
}

// A breadth-first walk over the parity patterns, one switch per step: pass
// n reaches the patterns whose fewest switches number n, each from every
// pattern of pass n-1. Extending a predecessor's best answer is enough: no
// fewest combination of a pass-(n-1) pattern contains the switch that leads
// on (that would reach the pattern in n-2), so adding that switch's bit adds
// to the count and keeps the candidates' order.
//
// Each pass goes whichever way touches fewer patterns: from every pattern of
// the last pass out to its 25 neighbours while those are few, or, once most
// patterns are reached, from every pattern still unreached back to its
// neighbours. Either way every step between the two passes is seen once.
class FewestSwitchesWalk {
public:
    std::vector<Candidate> run() {
        best_[0] = key_of(0, 0);
        std::size_t last_pass = 1;  // patterns reached in the last pass
        std::size_t unreached_count = pattern_count - 1;
        for (unsigned count = 1; unreached_count > 0; ++count) {
            const std::size_t reached =
                last_pass < unreached_count ? push_from(count - 1) : pull_into(count);
            unreached_count -= reached;
            last_pass = reached;
        }
        static_assert(std::is_same_v<Key, Candidate>);
        for (Key& key : best_) {
            key &= last_candidate;  // the answer without its count
        }
        return std::move(best_);
    }

private:
    [[nodiscard]] Key count_of(Key key) const { return key >> count_shift; }

    // From each pattern with `count` switches to its neighbours.
    std::size_t push_from(unsigned count) {
        std::size_t reached = 0;
        for (std::size_t from = 0; from < pattern_count; ++from) {
            if (count_of(best_[from]) != count) {
                continue;
            }
            const Key via = best_[from] + (Key{1} << count_shift);
            for (int switch_index = 0; switch_index < switch_count; ++switch_index) {
                Key& to = best_[from ^ targets_flipped_by_switch[switch_index]];
                reached += to == unreached ? 1 : 0;
                to = std::min(to, via | (Key{1} << switch_index));
            }
        }
        return reached;
    }

    // Into each unreached pattern from its neighbours with count-1 switches.
    std::size_t pull_into(unsigned count) {
        std::size_t reached = 0;
        for (std::size_t to = 0; to < pattern_count; ++to) {
            if (best_[to] != unreached) {
                continue;
            }
            Key nearest = unreached;
            for (int switch_index = 0; switch_index < switch_count; ++switch_index) {
                const Key from = best_[to ^ targets_flipped_by_switch[switch_index]];
                nearest = std::min(nearest, from | (Key{1} << switch_index));
            }
            if (count_of(nearest) == count - 1) {
                best_[to] = nearest + (Key{1} << count_shift);
                ++reached;
            }
        }
        return reached;
    }

    std::vector<Key> best_ = std::vector<Key>(pattern_count, unreached);
};

}  // namespace

FewestSwitchesSearch::FewestSwitchesSearch() : AnswerTable(FewestSwitchesWalk{}.run()) {}

}  // namespace toggle_solver

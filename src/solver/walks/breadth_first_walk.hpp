#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace toggle_solver {

// How far a walk may go, and whom it tells how far it got.
struct WalkLimits {
    // Steps (one step tried from one pattern) before the walk gives up.
    std::uint64_t step_limit = std::numeric_limits<std::uint64_t>::max();
    // Called now and then with the patterns reached and those reachable.
    const std::function<void(std::uint64_t, std::uint64_t)>* progress = nullptr;
};

// A walk over the patterns of the targets, breadth first from pattern 0
// with one step (a switch, or a press) per pass: pass n reaches the patterns
// that need n steps. Each pass goes whichever way touches fewer patterns:
// out from every pattern of the last pass along each step (pushing) or,
// once most patterns are reached, from every pattern still unreached back
// along the steps into the last pass (pulling).
//
// The walk keeps no patterns itself; `Layers` does, as each walk needs (a
// pass number, a best answer, a bit), and offers:
//   std::size_t step_count() const;
//   std::uint64_t forward(std::uint64_t from, std::size_t step) const;
//   std::uint64_t backward(std::uint64_t to, std::size_t step) const;
//   bool is_unreached(std::uint64_t pattern) const;
//   bool in_last_pass(std::uint64_t pattern) const;
//   bool in_pass_under_way(std::uint64_t pattern) const;
//   void for_each_in_last_pass(visit) const;   visit(pattern), ascending
//   void for_each_unreached(visit) const;      the same
//   void reach(std::uint64_t to, std::uint64_t from, std::size_t step);
//   void end_pass();   the pass under way becomes the last
//   static constexpr bool keeps_best_way: every way from the last pass into
//       a pattern of the pass under way is offered to reach(), which keeps
//       the best; otherwise only the first is.
//   static constexpr bool pulls: whether the walk may pull (a walk that
//       names a pattern by the order it was reached in pushes only).
//
// Returns how many patterns each pass reached, pass 0 (pattern 0 alone)
// first, once `reachable` are reached or a pass reaches none; nothing once
// more than the limit's steps were taken.
template <class Layers>
std::optional<std::vector<std::uint64_t>> walk_breadth_first(Layers& layers, std::uint64_t reachable,
                                                            const WalkLimits& limits = {}) {
    constexpr std::uint64_t progress_interval = std::uint64_t{1} << 18;
    const std::uint64_t steps = layers.step_count();
    std::vector<std::uint64_t> histogram{1};
    std::uint64_t reached = 1;
    std::uint64_t taken = 0;
    std::uint64_t next_progress = progress_interval;
    bool over_limit = false;
    const auto tell = [&](std::uint64_t found) {
        if (taken > limits.step_limit) {
            over_limit = true;
        } else if (taken >= next_progress) {
            next_progress = taken + progress_interval;
            if (limits.progress != nullptr && *limits.progress) {
                (*limits.progress)(reached + found, reachable);
            }
        }
    };
    while (reached < reachable && !over_limit) {
        const std::uint64_t last_pass = histogram.back();
        const std::uint64_t left = reachable - reached;
        // Pulling tries steps from each pattern left until one lands in the
        // last pass, which a step does about once in (reachable / last pass)
        // tries; pushing tries every step from each pattern of the last pass.
        const std::uint64_t tries_each = std::min<std::uint64_t>(steps, reachable / last_pass + 1);
        const bool pull = Layers::pulls && left * tries_each < last_pass * steps;
        std::uint64_t found = 0;
        if (pull) {
            layers.for_each_unreached([&](std::uint64_t to) {
                if (over_limit) {
                    return;
                }
                bool got = false;
                for (std::size_t step = 0; step < steps; ++step) {
                    ++taken;
                    const std::uint64_t from = layers.backward(to, step);
                    if (layers.in_last_pass(from)) {
                        layers.reach(to, from, step);
                        got = true;
                        if (!Layers::keeps_best_way) {
                            break;
                        }
                    }
                }
                found += got ? 1 : 0;
                tell(found);
            });
        } else {
            layers.for_each_in_last_pass([&](std::uint64_t from) {
                if (over_limit) {
                    return;
                }
                taken += steps;
                for (std::size_t step = 0; step < steps; ++step) {
                    const std::uint64_t to = layers.forward(from, step);
                    if (layers.is_unreached(to)) {
                        layers.reach(to, from, step);
                        ++found;
                    } else if (Layers::keeps_best_way && layers.in_pass_under_way(to)) {
                        layers.reach(to, from, step);
                    }
                }
                tell(found);
            });
        }
        if (over_limit || found == 0) {
            break;  // a pass that finds nothing: the steps span no more
        }
        histogram.push_back(found);
        reached += found;
        layers.end_pass();
    }
    if (over_limit) {
        return std::nullopt;
    }
    return histogram;
}

}  // namespace toggle_solver

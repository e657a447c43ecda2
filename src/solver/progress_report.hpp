#pragma once

#include <cstdint>
#include <functional>

namespace toggle_solver {

// Told how far a long piece of work has come: `done` of `total`, in units of
// the work's own choosing. An empty report is never called.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The part [from, to) of a piece of work reported in thousandths: a step
// `done` of `total` within the part is told as the share of the whole.
[[nodiscard]] inline ProgressReport part_of(const ProgressReport& whole, std::uint64_t from, std::uint64_t to) {
    if (!whole) {
        return {};
    }
    return [whole, from, to](std::uint64_t done, std::uint64_t total) {
        const std::uint64_t within = total == 0 || done >= total ? to - from : (to - from) * done / total;
        whole(from + within, 1000);
    };
}

// How far an elimination of `columns` columns has come once `left` remain:
// each column costs about the square of what is left, so the work done
// is what the cube of the columns left has lost. In millionths.
[[nodiscard]] inline std::uint64_t elimination_done(std::uint64_t columns, std::uint64_t left) {
    if (columns == 0) {
        return 1'000'000;
    }
    const double share = static_cast<double>(left) / static_cast<double>(columns);
    return 1'000'000 - static_cast<std::uint64_t>(share * share * share * 1'000'000);
}

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <vector>

#include "solver/large_page_allocator.hpp"
#include "solver/linear_system.hpp"

namespace toggle_solver {

// For a puzzle of at most 64 targets and 64 switches: what target t alone
// contributes, as bits. The smallest answer and the broken parity checks are
// linear in the targets, so those of any targets are sums of these.
struct TargetShare {
    std::uint64_t switches = 0;
    std::uint64_t broken_checks = 0;
};
[[nodiscard]] std::vector<TargetShare> single_target_shares(const LinearSystem& system);

// Every answer of a small puzzle (fits_answer_table), indexed by the targets
// as bits; Answers::no_answer where no combination gives them. Half a MiB
// for 16 targets: in a large page, one fault instead of 128.
using AnswerTable = std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>>;
[[nodiscard]] AnswerTable first_match_table(const LinearSystem& system);
[[nodiscard]] AnswerTable fewest_switches_table(const LinearSystem& system);

}  // namespace toggle_solver

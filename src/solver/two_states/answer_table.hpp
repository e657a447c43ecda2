#pragma once

#include <cstdint>
#include <vector>

#include "solver/two_states/linear_system.hpp"
#include "storage/zeroed_array.hpp"

namespace toggle_solver {

// For a puzzle of at most 64 targets and 64 switches: what target t alone
// contributes, as bits. The smallest answer and the broken parity checks are
// linear in the targets, so those of any targets are sums of these.
struct TargetShare {
    std::uint64_t switches = 0;
    std::uint64_t broken_checks = 0;
};
[[nodiscard]] std::vector<TargetShare> single_target_shares(const LinearSystem& system);

// What an answer table holds where no combination gives the targets.
inline constexpr std::uint64_t no_table_answer = ~std::uint64_t{0};

// Every answer of a small puzzle (fits_answer_table), indexed by the targets
// as bits: the switches as bits, or no_table_answer. An entry takes 32 bits
// where the switches fit in 31, else 64: a batch's lookups land anywhere in
// the table, and at half the size more of it stays in the cache. Kept in a
// large page, which faults in once where 4 KiB pages would fault 64 times.
class AnswerTable {
public:
    AnswerTable() = default;
    AnswerTable(std::size_t entries, std::size_t switches);

    [[nodiscard]] bool empty() const { return entries_ == 0; }
    [[nodiscard]] std::size_t size() const { return entries_; }

    [[nodiscard]] std::uint64_t operator[](std::size_t index) const {
        if (!narrow_.empty()) {
            const std::uint32_t entry = narrow_[index];
            return entry == narrow_none ? no_table_answer : entry;
        }
        return wide_[index];
    }

    void set(std::size_t index, std::uint64_t answer) {
        if (!narrow_.empty()) {
            narrow_[index] = answer == no_table_answer ? narrow_none : static_cast<std::uint32_t>(answer);
        } else {
            wide_[index] = answer;
        }
    }

private:
    static constexpr std::uint32_t narrow_none = ~std::uint32_t{0};

    std::size_t entries_ = 0;
    ZeroedArray<std::uint32_t> narrow_;
    ZeroedArray<std::uint64_t> wide_;
};

[[nodiscard]] AnswerTable first_match_table(const LinearSystem& system);
[[nodiscard]] AnswerTable fewest_switches_table(const LinearSystem& system);

}  // namespace toggle_solver

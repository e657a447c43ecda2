#include "dialogue/bound_line.hpp"

#include <algorithm>

#include "numbers/big_decimal.hpp"

namespace toggle_solver {

std::string bound_line(std::size_t switches, unsigned states, const PowerProgress& progress) {
    std::string line = decimal_power(states, switches, progress);
    line.push_back('\n');
    return line;
}

std::optional<BoundLineRefusal> bound_line_refusal(std::size_t switches, unsigned states, Cost engine, Cost budget) {
    const PowerCost count = decimal_power_cost(states, switches);
    const std::uint64_t beside = saturating_sum(engine.memory, count.memory);
    const std::uint64_t before = std::max(count.memory, saturating_sum(engine.memory, count.digits + 1));
    const std::uint64_t memory = std::min(beside, before);
    if (memory <= budget.memory && count.work <= budget.work) {
        return std::nullopt;
    }
    return BoundLineRefusal{count.digits, Cost{count.work, memory}};
}

}  // namespace toggle_solver

#include "solver/walks/lightest_quiet_sum.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace toggle_solver {

void keep_lightest_quiet_sum(const BitMatrix& quiet_basis, std::span<Word> switches, std::span<Word> trial) {
    std::copy(switches.begin(), switches.end(), trial.begin());
    std::size_t best_count = count_ones(switches);
    const std::uint64_t combinations = std::uint64_t{1} << quiet_basis.rows();
    for (std::uint64_t step = 1; step < combinations; ++step) {
        xor_into(trial, quiet_basis.row(static_cast<std::size_t>(std::countr_zero(step))));
        const std::size_t count = count_ones(trial);
        if (count < best_count || (count == best_count && less_as_number(trial, switches))) {
            std::copy(trial.begin(), trial.end(), switches.begin());
            best_count = count;
        }
    }
}

}  // namespace toggle_solver

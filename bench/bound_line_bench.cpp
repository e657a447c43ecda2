// The bound line of a giant board on its own: states^switches counted in
// decimal, with the time it took and what the dialogue estimated for it
// before counting (bench/bound_lines.sh runs it under GNU time for the
// peak memory). Usage: bound_line_bench SWITCHES [STATES]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/big_decimal.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bound_line_bench SWITCHES [STATES]\n");
        return 2;
    }
    const std::uint64_t switches = std::strtoull(argv[1], nullptr, 10);
    const auto states = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2);
    const toggle_solver::PowerCost estimate = toggle_solver::decimal_power_cost(states, switches);
    const auto start = std::chrono::steady_clock::now();
    const std::string line = toggle_solver::decimal_power(states, switches);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%u^%llu: %zu digits in %.2f s (estimated %.1f s and %llu MiB), ends ...%s\n", states,
                static_cast<unsigned long long>(switches), line.size(), seconds,
                static_cast<double>(estimate.work) / 1e9,
                static_cast<unsigned long long>(estimate.memory >> 20), line.substr(line.size() - 12).c_str());
    return 0;
}

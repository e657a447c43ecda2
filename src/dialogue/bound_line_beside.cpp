#include "dialogue/bound_line_beside.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <system_error>

#include "dialogue/bound_line.hpp"
#include "solver/engine_cost.hpp"

namespace toggle_solver {

namespace {

// Thrown from the count's progress to end it early; nobody takes it.
struct CountStopped {};

// Below this many digits the count takes a few milliseconds at most.
constexpr double digits_worth_a_thread = 1e6;

}  // namespace

std::future<std::string> count_on_a_thread(std::function<std::string()> count) {
    return std::async(std::launch::async, std::move(count));
}

BoundLineBeside::BoundLineBeside(std::size_t switches, unsigned states, const CountLauncher& launch)
    : switches_(switches), states_(states) {
    try {
        line_ = launch([this] {
            return bound_line(switches_, states_, [this](std::uint64_t done, std::uint64_t total) {
                if (stop_.load(std::memory_order_relaxed)) {
                    throw CountStopped{};
                }
                if (total != 0) {
                    millionths_.store(static_cast<std::uint32_t>(std::min(done, total) * 1'000'000 / total),
                                      std::memory_order_relaxed);
                }
            });
        });
    } catch (const std::system_error&) {
        line_ = {};  // counted in take(), on the taker's thread
    } catch (const std::bad_alloc&) {
        line_ = {};
    }
}

BoundLineBeside::~BoundLineBeside() {
    stop_.store(true, std::memory_order_relaxed);
    if (line_.valid()) {
        line_.wait();
    }
}

bool BoundLineBeside::worth_it(std::size_t switches, unsigned states, std::uint64_t engine_memory,
                               std::uint64_t memory_budget) {
    const PowerCost count = decimal_power_cost(states, switches);
    return static_cast<double>(count.digits) >= digits_worth_a_thread &&
           saturating_sum(engine_memory, count.memory) <= memory_budget;
}

std::string BoundLineBeside::take(const PowerProgress& progress) {
    if (!line_.valid()) {
        return bound_line(switches_, states_, progress);
    }
    using namespace std::chrono_literals;
    while (progress && line_.wait_for(100ms) != std::future_status::ready) {
        progress(millionths_.load(std::memory_order_relaxed), 1'000'000);
    }
    return line_.get();
}

}  // namespace toggle_solver

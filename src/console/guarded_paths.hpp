#pragma once

// The one piece of process-wide state of the program: a signal handler (on
// Windows, the console control handler, on a thread of its own) can reach
// nothing else, so the temporary files it must remove are kept in a fixed
// table. Each slot holds its own copy of a path, so that the handler never
// reads memory the program may free, and a state that says who may touch
// the copy: InterruptCleanup fills a free slot and arms it, and takes it
// back only while it is still armed; the handler takes an armed slot for
// itself before it reads the path.

#include <array>
#include <atomic>
#include <cstddef>

#include "console/interrupt_cleanup.hpp"

namespace toggle_solver::guarded_paths {

// Longer paths are not guarded (PATH_MAX on Linux; on Windows, far past
// MAX_PATH).
inline constexpr std::size_t path_capacity = 4096;

enum SlotState : int {
    free_slot,  // nobody's
    filling,    // InterruptCleanup is copying a path in
    armed,      // the handler may take it and remove the file
    removing,   // the handler has it; the process is ending
};

struct Slot {
    std::atomic<int> state{free_slot};
    std::array<NativePath::value_type, path_capacity> path{};  // NUL-terminated
};
static_assert(std::atomic<int>::is_always_lock_free);

// Constant-initialised, so the handler may read it at any moment.
[[nodiscard]] std::array<Slot, 8>& slots();

// Takes an armed slot for the handler: true when its path is then the
// handler's to remove. Async-signal-safe.
[[nodiscard]] inline bool take_armed(Slot& slot) noexcept {
    int expected = armed;
    return slot.state.compare_exchange_strong(expected, removing);
}

// The platform's handler, installed once, before the first path is guarded.
void install_handlers();

}  // namespace toggle_solver::guarded_paths

#include "console/interrupt_cleanup.hpp"

#include <algorithm>

#include "console/guarded_paths.hpp"

namespace toggle_solver {

std::array<guarded_paths::Slot, 8>& guarded_paths::slots() {
    static std::array<Slot, 8> table{};
    return table;
}

void InterruptCleanup::guard(const NativePath& path) {
    release();
    [[maybe_unused]] static const bool installed = (guarded_paths::install_handlers(), true);
    if (path.size() >= guarded_paths::path_capacity || path.find(NativePath::value_type{}) != NativePath::npos) {
        return;
    }
    auto& slots = guarded_paths::slots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        int expected = guarded_paths::free_slot;
        if (slots[slot].state.compare_exchange_strong(expected, guarded_paths::filling)) {
            *std::copy(path.begin(), path.end(), slots[slot].path.begin()) = NativePath::value_type{};
            slots[slot].state.store(guarded_paths::armed);
            slot_ = static_cast<int>(slot);
            return;
        }
    }
}

// A slot the handler has taken stays its own: the process is ending.
void InterruptCleanup::release() noexcept {
    if (slot_ >= 0) {
        int expected = guarded_paths::armed;
        guarded_paths::slots()[static_cast<std::size_t>(slot_)].state.compare_exchange_strong(expected,
                                                                                           guarded_paths::free_slot);
        slot_ = -1;
    }
}

}  // namespace toggle_solver

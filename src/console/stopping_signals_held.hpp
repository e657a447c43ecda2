#pragma once

// POSIX only: on Windows the console's handler runs on a thread of its own,
// and there is nothing to hold.
#include <signal.h>

namespace toggle_solver {

// While one of these lives, the signals that would remove the guarded files
// (see InterruptCleanup) wait on this thread, and are delivered when it
// ends. A file created and guarded in its life is then never seen by a
// stop on this thread as created but not yet guarded.
class StoppingSignalsHeld {
public:
    StoppingSignalsHeld();
    ~StoppingSignalsHeld();
    StoppingSignalsHeld(const StoppingSignalsHeld&) = delete;
    StoppingSignalsHeld& operator=(const StoppingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace toggle_solver

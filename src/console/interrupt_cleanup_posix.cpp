// The signals that end the process by default while it writes (Ctrl+C,
// SIGTERM, a closed terminal, a reader gone from the pipe, Ctrl+\) remove
// the guarded files, calling nothing but unlink and raise, and then end the
// process as they would have.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "console/guarded_paths.hpp"
#include "console/stopping_signals_held.hpp"

namespace toggle_solver {

namespace {

constexpr int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

extern "C" void remove_guarded_files(int signal_number) {
    for (auto& slot : guarded_paths::slots()) {
        if (guarded_paths::take_armed(slot)) {
            ::unlink(slot.path.data());
        }
    }
    // SA_RESETHAND has put the default action back: the signal, unblocked
    // when the handler returns, ends the process as it would have.
    ::raise(signal_number);
}

}  // namespace

StoppingSignalsHeld::StoppingSignalsHeld() {
    sigset_t stopping;
    sigemptyset(&stopping);
    for (const int signal_number : stopping_signals) {
        sigaddset(&stopping, signal_number);
    }
    ::pthread_sigmask(SIG_BLOCK, &stopping, &previous_);
}

// A signal that came meanwhile is delivered now, before this returns.
StoppingSignalsHeld::~StoppingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

// A signal the process was told to ignore (nohup, a background job) stays
// ignored.
void guarded_paths::install_handlers() {
    for (const int signal_number : stopping_signals) {
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = remove_guarded_files;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace toggle_solver

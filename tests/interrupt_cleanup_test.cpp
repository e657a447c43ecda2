#include <gtest/gtest.h>

// A stop by a signal removes the guarded files, and only those: the file
// named when it was guarded, whatever became of the program's string since,
// and never another process's file that a temporary name ran into.
#ifndef _WIN32

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "console/atomic_file_output.hpp"
#include "console/interrupt_cleanup.hpp"

namespace {

namespace fs = std::filesystem;
using toggle_solver::AtomicFileOutput;
using toggle_solver::InterruptCleanup;

// The handlers leave a signal the process was told to ignore alone.
bool sigterm_is_ignored() {
    struct sigaction current {};
    return ::sigaction(SIGTERM, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

bool ended_by_sigterm(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}

fs::path fresh_folder(const char* name) {
    fs::remove_all(name);
    fs::create_directories(name);
    return name;
}

TEST(InterruptCleanup, AStopRemovesThePathAsItWasGuarded) {
    if (sigterm_is_ignored()) {
        GTEST_SKIP() << "SIGTERM is ignored here";
    }
    const fs::path folder = fresh_folder("interrupt-guarded");
    const std::string guarded = (folder / "first.tmp").string();
    const std::string other = (folder / "other.tmp").string();
    std::ofstream(guarded) << "ours";
    std::ofstream(other) << "not guarded";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string path = guarded;
        InterruptCleanup cleanup;
        cleanup.guard(path);
        // The same buffer, now naming another file: the guard kept its own copy.
        path.replace(path.size() - 9, 9, "other.tmp");
        ::raise(SIGTERM);
        ::_exit(0);
    }
    EXPECT_TRUE(ended_by_sigterm(child));
    EXPECT_FALSE(fs::exists(guarded));
    EXPECT_TRUE(fs::exists(other));
}

TEST(InterruptCleanup, AStopNeverRemovesAFileThatATemporaryNameRanInto) {
    if (sigterm_is_ignored()) {
        GTEST_SKIP() << "SIGTERM is ignored here";
    }
    const fs::path folder = "interrupt-taken-name";
    const std::string target = (folder / "image.pgm").string();
    std::mt19937 random(39);
    for (int run = 0; run < 80; ++run) {
        fresh_folder("interrupt-taken-name");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The first temporary name is taken, as by an older process of
            // the same id: every output tries it, finds it there, and moves on.
            std::ofstream(target + "." + std::to_string(::getpid()) + ".tmp") << "theirs";
            for (;;) {
                AtomicFileOutput output(target);
            }
        }
        const fs::path theirs = target + "." + std::to_string(child) + ".tmp";
        for (int wait = 0; wait < 1000 && !fs::exists(theirs); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        ::kill(child, SIGTERM);
        ASSERT_TRUE(ended_by_sigterm(child)) << "run " << run;
        EXPECT_TRUE(fs::exists(theirs)) << "run " << run;
        // Nothing of the stopped process's own is left either.
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path(), theirs) << "run " << run;
        }
    }
}

}  // namespace

#endif

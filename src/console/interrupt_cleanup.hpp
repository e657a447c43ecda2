#pragma once

#include <string>

namespace toggle_solver {

// A file name as the system's calls take it: UTF-8 bytes on POSIX, UTF-16
// on Windows.
#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// While one of these guards a path, a stop by SIGINT or SIGTERM (on
// Windows: Ctrl+C, Ctrl+Break or the console closing) first removes the
// file at that path, so that a half-written temporary file does not
// outlive the process. The signal then does what it would have done.
class InterruptCleanup {
public:
    InterruptCleanup() = default;
    ~InterruptCleanup() { release(); }
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // The path is copied: it may change or go at once. A few paths at a
    // time are guarded, each of up to 4,095 units; past them, a path is not.
    // Guard a file only once it is this process's own (created by it), or
    // a stop could remove another's file of that name.
    void guard(const NativePath& path);
    void release() noexcept;

private:
    int slot_ = -1;
};

}  // namespace toggle_solver

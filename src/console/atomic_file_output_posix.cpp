#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/atomic_file_output.hpp"
#include "console/stopping_signals_held.hpp"

namespace toggle_solver {

namespace {

StreamError failure(int error) { return StreamError(StreamFailure::writing_output, std::strerror(error)); }

// Tried as <target>.<process>.tmp, then with -1, -2, ... should a file of
// that name be there already (left by a process that had the same id).
std::string temporary_name(const std::string& target, unsigned attempt) {
    // Appended piece by piece: GCC 12 misreads chains of + (its bug 105329).
    std::string name = target;
    name.push_back('.');
    name.append(std::to_string(::getpid()));
    if (attempt > 0) {
        name.push_back('-');
        name.append(std::to_string(attempt));
    }
    name.append(".tmp");
    return name;
}

constexpr unsigned temporary_name_attempts = 100;

}  // namespace

AtomicFileOutput::AtomicFileOutput(std::string target) : target_(std::move(target)), destination_(target_) {
    struct stat status {};
    bool exists = ::lstat(target_.c_str(), &status) == 0;
    // A link to a file: the file it names is replaced whole, as any other,
    // and the link is kept. A link to nothing yet is written through.
    if (exists && S_ISLNK(status.st_mode)) {
        if (char* const resolved = ::realpath(target_.c_str(), nullptr)) {
            destination_ = resolved;
            std::free(resolved);
            exists = ::stat(destination_.c_str(), &status) == 0;
        }
    }
    if (exists && S_ISDIR(status.st_mode)) {
        throw failure(EISDIR);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        const int descriptor = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            throw failure(errno);
        }
        file_ = descriptor;
        return;
    }
    // A file its owner made read-only is not replaced behind their back.
    if (exists && ::access(destination_.c_str(), W_OK) != 0) {
        throw failure(errno);
    }
    for (unsigned attempt = 0;; ++attempt) {
        temporary_ = temporary_name(destination_, attempt);
        int descriptor = -1;
        int error = 0;
        {
            // Guarded only once it is ours, so that a stop never removes a
            // file of that name that another process made; the stopping
            // signals wait meanwhile, so that none finds ours unguarded.
            [[maybe_unused]] const StoppingSignalsHeld held;
            descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = errno;
            if (descriptor >= 0) {
                cleanup_.guard(temporary_);
            }
        }
        if (descriptor >= 0) {
            file_ = descriptor;
            break;
        }
        temporary_.clear();
        if (error != EEXIST || attempt + 1 >= temporary_name_attempts) {
            throw failure(error);
        }
    }
    // The file replaced keeps its permissions.
    if (exists) {
        ::fchmod(static_cast<int>(file_), status.st_mode & 07777);
    }
}

AtomicFileOutput::~AtomicFileOutput() { discard(); }

void AtomicFileOutput::write(std::string_view bytes) {
    if (file_ == invalid_file) {
        throw failure(EBADF);
    }
    while (!bytes.empty()) {
        const ssize_t count = ::write(static_cast<int>(file_), bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw failure(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void AtomicFileOutput::close_or_throw() {
    const int descriptor = static_cast<int>(file_);
    file_ = invalid_file;
    // Linux and the BSDs release the descriptor even when close is interrupted.
    if (::close(descriptor) != 0 && errno != EINTR) {
        throw failure(errno);
    }
}

void AtomicFileOutput::commit() {
    if (file_ == invalid_file) {
        throw failure(EBADF);
    }
    try {
        // On the disk before it takes the target's name, so that a crash
        // cannot leave the name on an empty file.
        if (replaces_target() && ::fsync(static_cast<int>(file_)) != 0 && errno != EINVAL) {
            throw failure(errno);
        }
        close_or_throw();
        if (replaces_target()) {
            if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
                throw failure(errno);
            }
            cleanup_.release();
            temporary_.clear();
        }
    } catch (const StreamError&) {
        discard();
        throw;
    }
}

void AtomicFileOutput::discard() noexcept {
    if (file_ != invalid_file) {
        ::close(static_cast<int>(file_));
        file_ = invalid_file;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        cleanup_.release();
        temporary_.clear();
    }
}

void remove_regular_file(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return;
        }
        throw failure(errno);
    }
    if (S_ISREG(status.st_mode) && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw failure(errno);
    }
}

}  // namespace toggle_solver

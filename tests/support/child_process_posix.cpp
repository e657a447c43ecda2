/*
 * Starts the program under test with posix_spawn and returns what it wrote and how it ended.
 * One-shot runs go through temporary files, so input and output of any size need no pipe served
 * while the child runs. Stepwise runs keep two pipes in Impl: type writes to one, read_until polls
 * the other, and finish closes the input before it reaps the child. Both ways share spawn, which
 * builds the arguments and a locale-filtered environment, and wait_for, which folds the wait
 * status into one number.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/child_process.hpp"

extern char** environ;

namespace test_support {

namespace {

// Reads errno, so it must be called right after the failing call, before any cleanup can overwrite
// it.
std::runtime_error failure(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

std::vector<std::string> child_environment(const LocaleSettings& locale) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // LANG and LANGUAGE are matched with their equals sign, so a variable such as LANGX=1 is
        // kept, while the LC_ prefix covers a whole family.
        if (text.starts_with("LC_") || text.starts_with("LANG=") || text.starts_with("LANGUAGE=")) {
            continue;
        }
        entries.emplace_back(text);
    }
    for (const auto& [name, value] : locale) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers borrow the strings' own buffers, so the vector must stay alive and unchanged until
// the spawn has returned. The closing null is how argv and envp mark their end.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Owns one file on disk and removes it on destruction. Copying is deleted because two owners would
// remove the same path.
class TemporaryFile {
public:
    TemporaryFile() : path_((std::filesystem::temp_directory_path() / "toggle-solver-test-XXXXXX").string()) {
        // mkstemp creates the file and replaces the six X characters inside path_ itself. Only the
        // name is needed later, so the descriptor is closed at once.
        const int descriptor = ::mkstemp(path_.data());
        if (descriptor < 0) {
            throw failure("mkstemp");
        }
        ::close(descriptor);
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // Opens the file afresh on each call and so sees what has been written by then; run calls it
    // only after the child has ended.
    [[nodiscard]] std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

pid_t spawn(posix_spawn_file_actions_t& actions, const LocaleSettings& locale,
            const std::vector<std::string>& program_arguments = {}) {
    std::string program = program_under_test().string();
    // By convention the first argument is the program itself, so the caller's arguments start at
    // index 1.
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), program_arguments.begin(), program_arguments.end());
    std::vector<std::string> environment = child_environment(locale);
    auto argv = pointers_to(arguments);
    auto envp = pointers_to(environment);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (error != 0) {
        // posix_spawn returns its error code rather than promising to set errno, which failure
        // reads.
        errno = error;
        throw failure("posix_spawn " + program);
    }
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    // A signal handled in the test can interrupt the wait without the child having ended, so EINTR
    // means try again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw failure("waitpid");
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // A child killed by a signal has no exit status; it is reported as a shell would, so SIGKILL
    // (9) gives 128 + 9 = 137.
    return 128 + WTERMSIG(status);
}

}  // namespace

std::filesystem::path program_under_test() {
    // The link leads to the running executable, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "toggle-solver";
}

namespace {

Finished run(std::string_view input, const LocaleSettings& locale,
             const std::optional<std::string>& output_path, const std::vector<std::string>& arguments) {
    TemporaryFile input_file;
    TemporaryFile output_file;
    TemporaryFile error_file;
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it before the child opens the file.
        std::ofstream(input_file.path(), std::ios::binary) << input;
    }
    // These actions run in the child, in the order added. The temporary files already exist, so no
    // create flag is needed. When output_path is given, output_file stays empty, and so does the
    // collected output.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, input_file.path().c_str(), O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, output_path.value_or(output_file.path()).c_str(),
                                       O_WRONLY | O_TRUNC, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, error_file.path().c_str(), O_WRONLY | O_TRUNC, 0);
    const pid_t pid = spawn(actions, locale, arguments);
    ::posix_spawn_file_actions_destroy(&actions);

    Finished result;
    // The wait comes before both reads, since the files are complete only once the child has
    // exited.
    result.exit_status = wait_for(pid);
    result.output = output_file.contents();
    result.errors = error_file.contents();
    return result;
}

}  // namespace

Finished run_to_completion(std::string_view input, const LocaleSettings& locale,
                           const std::optional<std::string>& output_path) {
    return run(input, locale, output_path, {});
}

Finished run_with_arguments(const std::vector<std::string>& arguments, std::string_view input,
                            const LocaleSettings& locale) {
    return run(input, locale, std::nullopt, arguments);
}

// A descriptor of -1 means there is nothing to close. The finished flag tells the destructor
// whether the child still has to be killed and reaped.
struct RunningProgram::Impl {
    pid_t pid = -1;
    int to_child = -1;
    int from_child = -1;
    bool finished = false;
};

RunningProgram::RunningProgram(const LocaleSettings& locale) : impl_(std::make_unique<Impl>()) {
    int input_pipe[2];
    int output_pipe[2];
    // Close-on-exec, so the child keeps only the ends it is given.
    if (::pipe2(input_pipe, O_CLOEXEC) != 0 || ::pipe2(output_pipe, O_CLOEXEC) != 0) {
        throw failure("pipe");
    }
    // The duplicates on 0 and 1 do not carry close-on-exec, so they survive while the original
    // pipe ends close. Standard error is not redirected and stays that of the test.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input_pipe[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, output_pipe[1], 1);
    impl_->pid = spawn(actions, locale);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(input_pipe[0]);
    ::close(output_pipe[1]);
    // The child's two ends have just been closed here; if the parent kept the output's write end,
    // read_until would never see end of file.
    impl_->to_child = input_pipe[1];
    impl_->from_child = output_pipe[0];
    ::signal(SIGPIPE, SIG_IGN);
}

RunningProgram::~RunningProgram() {
    // Without an earlier finish the child may still be waiting for input, so it is killed first
    // and the wait cannot hang on it.
    if (!impl_->finished) {
        ::kill(impl_->pid, SIGKILL);
        try {
            finish();
        } catch (const std::exception&) {
            // Nothing left to clean up after a child that cannot be reaped.
        }
    }
    if (impl_->from_child >= 0) {
        ::close(impl_->from_child);
    }
}

void RunningProgram::type(std::string_view text) {
    while (!text.empty()) {
        // A pipe may take only part of the text, so the loop goes on with the rest. The
        // constructor ignores SIGPIPE, so writing to a child that has gone fails here and throws
        // instead of ending the test.
        const ssize_t count = ::write(impl_->to_child, text.data(), text.size());
        if (count < 0) {
            throw failure("write to child");
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

std::string RunningProgram::read_until(std::string_view ending, std::chrono::milliseconds deadline) {
    const auto give_up_at = std::chrono::steady_clock::now() + deadline;
    std::string received;
    while (!std::string_view(received).ends_with(ending)) {
        // The remaining time is worked out anew on each pass, so the deadline covers the whole
        // call and not each wait. Less than a millisecond rounds down to 0 and ends the loop.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            give_up_at - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd waiting{impl_->from_child, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(impl_->from_child, buffer, sizeof buffer);
        // Zero is end of file: the child has closed its output, and what came so far is returned.
        if (count <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
}

int RunningProgram::finish() {
    // Closing comes before waiting: a child that reads to the end of its input would otherwise
    // never exit, and both sides would wait for each other.
    if (impl_->to_child >= 0) {
        ::close(impl_->to_child);
        impl_->to_child = -1;
    }
    impl_->finished = true;
    return wait_for(impl_->pid);
}

}  // namespace test_support

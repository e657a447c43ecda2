/*
 * Runs the program under test through CreateProcessW and returns its output and exit code.
 * One-shot runs connect the child to temporary files, which are read back and deleted after it
 * exits. Stepwise runs keep the parent's pipe ends in Impl, where type writes, read_until polls
 * with a deadline, and finish closes the input and waits. Handle closes what it owns at scope end,
 * and several steps rely on that order: a file is closed before the next stage opens or deletes
 * it, and the child's pipe ends are closed once it has started.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "support/child_process.hpp"

namespace test_support {

namespace {

// Reads the thread's last error, so it must follow the failing call directly.
std::runtime_error failure(const std::string& what) {
    return std::runtime_error(what + ": Windows error " + std::to_string(GetLastError()));
}

// Owns one Windows handle and closes it exactly once; it can be moved but not copied. Both null
// and INVALID_HANDLE_VALUE count as holding nothing, because the API uses either one for failure
// depending on the call.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        // The other side is emptied before this one closes its old handle. On self-assignment
        // handle_ is therefore already null, nothing is closed, and the same handle is stored
        // back.
        reset(other.release());
        return *this;
    }

    [[nodiscard]] HANDLE get() const { return handle_; }
    // Gives up ownership without closing, so the caller must close the handle or pass it on.
    HANDLE release() {
        const HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void reset(HANDLE handle = nullptr) {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

std::filesystem::path temporary_path() {
    wchar_t directory[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    // With 0 as the number, GetTempFileNameW picks an unused name and also creates the empty file,
    // which the caller has to delete.
    if (GetTempPathW(MAX_PATH + 1, directory) == 0 ||
        GetTempFileNameW(directory, L"tgs", 0, name) == 0) {
        throw failure("GetTempFileName");
    }
    return name;
}

Handle open_inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable; without it the child could not use the handle as a
    // standard stream.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null.
    if (handle == INVALID_HANDLE_VALUE) {
        throw failure("CreateFile");
    }
    return Handle(handle);
}

std::string read_file(const std::filesystem::path& path) {
    const Handle file = open_inheritable(path, GENERIC_READ, OPEN_EXISTING);
    std::string text;
    char buffer[65536];
    DWORD count = 0;
    // A successful read of zero bytes marks the end of the file.
    while (ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) && count > 0) {
        text.append(buffer, count);
    }
    return text;
}

void write_all(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so a larger size_t must not be passed straight through.
        // Pieces are at most 1 MiB: 2.5 MiB goes out in three full writes.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            throw failure("WriteFile");
        }
        bytes.remove_prefix(written);
    }
}

// One argument as the C runtime splits a command line: quoted, with
// backslashes doubled where they come before a quote.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only in front of a quote. For a\"b the single backslash becomes 1 * 2
        // + 1 = 3, two for itself and one to escape the quote; in a\b it stays single.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text.push_back(c);
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// Starts the program with the three given handles as its standard streams.
Handle start(HANDLE input, HANDLE output, HANDLE errors,
             const std::vector<std::string>& arguments = {}) {
    std::wstring command = quoted(program_under_test().wstring());
    for (const auto& argument : arguments) {
        command += L" " + quoted(std::wstring(argument.begin(), argument.end()));  // ASCII only
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles set below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    // The program is taken from the first quoted part of the command line. CreateProcessW may
    // write into that buffer, hence the mutable data(). TRUE lets the child inherit the
    // inheritable handles.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        throw failure("CreateProcess");
    }
    // Closing the thread handle does not stop the thread; only the process handle is needed, for
    // waiting and for the exit code.
    CloseHandle(process.hThread);
    return Handle(process.hProcess);
}

int wait_for(const Handle& process) {
    // The exit code is final only after the process has ended, so the wait comes first.
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

}  // namespace

std::filesystem::path program_under_test() {
    wchar_t self[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    return std::filesystem::path(std::wstring(self, length)).parent_path() / L"toggle-solver.exe";
}

// Locale variables mean nothing to the Windows program; they are ignored.
Finished run_to_completion(std::string_view input, const LocaleSettings& /*locale*/,
                           const std::optional<std::string>& output_path) {
    // Refused outright, so that a test depending on redirection fails visibly instead of running
    // with its output collected.
    if (output_path) {
        throw std::invalid_argument("no output redirection to devices on Windows");
    }
    return run_with_arguments({}, input);
}

Finished run_with_arguments(const std::vector<std::string>& arguments, std::string_view input,
                            const LocaleSettings& /*locale*/) {
    const auto input_path = temporary_path();
    const auto output_file = temporary_path();
    const auto error_file = temporary_path();
    {
        // The inner scope closes the writer, so the input is complete before it is opened again
        // for the child.
        const Handle writer = open_inheritable(input_path, GENERIC_WRITE, CREATE_ALWAYS);
        write_all(writer.get(), input);
    }
    Finished result;
    {
        // These handles close at the end of the scope. They were opened without delete sharing, so
        // DeleteFileW below would fail while one was still open.
        const Handle in = open_inheritable(input_path, GENERIC_READ, OPEN_EXISTING);
        const Handle out = open_inheritable(output_file, GENERIC_WRITE, CREATE_ALWAYS);
        const Handle err = open_inheritable(error_file, GENERIC_WRITE, CREATE_ALWAYS);
        const Handle process = start(in.get(), out.get(), err.get(), arguments);
        result.exit_status = wait_for(process);
    }
    result.output = read_file(output_file);
    result.errors = read_file(error_file);
    for (const auto& path : {input_path, output_file, error_file}) {
        DeleteFileW(path.c_str());
    }
    return result;
}

// Each member closes itself, so the destructor only has to deal with a child that is still
// running.
struct RunningProgram::Impl {
    Handle process;
    Handle to_child;
    Handle from_child;
    bool finished = false;
};

RunningProgram::RunningProgram(const LocaleSettings& /*locale*/) : impl_(std::make_unique<Impl>()) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_input = nullptr;
    HANDLE parent_input_end = nullptr;
    HANDLE child_output = nullptr;
    HANDLE parent_output_end = nullptr;
    if (!CreatePipe(&child_input, &parent_input_end, &inherit, 0) ||
        !CreatePipe(&parent_output_end, &child_output, &inherit, 0)) {
        throw failure("CreatePipe");
    }
    // The child holds its own inherited copies; these are closed when the constructor returns.
    // Were the parent to keep the output's write end, PeekNamedPipe would not fail after the
    // program has gone.
    const Handle child_in(child_input);
    const Handle child_out(child_output);
    impl_->to_child.reset(parent_input_end);
    impl_->from_child.reset(parent_output_end);
    // The child must not inherit the parent's ends, or the pipes never close.
    SetHandleInformation(parent_input_end, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(parent_output_end, HANDLE_FLAG_INHERIT, 0);
    // Standard error is discarded in stepwise runs; only standard output can be read.
    const Handle no_errors = open_inheritable(L"NUL", GENERIC_WRITE, OPEN_EXISTING);
    impl_->process = start(child_in.get(), child_out.get(), no_errors.get());
}

RunningProgram::~RunningProgram() {
    if (!impl_->finished) {
        // Ending the process first keeps the unlimited wait in finish from hanging on a child that
        // does not exit by itself.
        TerminateProcess(impl_->process.get(), 1);
        finish();
    }
}

void RunningProgram::type(std::string_view text) { write_all(impl_->to_child.get(), text); }

std::string RunningProgram::read_until(std::string_view ending, std::chrono::milliseconds deadline) {
    const auto give_up_at = std::chrono::steady_clock::now() + deadline;
    std::string received;
    while (!std::string_view(received).ends_with(ending) &&
           std::chrono::steady_clock::now() < give_up_at) {
        DWORD available = 0;
        // Reading an empty pipe would block past the deadline, so the loop first asks how much is
        // there and sleeps briefly when there is nothing.
        if (!PeekNamedPipe(impl_->from_child.get(), nullptr, 0, nullptr, &available, nullptr)) {
            break;  // the program has gone
        }
        if (available == 0) {
            Sleep(5);
            continue;
        }
        char buffer[4096];
        DWORD count = 0;
        // No more than the available bytes are requested, so this read returns without waiting.
        if (!ReadFile(impl_->from_child.get(), buffer, std::min<DWORD>(available, sizeof buffer),
                      &count, nullptr) ||
            count == 0) {
            break;
        }
        received.append(buffer, count);
    }
    return received;
}

int RunningProgram::finish() {
    // The input closes first, so a child reading to end of file can finish; waiting first could
    // block both sides.
    impl_->to_child.reset();
    impl_->finished = true;
    return wait_for(impl_->process);
}

}  // namespace test_support

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/atomic_file_output.hpp"

namespace toggle_solver {

namespace {

// The reasons said as the C library says them, as on other systems, where
// there is one.
std::string reason_for(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return std::strerror(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::strerror(EACCES);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::strerror(ENOSPC);
        default:
            return "Windows error " + std::to_string(code);
    }
}

StreamError failure(DWORD code) { return StreamError(StreamFailure::writing_output, reason_for(code)); }
StreamError failure_of_last_call() { return failure(GetLastError()); }

// Command-line paths are UTF-8; text that is not is taken in the ANSI code
// page, as the C library would take it.
std::wstring wide_path(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    for (const UINT code_page : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int bytes = static_cast<int>(path.size());
        const int length = MultiByteToWideChar(code_page, flags, path.data(), bytes, nullptr, 0);
        if (length > 0) {
            std::wstring wide(static_cast<std::size_t>(length), L'\0');
            MultiByteToWideChar(code_page, flags, path.data(), bytes, wide.data(), length);
            return wide;
        }
    }
    throw failure(ERROR_INVALID_NAME);
}

HANDLE handle_of(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

std::wstring temporary_name(const std::wstring& target, unsigned attempt) {
    std::wstring name = target + L"." + std::to_wstring(GetCurrentProcessId());
    if (attempt > 0) {
        name += L"-" + std::to_wstring(attempt);
    }
    return name + L".tmp";
}

constexpr unsigned temporary_name_attempts = 100;

}  // namespace

AtomicFileOutput::AtomicFileOutput(std::string target) : target_(std::move(target)) {
    const std::wstring wide_target = wide_path(target_);
    const DWORD attributes = GetFileAttributesW(wide_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw StreamError(StreamFailure::writing_output, std::strerror(EISDIR));
    }
    // Opened as it is, without emptying it: a device (NUL, CON, a pipe) is
    // written directly; a read-only or locked file is refused here.
    const HANDLE existing = CreateFileW(wide_target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing) != FILE_TYPE_DISK) {
            file_ = reinterpret_cast<std::intptr_t>(existing);
            return;
        }
        CloseHandle(existing);
    } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
        throw failure(error);
    }
    for (unsigned attempt = 0;; ++attempt) {
        temporary_ = temporary_name(wide_target, attempt);
        const HANDLE created = CreateFileW(temporary_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            // Guarded only once it is ours, so that Ctrl+C never removes a
            // file of that name that another process made. (A Ctrl+C in the
            // instant between leaves the temporary file behind.)
            cleanup_.guard(temporary_);
            file_ = reinterpret_cast<std::intptr_t>(created);
            return;
        }
        const DWORD error = GetLastError();
        temporary_.clear();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt + 1 >= temporary_name_attempts) {
            throw failure(error);
        }
    }
}

AtomicFileOutput::~AtomicFileOutput() { discard(); }

void AtomicFileOutput::write(std::string_view bytes) {
    if (file_ == invalid_file) {
        throw failure(ERROR_INVALID_HANDLE);
    }
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(handle_of(file_), bytes.data(), chunk, &written, nullptr)) {
            throw failure_of_last_call();
        }
        if (written == 0) {
            throw failure(ERROR_WRITE_FAULT);
        }
        bytes.remove_prefix(written);
    }
}

void AtomicFileOutput::close_or_throw() {
    const HANDLE file = handle_of(file_);
    file_ = invalid_file;
    if (!CloseHandle(file)) {
        throw failure_of_last_call();
    }
}

void AtomicFileOutput::commit() {
    if (file_ == invalid_file) {
        throw failure(ERROR_INVALID_HANDLE);
    }
    try {
        // On the disk before it takes the target's name, so that a crash
        // cannot leave the name on an empty file.
        if (replaces_target() && !FlushFileBuffers(handle_of(file_))) {
            throw failure_of_last_call();
        }
        close_or_throw();
        if (replaces_target()) {
            const std::wstring wide_target = wide_path(target_);
            if (!MoveFileExW(temporary_.c_str(), wide_target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                throw failure_of_last_call();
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
        CloseHandle(handle_of(file_));
        file_ = invalid_file;
    }
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
        cleanup_.release();
        temporary_.clear();
    }
}

void remove_regular_file(const std::string& path) {
    const std::wstring wide = wide_path(path);
    // Looked at without following a link, and a device is no file to remove.
    const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return;
        }
        throw failure(error);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    constexpr DWORD no_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                         (information.dwFileAttributes & no_file) == 0;
    CloseHandle(file);
    if (regular && !DeleteFileW(wide.c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            throw failure(error);
        }
    }
}

}  // namespace toggle_solver

// The Windows side of the standard streams. Files and pipes get the
// dialogue through the C runtime in text mode (LF written as CR LF, CR LF
// read as LF, Ctrl+Z as end of input) with Korean text in CP949, or UTF-8
// when the console output code page is 65001. A real console gets UTF-16
// through WriteConsoleW, so the Korean text shows whatever its code page.
// The language is the user's Windows display language.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/standard_streams.hpp"

namespace toggle_solver {

namespace {

std::string windows_error_text() {
    return "Windows error " + std::to_string(GetLastError());
}

class CrtInput final : public InputSource {
public:
    explicit CrtInput(int descriptor, bool is_console)
        : descriptor_(descriptor),
          // A console hands over one typed line per read; large requests
          // only risk its buffer limits.
          largest_read_(is_console ? 4096U : 1U << 20) {}

    std::size_t read(std::span<char> buffer) override {
        const auto wanted = static_cast<unsigned>(std::min<std::size_t>(buffer.size(), largest_read_));
        const int count = _read(descriptor_, buffer.data(), wanted);
        if (count < 0) {
            throw StreamError(StreamFailure::reading_input, std::strerror(errno));
        }
        return static_cast<std::size_t>(count);
    }

private:
    int descriptor_;
    unsigned largest_read_;
};

class CrtOutput final : public OutputSink {
public:
    CrtOutput(int descriptor, StreamFailure failure) : descriptor_(descriptor), failure_(failure) {}

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1U << 20));
            const int count = _write(descriptor_, bytes.data(), chunk);
            if (count <= 0) {
                throw StreamError(failure_, std::strerror(errno));
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

private:
    int descriptor_;
    StreamFailure failure_;
};

// Takes the dialogue as UTF-8 and shows it as UTF-16 text, lines ending in
// CR LF. A character cut by a buffer boundary waits for its remaining bytes.
class ConsoleOutput final : public OutputSink {
public:
    ConsoleOutput(HANDLE console, StreamFailure failure) : console_(console), failure_(failure) {}

    void write(std::string_view bytes) override {
        pending_.append(bytes);
        const std::size_t complete = complete_prefix(pending_);
        std::string text;
        text.reserve(complete + complete / 8);
        for (std::size_t i = 0; i < complete; ++i) {
            if (pending_[i] == '\n') {
                text.push_back('\r');
            }
            text.push_back(pending_[i]);
        }
        pending_.erase(0, complete);
        if (text.empty()) {
            return;
        }
        const int wide_length = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                    static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            wide_length);
        const wchar_t* next = wide.data();
        DWORD left = static_cast<DWORD>(wide.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, next, left, &written, nullptr) || written == 0) {
                throw StreamError(failure_, windows_error_text());
            }
            next += written;
            left -= written;
        }
    }

private:
    // The length of bytes without a trailing, unfinished UTF-8 sequence.
    static std::size_t complete_prefix(const std::string& bytes) {
        std::size_t end = bytes.size();
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if ((byte & 0xC0U) == 0x80U) {
                continue;  // a continuation byte: look further back
            }
            const std::size_t length = byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
            if (length > back) {
                end = bytes.size() - back;
            }
            break;
        }
        return end;
    }

    HANDLE console_;
    StreamFailure failure_;
    std::string pending_;
};

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A console takes UTF-16 text, which the console sink makes from UTF-8; a
// file or pipe gets CP949 bytes, or UTF-8 when the console code page is 65001.
std::unique_ptr<OutputSink> open_output(HANDLE handle, int descriptor, StreamFailure failure,
                                        MessageEncoding& encoding) {
    if (is_console(handle)) {
        encoding = MessageEncoding::utf8;
        return std::make_unique<ConsoleOutput>(handle, failure);
    }
    encoding = GetConsoleOutputCP() == CP_UTF8 ? MessageEncoding::utf8 : MessageEncoding::cp949;
    return std::make_unique<CrtOutput>(descriptor, failure);
}

// Two disk files that are not the same file; pipes and consoles cannot be
// told apart this way, and count as one place.
bool separate_destinations(HANDLE output, HANDLE errors) {
    if (GetFileType(output) != FILE_TYPE_DISK || GetFileType(errors) != FILE_TYPE_DISK) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION output_file{};
    BY_HANDLE_FILE_INFORMATION errors_file{};
    if (!GetFileInformationByHandle(output, &output_file) || !GetFileInformationByHandle(errors, &errors_file)) {
        return false;
    }
    return output_file.dwVolumeSerialNumber != errors_file.dwVolumeSerialNumber ||
           output_file.nFileIndexHigh != errors_file.nFileIndexHigh ||
           output_file.nFileIndexLow != errors_file.nFileIndexLow;
}

}  // namespace

StandardStreams open_standard_streams() {
    StandardStreams streams;
    streams.input =
        std::make_unique<CrtInput>(_fileno(stdin), is_console(GetStdHandle(STD_INPUT_HANDLE)));
    streams.output = open_output(GetStdHandle(STD_OUTPUT_HANDLE), _fileno(stdout),
                                 StreamFailure::writing_output, streams.encoding);
    streams.errors = open_output(GetStdHandle(STD_ERROR_HANDLE), _fileno(stderr),
                                 StreamFailure::writing_diagnostics, streams.errors_encoding);
    streams.separate_destinations =
        separate_destinations(GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE));
    streams.errors_on_terminal = is_console(GetStdHandle(STD_ERROR_HANDLE));
    streams.language = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN ? Language::korean
                                                                                : Language::english;
    return streams;
}

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace toggle_solver {

enum class StreamFailure {
    reading_input,
    writing_output,
    writing_diagnostics,
};

// Raised by a source or sink when the system refuses a read or a write. The
// reason is the system's own (plain ASCII); the message around it is put in
// the user's language where it is reported.
class StreamError : public std::runtime_error {
public:
    StreamError(StreamFailure failure, const std::string& reason)
        : std::runtime_error(reason), failure_(failure) {}
    [[nodiscard]] StreamFailure failure() const { return failure_; }
    [[nodiscard]] std::string_view reason() const { return what(); }

private:
    StreamFailure failure_;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Blocks until at least one byte is available; returns 0 only at the end
    // of input. Throws StreamError on failure.
    virtual std::size_t read(std::span<char> buffer) = 0;
};

class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Writes all of bytes or throws StreamError.
    virtual void write(std::string_view bytes) = 0;
};

}  // namespace toggle_solver

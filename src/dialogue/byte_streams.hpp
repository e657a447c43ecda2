#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

namespace toggle_solver {

// Raised by a source or sink when the system refuses a read or a write.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

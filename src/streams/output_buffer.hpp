#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "streams/byte_buffer.hpp"
#include "streams/byte_streams.hpp"

namespace toggle_solver {

// Collects the dialogue and hands it to the sink in large writes: a batch run
// pays for one write per buffer, not per line.
class OutputBuffer {
public:
    static constexpr std::size_t default_capacity = 256 * 1024;

    explicit OutputBuffer(OutputSink& sink, std::size_t capacity = default_capacity)
        : sink_(&sink), bytes_(capacity) {}
    OutputBuffer(OutputSink&& sink, std::size_t capacity = default_capacity) = delete;

    // Inline: the dialogue appends a few short pieces per puzzle.
    void append(std::string_view text) {
        if (text.size() <= bytes_.size() - used_) {
            std::memcpy(bytes_.data() + used_, text.data(), text.size());
            used_ += text.size();
            return;
        }
        append_beyond_capacity(text);
    }

    [[nodiscard]] std::size_t capacity() const { return bytes_.size(); }

    // Room for at most `bytes` to be written straight into the buffer, then
    // commit() of what was written. A claim past the capacity grows it.
    char* claim(std::size_t bytes) {
        if (bytes > bytes_.size() - used_) {
            flush();
            if (bytes > bytes_.size()) {
                bytes_.replace_with_size(bytes);  // empty since the flush
            }
        }
        claimed_ = bytes;
        return bytes_.data() + used_;
    }
    // Throws std::length_error for more than was claimed.
    void commit(std::size_t bytes) {
        if (bytes > claimed_) {
            throw std::length_error("OutputBuffer::commit: more bytes than claimed");
        }
        used_ += bytes;
        claimed_ = 0;
    }

    void flush();

private:
    void append_beyond_capacity(std::string_view text);

    OutputSink* sink_;
    ByteBuffer bytes_;
    std::size_t used_ = 0;
    std::size_t claimed_ = 0;
};

}  // namespace toggle_solver

#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "streams/byte_streams.hpp"

namespace test_support {

// Hands out the given chunks one read at a time, each cut to the reader's
// buffer; on_read sees how many reads came before.
class ScriptedInput final : public toggle_solver::InputSource {
public:
    explicit ScriptedInput(std::vector<std::string> chunks,
                           std::function<void(std::size_t)> on_read = {})
        : chunks_(std::move(chunks)), on_read_(std::move(on_read)) {}

    std::size_t read(std::span<char> buffer) override {
        if (on_read_) {
            on_read_(reads_);
        }
        ++reads_;
        while (next_ < chunks_.size() && chunks_[next_].empty()) {
            ++next_;
        }
        if (next_ == chunks_.size()) {
            return 0;
        }
        std::string& chunk = chunks_[next_];
        const std::size_t count = std::min(buffer.size(), chunk.size());
        std::copy_n(chunk.begin(), count, buffer.begin());
        chunk.erase(0, count);
        return count;
    }

private:
    std::vector<std::string> chunks_;
    std::function<void(std::size_t)> on_read_;
    std::size_t next_ = 0;
    std::size_t reads_ = 0;
};

// Keeps what is written; refuses writes once `capacity` bytes are in.
class CollectingOutput final : public toggle_solver::OutputSink {
public:
    explicit CollectingOutput(std::size_t capacity = std::string::npos) : capacity_(capacity) {}

    void write(std::string_view bytes) override {
        if (text.size() + bytes.size() > capacity_) {
            throw toggle_solver::StreamError(toggle_solver::StreamFailure::writing_output,
                                            "No space left on device");
        }
        text.append(bytes);
        ++writes;
    }

    std::string text;
    std::size_t writes = 0;

private:
    std::size_t capacity_;
};

}  // namespace test_support

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialogue/byte_streams.hpp"

namespace toggle_solver {

// Collects the dialogue and hands it to the sink in large writes: a batch run
// pays for one write per buffer, not per line.
class OutputBuffer {
public:
    static constexpr std::size_t default_capacity = 64 * 1024;

    explicit OutputBuffer(OutputSink& sink, std::size_t capacity = default_capacity);

    void append(std::string_view bytes);
    void flush();

private:
    OutputSink& sink_;
    std::size_t capacity_;
    std::string pending_;
};

}  // namespace toggle_solver

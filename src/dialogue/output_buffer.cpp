/*
 * Gathers bytes and passes them to the sink in order, sending a piece at least as large as the
 * buffer straight on.
 */
#include "dialogue/output_buffer.hpp"

namespace toggle_solver {

OutputBuffer::OutputBuffer(OutputSink& sink, std::size_t capacity)
    : sink_(sink), capacity_(capacity) {
    pending_.reserve(capacity_);
}

void OutputBuffer::append(std::string_view bytes) {
    // Flushing first keeps older bytes ahead of a direct write.
    if (pending_.size() + bytes.size() > capacity_) {
        flush();
    }
    if (bytes.size() >= capacity_) {
        sink_.write(bytes);
        return;
    }
    pending_.append(bytes);
}

void OutputBuffer::flush() {
    if (pending_.empty()) {
        return;
    }
    sink_.write(pending_);
    pending_.clear();
}

}  // namespace toggle_solver

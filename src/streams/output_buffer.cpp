#include "streams/output_buffer.hpp"

namespace toggle_solver {

void OutputBuffer::append_beyond_capacity(std::string_view text) {
    flush();
    if (text.size() >= bytes_.size()) {
        sink_->write(text);
        return;
    }
    append(text);
}

void OutputBuffer::flush() {
    if (used_ == 0) {
        return;
    }
    // Emptied first: after a failed write nothing is written twice.
    const std::string_view pending(bytes_.data(), used_);
    used_ = 0;
    sink_->write(pending);
}

}  // namespace toggle_solver

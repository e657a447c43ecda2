#include "dialogue/diagnostics.hpp"

#include "language/korean_code_page.hpp"

namespace toggle_solver {

namespace {

constexpr std::size_t held_bytes = 64 * 1024;

}  // namespace

void Diagnostics::report(std::string_view text, std::initializer_list<std::string_view> details) {
    report_text(fill_in(text, details));
}

void Diagnostics::report_text(std::string_view filled) {
    std::string line = "toggle-solver: ";
    line.append(text_in(encoding_, filled));
    line.push_back('\n');
    if (holding_) {
        held_.append(line);
        if (held_.size() >= held_bytes) {
            flush();
        }
        return;
    }
    write(line);
}

void Diagnostics::flush() {
    if (!held_.empty()) {
        write(held_);
        held_.clear();
    }
}

void Diagnostics::write(std::string_view lines) {
    try {
        sink_.write(lines);
    } catch (const StreamError&) {
        // Deliberately dropped; see the class comment.
    }
}

void Diagnostics::report(const StreamError& error) {
    // The run ends here: whatever was held goes out, and this at once.
    flush();
    holding_ = false;
    std::string_view text = texts_.cannot_write_output;
    switch (error.failure()) {
        case StreamFailure::reading_input:
            text = texts_.cannot_read_input;
            break;
        case StreamFailure::writing_output:
            text = texts_.cannot_write_output;
            break;
        case StreamFailure::writing_diagnostics:
            text = texts_.cannot_write_diagnostics;
            break;
    }
    report(text, {error.reason()});
}

}  // namespace toggle_solver

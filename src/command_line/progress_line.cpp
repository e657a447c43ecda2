#include "command_line/progress_line.hpp"

#include <algorithm>

#include "language/korean_code_page.hpp"

namespace toggle_solver {

ProgressLine::~ProgressLine() { finish(); }

void ProgressLine::finish() {
    if (shown_width_ > 0) {
        std::string wipe(shown_width_ + 2, ' ');
        wipe.front() = '\r';
        wipe.back() = '\r';
        write(wipe);
        shown_width_ = 0;
    }
}

void ProgressLine::update(std::uint64_t done, std::uint64_t total) { update(texts_->analysis_progress, done, total); }

void ProgressLine::update(std::string_view text, std::uint64_t done, std::uint64_t total) {
    if (!on_terminal_ || total < shown_from) {
        return;
    }
    const auto percent = static_cast<int>(done >= total ? 100 : done * 100 / total);
    if (percent == shown_percent_ && text.data() == shown_text_.data()) {
        return;
    }
    shown_percent_ = percent;
    shown_text_ = text;
    std::string line = "toggle-solver: ";
    line.append(fill_in(text, {std::to_string(percent)}));
    // Hangul takes two columns; counting bytes can only wipe too much.
    shown_width_ = std::max(shown_width_, line.size());
    std::string shown = "\r";
    shown.append(text_in(encoding_, line));
    write(shown);
}

// Progress is a courtesy: a terminal that cannot take it must not stop the work.
void ProgressLine::write(std::string_view text) noexcept {
    try {
        terminal_->write(text);
    } catch (...) {
        on_terminal_ = false;
        shown_width_ = 0;
    }
}

}  // namespace toggle_solver

#include "dialogue/digit_row_reader.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace toggle_solver {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

DigitRowReader::DigitRowReader(InputSource& source, std::function<void()> before_waiting, std::size_t buffer_size)
    : source_(source), before_waiting_(std::move(before_waiting)), buffer_(std::max<std::size_t>(buffer_size, 4)) {}

bool DigitRowReader::refill() {
    if (input_ended_) {
        return false;
    }
    if (before_waiting_) {
        before_waiting_();
    }
    position_ = 0;
    end_ = source_.read(buffer_.span());
    if (end_ == 0) {
        input_ended_ = true;
        return false;
    }
    if (at_start_of_input_) {
        at_start_of_input_ = false;
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        // The mark may come over several reads; read on only while it still could be one.
        while (end_ < mark.size() && mark.starts_with(std::string_view(buffer_.data(), end_))) {
            const std::size_t more = source_.read(buffer_.span().subspan(end_));
            if (more == 0) {
                break;
            }
            end_ += more;
        }
        if (std::string_view(buffer_.data(), end_).starts_with(mark)) {
            position_ = mark.size();
        }
    }
    return true;
}

DigitRowReader::Row DigitRowReader::next_row(std::vector<char>& cells, std::size_t kept) {
    cells.clear();
    Row row;
    bool in_row = false;  // a cell of this line was seen
    for (;;) {
        if (position_ == end_ && !refill()) {
            row.ended = !in_row;
            return row;
        }
        const char* const bytes = buffer_.data();
        while (position_ < end_) {
            // Up to the line break, or all that is in the buffer; a stretch
            // without blanks, the usual row, is taken whole.
            const char* const begin = bytes + position_;
            const char* const limit = bytes + end_;
            const auto* found = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(limit - begin)));
            const char* const line_end = found != nullptr ? found : limit;
            bool any_low = false;
            for (const char* at = begin; at != line_end; ++at) {
                any_low |= static_cast<unsigned char>(*at) <= ' ';
            }
            const char* stop = line_end;
            if (any_low) {
                stop = begin;
                while (stop != line_end && !is_blank(*stop)) {
                    ++stop;
                }
            }
            const auto run = static_cast<std::size_t>(stop - begin);
            if (run > 0) {
                in_row = true;
                const std::size_t room = kept > cells.size() ? kept - cells.size() : 0;
                cells.insert(cells.end(), begin, begin + std::min(run, room));
                row.cells += run;
                position_ += run;
                continue;
            }
            const char c = bytes[position_++];
            if (c == '\n' && in_row) {
                return row;
            }
        }
    }
}

}  // namespace toggle_solver

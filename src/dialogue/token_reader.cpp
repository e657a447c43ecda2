#include "dialogue/token_reader.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

namespace toggle_solver {

namespace {

// Follows a token stretch by stretch; magnitudes saturate past the largest
// state a target can have, because nothing beyond it is ever told apart.
class NumberScan {
public:
    void take(const char* begin, const char* end, bool at_token_start) {
        if (at_token_start && begin != end && (*begin == '+' || *begin == '-')) {
            negative_ = *begin == '-';
            ++begin;
        }
        for (; begin != end; ++begin) {
            if (*begin < '0' || *begin > '9') {
                well_formed_ = false;
                return;
            }
            has_digit_ = true;
            const int grown = magnitude_ * 10 + (*begin - '0');
            magnitude_ = grown > Token::beyond_states ? Token::beyond_states : grown;
        }
    }

    [[nodiscard]] bool is_whole_number() const { return well_formed_ && has_digit_; }

    [[nodiscard]] Token::Value value() const {
        if (magnitude_ == 0) {
            return Token::Value::zero;
        }
        if (magnitude_ == 1 && !negative_) {
            return Token::Value::one;
        }
        return Token::Value::other;
    }

    // The state the number names, or beyond_states for none.
    [[nodiscard]] int state() const { return negative_ && magnitude_ != 0 ? Token::beyond_states : magnitude_; }

private:
    bool negative_ = false;
    bool has_digit_ = false;
    bool well_formed_ = true;
    int magnitude_ = 0;
};

}  // namespace

TokenReader::TokenReader(InputSource& source, std::function<void()> before_waiting,
                         std::size_t buffer_size)
    : source_(source), before_waiting_(std::move(before_waiting)), buffer_(buffer_size) {}

bool TokenReader::refill() {
    if (input_ended_) {
        return false;
    }
    if (before_waiting_) {
        before_waiting_();
    }
    position_ = 0;
    end_ = source_.read(buffer_);
    if (end_ == 0) {
        input_ended_ = true;
        return false;
    }
    if (at_start_of_input_) {
        at_start_of_input_ = false;
        skip_byte_order_mark();
        if (position_ == end_) {
            return refill();  // the mark was all there was so far
        }
    }
    return true;
}

// Windows editors often begin a UTF-8 file with a byte-order mark; it is not
// part of the first value. The mark may arrive over several reads, so read on,
// but only while what came could still be the mark: anything else is
// dialogue, and waiting for more would keep it from being answered.
void TokenReader::skip_byte_order_mark() {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (buffer_.size() < mark.size()) {
        return;
    }
    while (end_ < mark.size() && mark.starts_with(std::string_view(buffer_.data(), end_))) {
        const std::size_t more = source_.read(std::span(buffer_).subspan(end_));
        if (more == 0) {
            input_ended_ = true;
            break;
        }
        end_ += more;
    }
    if (std::string_view(buffer_.data(), end_).starts_with(mark)) {
        position_ = mark.size();
    }
}

bool TokenReader::skip_separators() {
    for (;;) {
        while (position_ < end_ && is_separator(buffer_[position_])) {
            ++position_;
        }
        if (position_ < end_) {
            return true;
        }
        if (!refill()) {
            return false;
        }
    }
}

const Token& TokenReader::next_the_long_way() {
    token_.start_size = 0;
    token_.length = 0;
    if (!skip_separators()) {
        token_.kind = Token::Kind::end_of_input;
        return token_;
    }

    // The token may run over any number of buffer refills; each stretch of
    // it is scanned and then forgotten, apart from the first bytes.
    NumberScan scan;
    for (;;) {
        const char* const begin = buffer_.data() + position_;
        const char* const limit = buffer_.data() + end_;
        const char* stop = begin;
        while (stop != limit && !is_separator(*stop)) {
            ++stop;
        }
        const auto run = static_cast<std::size_t>(stop - begin);
        scan.take(begin, stop, token_.length == 0);
        const std::size_t kept = std::min(run, Token::kept_bytes - token_.start_size);
        std::copy_n(begin, kept,
                    token_.start_bytes.begin() + static_cast<std::ptrdiff_t>(token_.start_size));
        token_.start_size += kept;
        token_.length += run;
        position_ += run;
        if (stop != limit || !refill()) {
            break;
        }
    }

    if (scan.is_whole_number()) {
        token_.kind = Token::Kind::whole_number;
        token_.value = scan.value();
        token_.state = scan.state();
    } else {
        token_.kind = Token::Kind::not_a_number;
        token_.value = Token::Value::other;
    }
    return token_;
}

bool TokenReader::take_plain_bits(int count, std::uint32_t& bits) {
    if (count < 1 || count > 32 || !skip_separators()) {
        return false;
    }
    // Each token is a digit and a separator; the separator after the last
    // one must be in the buffer too, or that token might go on.
    const char* const bytes = buffer_.data() + position_;
    const auto needed = static_cast<std::size_t>(count) * 2;
    if (end_ - position_ < needed) {
        return false;
    }
    std::uint32_t taken = 0;
    bool plain = true;
    for (std::size_t i = 0; i < needed / 2; ++i) {
        const auto digit = static_cast<unsigned char>(bytes[2 * i] - '0');
        plain = plain && digit <= 1 && is_separator(bytes[2 * i + 1]);
        taken |= static_cast<std::uint32_t>(digit & 1U) << i;
    }
    if (!plain) {
        return false;
    }
    bits = taken;
    position_ += needed - 1;  // the last separator stays, as after next()
    return true;
}

void TokenReader::skip_rest_of_line() {
    while (position_ < end_ || refill()) {
        if (buffer_[position_++] == '\n') {
            return;
        }
    }
}

}  // namespace toggle_solver

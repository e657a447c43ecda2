#include "dialogue/token_reader.hpp"

#include <utility>

namespace toggle_solver {

namespace {

// The whitespace that "%d" skips in the C locale.
constexpr bool is_separator(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Follows a token byte by byte; magnitudes saturate at 2 because nothing
// above 1 is ever told apart.
class NumberScan {
public:
    void take(char c, bool first) {
        if (first && (c == '+' || c == '-')) {
            negative_ = c == '-';
            return;
        }
        if (!is_digit(c)) {
            well_formed_ = false;
            return;
        }
        has_digit_ = true;
        const int digit = c - '0';
        magnitude_ = magnitude_ * 10 + digit > 2 ? 2 : magnitude_ * 10 + digit;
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

private:
    bool negative_ = false;
    bool has_digit_ = false;
    bool well_formed_ = true;
    int magnitude_ = 0;
};

}  // namespace

TokenReader::TokenReader(InputSource& source, std::function<void()> before_waiting,
                         std::size_t buffer_size)
    : source_(source), before_waiting_(std::move(before_waiting)), buffer_(buffer_size) {
    token_.start.reserve(kept_token_bytes);
}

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
    return true;
}

bool TokenReader::next_byte_available() { return position_ < end_ || refill(); }

const Token& TokenReader::next() {
    token_.start.clear();
    token_.length = 0;

    while (next_byte_available() && is_separator(buffer_[position_])) {
        ++position_;
    }
    if (!next_byte_available()) {
        token_.kind = Token::Kind::end_of_input;
        return token_;
    }

    NumberScan scan;
    while (next_byte_available() && !is_separator(buffer_[position_])) {
        const char c = buffer_[position_++];
        scan.take(c, token_.length == 0);
        if (token_.start.size() < kept_token_bytes) {
            token_.start.push_back(c);
        }
        ++token_.length;
    }
    if (scan.is_whole_number()) {
        token_.kind = Token::Kind::whole_number;
        token_.value = scan.value();
    } else {
        token_.kind = Token::Kind::not_a_number;
        token_.value = Token::Value::other;
    }
    return token_;
}

void TokenReader::skip_rest_of_line() {
    while (next_byte_available()) {
        if (buffer_[position_++] == '\n') {
            return;
        }
    }
}

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogue/byte_streams.hpp"

namespace toggle_solver {

struct Token {
    enum class Kind { whole_number, not_a_number, end_of_input };
    // What a whole number amounts to for matching: only 0 and 1 can equal a
    // parity, so the exact size of any other value never matters.
    enum class Value { zero, one, other };

    Kind kind = Kind::end_of_input;
    Value value = Value::other;
    // The token's first bytes, as typed, for messages; length counts all.
    std::string start;
    std::uint64_t length = 0;
};

// Splits input into whitespace-separated tokens the way "%d" reads numbers
// (an optional sign, then decimal digits) but streams each token, so a token
// of any length costs a fixed amount of memory.
class TokenReader {
public:
    static constexpr std::size_t kept_token_bytes = 40;
    static constexpr std::size_t default_buffer_size = 64 * 1024;

    // before_waiting runs before every read of the source, which may block:
    // whatever the dialogue has written must be visible by then.
    TokenReader(InputSource& source, std::function<void()> before_waiting,
                std::size_t buffer_size = default_buffer_size);

    // The returned token stays valid until the next call.
    const Token& next();

    // Drops everything up to and including the next line break.
    void skip_rest_of_line();

private:
    bool refill();
    bool next_byte_available();

    InputSource& source_;
    std::function<void()> before_waiting_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool input_ended_ = false;
    Token token_;
};

}  // namespace toggle_solver

/*
 * Checks a line by recursive descent, without building a tree. All readers share the cursor at_:
 * each moves it past what it accepts, and a failure leaves it where it stopped, since the whole
 * line is then rejected. Objects and arrays call value for their contents, and value calls back
 * into them for nesting.
 */
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace test_support {

// A strict reader of one JSON object per line, for the fuzz target: true when
// `line` is a well-formed object (any values, nested or not), with its
// top-level keys collected. Numbers, strings with escapes, literals, arrays
// and objects are all checked, as RFC 8259 writes them.
class JsonLineCheck {
public:
    bool parse_object_line(std::string_view line, std::set<std::string>& keys) {
        text_ = line;
        at_ = 0;
        keys.clear();
        // Only blanks may follow the object, so "{} x" fails. After a failure, keys may still hold
        // the names read before it.
        return object(&keys) && (skip_space(), at_ == text_.size());
    }

private:
    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    // Moves past c only on a match, so it serves both for required marks and for trying an
    // optional one. Blanks before it are skipped either way.
    bool eat(char c) {
        skip_space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool object(std::set<std::string>* keys) {
        if (!eat('{')) {
            return false;
        }
        // The empty object is handled apart because the loop needs a member on every pass; that is
        // also why a trailing comma, as in {"a":1,}, fails.
        if (eat('}')) {
            return true;
        }
        do {
            std::string name;
            skip_space();
            if (!string(&name) || !eat(':') || !value()) {
                return false;
            }
            // Nested objects arrive with null here, so only top-level names are collected. A
            // repeated name is accepted and kept once.
            if (keys != nullptr) {
                keys->insert(name);
            }
        } while (eat(','));
        return eat('}');
    }
    bool array() {
        if (!eat('[')) {
            return false;
        }
        if (eat(']')) {
            return true;
        }
        do {
            if (!value()) {
                return false;
            }
        } while (eat(','));
        return eat(']');
    }
    // Does not skip blanks itself; the cursor must already be on the opening quote. A null out
    // checks the string without storing it.
    bool string(std::string* out) {
        if (at_ >= text_.size() || text_[at_] != '"') {
            return false;
        }
        for (++at_; at_ < text_.size(); ++at_) {
            // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative and
            // mistaken for control characters below 0x20.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (++at_ >= text_.size()) {
                    return false;
                }
                const char e = text_[at_];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        if (++at_ >= text_.size() || std::isxdigit(static_cast<unsigned char>(text_[at_])) == 0) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
            if (out != nullptr) {
                out->push_back(static_cast<char>(c));
            }
        }
        // The line ended before the closing quote.
        return false;
    }
    bool number() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') {
            ++at_;
        }
        const std::size_t digits = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0) {
            ++at_;
        }
        // At least one digit is needed, and a leading zero must stand alone: 0 and -0 pass, while
        // - and 01 fail.
        if (at_ == digits || (text_[digits] == '0' && at_ - digits > 1)) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            const std::size_t fraction = ++at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0) {
                ++at_;
            }
            // A point must be followed by a digit, so "1." is refused.
            if (at_ == fraction) {
                return false;
            }
        }
        return at_ > start;
    }
    bool value() {
        skip_space();
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_];
        if (c == '{') {
            return object(nullptr);
        }
        if (c == '[') {
            return array();
        }
        if (c == '"') {
            return string(nullptr);
        }
        for (const std::string_view literal : {"true", "false", "null"}) {
            // Only the prefix is compared; in "truex" the leftover x is refused by the caller,
            // which expects a comma or a closing mark.
            if (text_.substr(at_).starts_with(literal)) {
                at_ += literal.size();
                return true;
            }
        }
        return number();
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace test_support

/*
 * Checks how a byte stream is cut into tokens, by feeding scripted chunks to a TokenReader and
 * comparing what comes out. The ordinary path is next(), whose tokens are flattened to strings by
 * describe so that whole lists can be compared. take_plain_bits is the shortcut for runs of lone
 * 0s and 1s, and must leave the input untouched when it declines. Buffer and chunk sizes are
 * varied because a token, a separator or a byte order mark may be split between two reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/diagnostics.hpp"
#include "dialogue/token_reader.hpp"
#include "support/scripted_streams.hpp"

namespace {

using toggle_solver::Token;
using toggle_solver::TokenReader;
using Kind = Token::Kind;
using Value = Token::Value;
const auto& english = toggle_solver::message_catalog(toggle_solver::Language::english);

struct Expected {
    Kind kind;
    Value value;
    std::string start;
};

// Joins the three parts with slashes, the enums as their integers, so a failed comparison prints
// readable text.
std::string describe(Kind kind, Value value, std::string_view start) {
    return std::to_string(static_cast<int>(kind)) + "/" + std::to_string(static_cast<int>(value)) +
           "/" + std::string(start);
}

std::string describe(const Token& t) { return describe(t.kind, t.value, t.start()); }

// Builds a token without a reader, for the quoting test. The start is clipped to the room in
// start_bytes while length keeps the full size, as for a token that was cut; kind and value stay
// at their defaults.
Token token_with_start(std::string_view start) {
    Token token;
    start.copy(token.start_bytes.data(), token.start_bytes.size());
    token.start_size = std::min(start.size(), token.start_bytes.size());
    token.length = start.size();
    return token;
}

std::vector<std::string> read_all(const std::string& input, std::size_t buffer_size) {
    test_support::ScriptedInput source({input});
    TokenReader reader(source, {}, buffer_size);
    std::vector<std::string> seen;
    for (;;) {
        // The token is described before next() is called again, so no reference to it has to
        // outlive the following read.
        const Token& token = reader.next();
        if (token.kind == Kind::end_of_input) {
            return seen;
        }
        seen.push_back(describe(token));
    }
}

struct Case {
    const char* input;
    std::vector<Expected> tokens;
};

// A whole number other than 0 or 1 is still a whole_number, with Value::other; that sets "2" apart
// from "abc", which has the same value but a different kind. A token is judged as a whole, so
// "1.5" is one bad token and not a 1 followed by leftovers.
TEST(TokenReader, ReadsNumbersAsPercentDDoesAndFlagsEverythingElse) {
    const auto number = [](Value v, std::string s) { return Expected{Kind::whole_number, v, std::move(s)}; };
    const auto bad = [](std::string s) { return Expected{Kind::not_a_number, Value::other, std::move(s)}; };
    // 99999999999999999999 does not fit in 64 bits, so this row also checks that the digits are
    // not squeezed into an integer that overflows.
    const std::vector<Case> cases = {
        {"", {}},
        {" \t\r\n\v\f ", {}},
        {"0 1", {number(Value::zero, "0"), number(Value::one, "1")}},
        {"+1 01 -0 +0 0001", {number(Value::one, "+1"), number(Value::one, "01"), number(Value::zero, "-0"),
                              number(Value::zero, "+0"), number(Value::one, "0001")}},
        {"2 -1 10 99999999999999999999",
         {number(Value::other, "2"), number(Value::other, "-1"), number(Value::other, "10"),
          number(Value::other, "99999999999999999999")}},
        {"0\r\n1\r\n", {number(Value::zero, "0"), number(Value::one, "1")}},
        {"abc 1.5 1,0 + - 1- --1 0x1",
         {bad("abc"), bad("1.5"), bad("1,0"), bad("+"), bad("-"), bad("1-"), bad("--1"), bad("0x1")}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const auto& e : c.tokens) {
            expected.push_back(describe(e.kind, e.value, e.start));
        }
        // A tiny buffer puts a refill inside nearly every token.
        for (const std::size_t buffer_size : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            EXPECT_EQ(read_all(c.input, buffer_size), expected)
                << "input \"" << c.input << "\" buffer " << buffer_size;
        }
    }
}

TEST(TokenReader, NulByteIsPartOfABadToken) {
    // The literal is split so that the escape ends at \0 and does not take in the next 0. The
    // length of 5 is passed because a plain C string would end at the NUL, leaving just "1".
    const std::string input("1\0" "0 1", 5);
    test_support::ScriptedInput source({input});
    TokenReader reader(source, {}, 2);
    const Token& token = reader.next();
    EXPECT_EQ(token.kind, Kind::not_a_number);
    // Reads as 1, then \x00 for the NUL, then the digit 0.
    EXPECT_EQ(toggle_solver::quoted_token(token, english), "\"1\\x000\"");
    EXPECT_EQ(reader.next().value, Value::one);
}

TEST(TokenReader, LongTokensKeepOnlyTheirStartButCountEveryByte) {
    // Far more than the 4096-byte buffer, so the token runs through over a thousand refills and
    // its length has to add up across them.
    const std::size_t length = 5'000'000;
    // A long run of zeros is still a number: its value is the digit at the end.
    test_support::ScriptedInput zeros({std::string(length, '0') + "1 x"});
    TokenReader zero_reader(zeros, {}, 4096);
    const Token& one = zero_reader.next();
    EXPECT_EQ(one.kind, Kind::whole_number);
    EXPECT_EQ(one.value, Value::one);
    // The 5,000,000 zeros and the closing 1 make 5,000,001 bytes, though start() holds just the
    // first kept_bytes of them.
    EXPECT_EQ(one.length, length + 1);
    EXPECT_EQ(one.start().size(), Token::kept_bytes);

    test_support::ScriptedInput letters({std::string(length, 'a')});
    TokenReader letter_reader(letters, {}, 4096);
    const Token& word = letter_reader.next();
    EXPECT_EQ(word.kind, Kind::not_a_number);
    EXPECT_EQ(toggle_solver::quoted_token(word, english),
              "\"" + std::string(Token::kept_bytes, 'a') + "\" (cut; 5000000 bytes in all)");
    EXPECT_EQ(letter_reader.next().kind, Kind::end_of_input);
}

TEST(TokenReader, QuotingEscapesWhatATerminalWouldInterpret) {
    // Quote and backslash gain a backslash, while the escape byte and 0xFF become \x and two hex
    // digits. The "[31m" stays as it is: without the escape byte before it, it is ordinary text.
    const Token token = token_with_start("a\"b\\c\x1b[31m\xff");
    EXPECT_EQ(toggle_solver::quoted_token(token, english), R"("a\"b\\c\x1b[31m\xff")");
}

TEST(TokenReader, SkipRestOfLineStopsAfterTheLineBreak) {
    // With a buffer of 2 the first line is skipped over several refills, and the "6" has no line
    // break, so the last skip has to stop at the end of input.
    test_support::ScriptedInput source({"x 1 2 3\r\n4 5\n", "6"});
    TokenReader reader(source, {}, 2);
    EXPECT_EQ(reader.next().kind, Kind::not_a_number);
    reader.skip_rest_of_line();
    EXPECT_EQ(reader.next().start(), "4");
    reader.skip_rest_of_line();
    EXPECT_EQ(reader.next().start(), "6");
    reader.skip_rest_of_line();  // at the end of input: returns, does not wait
    EXPECT_EQ(reader.next().kind, Kind::end_of_input);
}

TEST(TokenReader, RunsTheHookBeforeEveryRead) {
    int hooks = 0;
    int reads = 0;
    // Runs inside each read, when the hook for that read must already have been counted; equal
    // counts mean exactly one hook per read.
    test_support::ScriptedInput source({"1 ", "0"}, [&](std::size_t) {
        ++reads;
        EXPECT_EQ(hooks, reads);
    });
    TokenReader reader(source, [&] { ++hooks; });
    reader.next();
    reader.next();
    EXPECT_EQ(reader.next().kind, Kind::end_of_input);
    // One read brings "1 ", one brings "0", and one returns nothing, which is what shows that the
    // 0 is complete.
    EXPECT_EQ(hooks, 3);
    // Once ended, the source is not asked again.
    EXPECT_EQ(reader.next().kind, Kind::end_of_input);
    EXPECT_EQ(reads, 3);
}

}  // namespace

namespace {

// The first token goes to the lowest bit. Separators before the first token are allowed, but
// between tokens there must be exactly one, and the last token needs one after it as proof that it
// has ended.
TEST(TokenReader, PlainBitsAreTakenAtOnceOnlyWhenNothingElseCouldBeMeant) {
    struct Case {
        std::string input;
        bool taken;
        std::uint32_t bits;
        std::string next_after;  // start of the token next() gives afterwards
    };
    const std::vector<Case> cases = {
        {"0 1 1 0\n1", true, 0b0110, "1"},
        {"  \n1\t0\n0 1 x", true, 0b1001, "x"},
        {"0 1 1 0", false, 0, "0"},    // the last token might go on
        {"0 1 1 01 ", false, 0, "0"},  // "01" is one token
        {"0 1 2 0 ", false, 0, "0"},
        {"0 1 -1 0 ", false, 0, "0"},
        {"0 1\r\n1 0 ", false, 0, "0"},  // two separators in a row
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        test_support::ScriptedInput source({c.input});
        TokenReader fresh(source, {});
        std::uint32_t bits = 0;
        const bool taken = fresh.take_plain_bits(4, bits);
        EXPECT_EQ(taken, c.taken) << c.input;
        // After a refusal bits must still be 0, and the next() below must give the first token
        // again: a declined call consumes nothing.
        EXPECT_EQ(bits, c.bits) << c.input;
        EXPECT_EQ(fresh.next().start(), c.next_after) << c.input;
    }
}

// Sixteen plain tokens with one byte changed to each of the 256 values, at
// every place: whatever the byte, it is taken at once exactly when it keeps
// every token a lone 0 or 1 with a single separator after it.
TEST(TokenReader, PlainBitsAcceptEverySeparatorAndNothingElseAtEveryPlace) {
    // Digits stand at even places and separators at odd ones, 32 bytes in all. The bits differ
    // from their own reverse, so a wrong bit order would show.
    const std::string plain = "1 0 0 1 1 1 0 1 0 0 1 0 1 1 0 1\n";
    for (std::size_t place = 0; place < plain.size(); ++place) {
        for (int value = 0; value < 256; ++value) {
            std::string input = plain;
            input[place] = static_cast<char>(value);
            // Gives next() something to find behind the sixteen tokens. It also settles the case
            // of a separator written over the first digit: that is mere leading space, but only
            // fifteen plain tokens are left before the x.
            input += "x";
            const bool digit_place = place % 2 == 0;
            const bool keeps_plain = digit_place ? (value == '0' || value == '1')
                                                 : TokenReader::is_separator(static_cast<char>(value));
            std::uint32_t expected = 0;
            for (std::size_t token = 0; token < 16; ++token) {
                // Token n begins at byte 2n and supplies bit n.
                expected |= static_cast<std::uint32_t>(input[2 * token] == '1') << token;
            }
            test_support::ScriptedInput source({input});
            TokenReader fresh(source, {});
            std::uint32_t bits = 0;
            const bool taken = fresh.take_plain_bits(16, bits);
            ASSERT_EQ(taken, keeps_plain) << "byte " << value << " at " << place;
            if (taken) {
                ASSERT_EQ(bits, expected) << "byte " << value << " at " << place;
                ASSERT_EQ(fresh.next().start(), "x");
            }
        }
    }
}

}  // namespace

namespace {

// The reads are cut at every size, so the mark may arrive a byte at a time.
std::vector<std::string> read_all_in_chunks(const std::string& input, std::size_t chunk) {
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        chunks.push_back(input.substr(at, chunk));
    }
    test_support::ScriptedInput source(chunks);
    TokenReader reader(source, {});
    std::vector<std::string> seen;
    for (const Token* token = &reader.next(); token->kind != Kind::end_of_input; token = &reader.next()) {
        seen.push_back(describe(*token));
    }
    return seen;
}

TEST(TokenReader, ByteOrderMarkIsSkippedAtTheStartOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    const auto one = describe(Kind::whole_number, Value::one, "1");
    const auto zero = describe(Kind::whole_number, Value::zero, "0");
    const auto bad = [](const std::string& s) { return describe(Kind::not_a_number, Value::other, s); };
    // Only a complete mark at the very first byte disappears; after a space, or after another
    // mark, its bytes belong to a bad token. A mark that breaks off is handed back with what
    // follows, so EF BB 1 is one token of three bytes. Literals are split before a digit, which a
    // hex escape would otherwise absorb.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {mark + "1 0\n", {one, zero}},
        {mark + "\n1", {one}},
        {mark, {}},
        {mark + mark + "1", {bad(mark + "1")}},
        {"1 " + mark + "0", {one, bad(mark + "0")}},
        {" " + mark + "1", {bad(mark + "1")}},
        {"\xEF\xBB", {bad("\xEF\xBB")}},
        {"\xEF\xBB" "1 0", {bad("\xEF\xBB" "1"), zero}},
        {"\xEF" "1", {bad("\xEF" "1")}},
    };
    for (const auto& [input, expected] : cases) {
        // Size 1 delivers the mark in three reads, 2 splits it, 3 ends a read exactly behind it,
        // and 4 brings the following byte along.
        for (std::size_t chunk = 1; chunk <= 4; ++chunk) {
            EXPECT_EQ(read_all_in_chunks(input, chunk), expected)
                << "input \"" << input << "\" in chunks of " << chunk;
        }
    }
}

// Waiting for the rest of a mark must not hold back a typed line that cannot
// be one: a person at the keyboard would wait for an answer that never comes.
TEST(TokenReader, InputThatCannotBeAByteOrderMarkIsNotHeldBack) {
    for (const std::string line : {"x\n", "1\n", "\xEF" "1\n"}) {
        std::size_t reads = 0;
        test_support::ScriptedInput source({line, "0\n"}, [&](std::size_t) { ++reads; });
        TokenReader reader(source, {});
        reader.next();
        // The first chunk holds a complete line, so a second read would mean that the reader
        // waited for more. For EF 1 the second byte already rules a mark out.
        EXPECT_EQ(reads, 1U) << line;
    }
}

}  // namespace

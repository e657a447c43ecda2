/*
 * Google Test cases that check how puzzle text and board names become puzzles or faults, and how
 * puzzles are written back as text. Most go through the parse helper, which feeds a string to a
 * parser in pieces of a chosen size and returns what finish gives: a Puzzle or a PuzzleFault. Many
 * cases repeat a text with other piece sizes, because the outcome must not depend on where the
 * bytes are cut. The writer tests run the path the other way, from puzzle to text and through
 * parse again, and the name tests call load_puzzle or board_named instead. Two tests drive a
 * reader directly, since they check which call first returns false.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "language/puzzle_fault_text.hpp"
#include "puzzle/board_form_reader.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_file_parser.hpp"
#include "puzzle/puzzle_source.hpp"
#include "puzzle/puzzle_writer.hpp"
#include "support/literal_enumeration.hpp"
#include "support/reference_gf2.hpp"

namespace {

using toggle_solver::Puzzle;
using toggle_solver::PuzzleFault;
using toggle_solver::PuzzleFaultKind;
using toggle_solver::PuzzleFileParser;

// With the default piece, substr takes the whole text, and adding npos to 0 gives the largest
// size_t, which ends the loop after one feed. An empty text is never fed, so finish alone has to
// report it. The piece must not be 0, or the loop would never advance.
std::variant<Puzzle, PuzzleFault> parse(std::string_view text, std::size_t piece = std::string_view::npos) {
    PuzzleFileParser parser("test.txt");
    for (std::size_t at = 0; at < text.size(); at += piece) {
        if (!parser.feed(text.substr(at, piece))) {
            break;
        }
    }
    // A refusal in feed only ends the loop. The fault itself is handed out here, by the same call
    // that gives the finished puzzle.
    return parser.finish();
}

// Three switches and two targets, so two rows of three digits: a row for each target, a digit for
// each switch. Row 110 means that switches 1 and 2 act on target 1.
const std::string small = "switches 1x3\ntargets 1x2\n110\n011\n";

// Text as UTF-16 code units of ASCII, with the byte-order mark first.
std::string utf16(std::string_view ascii, bool little_endian) {
    // Neither mark holds a zero byte, so building the string from a literal keeps both bytes.
    std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        // The letter s becomes 73 00 in little-endian order and 00 73 in big-endian order. Each
        // byte is widened on its own, so the three bytes of the dash in AcceptedSpellings turn
        // into three code units; that is harmless there because they stand in a comment.
        bytes.push_back(little_endian ? c : '\0');
        bytes.push_back(little_endian ? '\0' : c);
    }
    return bytes;
}

// Compares the built-in wiring with a table kept apart from the solver's own code, target by
// target.
TEST(PuzzleFile, TheBuiltInFileIsThePublishedWiring) {
    const Puzzle puzzle = toggle_solver::built_in_puzzle();
    EXPECT_EQ(puzzle.switches, (toggle_solver::GridShape{5, 5}));
    EXPECT_EQ(puzzle.targets, (toggle_solver::GridShape{4, 4}));
    for (std::size_t t = 0; t < 16; ++t) {
        std::vector<int> switches;
        for (std::size_t s = 0; s < 25; ++s) {
            if (puzzle.bits().get(t, s)) {
                // The matrix counts switches from 0 and the table from 1. As s rises, the list
                // comes out in ascending order, which the vector comparison below depends on.
                switches.push_back(static_cast<int>(s) + 1);
            }
        }
        EXPECT_EQ(switches, oracle::switches_per_target[t]) << "target " << t + 1;
    }
}

// Spellings that must all read as the same small puzzle, whatever pieces
// the bytes arrive in.
TEST(PuzzleFile, AcceptedSpellings) {
    // Besides byte-order marks and line endings, the list covers comments at the start, at the end
    // and glued to a row, blank lines, blanks between digits, a capital X in a size, and a last
    // row without a line break.
    const std::vector<std::string> spellings = {
        small,
        "\xEF\xBB\xBF" + small,
        "switches 1x3\r\ntargets 1x2\r\n110\r\n011\r\n",
        "# a comment\n\n  switches 1 x 3   # grid\n\ttargets 1X2\n1 1 0\n\n0\t1 1  # target 2",
        "switches 1x3\ntargets 1x2\n110#no space before the comment\n011",
        // as Windows PowerShell 5.1's '>' writes, and the other byte order
        utf16("switches 1x3\r\ntargets 1x2\r\n110\r\n011\r\n", true),
        utf16("# \xE2\x80\x94 dash\nswitches 1x3\ntargets 1x2\n110\n011", false),
        // two states said out loud
        "switches 1x3\ntargets 1x2\nstates 2\n110\n011\n",
    };
    // std::get throws if the plain spelling is refused, so the test fails here before it compares
    // anything with it.
    const auto expected = std::get<Puzzle>(parse(small));
    for (const auto& text : spellings) {
        // Pieces of 1 split the three-byte UTF-8 mark, each two-byte UTF-16 unit and each CR LF
        // pair over separate feeds. Pieces of 5, being odd, also cut inside UTF-16 units, at
        // changing places in the text.
        for (const std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            const auto result = parse(text, piece);
            ASSERT_TRUE(std::holds_alternative<Puzzle>(result)) << text << " in pieces of " << piece;
            const auto& puzzle = std::get<Puzzle>(result);
            EXPECT_EQ(puzzle.switches, expected.switches);
            EXPECT_EQ(puzzle.targets, expected.targets);
            EXPECT_EQ(puzzle.wiring, expected.wiring);
        }
    }
}

// One refused text with the whole fault it must give. A case that leaves out saw expects an empty
// excerpt, so a fault that quotes something unexpectedly fails too.
struct BadFile {
    const char* name;
    std::string text;
    PuzzleFaultKind kind;
    // Counted from 1, with comment lines and blank lines included. It is 0 when the text ends
    // without any header, as there is no line to point at.
    std::size_t line;
    // The values a message is filled with, in a fixed order that depends on the kind. For
    // row_too_short, 1, 2, 3 means row 1 has 2 entries where 3 are needed.
    std::vector<std::string> details;
    std::string saw = {};
};

// Checks kind, line, source, details and excerpt together, so changing the order of a fault's
// details breaks this test even if the kind stays right.
TEST(PuzzleFile, RefusalsNameTheFaultAndItsLine) {
    using K = PuzzleFaultKind;
    const std::string header = "switches 1x3\ntargets 1x2\n";
    // Several numbers sit just past a limit. 64x64 switches and 64x65 targets make 4096 + 4160 =
    // 8256, over the 8192 allowed with 3 states. A board line may have 1024 bytes on a narrow
    // board; with 300 columns it may have 4 * 300 + 64 = 1264, so 1265 is refused. Texts that hold
    // zero bytes are given with their length, as a plain literal would end at the first zero.
    const std::vector<BadFile> cases = {
        {"empty file", "", K::no_header, 0, {}},
        {"comments only", "# nothing\n\n", K::no_header, 0, {}},
        {"a byte-order mark only", "\xEF\xBB\xBF", K::no_header, 0, {}},
        {"targets first", "targets 1x2\nswitches 1x3\n", K::expected_switches, 1, {}, "targets 1x2"},
        {"unknown keyword", "# c\nswitch 1x3\n", K::unknown_keyword, 2, {}, "switch"},
        {"rows before the headers", "110\n", K::expected_switches, 1, {}, "110"},
        {"switches twice", "switches 1x3\nswitches 1x3\n", K::repeated_header, 2, {"switches"}},
        {"targets twice", header + "targets 1x2\n110\n011\n", K::repeated_header, 3, {"targets"}},
        {"no targets line", "switches 1x3\n", K::expected_targets, 1, {}},
        {"size 0", "switches 0x3\n", K::bad_size, 1, {"switches"}, "0x3"},
        {"size beyond the limit", "switches 1x3\ntargets 129x128\n", K::bad_size, 2, {"targets"}, "129x128"},
        // A board past 16,384 a side is read only as a plus board without
        // holes; anything else is refused at its size, as ever.
        {"a board past the sides, rule x", "board 16385x1\nrule x\n", K::bad_size, 1, {"board"}, "16385x1"},
        {"a board past the sides, holes", "board 16385x1\nshape\n", K::bad_size, 1, {"board"}, "16385x1"},
        {"a board past the sides, stencil", "board 16385x1\nstencil\n.1.\n", K::bad_size, 1, {"board"}, "16385x1"},
        {"a board past the sides, 4 states", "board 16385x1\nstates 4\n", K::bad_size, 1, {"board"}, "16385x1"},
        {"a board past the sides, 3 states", "board 16385x1\nstates 3\n", K::bad_size, 1, {"board"}, "16385x1"},
        {"a board past the plus rule's sides", "board 65537x1\n", K::bad_size, 1, {"board"}, "65537x1"},
        {"a plus board of 4 states past 4096", "board 4097x1\nstates 4\n", K::board_too_large_for_states, 2,
         {"4", "4096"}},
        {"size without x", "switches 5\n", K::bad_size, 1, {"switches"}, "5"},
        {"three sides", "switches 5x5x5\n", K::bad_size, 1, {"switches"}, "5x5x5"},
        {"huge number", "switches 99999999999999999999x1\n", K::bad_size, 1, {"switches"},
         "99999999999999999999x1"},
        {"keyword glued to size", "switches5x5\n", K::expected_switches, 1, {}, "switches5x5"},
        {"targets glued to size", "switches 1x3\ntargets1x2\n", K::expected_targets, 2, {}, "targets1x2"},
        {"UTF-16 with a bad row", utf16("switches 1x3\ntargets 1x1\n120\n", true), K::bad_row_character, 3,
         {"1"}, "2"},
        {"a lone UTF-16 surrogate", std::string("\xFF\xFE\x00\xD8s\x00", 6), K::expected_switches, 1, {}, "\xEF\xBF\xBDs"},
        {"short row", header + "11\n011\n", K::row_too_short, 3, {"1", "2", "3"}},
        {"long row", header + "110\n0111\n", K::row_too_long, 4, {"2", "3"}},
        {"a 2 in a row", header + "110\n021\n", K::bad_row_character, 4, {"2"}, "2"},
        {"a word in a row", header + "110\nabc\n", K::bad_row_character, 4, {"2"}, "abc"},
        {"binary garbage", header + std::string("\x00\x01\xff", 3), K::bad_row_character, 3, {"1"},
         std::string(1, '\0')},
        {"too few rows", header + "110\n", K::missing_rows, 3, {"1", "2"}},
        {"too few rows, no final line break", header + "110", K::missing_rows, 3, {"1", "2"}},
        {"too many rows", header + "110\n011\n# fine\n111\n", K::extra_row, 6, {"2"}},
        {"states 1", header + "states 1\n", K::bad_states, 3, {}, "states 1"},
        {"states 0", header + "states 0\n", K::bad_states, 3, {}, "states 0"},
        {"states 256", header + "states 256\n", K::bad_states, 3, {}, "states 256"},
        {"states without a number", header + "states\n", K::bad_states, 3, {}, "states"},
        {"states of a word", header + "states three\n", K::bad_states, 3, {}, "states three"},
        {"states twice", header + "states 3\nstates 3\n", K::repeated_header, 4, {"states"}},
        {"states after a row", header + "110\nstates 3\n", K::misplaced_states, 4, {}},
        {"a digit of 3 with 3 states", header + "states 3\n120\n013\n", K::bad_entry, 5, {"2", "2"}, "3"},
        {"a letter with 3 states", header + "states 3\n1a0\n", K::bad_entry, 4, {"1", "2"}, "a"},
        {"a number of 12 with 12 states", header + "states 12\n1 11 0\n0 12 1\n", K::bad_entry, 5, {"2", "11"},
         "12"},
        {"a long number with 200 states", header + "states 200\n1 0001 0\n", K::bad_entry, 4, {"1", "199"}, "0001"},
        {"a short row of numbers", header + "states 12\n1 11\n", K::row_too_short, 4, {"1", "2", "3"}},
        {"a long row of numbers", header + "states 12\n1 11 0 5\n", K::row_too_long, 4, {"1", "3"}},
        {"too large for 3 states", "switches 64x64\ntargets 64x65\nstates 3\n", K::too_large_for_states, 3,
         {"3", "8192"}},
        // The board form.
        {"a board of no size", "board\n", K::bad_size, 1, {"board"}, ""},
        {"a board of size 0", "board 0x3\n", K::bad_size, 1, {"board"}, "0x3"},
        {"an unknown board option", "board 2x2\nwrap\n", K::unknown_board_keyword, 2, {}, "wrap"},
        {"a board option twice", "board 2x2\ntorus\n# again\ntorus\n", K::repeated_board_line, 4, {"torus"}},
        {"torus with an argument", "board 2x2\ntorus 2\n", K::unknown_board_keyword, 2, {}, "torus 2"},
        {"an unknown rule", "board 2x2\nrule queen\n", K::bad_rule, 2, {}, "queen"},
        {"a board of 256 states", "board 2x2\nstates 256\n", K::bad_states, 2, {}, "states 256"},
        {"a rule and a stencil", "board 2x2\nrule x\nstencil\n1\n", K::rule_and_stencil, 3, {}},
        {"a stencil and a rule", "board 2x2\nstencil\n1\nrule x\n", K::rule_and_stencil, 4, {}},
        {"an even stencil", "board 3x3\nstencil\n11\n11\n", K::stencil_sides, 4, {"2", "2"}},
        {"a stencil of one row of two", "board 3x3\nstencil\n.1\ntorus\n", K::stencil_sides, 3, {"1", "2"}},
        {"no stencil rows", "board 3x3\nstencil\ntorus\n", K::stencil_sides, 2, {"0", "0"}},
        {"unequal stencil rows", "board 3x3\nstencil\n.1.\n1\n", K::bad_stencil_row, 4, {}, "1"},
        {"a letter in the stencil", "board 3x3\nstencil\n.1.\n1x1\n.1.\n", K::bad_stencil_row, 4, {}, "1x1"},
        {"a zero in the stencil", "board 3x3\nstencil\n.1.\n101\n.1.\n", K::bad_stencil_row, 4, {}, "101"},
        {"a short shape row", "board 2x3\nshape\noo.\noo\n", K::bad_shape_row, 4, {"2", "3"}, "oo"},
        {"a bad shape cell", "board 2x3\nshape\noxo\n", K::bad_shape_row, 3, {"1", "3"}, "oxo"},
        {"missing shape rows", "board 2x3\nshape\nooo\n", K::missing_shape_rows, 3, {"1", "2"}},
        {"only holes", "board 1x2\nshape\n..\n", K::no_cells, 3, {}},
        // (The plus rule without holes reaches 16,384 for a prime M, as its
        // names do; other rules stop at 4,096.)
        {"too long a side for 3 states", "board 4097x4\nstates 3\ntorus\nrule x\n", K::board_too_large_for_states, 4,
         {"3", "4096"}},
        // Faults a newcomer makes, each named for what it is.
        {"states before the headers", "states 3\nswitches 1x3\n", K::states_before_headers, 1, {}},
        {"states between the headers", "switches 1x3\nstates 3\ntargets 1x2\n", K::states_before_headers, 2, {}},
        {"Switches in capitals", "Switches 1x3\n", K::keyword_in_capitals, 1, {"switches"}, "Switches"},
        {"TARGETS in capitals", "switches 1x3\nTARGETS 1x2\n", K::keyword_in_capitals, 2, {"targets"}, "TARGETS"},
        {"States in capitals", header + "States 3\n", K::keyword_in_capitals, 3, {"states"}, "States"},
        {"Board in capitals", "BOARD 2x2\n", K::keyword_in_capitals, 1, {"board"}, "BOARD"},
        {"Torus in capitals", "board 2x2\nTorus\n", K::keyword_in_capitals, 2, {"torus"}, "Torus"},
        {"a word after the rows", header + "110\n011\ntorus\n", K::text_after_rows, 5, {"2"}, "torus"},
        {"a word after rows of 12 states", header + "states 12\n1 1 0\n0 11 1\n# end\nrule x\n",
         K::text_after_rows, 7, {"2"}, "rule x"},
        {"a word in a row of 12 states", header + "states 12\n1 1 0\nshape\n", K::bad_entry, 5, {"2", "11"},
         "shape"},
        {"a rule with no name", "board 2x2\nrule\n", K::missing_rule_name, 2, {}},
        {"a shape row too many", "board 1x2\nshape\no.\noo\n", K::extra_shape_row, 4, {"1"}},
        {"a hole row too many", "board 1x2\nshape\no.\n. .\n", K::extra_shape_row, 4, {"1"}},
        {"a board line over 1024 bytes", "board 1x2\nshape\n" + std::string(1025, 'o') + "\n", K::line_too_long, 3,
         {"1024"}, std::string(40, 'o')},
        {"a wide board's line over four bytes a column", "board 1x300\nshape\n" + std::string(1265, 'o') + "\n",
         K::line_too_long, 3, {"1264"}, std::string(40, 'o')},
        {"UTF-16 without a mark, little-endian", std::string("s\0w\0", 4), K::utf16_without_mark, 1, {}},
        {"UTF-16 without a mark, big-endian", std::string("\0s\0w", 4), K::utf16_without_mark, 1, {}},
        // A zero byte beside no letter is no UTF-16 text, only bytes.
        {"a binary file", std::string("\0\1\2\3", 4), K::not_text, 1, {"00 01"}},
        {"a binary file, the zero second", std::string("\x89\0PNG", 5), K::not_text, 1, {"89 00"}},
        // What follows the last row is a line after the rows, whatever its bytes.
        {"a non-ASCII line after the rows", header + "110\n011\n\xC3\xA9t\xC3\xA9\n", K::text_after_rows, 5,
         {"2"}, "\xC3\xA9t\xC3\xA9"},
        {"a non-ASCII line after rows of 3 states", header + "states 3\n120\n011\n\xE2\x80\x94 end\n",
         K::text_after_rows, 6, {"2"}, "\xE2\x80\x94 end"},
        {"a non-ASCII line after rows of 12 states", header + "states 12\n1 1 0\n0 11 1\n\xC3\xA9\n",
         K::text_after_rows, 6, {"2"}, "\xC3\xA9"},
        {"an entry too large after rows of 3 states", header + "states 3\n120\n011\n9\n", K::extra_row, 6, {"2"}},
        {"an entry too large after rows of 12 states", header + "states 12\n1 1 0\n0 11 1\n99 0\n", K::extra_row, 6,
         {"2"}},
        {"a punctuation line after the rows", header + "110\n011\n--\n", K::text_after_rows, 5, {"2"}, "--"},
        // A board's lines are no headers before wiring rows.
        {"shape twice", "board 1x2\nshape\noo\nshape\noo\n", K::repeated_board_line, 4, {"shape"}},
        {"states twice in a board", "board 2x2\nstates 3\nstates 3\n", K::repeated_board_line, 3, {"states"}},
        // An entry too long is quoted in full, as far as it is kept.
        {"a 23-digit entry", header + "states 12\n1 " + std::string(23, '9') + " 0\n", K::bad_entry, 4,
         {"1", "11"}, std::string(23, '9')},
        {"a 4-digit entry ending the file", header + "states 12\n1 0 1000", K::bad_entry, 4, {"1", "11"}, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole, and one byte at a time: the fault and its excerpt must come out the same when a
        // word, a number or a mark is spread over many feeds.
        for (const std::size_t piece : {std::string::npos, std::size_t{1}}) {
            const auto result = parse(c.text, piece);
            // An assertion that fails leaves the whole test, so the first text wrongly accepted
            // hides the cases after it. It has to be fatal, because std::get below would throw on
            // a Puzzle.
            ASSERT_TRUE(std::holds_alternative<PuzzleFault>(result));
            const auto& fault = std::get<PuzzleFault>(result);
            EXPECT_EQ(fault.kind, c.kind);
            EXPECT_EQ(fault.line, c.line);
            // The name parse gives its parser, carried into the fault unchanged.
            EXPECT_EQ(fault.source, "test.txt");
            EXPECT_EQ(fault.details, c.details);
            EXPECT_EQ(fault.saw, c.saw);
        }
    }
}

// An entry far too long keeps only its first digits, and says how long it was.
TEST(PuzzleFile, AnOverlongEntryIsShownCut) {
    // With 20 states the entries are numbers set apart by blanks, so the 5000 digits are one
    // single entry, the second of its row. The 3 before it is in range and must not be blamed.
    const std::string digits(5000, '7');
    // Pieces of 7 spread the entry over more than 700 feeds, so its length has to be counted
    // across calls and not taken from one piece.
    const auto fault = std::get<PuzzleFault>(parse("switches 1x2\ntargets 1x1\nstates 20\n3 " + digits + "\n", 7));
    EXPECT_EQ(fault.kind, PuzzleFaultKind::bad_entry);
    // The length is that of the full entry, while saw holds only the first kept_excerpt_bytes of
    // it. The message needs both numbers to say that the excerpt was cut.
    EXPECT_EQ(fault.saw_length, digits.size());
    EXPECT_EQ(fault.saw, digits.substr(0, toggle_solver::kept_excerpt_bytes));
    const std::string text =
        toggle_solver::puzzle_fault_text(fault, toggle_solver::message_catalog(toggle_solver::Language::english));
    EXPECT_NE(text.find("(cut; 5000 bytes in all)"), std::string::npos) << text;
}

// A header line is measured to its end, however long, but only its start is kept.
TEST(PuzzleFile, AnOverlongHeaderIsMeasuredInFull) {
    // 9 bytes of keyword and blank and 3 MiB of x, 3145737 bytes in all. That is more than 48
    // pieces of 65536, so the line runs over 49 feeds.
    const std::string line = "switches " + std::string(3 << 20, 'x');
    // The second line shows that measuring stops at the line break: its bytes must not be added to
    // saw_length.
    const auto fault = std::get<PuzzleFault>(parse(line + "\nmore\n", 65536));
    // An overlong line is not taken for a header although it starts with the keyword. The short
    // line "switches 5" gets bad_size instead.
    EXPECT_EQ(fault.kind, PuzzleFaultKind::expected_switches);
    EXPECT_EQ(fault.saw_length, line.size());
    // A loose bound: it pins that the excerpt stays short without fixing its exact length.
    EXPECT_LT(fault.saw.size(), 100U);
}

// A row that never ends is refused at its first digit too many; nothing of
// it is kept.
TEST(PuzzleFile, AnEndlessRowIsRefusedAtOnce) {
    // Feeds the parser by hand, because the helper hides what feed returns and this test is about
    // which call refuses.
    PuzzleFileParser parser("endless");
    EXPECT_TRUE(parser.feed("switches 1x1\ntargets 1x1\n"));
    // No line break anywhere, so a parser that waited for the end of the row before checking it
    // would accept this piece.
    const std::string zeros(1 << 20, '0');
    // A 1x1 wiring takes one digit a row, so the second zero is already too many and this same
    // call must return false.
    EXPECT_FALSE(parser.feed(zeros));
    const auto fault = std::get<PuzzleFault>(parser.finish());
    EXPECT_EQ(fault.kind, PuzzleFaultKind::row_too_long);
    EXPECT_EQ(fault.line, 3U);
}

// Entries of more states: a digit each up to 10 states, numbers past that.
TEST(PuzzleFile, EntriesOfMoreStates) {
    // An accepted text with the state count and the entries it must give.
    struct Case {
        std::string text;
        unsigned states;
        std::vector<std::uint8_t> entries;  // row by row
    };
    // The 10-state case still uses one digit an entry, as 9 is its largest value; from 11 states
    // on, an entry such as 10 needs two digits and so blanks between entries. 007 reads as 7,
    // while the refusals above show the four digits 0001 rejected. The last case ends without a
    // line break, so finish has to close its last row.
    const Case cases[] = {
        {"switches 1x3\ntargets 1x2\nstates 3\n120\n0 2 1  # spaced\n", 3, {1, 2, 0, 0, 2, 1}},
        {"switches 1x3\ntargets 1x2\n  states   10 \n909\n000\n", 10, {9, 0, 9, 0, 0, 0}},
        {"switches 1x3\ntargets 1x2\nstates 12\n1 11 0\n\t0 10\t 3\n", 12, {1, 11, 0, 0, 10, 3}},
        {"switches 1x2\ntargets 1x1\nstates 255\n254 007\n", 255, {254, 7}},
        {"switches 1x4\ntargets 1x3\nstates 100\n 99 0 5 42 \r\n7\t8 9 10# a comment\n1 2 3 4", 100,
         {99, 0, 5, 42, 7, 8, 9, 10, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Small pieces cut numbers in two. In pieces of 1, the entry 254 arrives as 2, 5 and 4 and
        // must still be one entry.
        for (const std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
            const auto result = parse(c.text, piece);
            ASSERT_TRUE(std::holds_alternative<Puzzle>(result));
            const auto& puzzle = std::get<Puzzle>(result);
            EXPECT_EQ(puzzle.states, c.states);
            std::vector<std::uint8_t> entries;
            for (std::size_t t = 0; t < puzzle.targets.cells(); ++t) {
                for (std::size_t s = 0; s < puzzle.switches.cells(); ++s) {
                    // Reads the wiring through steps, which holds amounts from 0 to states - 1,
                    // where the two-state test above uses bits. Targets are the rows and switches
                    // the columns, the order in which the text lists them.
                    entries.push_back(puzzle.steps().get(t, s));
                }
            }
            EXPECT_EQ(entries, c.entries);
        }
    }
}

// The board form: the same wiring as the board's name, a drawn stencil,
// and holes that are neither switches nor targets.
TEST(PuzzleFile, BoardForm) {
    // Throws if the name is refused, so a broken name shows up as a failure of this test and not
    // as a wrong expectation.
    const auto by_name = [](std::string_view name) { return std::get<Puzzle>(toggle_solver::load_puzzle(name)); };
    struct Case {
        std::string text;
        Puzzle expected;
    };
    // Each board text is paired with a name for the same wiring. The last two draw a rule by hand:
    // a cross of five 1s is the default plus rule, and four corners with the centre are rule x.
    const Case same_as_names[] = {
        {"board 5x5\n", by_name("lights-out:5x5")},
        {"# the X rule\nboard 6x6\nrule x\n", by_name("lights-out:6x6:rule=x")},
        {"board 4x5\ntorus\nstates 3\nrule king\n", by_name("lights-out-torus:4x5:states=3:rule=king")},
        {"board 5x5\nstencil\n.1.\n111\n.1.\n", by_name("lights-out:5x5")},
        {"board 3x4\nstates 7\nstencil\n1.1\n.1.\n1.1\n", by_name("lights-out:3x4:states=7:rule=x")},
    };
    for (const auto& c : same_as_names) {
        SCOPED_TRACE(c.text);
        for (const std::size_t piece : {std::string::npos, std::size_t{1}}) {
            // Only states and wiring are compared, since a drawn stencil and a named rule may give
            // the same wiring from different boards.
            const auto puzzle = std::get<Puzzle>(parse(c.text, piece));
            EXPECT_EQ(puzzle.states, c.expected.states);
            EXPECT_EQ(puzzle.wiring, c.expected.wiring);
            EXPECT_EQ(puzzle.wiring, c.expected.wiring);
        }
    }
    // A ring of 8 cells around a hole, each press advancing its own cell by
    // 2 and its orthogonal neighbours by 1, three states.
    const auto ring = std::get<Puzzle>(parse("board 3x3\nstates 3\nstencil\n. 1 .\n1 2 1\n. 1 .\nshape\nooo\no.o\nooo\n"));
    // Nine cells less the hole. Cells are numbered row by row with the hole skipped: 1 to 3 on
    // top, 4 and 5 in the middle, 6 to 8 below.
    ASSERT_EQ(ring.steps().rows(), 8U);
    // Cell 4 (row 2, column 1) reaches cells 1 and 6 above and below, and
    // itself twice; its right neighbour is the hole.
    std::vector<unsigned> reached;
    // Reads column 3, the switch of cell 4, down the rows of all 8 targets.
    for (std::size_t t = 0; t < 8; ++t) {
        reached.push_back(ring.steps().get(t, 3));
    }
    // The 1 at index 0 is cell 1 above, the 2 at index 3 is cell 4 itself and the 1 at index 5 is
    // cell 6 below. Index 4 is cell 5, across the hole, and stays 0: a press does not jump over a
    // hole, and without torus it does not wrap round the edge either.
    EXPECT_EQ(reached, (std::vector<unsigned>{1, 0, 0, 2, 0, 1, 0, 0}));
    // A wide board's shape rows, spaced out, are as long as its columns ask.
    std::string spaced;
    // 2999 open cells and a hole at the end. With its blanks the row is 5999 bytes long, well over
    // the 1024 that a narrow board allows a line.
    for (std::size_t c = 0; c < 3000; ++c) {
        spaced += c == 2999 ? ".\n" : "o ";
    }
    const auto wide = std::get<Puzzle>(parse("board 2x3000\nshape\n" + spaced + spaced));
    ASSERT_TRUE(wide.board.has_value());
    // Holes are stored in one list, row by row. The last column of row 1 is index 2999 and that of
    // row 2 is 3000 + 2999 = 5999; the count of 2 shows that no other cell became a hole.
    EXPECT_EQ(std::count(wide.board->holes.begin(), wide.board->holes.end(), true), 2);
    EXPECT_TRUE(wide.board->holes[2999]);
    EXPECT_TRUE(wide.board->holes[5999]);
}

// A stencil drawn larger than the board can use is kept only as far as it
// reaches, and wires the board as drawn: on a plane the offsets within a
// side less one, on a torus the offsets that land together added up.
TEST(PuzzleFile, ALargeStencilIsCutToTheBoardAndWiresItAsDrawn) {
    // A board, the size of the stencil drawn on it, and the largest stencil the parser may keep
    // from it.
    struct Case {
        std::size_t rows, columns;
        bool torus;
        unsigned states;
        std::size_t stencil_rows, stencil_columns;
        std::size_t most_rows, most_columns;  // what may be kept of it
    };
    // On a plane a side of n can use offsets from -(n - 1) to n - 1, so 2n - 1 lines are enough: 5
    // for 3 rows and 7 for 4 columns. On a torus n offsets are enough, rounded up to an odd count:
    // 3 for a side of 3, 5 for a side of 4. A stencil already narrower than that keeps its size,
    // as the 3 rows do in the 3x31 case.
    const Case cases[] = {
        {3, 4, false, 2, 21, 15, 5, 7},
        {3, 4, false, 5, 3, 31, 3, 7},
        {1, 1, false, 3, 41, 1, 1, 1},
        {3, 4, true, 2, 21, 15, 3, 5},
        {4, 5, true, 7, 17, 13, 5, 5},
        {5, 2, true, 3, 3, 9, 3, 3},   // folded sideways only
        {3, 3, true, 10, 9, 9, 3, 3},  // sums mod 10 are digits
        {2, 2, true, 200, 15, 15, 15, 15},  // sums past 9: kept as drawn
    };
    // A fixed seed, and a generator whose sequence the standard defines, so a failing stencil
    // comes back on the next run.
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + (c.torus ? " torus" : "") +
                     " states " + std::to_string(c.states) + ", stencil " + std::to_string(c.stencil_rows) + "x" +
                     std::to_string(c.stencil_columns));
        // The stencil as drawn, filled beside the text and never cut. It is what the parser's
        // shortened copy is measured against.
        toggle_solver::Stencil drawn{c.stencil_rows, c.stencil_columns, {}};
        std::string text = "board " + std::to_string(c.rows) + "x" + std::to_string(c.columns) + "\nstencil\n";
        for (std::size_t r = 0; r < c.stencil_rows; ++r) {
            for (std::size_t col = 0; col < c.stencil_columns; ++col) {
                // About a third of the cells are 0, written as a dot; the rest are 1 to 9. Digits
                // may exceed the number of states, as with 2 states here, and must still wire the
                // board correctly.
                const auto steps = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : 1 + random() % 9);
                drawn.steps.push_back(steps);
                text.push_back(steps == 0 ? '.' : static_cast<char>('0' + steps));
            }
            text.push_back('\n');
        }
        // The edges and states after the stencil: the cut waits for them.
        text += (c.torus ? "torus\n" : "") + std::string("states ") + std::to_string(c.states) + "\n";
        const auto puzzle = std::get<Puzzle>(parse(text, 5));
        ASSERT_TRUE(puzzle.board && puzzle.board->stencil);
        const toggle_solver::Stencil& kept = *puzzle.board->stencil;
        EXPECT_LE(kept.rows, c.most_rows);
        EXPECT_LE(kept.columns, c.most_columns);
        // Both sides must stay odd so that the stencil still has a middle cell to lay on the
        // pressed one.
        EXPECT_EQ(kept.rows % 2, 1U);
        EXPECT_EQ(kept.columns % 2, 1U);
        // A stencil row in a file has one digit for each cell, so a sum above 9 could not be
        // written out again. This is why the 200-state case keeps its stencil as drawn.
        EXPECT_TRUE(std::all_of(kept.steps.begin(), kept.steps.end(), [](std::uint8_t s) { return s <= 9; }));
        // Takes size, edges and states from the parsed board and puts the full stencil back, so
        // any difference in the wiring below can come only from the cutting.
        toggle_solver::Board as_drawn = *puzzle.board;
        as_drawn.stencil = drawn;
        const Puzzle expected = toggle_solver::board_puzzle(as_drawn);
        EXPECT_EQ(puzzle.wiring, expected.wiring);
        // Written out and read back, the cut stencil is the same board.
        std::string written;
        toggle_solver::write_puzzle_file(puzzle, "cut", [&written](std::string_view part) { written.append(part); });
        EXPECT_EQ(std::get<Puzzle>(parse(written)).wiring, expected.wiring);
    }
}

// A plus board without holes past the other boards' sides is written as a
// file that reads back as the same board, as its name does (64-bit: where
// sizes are 32 bits the names stop at the other boards' sides too).
TEST(PuzzleFile, PlusBoardsPastTheOtherBoardsSidesAreWrittenAsFilesThatReadBack) {
    // Checked at run time, so the test still compiles where sizes are 32 bits and is reported
    // there as skipped, not passed.
    if (sizeof(std::size_t) < 8) {
        GTEST_SKIP() << "the plus rule's longer sides need 64-bit sizes";
    }
    // The sizes lie past what other boards may have: over 16384 a side for two states and over
    // 4096 for a prime number of states such as 3 or 251, on planes and on tori.
    for (const std::string name : {"lights-out:16385x3", "lights-out-torus:65536x2", "lights-out:2x65536",
                                   "lights-out:4097x5:states=3", "lights-out-torus:16384x16384:states=251"}) {
        SCOPED_TRACE(name);
        const auto named = toggle_solver::board_named(name);
        // board_named may give nothing, or something that is not a Board. Both are ruled out
        // before the value is taken.
        ASSERT_TRUE(named && std::holds_alternative<toggle_solver::Board>(*named));
        const toggle_solver::Board& board = std::get<toggle_solver::Board>(*named);
        const Puzzle puzzle = toggle_solver::board_puzzle(board);
        std::string written;
        toggle_solver::write_puzzle_file(puzzle, name, [&written](std::string_view part) { written.append(part); });
        const auto read = parse(written);
        ASSERT_TRUE(std::holds_alternative<Puzzle>(read)) << written;
        const Puzzle& back = std::get<Puzzle>(read);
        ASSERT_TRUE(back.board);
        // Boards are compared by the name each one produces, not by the spelling used in the list
        // above.
        EXPECT_EQ(toggle_solver::board_name(*back.board), toggle_solver::board_name(board));
        std::string again;
        toggle_solver::write_puzzle_file(back, name, [&again](std::string_view part) { again.append(part); });
        // Writing the puzzle that was read back must give the same bytes, so a second round trip
        // changes nothing.
        EXPECT_EQ(again, written);
    }
}

// A stencil is kept while it is read; past what may be kept, it is refused
// at the first row too many, its width known from the first row.
TEST(PuzzleFile, AStencilPastWhatMayBeKeptIsRefusedAtTheRowTooMany) {
    // The last argument is the number of cells a stencil may hold. Using the reader directly lets
    // the test set it to 12, so that a few short rows reach it.
    toggle_solver::BoardFormReader reader("test.txt", {1, 1}, 12);
    ASSERT_TRUE(reader.take_line("stencil", 2));
    for (std::size_t line = 3; line < 7; ++line) {
        ASSERT_TRUE(reader.take_line("1.1", line)) << line;
    }
    // A fifth row would make 15 cells, so it is refused when it arrives and not at the end of the
    // stencil.
    EXPECT_FALSE(reader.take_line("111", 7));
    const auto fault = std::get<PuzzleFault>(reader.finish(7));
    EXPECT_EQ(fault.kind, PuzzleFaultKind::stencil_too_large);
    EXPECT_EQ(fault.line, 7U);
    // The width of the first row, the rows that fit, 12 / 3 = 4, and the limit.
    EXPECT_EQ(fault.details, (std::vector<std::string>{"3", "4", "12"}));
    using toggle_solver::Language;
    // The same three details fill both languages, each in its own order: 12, 4, 3 in English and
    // 12, 3, 4 in Korean.
    EXPECT_EQ(toggle_solver::puzzle_fault_text(fault, toggle_solver::message_catalog(Language::english)),
              "test.txt:7: the stencil is too large: it may hold 12 cells in all, so at most 4 rows as wide as its "
              "first (3)");
    EXPECT_EQ(toggle_solver::puzzle_fault_text(fault, toggle_solver::message_catalog(Language::korean)),
              "test.txt:7: 스텐실이 너무 커요: 스텐실은 모두 12칸까지라서 첫 줄처럼 3칸인 줄은 4줄까지만 쓸 수 있어요");
}

// Writes puzzles of several kinds as text and checks that parsing gives back sizes, wiring, states
// and board.
TEST(PuzzleFile, WrittenPuzzlesReadBackTheSame) {
    std::vector<Puzzle> puzzles;
    puzzles.push_back(toggle_solver::built_in_puzzle());
    puzzles.push_back(toggle_solver::lights_out_board({3, 7}, toggle_solver::BoardEdges::torus));
    puzzles.push_back(toggle_solver::lights_out_board({1, 1}, toggle_solver::BoardEdges::plane));
    // Rows of 150 digits without a space: read eight at a time, across words.
    std::mt19937_64 random(5);
    // Nine rows for the 3x3 targets and 150 columns for the switches. It has no board, so it must
    // be written as plain wiring.
    puzzles.push_back({{1, 150}, {3, 3}, 2, test_support::random_matrix(9, 150, 0.5, random), {}, {}});
    // Stencil, torus, holes and five states together. The stencil holds a 9, more than the states,
    // and the board read back must still equal this one.
    puzzles.push_back(std::get<Puzzle>(parse("board 3x3\nstates 5\ntorus\nstencil\n1.4\n.2.\n3.9\nshape\no.o\nooo\n.oo\n")));
    puzzles.push_back(std::get<Puzzle>(parse("board 2x7\nrule knight\n")));
    // 3 and 10 states are written as digits, 11 is the first count that needs numbers, and 255 is
    // the largest count allowed.
    for (const unsigned states : {3U, 10U, 11U, 255U}) {
        puzzles.push_back(toggle_solver::board_puzzle({3, 4}, toggle_solver::BoardRule::king,
                                                      toggle_solver::BoardEdges::torus, states));
        for (std::size_t t = 0; t < 12; ++t) {
            // Puts the largest entry, states - 1, once in each row. As 7 and 12 share no factor,
            // the columns 0, 7, 2, 9 and so on are all different, so wide entries turn up in every
            // column.
            puzzles.back().steps().set(t, (t * 7) % 12, static_cast<std::uint8_t>(states - 1));
            puzzles.back().board.reset();  // no longer the board: written as a wiring
        }
    }
    for (const auto& puzzle : puzzles) {
        std::string text;
        // A line break in the name must not leave the rest of it on a line of its own, as the
        // parser would refuse that line.
        toggle_solver::write_puzzle_file(puzzle, "name\nwith a break?", [&text](std::string_view part) {
            text.append(part);
        });
        // 7 and 13 are no multiples of 8, so the cuts fall at changing places within the groups of
        // digits that the reader takes at once.
        for (const std::size_t piece : {std::string::npos, std::size_t{7}, std::size_t{13}}) {
            const auto read = std::get<Puzzle>(parse(text, piece));
            EXPECT_EQ(read.switches, puzzle.switches);
            EXPECT_EQ(read.targets, puzzle.targets);
            EXPECT_EQ(read.wiring, puzzle.wiring);
            EXPECT_EQ(read.states, puzzle.states);
            // Also checks the plain wirings: they have no board, and reading them must not produce
            // one.
            EXPECT_EQ(read.board, puzzle.board);
        }
    }
}

// The example files shipped beside the built-in one are puzzles, not refusals.
// Rows are read a word of digits at a time where they can be, and a byte
// at a time where the text comes in pieces too small for that. Every byte
// value at every place of a 140-digit row must read the same both ways: the
// same wiring, or the same fault on the same line.
TEST(PuzzleFile, EveryByteAtEveryPlaceOfALongRowReadsAsByteByByte) {
    std::mt19937_64 random(64);
    const auto wiring = test_support::random_matrix(2, 140, 0.5, random);
    std::string rows[2];
    for (std::size_t t = 0; t < 2; ++t) {
        for (std::size_t s = 0; s < 140; ++s) {
            rows[t].push_back(wiring.get(t, s) ? '1' : '0');
        }
    }
    // The changed row is the second and last, so an inserted line break may split it into a short
    // row or add an empty line after it.
    const std::string header = "switches 1x140\ntargets 1x2\n";
    std::size_t accepted = 0;
    // 141 places, counting the one after the last digit. With 256 byte values that makes 36096
    // texts, each parsed twice.
    for (std::size_t place = 0; place <= 140; ++place) {
        for (int value = 0; value < 256; ++value) {
            std::string row = rows[1];
            // The byte is inserted and replaces nothing. A further digit therefore makes the row
            // too long, while a blank leaves its 140 digits as they were.
            row.insert(place, 1, static_cast<char>(value));
            const std::string text = header + rows[0] + "\n" + row + "\n";
            SCOPED_TRACE(testing::Message() << "byte " << value << " before digit " << place);
            const auto whole = parse(text);
            const auto by_byte = parse(text, 1);
            // Both must be puzzles or both faults. Once this holds, std::get on by_byte below
            // cannot throw.
            ASSERT_EQ(whole.index(), by_byte.index());
            if (const auto* puzzle = std::get_if<Puzzle>(&whole)) {
                EXPECT_EQ(puzzle->wiring, std::get<Puzzle>(by_byte).wiring);
                ++accepted;
            } else {
                const auto& fault = std::get<PuzzleFault>(whole);
                EXPECT_EQ(fault.kind, std::get<PuzzleFault>(by_byte).kind);
                EXPECT_EQ(fault.line, std::get<PuzzleFault>(by_byte).line);
                EXPECT_EQ(fault.details, std::get<PuzzleFault>(by_byte).details);
            }
        }
    }
    // Blanks inside the row, at least, are read past.
    EXPECT_GE(accepted, 2U * 141U);
}

TEST(PuzzleFile, TheShippedExamplesAreRead) {
    std::size_t files = 0;
    // The path is relative, so the test has to run from the directory that holds puzzles; if there
    // is none, the iterator throws. Each entry in it counts as an example, so anything else put
    // there would have to parse as well.
    for (const auto& entry : std::filesystem::directory_iterator("puzzles")) {
        SCOPED_TRACE(entry.path().string());
        const auto result = toggle_solver::load_puzzle(entry.path().string());
        // Not fatal, so one run reports each example that is refused.
        EXPECT_TRUE(std::holds_alternative<Puzzle>(result));
        ++files;
    }
    // Without this, an empty directory would pass, as the loop would check nothing.
    EXPECT_GE(files, 3U);
}

TEST(PuzzleFile, BoardNames) {
    // Each name is paired with whether it must load. Option words are matched exactly, an option
    // may not come twice, and torus may not be added to a name that already says it. Sizes take x
    // or X between plain numbers without sign, blank or leading zeros. The plus rule reaches 65536
    // a side with 2 states and 16384 with 3 or 251, but 4 states stop at 4096 and 255 states are
    // refused at 16384.
    const std::vector<std::pair<std::string, bool>> names = {
        {"lights-out:5x5", true},       {"lights-out:1x128", true},   {"lights-out-torus:128x1", true},
        {"lights-out:0x5", false},      {"lights-out:16385x1", true},  {"lights-out:16384x3", true},
        {"lights-out:4097x1:states=3", true}, {"lights-out:4096x2:states=3", true}, {"lights-out-torus:1x256", true},  {"lights-out:5", false},
        {"lights-out:5x5x5", true},    {"lights-out:", false},       {"lights-out:x5", false},
        {"lights-out-torus:5x", false}, {"lights-out: 5x5", false},   {"lights-out:+5x5", false},
        {"lights-out:5x5:states=3", true}, {"lights-out:5x5:rule=king:torus:states=255", true},
        {"lights-out:6x6:rule=x", true}, {"lights-out-torus:5x5:rule=knight", true},
        {"lights-out:64x64:states=3:rule=row-column", true}, {"lights-out:0005x5", false},
        {"lights-out:5x5:states=1", false}, {"lights-out:5x5:states=256", false}, {"lights-out:5x5:states=", false},
        {"lights-out:5X5", true}, {"lights-out-torus:3X4:states=3", true}, {"lights-out:5xX5", false},
        {"lights-out:5x5:torus:torus", false},
        {"lights-out-torus:5x5:torus", false}, {"lights-out:5x5:states=3:states=3", false},
        {"lights-out:5x5:rule=x:rule=x", false}, {"lights-out:5x5:", false}, {"lights-out:5x5:Torus", false},
        {"lights-out-torus:128x128:states=3", true}, {"lights-out-torus:4097x2:states=3", true}, {"lights-out:128x128:states=3", true}, {"lights-out:128x128:states=2", true},
        // The plus rule reaches further where its polynomials serve: two
        // states and prime M, plane and torus; other rules and composite M
        // do not.
        {"lights-out:65536x1", true}, {"lights-out:65537x1", false}, {"lights-out-torus:1x65536", true},
        {"lights-out:3x65536:rule=plus", true}, {"lights-out:3x65536:torus", true}, {"lights-out-torus:1x65537", false},
        {"lights-out:16385x1:rule=x", false}, {"lights-out:16385x1:rule=king", false},
        {"lights-out:16385x1:rule=row-column", false}, {"lights-out-torus:16385x1:rule=knight", false},
        {"lights-out:16384x2:states=3", true}, {"lights-out-torus:2x16384:states=251", true},
        {"lights-out:16385x1:states=3", false}, {"lights-out:4097x1:states=4", false},
        {"lights-out:4096x1:states=4", true}, {"lights-out:4097x1:states=3:rule=x", false},
        {"lights-out:16384x1:states=255", false},
    };
    for (const auto& [name, good] : names) {
        const auto result = toggle_solver::load_puzzle(name);
        if (good) {
            EXPECT_TRUE(std::holds_alternative<Puzzle>(result)) << name;
        } else {
            ASSERT_TRUE(std::holds_alternative<PuzzleFault>(result)) << name;
            // A name refused for its form gives this one kind, and saw holds the whole name, not
            // the part that was wrong.
            EXPECT_EQ(std::get<PuzzleFault>(result).kind, PuzzleFaultKind::bad_board_name) << name;
            EXPECT_EQ(std::get<PuzzleFault>(result).saw, name);
        }
    }
    // A rule that is not one is named, the board name being the place.
    struct NamedFault {
        // A name whose form is right but whose rule is not, with the word the fault must quote.
        std::string name;
        PuzzleFaultKind kind;
        std::string saw;
    };
    // Rule names are matched by case, so Plus is no rule. An empty name after rule= has its own
    // kind, with nothing to quote.
    const std::vector<NamedFault> rule_faults = {
        {"lights-out:5x5:rule=queen", PuzzleFaultKind::bad_rule, "queen"},
        {"lights-out:5x5:torus:rule=Plus", PuzzleFaultKind::bad_rule, "Plus"},
        {"lights-out:5x5:rule=", PuzzleFaultKind::missing_rule_name, ""},
    };
    for (const auto& c : rule_faults) {
        const auto result = toggle_solver::load_puzzle(c.name);
        ASSERT_TRUE(std::holds_alternative<PuzzleFault>(result)) << c.name;
        const auto& fault = std::get<PuzzleFault>(result);
        EXPECT_EQ(fault.kind, c.kind) << c.name;
        // There is no file to point at, so the board name stands as the source and the line below
        // is 0.
        EXPECT_EQ(fault.source, c.name);
        EXPECT_EQ(fault.line, 0U) << c.name;
        EXPECT_EQ(fault.saw, c.saw) << c.name;
    }
}

}  // namespace

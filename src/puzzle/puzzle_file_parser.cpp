#include "puzzle/puzzle_file_parser.hpp"

#include "puzzle/form_numbers.hpp"
#include "puzzle/header_line.hpp"
#include "puzzle/keyword_spelling.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toggle_solver {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A header is short; a line longer than this is no header, whatever follows.
constexpr std::size_t longest_header = 200;
// A board's shape row holds a cell per column, perhaps spaced out, and a
// stencil row reaches at most across the board and back: a line of a board
// may be this long, or four bytes a column on a wider board.
constexpr std::size_t longest_board_line = 1024;

// Eight '0' or '1' bytes at once: their low bits, first byte lowest.
std::optional<unsigned> eight_digits(const char* bytes) {
    // Assembled byte by byte, first byte lowest, on any byte order; compilers
    // make this one load where the order is already little-endian.
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        v |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    // '0' is 0x30 and '1' is 0x31, so with the lowest bit of each byte masked off both leave 0x30,
    // and no other byte does.
    if ((v & 0xFEFEFEFEFEFEFEFEULL) != 0x3030303030303030ULL) {
        return std::nullopt;
    }
    // The multiplier has bits at 56, 49, 42 and so on down to 7, so byte i's bit, at 8i, is also
    // copied to 8i + 56 - 7i = 56 + i, and the top byte collects all eight in order. No two
    // products share a position, so no carry disturbs them. "11000000" gives 3, and "00000001"
    // gives 128.
    const std::uint64_t low_bits = v & 0x0101010101010101ULL;
    return static_cast<unsigned>((low_bits * 0x0102040810204080ULL) >> 56);
}

// Sixty-four '0' or '1' bytes: their low bits, first byte lowest.
std::optional<Word> sixty_four_digits(const char* bytes) {
#if defined(__SSE2__)
    // Sixteen bytes a step: each byte's low bit moved to its top, where one
    // instruction gathers all sixteen.
    const __m128i zero_or_one = _mm_set1_epi8(1);
    const __m128i one = _mm_set1_epi8('1');
    Word digits = 0;
    // Validity is gathered over the four steps and tested once after the loop, so digits may hold
    // nonsense until that test has passed.
    int all_digits = 0xFFFF;
    for (std::size_t i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        // Setting the low bit turns both '0' and '1' into '1' and no other byte into it, so one
        // comparison checks both digits.
        all_digits &= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v, zero_or_one), one));
        // The shift works on 16-bit lanes, so bits of a lane's lower byte spill into its upper
        // one, but only below the top bit; the top bit of each byte is still that byte's own low
        // bit, and the mask reads nothing else.
        digits |= Word{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)))} << (16 * i);
    }
    if (all_digits != 0xFFFF) {
        return std::nullopt;
    }
    return digits;
#else
    Word digits = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto eight = eight_digits(bytes + 8 * i);
        if (!eight) {
            return std::nullopt;
        }
        digits |= Word{*eight} << (8 * i);
    }
    return digits;
#endif
}

// Bytes as "00 01", for a file that is no text.
std::string hexadecimal(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

}  // namespace

// The common case, long runs of digits inside a wiring row, a word or eight
// digits at a time.
std::size_t PuzzleFileParser::take_digit_run(std::string_view bytes, std::size_t at) {
    const std::size_t switches = puzzle_.switches.cells();
    // With every row filled there is no row to write to. The bytes are left to take(), which
    // reports the extra row or the stray text.
    if (rows_ == puzzle_.targets.cells()) {
        return at;
    }
    const auto row = puzzle_.bits().row(rows_);
    // A whole word of the row at once where the row is word-aligned.
    while (digits_ % word_bits == 0 && at + word_bits <= bytes.size() && digits_ + word_bits <= switches) {
        const auto digits = sixty_four_digits(bytes.data() + at);
        if (!digits) {
            break;
        }
        // A plain assignment is enough: digits_ stands at the start of this word, so no digit of
        // it has been stored yet. The loop below adds to words already begun and has to use |=.
        row[digits_ / word_bits] = *digits;
        digits_ += word_bits;
        at += word_bits;
        // These digits bypass take(), which normally lowers this flag. Left raised after a last
        // row without a line break, it would make finish() name the line before.
        at_line_start_ = false;
    }
    while (at + 8 <= bytes.size() && digits_ + 8 <= switches) {
        const auto digits = eight_digits(bytes.data() + at);
        if (!digits) {
            break;
        }
        const std::size_t word = digits_ / word_bits;
        const std::size_t shift = digits_ % word_bits;
        row[word] |= Word{*digits} << shift;
        // Eight digits that start past bit 56 straddle two words, which happens when blanks or a
        // piece's end have put the row out of step. At shift 60, four bits go to this word and the
        // other four, shifted down by 4, to the next. The next word exists because digits_ + 8 is
        // within the row, and the test also avoids a shift by the full word size at shift 0.
        if (shift > word_bits - 8) {
            row[word + 1] |= Word{*digits} >> (word_bits - shift);
        }
        digits_ += 8;
        at += 8;
        at_line_start_ = false;
    }
    return at;
}

// The common case with more than ten states: whole entries, each with the
// blank after it, inside a wiring row. Anything else (a line's end, a
// comment, an entry too large, a row too long) is left to take() byte by
// byte, which words the faults.
std::size_t PuzzleFileParser::take_number_run(std::string_view bytes, std::size_t at) {
    const std::size_t switches = puzzle_.switches.cells();
    if (rows_ == puzzle_.targets.cells()) {
        return at;
    }
    while (at < bytes.size()) {
        std::size_t end = at;
        unsigned value = 0;
        while (end < bytes.size() && end - at < 3 && is_digit(bytes[end])) {
            value = value * 10 + static_cast<unsigned>(bytes[end] - '0');
            ++end;
        }
        // An entry that touches the end of the piece is not stored, since its next digits may come
        // in the next piece; take() collects it in number_ instead. A fourth digit stops the run
        // too, as it is not a blank. With 12 states, "11 " is stored here, while "12 " is left for
        // end_number() to refuse.
        if (end == at || end == bytes.size() || !is_blank(bytes[end]) || value >= puzzle_.states ||
            digits_ == switches) {
            break;
        }
        puzzle_.steps().set(rows_, digits_, static_cast<std::uint8_t>(value));
        ++digits_;
        at_line_start_ = false;
        at = end + 1;
        while (at < bytes.size() && is_blank(bytes[at])) {
            ++at;
        }
    }
    return at;
}

bool PuzzleFileParser::feed(std::string_view bytes) {
    if (!byte_order_decided_) {
        // The first two bytes tell UTF-16 (as Windows PowerShell 5.1 writes
        // with '>') from UTF-8 or ASCII.
        while (start_bytes_.size() < 2 && !bytes.empty()) {
            start_bytes_.push_back(bytes.front());
            bytes.remove_prefix(1);
        }
        if (start_bytes_.size() < 2) {
            return true;
        }
        byte_order_decided_ = true;
        if (start_bytes_[0] == '\0' || start_bytes_[1] == '\0') {
            // A character of text (a letter, a digit, a blank, '#' or a line
            // break) and a zero byte: UTF-16 that lost its byte-order mark,
            // whose every other byte would otherwise be shown as \x00. Any
            // other zero byte is no text at all.
            const char other = start_bytes_[0] == '\0' ? start_bytes_[1] : start_bytes_[0];
            const bool text_like = is_letter(other) || is_digit(other) || is_blank(other) || other == '#' ||
                                   other == '\n';
            fault_ = text_like ? PuzzleFault{PuzzleFaultKind::utf16_without_mark, source_, 1, {}, {}, 0}
                               : PuzzleFault{PuzzleFaultKind::not_text, source_, 1, {hexadecimal(start_bytes_)}, {}, 0};
            return false;
        }
        if (start_bytes_ == "\xFF\xFE" || start_bytes_ == "\xFE\xFF") {
            utf16_.emplace(start_bytes_[0] == '\xFF' ? Utf16Decoder::ByteOrder::little_endian
                                                     : Utf16Decoder::ByteOrder::big_endian);
        } else if (!feed_utf8(start_bytes_)) {
            return false;
        }
    }
    if (utf16_) {
        std::string text;
        utf16_->decode(bytes, text);
        return feed_utf8(text);
    }
    return feed_utf8(bytes);
}

// Reads UTF-8 text, whether it came so or was decoded from UTF-16. The bulk readers are tried at
// each byte inside a wiring row, and the byte they stop at goes to take().
bool PuzzleFileParser::feed_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (fault_) {
            return false;
        }
        // Digits in a comment or in a line of words are not entries, so the bulk readers must be
        // kept away from both.
        if (phase_ == Phase::rows && !in_comment_ && !row_has_words_ && !start_of_file_) {
            if (puzzle_.states == 2) {
                // Both readers return the position of the first byte they did not take, which may
                // be the end of the piece; that is why it is checked before bytes[at] is read.
                at = take_digit_run(bytes, at);
            } else if (puzzle_.states > 10 && number_.empty()) {
                at = take_number_run(bytes, at);
            }
            if (at == bytes.size()) {
                break;
            }
        }
        const char c = bytes[at];
        if (start_of_file_) {
            // A byte-order mark may come split over pieces; bytes that turn
            // out not to be one are taken as they were.
            if (mark_bytes_seen_ < byte_order_mark.size() && c == byte_order_mark[mark_bytes_seen_]) {
                if (++mark_bytes_seen_ == byte_order_mark.size()) {
                    start_of_file_ = false;
                }
                continue;
            }
            start_of_file_ = false;
            // The bytes matched so far were no mark after all, so they are replayed before c:
            // after EF BB and then 'x', take() gets EF, BB and 'x' in the file's order.
            for (std::size_t i = 0; i < mark_bytes_seen_ && !fault_; ++i) {
                take(byte_order_mark[i]);
            }
            if (fault_) {
                return false;
            }
        }
        take(c);
    }
    return !fault_;
}

void PuzzleFileParser::take(char c) {
    if (c == '\n') {
        end_line();
        ++line_;
        in_comment_ = false;
        at_line_start_ = true;
        return;
    }
    at_line_start_ = false;
    if (in_comment_) {
        return;
    }
    if (c == '#') {
        in_comment_ = true;
        return;
    }
    if (phase_ == Phase::rows && !row_has_words_) {
        take_row_byte(c);
        return;
    }
    if (phase_ == Phase::lists) {
        if (!lists_->take(c, line_, puzzle_)) {
            fault_ = lists_->fault();
        }
        return;
    }
    if (phase_ == Phase::graph) {
        if (!graph_->take(c, line_)) {
            fault_ = graph_->fault();
        }
        return;
    }
    // A header, or words where a row should be: kept for the end of the line.
    if (words_.size() < (phase_ == Phase::board ? longest_board_line_ : longest_header)) {
        words_.push_back(c);
    }
    // Counted to the end of the line, however long, so that the message can
    // say how long it was; only the first bytes are kept.
    ++words_length_;
}

void PuzzleFileParser::take_row_byte(char c) {
    if (puzzle_.states > 10) {
        if (is_digit(c)) {
            // Counted to the entry's end, so that a long one is shown cut;
            // only its first digits are kept.
            if (number_.size() < kept_excerpt_bytes) {
                number_.push_back(c);
            }
            ++number_length_;
            return;
        }
        end_number();
        if (fault_ || is_blank(c)) {
            return;
        }
        if (digits_ == 0 && (is_letter(c) || rows_ == puzzle_.targets.cells())) {
            row_has_words_ = true;
            words_.assign(1, c);
            words_length_ = 1;
            return;
        }
        fault_ = PuzzleFault{PuzzleFaultKind::bad_entry, source_, line_,
                             {std::to_string(rows_ + 1), std::to_string(puzzle_.states - 1)}, std::string(1, c), 1};
        return;
    }
    if (puzzle_.states > 2 && is_digit(c)) {
        const auto value = static_cast<unsigned>(c - '0');
        if (value >= puzzle_.states && !(digits_ == 0 && rows_ == puzzle_.targets.cells())) {
            fault_ = PuzzleFault{PuzzleFaultKind::bad_entry, source_, line_,
                                 {std::to_string(rows_ + 1), std::to_string(puzzle_.states - 1)}, std::string(1, c),
                                 1};
            return;
        }
        take_entry(value);
        return;
    }
    if (c == '0' || c == '1') {
        if (digits_ == 0 && rows_ == puzzle_.targets.cells()) {
            refuse(PuzzleFaultKind::extra_row, {std::to_string(puzzle_.targets.cells())});
            return;
        }
        if (digits_ == puzzle_.switches.cells()) {
            refuse(PuzzleFaultKind::row_too_long,
                   {std::to_string(rows_ + 1), std::to_string(puzzle_.switches.cells())});
            return;
        }
        if (c == '1') {
            puzzle_.bits().set(rows_, digits_);
        }
        ++digits_;
        return;
    }
    if (is_blank(c)) {
        return;
    }
    if (digits_ == 0 && (is_letter(c) || rows_ == puzzle_.targets.cells())) {
        // Perhaps a header again, or a line after the last row: judged at
        // the end of the line.
        row_has_words_ = true;
        words_.assign(1, c);
        words_length_ = 1;
        return;
    }
    if (puzzle_.states > 2) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_entry, source_, line_,
                             {std::to_string(rows_ + 1), std::to_string(puzzle_.states - 1)}, std::string(1, c), 1};
        return;
    }
    fault_ = PuzzleFault{PuzzleFaultKind::bad_row_character, source_, line_,
                         {std::to_string(rows_ + 1)}, std::string(1, c), 1};
}

// An entry of a puzzle of more than two states, already checked below M.
void PuzzleFileParser::take_entry(unsigned value) {
    if (digits_ == 0 && rows_ == puzzle_.targets.cells()) {
        refuse(PuzzleFaultKind::extra_row, {std::to_string(puzzle_.targets.cells())});
        return;
    }
    if (digits_ == puzzle_.switches.cells()) {
        refuse(PuzzleFaultKind::row_too_long, {std::to_string(rows_ + 1), std::to_string(puzzle_.switches.cells())});
        return;
    }
    // The value is below the number of states, at most 255, so it fits a byte.
    puzzle_.steps().set(rows_, digits_, static_cast<std::uint8_t>(value));
    ++digits_;
}

void PuzzleFileParser::end_number() {
    if (number_.empty() || fault_) {
        return;
    }
    unsigned value = 0;
    for (const char c : number_) {
        value = std::min(value * 10 + static_cast<unsigned>(c - '0'), max_states + 1);
    }
    // A row after the last is one too many, whatever its entries.
    if ((number_length_ > 3 || value >= puzzle_.states) && !(digits_ == 0 && rows_ == puzzle_.targets.cells())) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_entry, source_, line_,
                             {std::to_string(rows_ + 1), std::to_string(puzzle_.states - 1)}, number_, number_length_};
        return;
    }
    number_.clear();
    number_length_ = 0;
    take_entry(value);
}

void PuzzleFileParser::end_line() {
    if (fault_) {
        return;
    }
    end_number();
    if (fault_) {
        return;
    }
    if (phase_ == Phase::lists) {
        end_list_line();
        return;
    }
    if (phase_ == Phase::graph) {
        if (!graph_->end_line(line_)) {
            fault_ = graph_->fault();
        }
        return;
    }
    if (phase_ != Phase::rows || row_has_words_) {
        take_header_line();
        words_.clear();
        words_length_ = 0;
        row_has_words_ = false;
        return;
    }
    if (digits_ == 0) {
        return;  // blank or comment only
    }
    if (digits_ < puzzle_.switches.cells()) {
        refuse(PuzzleFaultKind::row_too_short, {std::to_string(rows_ + 1), std::to_string(digits_),
                                                std::to_string(puzzle_.switches.cells())});
        return;
    }
    ++rows_;
    digits_ = 0;
}

void PuzzleFileParser::take_header_line() {
    const std::string_view line = trimmed(words_);
    if (line.empty()) {
        return;
    }
    if (phase_ == Phase::board) {
        if (words_length_ > longest_board_line_) {
            fault_ = PuzzleFault{PuzzleFaultKind::line_too_long, source_, line_, {std::to_string(longest_board_line_)},
                                 std::string(line.substr(0, kept_excerpt_bytes)), words_length_};
        } else if (!board_->take_line(line, line_)) {
            fault_ = std::get<PuzzleFault>(board_->finish(line_));
        }
        return;
    }
    const std::string_view keyword = HeaderLine::of(line).keyword;
    if (phase_ == Phase::switches_header && keyword == "board") {
        take_board_header(line);
        return;
    }
    if (phase_ == Phase::switches_header && keyword == "graph") {
        take_graph_header(line);
        return;
    }
    if (phase_ == Phase::rows && line == "lists" && rows_ == 0 && digits_ == 0) {
        lists_.emplace(source_, puzzle_.switches.cells());
        puzzle_.form.kind = WiringKind::lists;
        phase_ = Phase::lists;
        return;
    }
    if (const auto lower =
            keyword_in_lower_case(keyword, {"switches", "targets", "states", "board", "graph", "lists"})) {
        fault_ = PuzzleFault{PuzzleFaultKind::keyword_in_capitals, source_, line_, {*lower}, std::string(keyword),
                             keyword.size()};
        return;
    }
    const bool is_switches = keyword == "switches";
    const bool is_targets = keyword == "targets";
    if (phase_ == Phase::rows) {
        const std::string saw(line.substr(0, kept_excerpt_bytes));
        if (is_switches || is_targets) {
            refuse(PuzzleFaultKind::repeated_header, {std::string(keyword)});
        } else if (keyword == "states") {
            take_states_line(line);
        } else if (rows_ == puzzle_.targets.cells()) {
            fault_ = PuzzleFault{PuzzleFaultKind::text_after_rows, source_, line_, {std::to_string(rows_)}, saw,
                                 line.size()};
        } else if (puzzle_.states > 2) {
            fault_ = PuzzleFault{PuzzleFaultKind::bad_entry, source_, line_,
                                 {std::to_string(rows_ + 1), std::to_string(puzzle_.states - 1)}, saw, line.size()};
        } else {
            fault_ = PuzzleFault{PuzzleFaultKind::bad_row_character, source_, line_, {std::to_string(rows_ + 1)},
                                 saw, line.size()};
        }
        return;
    }
    if (keyword == "states") {
        refuse(PuzzleFaultKind::states_before_headers, {});
        return;
    }
    const bool wanted = phase_ == Phase::switches_header ? is_switches : is_targets;
    if (!wanted) {
        if (phase_ == Phase::targets_header && is_switches) {
            refuse(PuzzleFaultKind::repeated_header, {"switches"});
        } else if (!keyword.empty() && !is_switches && !is_targets) {
            fault_ = PuzzleFault{PuzzleFaultKind::unknown_keyword, source_, line_, {},
                                 std::string(keyword.substr(0, kept_excerpt_bytes)), keyword.size()};
        } else {
            refuse(phase_ == Phase::switches_header ? PuzzleFaultKind::expected_switches
                                                    : PuzzleFaultKind::expected_targets,
                   {});
        }
        return;
    }
    const HeaderLine header = HeaderLine::of(line);
    if (!header.spaced || words_length_ > longest_header) {
        // "switches5x5", or a line far too long to be a header
        refuse(phase_ == Phase::switches_header ? PuzzleFaultKind::expected_switches
                                                : PuzzleFaultKind::expected_targets,
               {});
        return;
    }
    const std::string_view size_text = header.value;
    const auto shape = grid_size(size_text, max_cells, max_cells);
    if (!shape) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_size, source_, line_, {std::string(keyword)},
                             std::string(size_text.substr(0, kept_excerpt_bytes)), size_text.size()};
        return;
    }
    if (phase_ == Phase::switches_header) {
        puzzle_.switches = *shape;
        phase_ = Phase::targets_header;
    } else {
        puzzle_.targets = *shape;
        puzzle_.wiring = BitMatrix(puzzle_.targets.cells(), puzzle_.switches.cells());
        phase_ = Phase::rows;
    }
}

// "board RxC": the rest of the file describes the board.
void PuzzleFileParser::take_board_header(std::string_view line) {
    const HeaderLine header = HeaderLine::of(line);
    const std::string_view size_text = header.value;
    const bool readable = header.spaced && words_length_ <= longest_header;
    auto shape = readable ? grid_size(size_text, max_board_side, max_board_side * max_board_side) : std::nullopt;
    PuzzleFault refusal{PuzzleFaultKind::bad_size, source_, line_, {"board"},
                        std::string(size_text.substr(0, kept_excerpt_bytes)), size_text.size()};
    // The plus rule without holes reaches further, as its names do: such a
    // board is read on, and refused as here once it is none.
    const std::size_t plus_side = largest_board_side(BoardRule::plus, 2);
    const auto plus_shape = readable && !shape ? grid_size(size_text, plus_side, plus_side * plus_side) : std::nullopt;
    if (plus_shape) {
        board_.emplace(source_, *plus_shape, std::move(refusal));
        longest_board_line_ = std::max(longest_board_line, 4 * plus_shape->columns + 64);
        phase_ = Phase::board;
        return;
    }
    if (!shape) {
        fault_ = std::move(refusal);
        return;
    }
    board_.emplace(source_, *shape);
    longest_board_line_ = std::max(longest_board_line, 4 * shape->columns + 64);
    phase_ = Phase::board;
}

// "graph N": the rest of the file describes the graph.
void PuzzleFileParser::take_graph_header(std::string_view line) {
    const HeaderLine header = HeaderLine::of(line);
    const std::string_view count_text = header.value;
    const auto nodes = header.spaced && words_length_ <= longest_header ? form_number(count_text) : std::nullopt;
    if (!nodes || *nodes == 0 || *nodes > max_cells) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_count, source_, line_, {"graph", std::to_string(max_cells)},
                             std::string(count_text.substr(0, kept_excerpt_bytes)), count_text.size()};
        return;
    }
    graph_.emplace(source_, *nodes);
    phase_ = Phase::graph;
}

// The end of a line after "lists": a switch's list, or a header again.
void PuzzleFileParser::end_list_line() {
    const auto end = lists_->end_line(line_, puzzle_);
    if (end == ListFormReader::LineEnd::refused) {
        fault_ = lists_->fault();
        return;
    }
    if (end == ListFormReader::LineEnd::taken) {
        return;
    }
    const std::string_view line = trimmed(lists_->line_text());
    const std::size_t length = std::max(line.size(), lists_->line_length());
    const HeaderLine header = HeaderLine::of(line);
    if (header.keyword == "states" && !lists_->lists_begun() && lists_->line_length() > longest_header) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_states, source_, line_, {},
                             std::string(line.substr(0, kept_excerpt_bytes)), length};
    } else if (header.keyword == "states" && !lists_->lists_begun()) {
        take_states_line(line);
    } else if (header.keyword == "states") {
        refuse(states_given_ ? PuzzleFaultKind::repeated_header : PuzzleFaultKind::misplaced_states,
               states_given_ ? std::vector<std::string>{"states"} : std::vector<std::string>{});
    } else if (const auto lower = keyword_in_lower_case(header.keyword, {"states"})) {
        fault_ = PuzzleFault{PuzzleFaultKind::keyword_in_capitals, source_, line_, {*lower},
                             std::string(header.keyword), header.keyword.size()};
    } else if (header.keyword == "switches" || header.keyword == "targets" || header.keyword == "lists") {
        refuse(PuzzleFaultKind::repeated_header, {std::string(header.keyword)});
    } else {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_list_line, source_, line_, {},
                             std::string(line.substr(0, kept_excerpt_bytes)), length};
    }
    lists_->forget_line();
}

// "states M", once, before the first wiring row.
void PuzzleFileParser::take_states_line(std::string_view line) {
    if (states_given_) {
        refuse(PuzzleFaultKind::repeated_header, {"states"});
        return;
    }
    // Rows already read were stored as bits and checked against two states, so the number of
    // states cannot change after them.
    if (rows_ > 0 || digits_ > 0) {
        refuse(PuzzleFaultKind::misplaced_states, {});
        return;
    }
    const auto states = states_value(HeaderLine::of(line));
    if (!states) {
        fault_ = PuzzleFault{PuzzleFaultKind::bad_states, source_, line_, {},
                             std::string(line.substr(0, kept_excerpt_bytes)), line.size()};
        return;
    }
    states_given_ = true;
    puzzle_.states = *states;
    // Two states, written out, keep the bit matrix made at the targets header.
    if (*states == 2) {
        return;
    }
    if (puzzle_.switches.cells() + puzzle_.targets.cells() > max_cells_beyond_two_states) {
        refuse(PuzzleFaultKind::too_large_for_states,
               {std::to_string(*states), std::to_string(max_cells_beyond_two_states)});
        return;
    }
    // The bit matrix is replaced by an empty one first, because the byte matrix is built before it
    // is assigned and the two full-sized ones would otherwise exist together.
    puzzle_.wiring = BitMatrix();
    puzzle_.wiring = ByteMatrix(puzzle_.targets.cells(), puzzle_.switches.cells());
}

// Records a fault at the current line. Only the two kinds that expect a header quote the line,
// from words_; the others are explained by their details.
void PuzzleFileParser::refuse(PuzzleFaultKind kind, std::vector<std::string> details) {
    PuzzleFault fault{kind, source_, line_, std::move(details), {}, 0};
    if (kind == PuzzleFaultKind::expected_switches || kind == PuzzleFaultKind::expected_targets) {
        const std::string_view line = trimmed(words_);
        fault.saw = std::string(line.substr(0, kept_excerpt_bytes));
        // When words_ was cut short, only the running count knows the line's length: a header line
        // of 300 bytes keeps 200 in words_, quotes 40 and reports 300. Otherwise the length is
        // that of the trimmed text.
        fault.saw_length = words_length_ > words_.size() ? words_length_ : line.size();
    }
    fault_ = std::move(fault);
}

std::variant<Puzzle, PuzzleFault> PuzzleFileParser::finish() {
    if (!byte_order_decided_) {
        byte_order_decided_ = true;
        feed_utf8(start_bytes_);
    } else if (utf16_ && !fault_) {
        std::string rest;
        utf16_->finish(rest);
        feed_utf8(rest);
    }
    if (!fault_ && start_of_file_) {
        start_of_file_ = false;
        for (std::size_t i = 0; i < mark_bytes_seen_ && !fault_; ++i) {
            take(byte_order_mark[i]);
        }
    }
    if (!fault_) {
        end_line();
    }
    // The last line of the file, whether or not a line break ends it.
    if (at_line_start_ && line_ > 1) {
        --line_;
    }
    if (fault_) {
        return std::move(*fault_);
    }
    switch (phase_) {
        case Phase::switches_header:
            return PuzzleFault{PuzzleFaultKind::no_header, source_, 0, {}, {}, 0};
        case Phase::targets_header:
            return PuzzleFault{PuzzleFaultKind::expected_targets, source_, line_, {}, {}, 0};
        case Phase::rows:
            break;
        case Phase::lists:
            return std::move(puzzle_);
        case Phase::graph:
            return graph_->finish();
        case Phase::board: {
            auto board = board_->finish(line_);
            if (auto* fault = std::get_if<PuzzleFault>(&board)) {
                return std::move(*fault);
            }
            return board_puzzle(std::get<Board>(board));
        }
    }
    if (rows_ < puzzle_.targets.cells()) {
        return PuzzleFault{PuzzleFaultKind::missing_rows, source_, line_,
                           {std::to_string(rows_), std::to_string(puzzle_.targets.cells())}, {}, 0};
    }
    return std::move(puzzle_);
}

}  // namespace toggle_solver

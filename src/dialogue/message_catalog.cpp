/*
 * Holds the program's fixed texts in English and Korean and puts details into them. Both catalogs
 * are compile-time constants with the same fields, so a caller picks one with message_catalog,
 * takes a text from it and passes that to fill_in with the details in the order of their numbers.
 * The numbers in the markers, not their positions, tie a detail to its place, so the two languages
 * can share one call. Nothing here keeps state between calls.
 */
#include "dialogue/message_catalog.hpp"

#include <vector>

namespace toggle_solver {

namespace {

// Plain ASCII.
constexpr MessageCatalog english = {
    .not_a_whole_number = "target {1}: {2} is not a whole number; discarded that puzzle's values "
                          "and the rest of the line",
    .value_not_matchable = "target {1} is {2}; only 0 and 1 can be matched",
    .long_value = "{1}... ({2} digits)",
    .cut_token = " (cut; {1} bytes in all)",
    .input_ended_inside_puzzle = "input ended after {1} of 16 values; that puzzle was not solved",
    .cannot_read_input = "cannot read input: {1}",
    .cannot_write_output = "cannot write output: {1}",
    .cannot_write_diagnostics = "cannot write diagnostics: {1}",
    .unknown_option = "unknown option {1}; see 'toggle-solver --help'",
    .unexpected_argument = "unexpected argument {1}: puzzles are read from standard input only "
                           "(toggle-solver < puzzles.txt); see 'toggle-solver --help'",
    .usage =
        "Usage: toggle-solver [--fewest]\n"
        "       toggle-solver --help | --version\n"
        "\n"
        "Solves the toggle puzzle of 25 switches and 16 targets. For each puzzle,\n"
        "type the parity (0 or 1) that each of the 16 targets must end up with,\n"
        "separated by spaces or line breaks. The program answers with the bound\n"
        "line 33554432, a clear line when a combination of switches gives those\n"
        "parities, and that combination as a 5 x 5 grid: 1 for a switch to press,\n"
        "0 for one to leave alone. Then it asks for the next puzzle, until the\n"
        "input ends (Ctrl+D; on Windows Ctrl+Z, then Enter).\n"
        "\n"
        "Puzzles are read from standard input only. To solve a file of puzzles:\n"
        "  toggle-solver < puzzles.txt\n"
        "\n"
        "Options:\n"
        "  --fewest       show a combination with the fewest switches (ties go to\n"
        "                 the smallest candidate number) instead of the first match\n"
        "                 in candidate order\n"
        "  -h, --help     show this help and exit{1}\n"
        "  -V, --version  show the version and exit\n"
        "\n"
        "Exit status:\n"
        "  0  all input was read\n"
        "  1  a value was not a whole number, or the input ended inside a puzzle\n"
        "  2  input could not be read, output could not be written, or the\n"
        "     command line was wrong\n",
    .slash_question_too = " (also /?)",
};

// The same texts in Korean, in the polite style of the prompt. Only ASCII
// and Hangul syllables: the CP949 conversion covers nothing else.
constexpr MessageCatalog korean = {
    .not_a_whole_number = "대상 {1}: 정수가 아닌 값이에요: {2}. 이 문제의 값과 그 줄의 나머지는 "
                          "버렸어요",
    .value_not_matchable = "대상 {1}의 값 {2}: 0과 1만 맞출 수 있어요",
    .long_value = "{1}... ({2}자리)",
    .cut_token = " (잘림, 모두 {1}바이트)",
    .input_ended_inside_puzzle = "값 16개 중 {1}개를 받은 뒤 입력이 끝났어요. 그 문제는 풀지 않았어요",
    .cannot_read_input = "입력을 읽을 수 없어요: {1}",
    .cannot_write_output = "출력을 쓸 수 없어요: {1}",
    .cannot_write_diagnostics = "진단 메시지를 쓸 수 없어요: {1}",
    .unknown_option = "알 수 없는 옵션이에요: {1}. 'toggle-solver --help'를 참고하세요",
    .unexpected_argument = "예상하지 못한 인수예요: {1}. 문제는 표준 입력에서만 읽어요"
                           "(toggle-solver < puzzles.txt). 'toggle-solver --help'를 참고하세요",
    .usage =
        "사용법: toggle-solver [--fewest]\n"
        "        toggle-solver --help | --version\n"
        "\n"
        "스위치 25개와 대상 16개로 된 토글 퍼즐을 풀어요. 문제마다 대상 16개가\n"
        "가져야 할 홀짝(0 또는 1)을 공백이나 줄바꿈으로 구분해 입력하세요.\n"
        "프로그램은 먼저 33554432를 한 줄 출력하고, 그 홀짝을 만드는 스위치\n"
        "조합이 있으면 \"클리어!\"와 함께 그 조합을 5 x 5 격자로 보여 줘요.\n"
        "1은 누를 스위치, 0은 그대로 둘 스위치예요. 그다음 입력이 끝날 때까지\n"
        "(Ctrl+D, Windows에서는 Ctrl+Z 다음 Enter) 다음 문제를 물어요.\n"
        "\n"
        "문제는 표준 입력에서만 읽어요. 파일에 든 문제를 풀려면:\n"
        "  toggle-solver < puzzles.txt\n"
        "\n"
        "옵션:\n"
        "  --fewest       후보 순서로 처음 맞는 조합 대신 스위치 수가 가장 적은\n"
        "                 조합을 보여 줘요(같으면 후보 번호가 가장 작은 조합)\n"
        "  -h, --help     이 도움말을 보여 주고 끝내요{1}\n"
        "  -V, --version  버전을 보여 주고 끝내요\n"
        "\n"
        "종료 상태:\n"
        "  0  입력을 모두 읽었어요\n"
        "  1  정수가 아닌 값이 있었거나 문제 중간에 입력이 끝났어요\n"
        "  2  입력을 읽거나 출력을 쓸 수 없었거나 명령줄이 잘못됐어요\n",
    .slash_question_too = " (/?도 같아요)",
};

}  // namespace

// Returns a reference to one of two constants that live as long as the program, so callers may
// keep it and the views inside it. Any language other than Korean gets the English texts.
const MessageCatalog& message_catalog(Language language) {
    return language == Language::korean ? korean : english;
}

// Copies text byte by byte in one pass and puts a detail in place of each marker. Inserted details
// are not scanned again, so a quoted argument that itself contains "{1}" comes out unchanged. The
// scan is fit for UTF-8, because no byte of a multi-byte character equals an ASCII brace or digit.
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> details) {
    // Copies the views for access by index, not their characters. The details must therefore live
    // until the return, as temporaries in the caller's expression do.
    const std::vector<std::string_view> by_number(details);
    std::string filled;
    filled.reserve(text.size() + 64);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The bound on at + 2 comes before the reads of the next two bytes. A marker has exactly
        // one digit from 1 to 9, so "{0}" and "{10}" are copied as plain text.
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '1' &&
            text[at + 1] <= '9') {
            const auto number = static_cast<std::size_t>(text[at + 1] - '1');
            // A marker without a detail stays in the text as it is: with one detail, "{1} {2}"
            // keeps its "{2}".
            if (number < by_number.size()) {
                filled.append(by_number[number]);
                // Together with the loop's own step this passes all three bytes of the marker.
                at += 2;
                continue;
            }
        }
        filled.push_back(text[at]);
    }
    return filled;
}

}  // namespace toggle_solver

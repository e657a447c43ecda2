#include "command_line/option_table.hpp"

namespace toggle_solver {

namespace {

// In the descriptions, {2} is the list of the boards' rules and {3} that of
// the boards on other grids, a line each.
constexpr Option options[] = {
    {OptionName::puzzle, "--puzzle", "-p", "", "SPEC",
     "solve another puzzle. SPEC is lights-out:RxC, the\n"
     "Lights Out board of R rows and C columns (1 to 16384;\n"
     "to 65536 under the plus rule with 2 states),\n"
     "lights-out-torus:RxC, the same with its edges\n"
     "wrapped around, or the path of a puzzle file. A\n"
     "board may add :states=M (2 to 255; above 2, sides\n"
     "up to 4096, or 16384 under the plus rule with M a\n"
     "prime),\n"
     ":rule=NAME ({2}) and :torus, in any order:\n"
     "lights-out:5x5:states=3:rule=king. Boards on other\n"
     "grids take :states=M. A triangle or a cube holds up\n"
     "to 16384 cells (4096 with more than 2 states); a\n"
     "rhombus, a hexagon or a box is drawn as a board\n"
     "(a box's layers one below the other, a row\n"
     "between two), whose sides are held as above:\n"
     "{3}",
     "다른 퍼즐을 풀어요. SPEC은 R행 C열(1부터 16384까지,\n"
     "상태가 2개인 plus 규칙은 65536까지)의\n"
     "라이츠 아웃 보드 lights-out:RxC, 가장자리가 이어진\n"
     "같은 보드 lights-out-torus:RxC, 또는 퍼즐 파일의\n"
     "경로예요. 보드에는 :states=M(2부터 255까지, 2보다\n"
     "크면 변은 4096까지, M이 소수인 plus 규칙은\n"
     "16384까지),\n"
     ":rule=NAME({2}), :torus를 순서 없이 붙일 수 있어요:\n"
     "lights-out:5x5:states=3:rule=king. 다른 격자의\n"
     "보드에도 :states=M을 붙일 수 있어요. 삼각형과\n"
     "정육면체는 칸이 16384개까지(상태가 2개보다 많으면\n"
     "4096개까지)예요. 마름모, 육각형, 상자는 보드로\n"
     "그려지고(상자는 층을 위아래로, 사이에 한 줄씩),\n"
     "그 보드의 변은 위와 같아요:\n"
     "{3}"},
    {OptionName::show_puzzle, "--show-puzzle", "", "", "",
     "write the puzzle in the puzzle file format and exit",
     "퍼즐을 퍼즐 파일 형식으로 쓰고 끝내요"},
    {OptionName::analyse, "--analyse", "", "--analyze", "",
     "report on the puzzle and exit: its rank, which\n"
     "patterns can be solved and in how many ways, its\n"
     "quiet patterns and parity checks (weightings with\n"
     "more states), and how many presses patterns need\n"
     "at the fewest (also --analyze)",
     "퍼즐을 분석해 보여 주고 끝내요: 계수, 풀 수 있는\n"
     "패턴과 그 방법의 수, 조용한 패턴과 홀짝 검사(상태가\n"
     "더 많으면 가중치), 패턴마다 가장 적게 누르는\n"
     "횟수(--analyze도 같아요)"},
    {OptionName::table, "--table", "", "", "FAMILY A..B",
     "print the null-space dimension of a family of plus\n"
     "boards, one line \"N value\" for each N from A to B,\n"
     "and exit. FAMILY is a board with N for one side or\n"
     "both: lights-out:NxN, lights-out-torus:NxN,\n"
     "lights-out:7xN, lights-out:NxN:states=3; with\n"
     "--json, a JSON object a line",
     "플러스 규칙 보드 한 가족의 영공간 차원을 N이 A부터\n"
     "B까지일 때마다 \"N 값\" 한 줄씩 쓰고 끝내요. FAMILY는\n"
     "변 하나나 둘을 N으로 쓴 보드예요: lights-out:NxN,\n"
     "lights-out-torus:NxN, lights-out:7xN,\n"
     "lights-out:NxN:states=3. --json과 함께 쓰면 한 줄에\n"
     "JSON 객체 하나씩 써요"},
    {OptionName::json, "--json", "", "", "",
     "answers as JSON lines, one per puzzle, with no\n"
     "prompts or grids; with --analyse, the report as\n"
     "one JSON object",
     "문제마다 답을 JSON 한 줄로 써요. 안내와 격자는\n"
     "빼요. --analyse와 함께 쓰면 분석을 JSON 객체\n"
     "하나로 써요"},
    {OptionName::from_state, "--from-state", "", "", "",
     "type the state each target is in now: the answer\n"
     "brings every target to 0 (with M states, as typing\n"
     "(M - v) mod M for a target at v; the same as\n"
     "without it for 2 states)",
     "대상마다 지금의 상태를 입력해요. 답은 모든 대상을\n"
     "0으로 만들어요(상태가 M개이면 상태가 v인 대상에\n"
     "(M - v) mod M을 입력한 것과 같고, 상태가 2개이면\n"
     "이 옵션이 없을 때와 같아요)"},
    {OptionName::fewest, "--fewest", "", "", "",
     "show a combination with the fewest switches (ties go\n"
     "to the smallest candidate number) instead of the\n"
     "first match in candidate order. Refused, as it could\n"
     "not be proved the fewest, when the puzzle's\n"
     "null-space dimension is above 20, unless the puzzle\n"
     "has at most 16 targets and 56 switches; with more\n"
     "states, the fewest presses in all, refused past\n"
     "2^20 quiet combinations",
     "후보 순서로 처음 맞는 조합 대신 스위치 수가 가장\n"
     "적은 조합을 보여 줘요(같으면 후보 번호가 가장 작은\n"
     "조합). 퍼즐의 영공간 차원이 20보다 크면 가장 적다고\n"
     "증명할 수 없어서 거절해요. 대상이 16개 이하이고\n"
     "스위치가 56개 이하인 퍼즐은 예외예요. 상태가 더\n"
     "많으면 모두 합쳐 가장 적게 누르는 답이고, 조용한\n"
     "조합이 2^20개보다 많으면 거절해요"},
    {OptionName::lit_only, "--lit-only", "", "", "",
     "play the lit-only game: type the lights as they are\n"
     "now, and the answer is a sequence of presses, each\n"
     "on a lit cell, that turns every light off, the\n"
     "shortest there is. For puzzles whose switches are\n"
     "their own targets, of at most 2^25 patterns",
     "켜진 칸만 누르는 놀이를 해요. 지금의 불빛을 입력하면\n"
     "답은 켜진 칸만 차례로 눌러 모든 불을 끄는 가장 짧은\n"
     "순서예요. 스위치가 곧 자기 대상이고 패턴이 2^25개\n"
     "이하인 퍼즐에 써요"},
    {OptionName::compact, "--compact", "", "", "",
     "read each puzzle as a line of digits per grid row,\n"
     "'.' at a hole, and draw the grids the same way;\n"
     "for puzzles of up to 10 states",
     "문제를 격자 한 줄마다 숫자 한 줄로 읽고('.'은\n"
     "구멍) 격자도 그렇게 그려요. 상태가 10개까지일 때"},
    {OptionName::targets_image, "--targets-image", "", "", "FILE",
     "take the one puzzle's targets from a PBM or PGM\n"
     "image (P1, P2, P4 or P5), a pixel per cell of the\n"
     "target grid, maxval M-1",
     "문제 하나의 대상 값을 PBM이나 PGM 이미지(P1, P2,\n"
     "P4, P5)에서 읽어요. 대상 칸마다 픽셀 하나, 최댓값\n"
     "M-1"},
    {OptionName::answer_image, "--answer-image", "", "", "FILE",
     "write the first puzzle's answer as a PBM (two\n"
     "states) or PGM image; the dialogue ends after it",
     "첫 문제의 답을 PBM(상태 2개)이나 PGM 이미지로\n"
     "쓰고 대화를 끝내요"},
    {OptionName::proof_image, "--proof-image", "", "", "FILE",
     "the same for the proof, when there is no answer",
     "답이 없으면 그 증명을 같은 식으로 써요"},
    // {1} is where --help says that /? asks for help too, on Windows.
    {OptionName::help, "--help", "-h", "", "",
     "show this help and exit{1}",
     "이 도움말을 보여 주고 끝내요{1}"},
    {OptionName::version, "--version", "-V", "", "",
     "show the version and exit",
     "버전을 보여 주고 끝내요"},
    {OptionName::end_of_options, "--", "", "", "",
     "end of options",
     "옵션의 끝"},
};

}  // namespace

std::span<const Option> option_table() {
    return options;
}

std::optional<OptionMatch> match_option(std::string_view argument) {
    for (const Option& option : options) {
        for (const std::string_view name : {option.long_name, option.short_name, option.alias}) {
            if (!name.empty() && argument == name) {
                return OptionMatch{&option, name, std::nullopt};
            }
        }
        if (option.argument.empty()) {
            continue;
        }
        if (argument.starts_with(option.long_name) && argument.substr(option.long_name.size()).starts_with('=')) {
            return OptionMatch{&option, option.long_name, argument.substr(option.long_name.size() + 1)};
        }
        if (!option.short_name.empty() && argument.starts_with(option.short_name)) {
            return OptionMatch{&option, option.short_name, argument.substr(option.short_name.size())};
        }
    }
    return std::nullopt;
}

}  // namespace toggle_solver

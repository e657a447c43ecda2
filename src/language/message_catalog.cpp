#include "language/message_catalog.hpp"

#include "language/korean_particles.hpp"


namespace toggle_solver {

namespace {

constexpr KeyedText english_grid_board_kinds[] = {
    {"hex-rhombus", "a rhombus of hexagons"},
    {"hexagon", "a hexagon of hexagons"},
    {"triangle", "a triangle of triangles"},
    {"box", "a box of cubes"},
    {"cube", "the surface of a cube"},
};

constexpr KeyedText korean_grid_board_kinds[] = {
    {"hex-rhombus", "육각형으로 된 마름모"},
    {"hexagon", "육각형으로 된 육각형"},
    {"triangle", "삼각형으로 된 삼각형"},
    {"box", "정육면체로 된 상자"},
    {"cube", "정육면체의 겉면"},
};

// Plain ASCII.
constexpr MessageCatalog english = {
    .not_a_whole_number = "target {1}: {2} is not a whole number; discarded that puzzle's values "
                          "and the rest of the line",
    .value_not_matchable = "target {1} is {2}; only 0 and 1 can be matched",
    .value_beyond_states = "target {1} is {2}; only 0 to {3} can be matched",
    .long_value = "{1}... ({2} digits)",
    .cut_token = " (cut; {1} bytes in all)",
    .input_ended_inside_puzzle = "input ended after {1} of {2} values; that puzzle was not solved",
    .no_solution = "no switches give these values: every switch flips an even number of targets "
                   "{1}, so their values must add up to an even number",
    .no_solution_one_target = "no switches give these values: no switch flips target {1}, so its "
                              "value cannot change",
    .no_solution_weighted = "no presses give these values: every switch changes {1} by a multiple of {2}, "
                            "but these values make it {3}",
    .weighted_target = "{1}*target {2}",
    .plain_target = "target {1}",
    .list_separator = ", ",
    .list_last_separator = " and ",
    .cannot_read_input = "cannot read input: {1}",
    .cannot_write_output = "cannot write output: {1}",
    .cannot_write_diagnostics = "cannot write diagnostics: {1}",
    .unknown_option = "unknown option {1}; see 'toggle-solver --help'",
    .unexpected_argument = "unexpected argument {1}: puzzles are read from standard input only "
                           "(toggle-solver < puzzles.txt), and a puzzle file goes after --puzzle; "
                           "see 'toggle-solver --help'",
    .missing_option_argument = "option {1} needs an argument; see 'toggle-solver --help'",
    .repeated_option = "option {1} is given more than once; see 'toggle-solver --help'",
    .conflicting_options = "{1} cannot be used with {2}; see 'toggle-solver --help'",
    .fewest_refused = "--fewest cannot be exact for this puzzle: its null-space dimension is {1}, "
                      "and the limit is {2}; without --fewest it gets the first match",
    .fewest_refused_states = "--fewest cannot be exact for this puzzle: it has more than {1} quiet "
                             "combinations to try; without --fewest it gets the first match",
    .fewest_refused_walk_entries = "--fewest cannot be exact for this puzzle: its quiet combinations are too "
                                   "many to try, and walking its target patterns instead would hold {1} "
                                   "entries (patterns times kinds of switch), past the limit of {2}; without "
                                   "--fewest it gets the first match",
    .fewest_refused_walk_steps = "--fewest cannot be exact for this puzzle: its quiet combinations are too "
                                 "many to try, and walking its target patterns instead would take {1} steps, "
                                 "past the limit of {2}; without --fewest it gets the first match",
    .analysis_progress = "working out the fewest presses of every pattern: {1}%",
    .out_of_memory = "memory ran out; the puzzle is too large for this computer",
    .puzzle_cannot_open = "cannot open the puzzle file: {1}",
    .puzzle_is_directory = "is a directory, not a puzzle file",
    .puzzle_cannot_read = "cannot read the puzzle file: {1}",
    .puzzle_no_header = "no puzzle here: a puzzle file starts with a line 'switches RxC'",
    .puzzle_expected_switches = "expected 'switches RxC', saw {1}",
    .puzzle_expected_targets = "expected 'targets RxC', saw {1}",
    .puzzle_unknown_keyword = "unknown keyword {1}; a puzzle file starts with 'switches RxC', "
                              "then 'targets RxC'",
    .puzzle_repeated_header = "a second '{1}' line; each header comes once, before the wiring rows",
    .puzzle_bad_size = "bad size {2} after '{1}': expected RxC, with R and C from 1 and R x C at "
                       "most 16384",
    .puzzle_bad_board_size = "bad size {2} after '{1}': expected RxC, with R and C from 1 to 16384 (to 4096 with "
                             "more than 2 states)",
    .puzzle_row_too_short = "the wiring row of target {1} is short: it needs a digit per switch, {3} "
                            "in all, and has {2}",
    .puzzle_row_too_long = "the wiring row of target {1} is long: it needs a digit per switch, {2} in "
                           "all, and has more",
    .puzzle_bad_row_character = "the wiring row of target {1} holds {2}; a row holds only 0 and 1 "
                                "(spaces are ignored)",
    .puzzle_missing_rows = "the file ends after {1} of {2} wiring rows, one per target",
    .puzzle_extra_row = "one wiring row too many: there is a row per target, {1} in all",
    .puzzle_bad_board_name = "bad board name {1}: expected lights-out:RxC[:states=M][:rule=NAME][:torus], "
                             "with R and C from 1 to 16384 (to 4096 when M is above 2; under the plus rule to 65536, and to 16384 when M is "
                             "a prime above 2), M from 2 to 255, NAME {2}, each option at most once",
    .puzzle_bad_states = "expected 'states M', M a whole number from 2 to 255, saw {1}",
    .puzzle_misplaced_states = "a 'states' line after the wiring rows; it goes before them",
    .puzzle_bad_entry = "the wiring row of target {1} holds {2}; its entries go from 0 to {3}",
    .puzzle_too_large_for_states = "too large for {1} states: with more than 2 states, switches and targets "
                                   "together may number at most {2}",
    .puzzle_board_too_large_for_states = "too large for {1} states: with more than 2 states, a board's sides go "
                                         "up to {2}",
    .puzzle_bad_rule = "unknown rule {1}; the rules are {2}",
    .puzzle_rule_and_stencil = "a board has a rule or a stencil, not both",
    .puzzle_bad_stencil_row = "bad stencil row {1}: a row holds '.' and digits 1 to 9, as many as the first row",
    .puzzle_stencil_sides = "the stencil has {1} rows of {2}; both must be odd, so that the pressed cell is in "
                            "the middle",
    .puzzle_bad_shape_row = "bad shape row {1}, {2}: a row holds {3} cells, 'o' for a cell and '.' for a hole",
    .puzzle_missing_shape_rows = "the file ends after {1} of {2} shape rows",
    .puzzle_no_cells = "the shape has no cells, only holes",
    .puzzle_missing_rule_name = "'rule' needs the name of a rule: {1}",
    .puzzle_states_before_headers = "a 'states' line before the headers; it goes after 'switches RxC' and "
                                    "'targets RxC', before the wiring rows",
    .puzzle_text_after_rows = "unexpected {1} after the wiring rows: the rows end the file, and only comments "
                              "may follow them",
    .puzzle_unknown_board_keyword = "unknown line {1} in a board: after 'board RxC' come the lines states M, "
                                    "torus, rule NAME, stencil and shape, each at most once",
    .puzzle_keyword_in_capitals = "{1} is not a keyword; keywords are written in lower case: '{2}'",
    .puzzle_extra_shape_row = "one shape row too many: the shape has a row per board row, {1} in all",
    .puzzle_line_too_long = "a line too long for a board: {1}; a board's lines hold at most {2} bytes",
    .puzzle_first_line_too_long = "the first line has no end within {2} bytes: {1}; this is no puzzle file",
    .puzzle_utf16_without_mark = "the file holds zero bytes between its letters, as UTF-16 text without a "
                                 "byte-order mark does; save it as UTF-8, or as UTF-16 with its mark",
    .puzzle_too_costly = "too costly to work out: an estimated {1} s of work and {2} MiB of memory, past the "
                         "limits of {3} s and {4} MiB",
    .puzzle_stencil_too_large = "the stencil is too large: it may hold {3} cells in all, so at most {2} rows as "
                                "wide as its first ({1})",
    .puzzle_repeated_board_line = "a second '{1}' line; in a board, each of states, torus, rule, stencil and shape "
                                  "comes at most once",
    .puzzle_not_text = "not a text file: it begins with the bytes {1}; a puzzle file is text that starts with "
                       "'switches RxC' or 'board RxC'",
    .puzzle_bad_count = "bad count {2} after '{1}': expected a whole number of nodes from 1 to {3}",
    .puzzle_bad_graph_line = "unknown line {1} in a graph: after 'graph N' come the lines self yes or self no, states M, edges A-B ..., and at N X Y",
    .puzzle_bad_edge = "bad edge {1}: an edge is two node numbers joined by '-', as in 1-2",
    .puzzle_no_such_node = "there is no node {1}: the graph's nodes are 1 to {2}",
    .puzzle_edge_loop = "an edge from node {1} to itself; 'self yes' or 'self no' says whether a press changes its own node",
    .puzzle_repeated_edge = "a second edge between nodes {1} and {2}; each edge comes once",
    .puzzle_bad_self = "expected 'self yes' or 'self no', saw {1}",
    .puzzle_bad_place = "bad place {1}: expected 'at N X Y', a node and two numbers such as 2 or -1.5",
    .puzzle_repeated_place = "a second place for node {1}; each node is placed once",
    .puzzle_bad_list_line = "expected a switch's list such as '3: 1 2 4', saw {1}",
    .puzzle_bad_list_entry = "the list of switch {1} holds {2}; an entry is a target number, perhaps with '*' and its amount, as in 2*2",
    .puzzle_no_such_switch = "there is no switch {1}: the switches are 1 to {2}",
    .puzzle_repeated_switch = "a second list for switch {1}; each switch has at most one line",
    .puzzle_no_such_target = "the list of switch {1} names target {2}, but the targets are 1 to {3}",
    .puzzle_repeated_target = "the list of switch {1} names target {2} twice",
    .puzzle_bad_amount = "the list of switch {1} gives target {2} the amount {3}; amounts go from 1 to {4}",
    .puzzle_states_after_edges = "a 'states' line after the first edge; in a graph it goes before the edges",
    .puzzle_bad_grid_board_name = "bad board name {1}: expected {2}, with sides from 1 to 16384 and M from 2 to 255, given at "
                                  "most once",
    .puzzle_board_too_many_cells = "too many cells: {1}; with {3} states a board holds at most {2}",
    .puzzle_grid_board_too_large = "too large: it is drawn as a board of {1}, and with {3} states a board's sides go "
                                   "up to {2}",
    .end_of_file = "the end of the file",
    .usage =
        "Usage: toggle-solver [--puzzle SPEC] [--fewest] [--from-state] [--json]\n"
        "                     [--lit-only] [--compact] [--targets-image FILE]\n"
        "                     [--answer-image FILE] [--proof-image FILE]\n"
        "       toggle-solver [--puzzle SPEC] --analyse [--json]\n"
        "       toggle-solver [--puzzle SPEC] --show-puzzle\n"
        "       toggle-solver --help | --version\n"
        "\n"
        "Solves toggle puzzles: switches, targets, and a wiring that says which\n"
        "switch flips which target. For each puzzle, type the parity (0 or 1)\n"
        "that each target must end up with, separated by spaces or line breaks.\n"
        "The program answers with the bound line (the number of switch\n"
        "combinations, 2 to the power of the switches), a clear line when a\n"
        "combination gives those parities, and that combination on the switch\n"
        "grid: 1 for a switch to press, 0 for one to leave alone. Then it asks\n"
        "for the next puzzle, until the input ends (Ctrl+D; on Windows Ctrl+Z,\n"
        "then Enter). A puzzle of M states (3 to 255) takes a state from 0 to\n"
        "M-1 per target, counts M to the power of the switches, and shows how\n"
        "many times to press each switch; where no presses give the states, a\n"
        "line says that there is no answer in place of the grid.\n"
        "\n"
        "The built-in puzzle has {1} targets and {2} switches, numbered so:\n"
        "\n"
        "{3}"
        "\n"
        "Puzzles are read from standard input. To solve a file of puzzles:\n"
        "  toggle-solver < puzzles.txt\n"
        "\n"
        "Options:\n",
    .usage_joined_arguments = "An option's argument may also be joined to it: {1}.\n",
    .usage_after_options =
        "\n"
        "A puzzle file (see --show-puzzle):\n"
        "  # a comment runs from '#' to the end of the line\n"
        "  switches 1x3       the switch grid, R x C\n"
        "  targets 1x3        the target grid\n"
        "  110                then a row per target, a 0 or 1 per switch,\n"
        "  111                switch 1 first: 1 means that the switch flips\n"
        "  011                the target\n"
        "A line 'states M' may come before the rows; then each entry is how\n"
        "many steps the switch advances the target, a digit up to 10 states,\n"
        "numbers separated by spaces past that. A board is a file too:\n"
        "  board 5x5          then, each at most once: states M, torus,\n"
        "  rule knight        rule NAME or 'stencil' and its rows ('.' and\n"
        "  shape              digits 1-9, the pressed cell in the middle), and\n"
        "  ooooo ...          'shape' and R rows, 'o' a cell and '.' a hole\n"
        "\n"
        "When no combination gives the values, stderr says why: a set of targets\n"
        "that every switch flips an even number of times, whose values add up to\n"
        "an odd number; with M states, a weighting of targets that every switch\n"
        "changes by a multiple of M, whose weighted sum of the values is not one.\n"
        "\n"
        "Exit status:\n"
        "  0  all input was read\n"
        "  1  a value was not a whole number, or the input ended inside a puzzle\n"
        "  2  input could not be read, output could not be written, the command\n"
        "     line was wrong, the puzzle was refused, or --fewest could not be\n"
        "     exact\n",
    .slash_question_too = " (also /?)",
    .rule_list_separator = ", ",
    .rule_list_last_or = " or ",
    .rule_list_last_and = " and ",
    .usage_default_rule = "{1}, the default",
    .usage_rule_list_last = "\nor ",
    .grid_board_kinds = english_grid_board_kinds,
    .usage_targets_title = "targets",
    .usage_switches_title = "switches",
    .compact_needs_few_states = "--compact writes a digit per cell, for puzzles of at most 10 states; this one has {1}",
    .compact_not_a_digit = "target {1}: {2} is not a digit; discarded that puzzle's values",
    .compact_row_length = "row {1} has {2} cells, but the grid is {3} wide; discarded that puzzle's values",
    .compact_hole = "row {1}, column {2}: a hole is written \".\", and \".\" only at a hole; discarded that "
                    "puzzle's values",
    .image_cannot_open = "{1}: cannot open the image: {2}",
    .image_cannot_read = "{1}: cannot read the image: {2}",
    .image_cannot_write = "{1}: cannot write the image: {2}",
    .image_cannot_remove = "{1}: cannot remove the older image, which this run did not write: {2}",
    .image_not_netpbm = "{1}: not a PBM or PGM image, which begins with P1, P2, P4 or P5",
    .image_bad_header = "{1}: the image's header needs a width and a height from 1 up and, in a PGM, a maxval",
    .image_wide_maxval = "{1}: the image has two bytes a pixel (a maxval above 255); one byte is read",
    .image_wrong_size = "{1}: the image is {2} pixels wide and {3} high, but the targets are {4} wide and {5} high",
    .image_wrong_maxval = "{1}: the image's maxval is {2}, but {3} states need a maxval of {4}",
    .image_bad_pixel = "{1}: pixel {2} is not a whole number",
    .image_pixel_beyond = "{1}: pixel {2} is {3}, above the image's maxval {4}",
    .image_ended_early = "{1}: the image ends after {2} of its {3} pixels",
    .image_large_maxval = "{1}: the image's maxval is {2}, more than the program takes; a PGM's maxval may be "
                          "up to {3}",
    .image_bad_pixel_written = "{1}: pixel {2} is {3}, not a whole number",
    .no_solution_long = "no switches give these values: every switch flips an even number of the {1} targets "
                        "{2}, ...; --json or --proof-image lists them all",
    .no_solution_weighted_long = "no presses give these values: a weighting of {1} targets, {2} + ..., changes "
                                 "by multiples of {3} but is {4} here; --json or --proof-image gives it all",
    .reading_progress = "reading the targets: {1}%",
    .writing_progress = "writing the answer: {1}%",
    .solving_progress = "working out the answer: {1}%",
    .elimination_progress = "working out the equations: {1}%",
    .counting_progress = "counting the combinations: {1}%",
    .lit_only_not_own_targets = "--lit-only needs a puzzle whose switches are its own targets: as many switches "
                                "as targets, on the same grid",
    .lit_only_too_many_patterns = "--lit-only cannot search this puzzle: its {1}^{2} patterns of lights are past "
                                  "the limit of {3}",
    .lit_only_dead_end = "no lit-only sequence turns every light off, though a combination of presses does: of "
                         "the {1} patterns that can be reached, none is all off",
    .table_progress = "making the table {1}%",
    .table_bad_family = "cannot make a table of {1}: a family is a plus board with N for one side or both, such as lights-out:NxN, lights-out-torus:NxN or lights-out:7xN, and :states=M a prime",
    .table_bad_range = "bad range {1}: expected A..B with 1 <= A <= B <= 1000000000",
    .table_too_costly = "a table of {1} over {2} would take too long; refused, ask for a shorter range",
    .facts_progress = "working out the null space: {1}%",
    .facts_too_large = "{1}: too large for its facts: those of a plus board are told for sides up to {2}, the "
                       "shorter up to {3} (to {4} when M is above 2)",
    .bound_line_too_costly = "{1}: its bound line of {2} digits is too costly to count: an estimated {3} s of work "
                             "and {4} MiB of memory with the puzzle's, past the limits of {5} s and {6} MiB; with "
                             "--json it is answered without one",
};

// The same texts in Korean, in the polite style of the prompt. Only ASCII
// and Hangul syllables: the CP949 conversion covers nothing else.
constexpr MessageCatalog korean = {
    .not_a_whole_number = "대상 {1}: 정수가 아닌 값이에요: {2}. 이 문제의 값과 그 줄의 나머지는 "
                          "버렸어요",
    .value_not_matchable = "대상 {1}의 값 {2}: 0과 1만 맞출 수 있어요",
    .value_beyond_states = "대상 {1}의 값 {2}: 0부터 {3}까지만 맞출 수 있어요",
    .long_value = "{1}... ({2}자리)",
    .cut_token = " (잘림, 모두 {1}바이트)",
    .input_ended_inside_puzzle = "값 {2}개 중 {1}개를 받은 뒤 입력이 끝났어요. 그 문제는 풀지 않았어요",
    .no_solution = "이 값을 만드는 스위치 조합이 없어요: 모든 스위치가 대상 {1} 중 짝수 개를 "
                   "바꾸므로 이 대상들의 값을 더하면 짝수여야 해요",
    .no_solution_one_target = "이 값을 만드는 스위치 조합이 없어요: 대상 {1}의 값을 바꾸는 스위치가 "
                              "없어서 그 값은 바뀌지 않아요",
    .no_solution_weighted = "이 값을 만드는 누름 조합이 없어요: 어느 스위치를 눌러도 {1}의 합은 {2}의 "
                            "배수만큼만 바뀌는데, 이 값으로는 그 합이 {3}이에요",
    .weighted_target = "{1}*대상 {2}",
    .plain_target = "대상 {1}",
    .list_separator = ", ",
    .list_last_separator = ", ",
    .cannot_read_input = "입력을 읽을 수 없어요: {1}",
    .cannot_write_output = "출력을 쓸 수 없어요: {1}",
    .cannot_write_diagnostics = "진단 메시지를 쓸 수 없어요: {1}",
    .unknown_option = "알 수 없는 옵션이에요: {1}. 'toggle-solver --help'를 참고하세요",
    .unexpected_argument = "예상하지 못한 인수예요: {1}. 문제는 표준 입력에서만 읽고"
                           "(toggle-solver < puzzles.txt) 퍼즐 파일은 --puzzle 뒤에 써요. "
                           "'toggle-solver --help'를 참고하세요",
    .missing_option_argument = "옵션 {1}에는 인수가 필요해요. 'toggle-solver --help'를 참고하세요",
    .repeated_option = "{1} 옵션을 두 번 이상 썼어요. 'toggle-solver --help'를 참고하세요",
    .conflicting_options = "{1} 옵션은 {2} 옵션과 함께 쓸 수 없어요. 'toggle-solver --help'를 참고하세요",
    .fewest_refused = "이 퍼즐에서는 --fewest가 정확할 수 없어요: 영공간의 차원이 {1}인데 한계는 "
                      "{2}예요. --fewest 없이 쓰면 처음 맞는 답을 보여 줘요",
    .fewest_refused_states = "이 퍼즐에서는 --fewest가 정확할 수 없어요: 살펴볼 조용한 조합이 {1}개보다 "
                             "많아요. --fewest 없이 쓰면 처음 맞는 답을 보여 줘요",
    .fewest_refused_walk_entries = "이 퍼즐에서는 --fewest가 정확할 수 없어요: 살펴볼 조용한 조합이 너무 많고, "
                                   "대신 목표 패턴을 따라가려면 항목 {1}개(패턴 수 곱하기 스위치 종류 수)가 "
                                   "필요한데 한계는 {2}개예요. --fewest 없이 쓰면 처음 맞는 답을 보여 줘요",
    .fewest_refused_walk_steps = "이 퍼즐에서는 --fewest가 정확할 수 없어요: 살펴볼 조용한 조합이 너무 많고, "
                                 "대신 목표 패턴을 따라가려면 {1}단계가 필요한데 한계는 {2}단계예요. "
                                 "--fewest 없이 쓰면 처음 맞는 답을 보여 줘요",
    .analysis_progress = "패턴마다 가장 적게 누르는 횟수를 구하는 중: {1}%",
    .out_of_memory = "메모리가 모자라요. 이 컴퓨터에서 풀기에는 너무 큰 퍼즐이에요",
    .puzzle_cannot_open = "퍼즐 파일을 열 수 없어요: {1}",
    .puzzle_is_directory = "디렉터리예요. 퍼즐 파일이 아니에요",
    .puzzle_cannot_read = "퍼즐 파일을 읽을 수 없어요: {1}",
    .puzzle_no_header = "퍼즐이 없어요. 퍼즐 파일은 'switches RxC' 줄로 시작해요",
    .puzzle_expected_switches = "'switches RxC' 줄이 와야 해요. 읽은 내용: {1}",
    .puzzle_expected_targets = "'targets RxC' 줄이 와야 해요. 읽은 내용: {1}",
    .puzzle_unknown_keyword = "알 수 없는 키워드예요: {1}. 퍼즐 파일은 'switches RxC', "
                              "'targets RxC' 순서로 시작해요",
    .puzzle_repeated_header = "'{1}' 줄이 또 있어요. 머리 줄은 배선 줄 앞에 한 번씩만 와요",
    .puzzle_bad_size = "'{1}' 뒤의 크기가 잘못됐어요: {2}. R과 C가 1 이상이고 R x C가 16384 "
                       "이하인 RxC 꼴이어야 해요",
    .puzzle_bad_board_size = "'{1}' 뒤의 크기가 잘못됐어요: {2}. R과 C가 1부터 16384까지(상태가 2개보다 많으면 "
                             "4096까지)인 RxC 꼴이어야 해요",
    .puzzle_row_too_short = "대상 {1}의 배선 줄에 숫자가 {2}개 있어요. 스위치마다 하나씩 {3}개가 "
                            "있어야 해요",
    .puzzle_row_too_long = "대상 {1}의 배선 줄에 숫자가 {2}개보다 많아요. 스위치마다 하나씩 {2}개가 "
                           "있어야 해요",
    .puzzle_bad_row_character = "대상 {1}의 배선 줄에 0과 1이 아닌 것이 있어요: {2}. 공백은 "
                                "무시해요",
    .puzzle_missing_rows = "배선 줄 {2}개 중 {1}개 뒤에서 파일이 끝났어요. 대상마다 한 줄이 있어야 "
                           "해요",
    .puzzle_extra_row = "대상은 {1}개인데 배선 줄이 더 있어요",
    .puzzle_bad_board_name = "잘못된 보드 이름이에요: {1}. lights-out:RxC[:states=M][:rule=NAME][:torus] "
                             "꼴이어야 해요. R과 C는 1부터 16384까지(M이 2보다 크면 4096까지. plus 규칙이면 65536까지, M이 2보다 큰 "
                             "소수이면 16384까지), M은 2부터 255까지, "
                             "NAME은 {2}이고, 옵션은 한 번씩만 써요",
    .puzzle_bad_states = "'states M' 줄이 와야 해요(M은 2부터 255까지의 정수). 읽은 내용: {1}",
    .puzzle_misplaced_states = "'states' 줄이 배선 줄 뒤에 있어요. 배선 줄 앞에 와야 해요",
    .puzzle_bad_entry = "대상 {1}의 배선 줄에 잘못된 값이 있어요: {2}. 값은 0부터 {3}까지예요",
    .puzzle_too_large_for_states = "상태가 {1}개이면 너무 커요: 상태가 2개보다 많으면 스위치와 대상을 합쳐 "
                                   "{2}개까지만 돼요",
    .puzzle_board_too_large_for_states = "상태가 {1}개이면 너무 커요: 상태가 2개보다 많으면 보드의 변은 {2}까지만 돼요",
    .puzzle_bad_rule = "알 수 없는 규칙이에요: {1}. 규칙은 {2}이에요",
    .puzzle_rule_and_stencil = "보드에는 규칙이나 스텐실 중 하나만 있어야 해요",
    .puzzle_bad_stencil_row = "스텐실 줄이 잘못됐어요: {1}. 줄에는 '.'과 1부터 9까지의 숫자가 첫 줄과 같은 수만큼 "
                              "있어야 해요",
    .puzzle_stencil_sides = "스텐실이 {1}행 {2}열이에요. 누른 칸이 가운데에 오도록 둘 다 홀수여야 해요",
    .puzzle_bad_shape_row = "모양 {1}번째 줄이 잘못됐어요: {2}. 줄마다 칸이 {3}개 있어야 하고, 'o'는 칸, '.'은 "
                            "구멍이에요",
    .puzzle_missing_shape_rows = "모양 줄 {2}개 중 {1}개 뒤에서 파일이 끝났어요",
    .puzzle_no_cells = "모양에 칸이 없고 구멍만 있어요",
    .puzzle_missing_rule_name = "'rule' 뒤에 규칙 이름이 와야 해요: {1}",
    .puzzle_states_before_headers = "'states' 줄이 머리 줄 앞에 있어요. 'switches RxC'와 'targets RxC' 뒤, "
                                    "배선 줄 앞에 와야 해요",
    .puzzle_text_after_rows = "배선 줄 뒤에 예상하지 못한 내용이 있어요: {1}. 파일은 배선 줄로 끝나고 그 뒤에는 "
                              "주석만 올 수 있어요",
    .puzzle_unknown_board_keyword = "보드에서 알 수 없는 줄이에요: {1}. 'board RxC' 뒤에는 states M, torus, "
                                    "rule NAME, stencil, shape 줄이 한 번씩만 와요",
    .puzzle_keyword_in_capitals = "대문자가 섞인 키워드예요: {1}. 키워드는 '{2}'처럼 소문자로 써요",
    .puzzle_extra_shape_row = "모양 줄이 하나 더 있어요. 모양 줄은 보드의 행마다 하나씩 모두 {1}개예요",
    .puzzle_line_too_long = "보드의 줄이 너무 길어요: {1}. 줄은 {2}바이트까지예요",
    .puzzle_first_line_too_long = "첫 줄이 {2}바이트 안에 끝나지 않아요: {1}. 퍼즐 파일이 아니에요",
    .puzzle_utf16_without_mark = "파일의 글자 사이에 0 바이트가 있어요. 바이트 순서 표시가 없는 UTF-16 "
                                 "파일로 보여요. UTF-8이나 바이트 순서 표시가 있는 UTF-16으로 저장하세요",
    .puzzle_too_costly = "풀기에 너무 커요: 예상 작업 {1}초와 메모리 {2} MiB가 한계인 {3}초와 {4} MiB를 넘어요",
    .puzzle_stencil_too_large = "스텐실이 너무 커요: 스텐실은 모두 {3}칸까지라서 첫 줄처럼 {1}칸인 줄은 {2}줄까지만 "
                                "쓸 수 있어요",
    .puzzle_repeated_board_line = "'{1}' 줄이 또 있어요. 보드에서 states, torus, rule, stencil, shape 줄은 "
                                  "한 번씩만 와요",
    .puzzle_not_text = "텍스트 파일이 아니에요(처음 바이트: {1}). 퍼즐 파일은 'switches RxC'나 'board RxC' 줄로 "
                       "시작하는 텍스트예요",
    .puzzle_bad_count = "'{1}' 뒤의 개수가 잘못됐어요: {2}. 노드 수는 1부터 {3}까지의 정수예요",
    .puzzle_bad_graph_line = "그래프에서 알 수 없는 줄이에요: {1}. 'graph N' 뒤에는 self yes나 self no, states M, edges A-B ..., at N X Y 줄이 와요",
    .puzzle_bad_edge = "잘못된 변이에요: {1}. 변은 1-2처럼 노드 번호 두 개를 '-'로 이어 써요",
    .puzzle_no_such_node = "노드 {1}은 없어요. 그래프의 노드는 1부터 {2}까지예요",
    .puzzle_edge_loop = "노드 {1}에서 자기 자신으로 가는 변이에요. 누른 노드가 바뀌는지는 'self yes'나 'self no'로 정해요",
    .puzzle_repeated_edge = "노드 {1}과 {2} 사이의 변이 또 있어요. 변은 한 번씩만 와요",
    .puzzle_bad_self = "'self yes'나 'self no' 줄이 와야 해요. 읽은 내용: {1}",
    .puzzle_bad_place = "잘못된 위치예요: {1}. 'at N X Y'처럼 노드 하나와 2나 -1.5 같은 수 두 개를 써요",
    .puzzle_repeated_place = "노드 {1}의 위치가 또 있어요. 노드마다 위치는 한 번만 와요",
    .puzzle_bad_list_line = "'3: 1 2 4' 같은 스위치의 목록이 와야 해요. 읽은 내용: {1}",
    .puzzle_bad_list_entry = "스위치 {1}의 목록에 잘못된 항목이 있어요: {2}. 항목은 대상 번호이고, 2*2처럼 '*'와 양을 붙일 수 있어요",
    .puzzle_no_such_switch = "스위치 {1}은 없어요. 스위치는 1부터 {2}까지예요",
    .puzzle_repeated_switch = "스위치 {1}의 목록이 또 있어요. 스위치마다 줄은 하나까지예요",
    .puzzle_no_such_target = "스위치 {1}의 목록에 대상 {2}이 있지만 대상은 1부터 {3}까지예요",
    .puzzle_repeated_target = "스위치 {1}의 목록에 대상 {2}이 두 번 있어요",
    .puzzle_bad_amount = "스위치 {1}의 목록에서 대상 {2}의 양이 {3}이에요. 양은 1부터 {4}까지예요",
    .puzzle_states_after_edges = "'states' 줄이 첫 변 뒤에 있어요. 그래프에서는 변 앞에 와야 해요",
    .puzzle_bad_grid_board_name = "잘못된 보드 이름이에요: {1}. {2} 꼴이어야 해요. 변은 1부터 16384까지, M은 2부터 255까지이고, 한 번만 써요",
    .puzzle_board_too_many_cells = "칸이 너무 많아요: {1}개. 상태가 {3}개이면 보드의 칸은 {2}개까지만 돼요",
    .puzzle_grid_board_too_large = "너무 커요: {1} 보드로 그려지는데, 상태가 {3}개이면 보드의 변은 {2}까지만 돼요",
    .end_of_file = "파일의 끝",
    .usage =
        "사용법: toggle-solver [--puzzle SPEC] [--fewest] [--from-state] [--json]\n"
        "                      [--lit-only] [--compact] [--targets-image FILE]\n"
        "                      [--answer-image FILE] [--proof-image FILE]\n"
        "        toggle-solver [--puzzle SPEC] --analyse [--json]\n"
        "        toggle-solver [--puzzle SPEC] --show-puzzle\n"
        "        toggle-solver --help | --version\n"
        "\n"
        "토글 퍼즐을 풀어요. 퍼즐은 스위치, 대상, 그리고 어느 스위치가 어느\n"
        "대상을 바꾸는지 말하는 배선으로 되어 있어요. 문제마다 각 대상이 가져야\n"
        "할 홀짝(0 또는 1)을 공백이나 줄바꿈으로 구분해 입력하세요. 프로그램은\n"
        "먼저 스위치 조합의 수(2의 스위치 수 제곱)를 한 줄 출력하고, 그 홀짝을\n"
        "만드는 조합이 있으면 \"클리어!\"와 함께 그 조합을 스위치 격자로 보여\n"
        "줘요. 1은 누를 스위치, 0은 그대로 둘 스위치예요. 그다음 입력이 끝날\n"
        "때까지(Ctrl+D, Windows에서는 Ctrl+Z 다음 Enter) 다음 문제를 물어요.\n"
        "상태가 M개(3부터 255까지)인 퍼즐은 대상마다 0부터 M-1까지의 상태를 받고,\n"
        "M의 스위치 수 제곱을 세며, 스위치마다 누를 횟수를 보여 줘요. 그 상태를\n"
        "만드는 누름이 없으면 격자 대신 답이 없다는 줄을 써요.\n"
        "\n"
        "내장 퍼즐은 대상 {1}개와 스위치 {2}개로, 번호는 이래요:\n"
        "\n"
        "{3}"
        "\n"
        "문제는 표준 입력에서 읽어요. 파일에 든 문제를 풀려면:\n"
        "  toggle-solver < puzzles.txt\n"
        "\n"
        "옵션:\n",
    .usage_joined_arguments = "옵션의 인수는 옵션에 붙여 쓸 수도 있어요: {1}\n",
    .usage_after_options =
        "\n"
        "퍼즐 파일(--show-puzzle 참고):\n"
        "  # 주석은 '#'부터 줄 끝까지예요\n"
        "  switches 1x3       스위치 격자, R x C\n"
        "  targets 1x3        대상 격자\n"
        "  110                그다음 대상마다 한 줄, 스위치마다 0 또는 1,\n"
        "  111                스위치 1부터: 1은 그 스위치가 그 대상을\n"
        "  011                바꾼다는 뜻이에요\n"
        "줄들 앞에 'states M' 줄이 올 수 있어요. 그러면 값은 스위치가 대상을\n"
        "나아가게 하는 칸 수로, 상태가 10개까지면 숫자 하나, 그보다 많으면\n"
        "공백으로 구분한 수예요. 보드도 파일로 쓸 수 있어요:\n"
        "  board 5x5          그다음 한 번씩: states M, torus, rule NAME 또는\n"
        "  rule knight        'stencil'과 그 줄들('.'과 1-9, 가운데가 누른 칸),\n"
        "  shape              'shape'과 R개의 줄('o'는 칸, '.'은 구멍)\n"
        "  ooooo ...\n"
        "\n"
        "값을 만드는 조합이 없으면 그 까닭을 표준 오류에 써요: 모든 스위치가\n"
        "짝수 번 바꾸는데 값의 합은 홀수인 대상들이에요. 상태가 M개이면 모든\n"
        "스위치가 M의 배수만큼 바꾸는데 값의 가중합은 M의 배수가 아닌 대상의\n"
        "가중치예요.\n"
        "\n"
        "종료 상태:\n"
        "  0  입력을 모두 읽었어요\n"
        "  1  정수가 아닌 값이 있었거나 문제 중간에 입력이 끝났어요\n"
        "  2  입력을 읽거나 출력을 쓸 수 없었거나, 명령줄이 잘못됐거나, 퍼즐을\n"
        "     거절했거나, --fewest가 정확할 수 없었어요\n",
    .slash_question_too = " (/?도 같아요)",
    .rule_list_separator = ", ",
    .rule_list_last_or = ", ",
    .rule_list_last_and = ", ",
    .usage_default_rule = "기본값 {1}",
    .usage_rule_list_last = ",\n",
    .grid_board_kinds = korean_grid_board_kinds,
    .usage_targets_title = "대상",
    .usage_switches_title = "스위치",
    .compact_needs_few_states = "--compact는 칸마다 숫자 하나를 쓰므로 상태가 10개까지인 퍼즐에만 쓸 수 있어요. "
                                "이 퍼즐의 상태는 {1}개예요",
    .compact_not_a_digit = "대상 {1}: 숫자가 아닌 문자예요: {2}. 이 문제의 값은 버렸어요",
    .compact_row_length = "{1}번째 줄은 {2}칸인데 격자의 너비는 {3}칸이에요. 이 문제의 값은 버렸어요",
    .compact_hole = "{1}번째 줄 {2}번째 칸: 구멍은 \".\"으로 쓰고 \".\"은 구멍에만 써요. 이 문제의 값은 "
                    "버렸어요",
    .image_cannot_open = "{1}: 이미지를 열 수 없어요: {2}",
    .image_cannot_read = "{1}: 이미지를 읽을 수 없어요: {2}",
    .image_cannot_write = "{1}: 이미지를 쓸 수 없어요: {2}",
    .image_cannot_remove = "{1}: 이번에 쓰지 않은 이전 이미지를 지울 수 없어요: {2}",
    .image_not_netpbm = "{1}: PBM이나 PGM 이미지가 아니에요. 이런 이미지는 P1, P2, P4, P5 중 하나로 시작해요",
    .image_bad_header = "{1}: 이미지 머리에는 1 이상의 너비와 높이, PGM이면 최댓값도 있어야 해요",
    .image_wide_maxval = "{1}: 픽셀마다 2바이트인 이미지예요(최댓값이 255보다 커요). 1바이트만 읽을 수 있어요",
    .image_wrong_size = "{1}: 이미지는 너비 {2}, 높이 {3} 픽셀인데 대상은 너비 {4}, 높이 {5}칸이에요",
    .image_wrong_maxval = "{1}: 이미지의 최댓값은 {2}인데 상태가 {3}개이면 최댓값이 {4}이어야 해요",
    .image_bad_pixel = "{1}: 픽셀 {2}의 값이 정수가 아니에요",
    .image_pixel_beyond = "{1}: 픽셀 {2}의 값이 이미지의 최댓값 {4}보다 커요: {3}",
    .image_ended_early = "{1}: 픽셀 {3}개 중 {2}개 뒤에서 이미지가 끝났어요",
    .image_large_maxval = "{1}: 이미지의 최댓값이 너무 커요: {2}. PGM의 최댓값은 {3}까지만 받아요",
    .image_bad_pixel_written = "{1}: 픽셀 {2}의 값이 정수가 아니에요: {3}",
    .no_solution_long = "이 값을 만드는 스위치 조합이 없어요: 대상 {1}개({2}, ...)는 어느 스위치로도 짝수 개씩 "
                        "바뀌어요(전체: --json, --proof-image)",
    .no_solution_weighted_long = "이 값을 만드는 누름 조합이 없어요: 대상 {1}개의 가중합({2} + ...)은 {3}의 "
                                 "배수로만 바뀌지만 지금은 {4}이에요(전체: --json, --proof-image)",
    .reading_progress = "대상 값을 읽는 중: {1}%",
    .writing_progress = "답을 쓰는 중: {1}%",
    .solving_progress = "답을 구하는 중: {1}%",
    .elimination_progress = "방정식을 푸는 중: {1}%",
    .counting_progress = "경우의 수를 세는 중: {1}%",
    .lit_only_not_own_targets = "--lit-only는 스위치가 곧 자기 대상인 퍼즐에만 쓸 수 있어요: 스위치와 대상의 수와 "
                                "격자가 같아야 해요",
    .lit_only_too_many_patterns = "--lit-only로 이 퍼즐을 찾아볼 수 없어요: 불빛 패턴 {1}^{2}개가 한계인 {3}개를 넘어요",
    .lit_only_dead_end = "켜진 칸만 눌러서는 불을 모두 끌 수 없어요. 누르기만 하면 끌 수 있는 패턴이지만, 닿을 수 "
                         "있는 패턴 {1}개 가운데 모두 꺼진 패턴이 없어요",
    .table_progress = "표 만드는 중 {1}%",
    .table_bad_family = "표로 만들 수 없는 보드예요: {1}. lights-out:NxN, lights-out-torus:NxN, lights-out:7xN처럼 변 하나나 둘을 N으로 쓴 플러스 규칙 보드(:states=M은 소수)여야 해요",
    .table_bad_range = "범위가 잘못됐어요: {1}. A..B 꼴로, 1 <= A <= B <= 1000000000이어야 해요",
    .table_too_costly = "{1}의 {2} 범위는 너무 오래 걸려서 거절해요. 범위를 줄이세요",
    .facts_progress = "영공간을 구하는 중: {1}%",
    .facts_too_large = "{1}: 너무 커서 알려 줄 수 없어요. 플러스 규칙 보드는 변이 {2}까지, 짧은 변이 {3}까지(M이 "
                       "2보다 크면 {4}까지)일 때 알려 줘요",
    .bound_line_too_costly = "{1}: {2}자리인 경우의 수는 세기에 너무 커요: 퍼즐과 함께 예상 작업 {3}초와 메모리 "
                             "{4} MiB가 한계인 {5}초와 {6} MiB를 넘어요. --json을 쓰면 그 줄 없이 답해요",
};

}  // namespace

const MessageCatalog& message_catalog(Language language) {
    return language == Language::korean ? korean : english;
}

std::string fill_in(std::string_view text, std::initializer_list<std::string_view> details) {
    const std::string_view* const by_number = details.begin();
    std::string filled;
    filled.reserve(text.size() + 64);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text.find('{', at);
        if (mark == std::string_view::npos) {
            filled.append(text.substr(at));
            break;
        }
        filled.append(text.substr(at, mark - at));
        at = mark;
        if (at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '1' && text[at + 1] <= '9') {
            const auto number = static_cast<std::size_t>(text[at + 1] - '1');
            if (number < details.size()) {
                filled.append(by_number[number]);
                at += 3;
                // A particle after a number follows the number's last sound.
                const ParticleChoice particle = particle_after_number(by_number[number], text.substr(at));
                if (particle.written_length > 0) {
                    filled.append(particle.form);
                    at += particle.written_length;
                }
                continue;
            }
        }
        filled.push_back('{');
        ++at;
    }
    return filled;
}

}  // namespace toggle_solver

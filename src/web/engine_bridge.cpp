// The engine as the page calls it: plain C functions over a handle, with
// arrays of bytes (one per target or switch) in the module's memory. The
// texts of refusals and the limits come from here too, so that the page
// never keeps a copy of its own. Nothing here aborts: a call that runs out
// of memory says so by its result (a null handle, or out_of_memory).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "language/puzzle_fault_text.hpp"
#include "language/message_catalog.hpp"
#include "puzzle/board_rules.hpp"
#include "puzzle/grid_boards.hpp"
#include "puzzle/puzzle_file_parser.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/more_states/modular_answers.hpp"
#include "solver/walks/hardest_puzzle_walk.hpp"
#include "web/web_puzzle.hpp"

namespace {

using namespace toggle_solver;

WebPuzzle* opened(std::variant<Puzzle, PuzzleFault> loaded, std::string source) {
    if (auto* fault = std::get_if<PuzzleFault>(&loaded)) {
        return new WebPuzzle(std::move(*fault));
    }
    return new WebPuzzle(std::move(std::get<Puzzle>(loaded)), std::move(source));
}

// The work of one call, or `failed` should memory run out.
template <typename Work, typename Result>
Result guarded(Work work, Result failed) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return failed;
}

constexpr int out_of_memory = static_cast<int>(WebPuzzle::Outcome::out_of_memory);

std::span<std::uint8_t> bytes(std::uint8_t* start, std::size_t count) { return {start, count}; }

// A text for the page, in memory the page frees with free(): each call
// owns its own copy, so nothing is kept between calls.
char* handed_out(std::string_view text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

}  // namespace

extern "C" {

// Null when memory ran out.
EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_open_built_in() {
    return guarded([] { return new WebPuzzle(built_in_puzzle(), "built-in"); }, static_cast<WebPuzzle*>(nullptr));
}

// "lights-out:RxC[:states=M][:rule=NAME][:torus]", as --puzzle takes it.
EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_open_board(const char* name) {
    return guarded(
        [name] {
            const std::string_view spec(name);
            auto board = board_by_name(spec);
            if (!board) {
                return new WebPuzzle(
                    PuzzleFault{PuzzleFaultKind::bad_board_name, {}, 0, {}, std::string(spec), spec.size()});
            }
            auto* puzzle = opened(std::move(*board), std::string(spec));
            puzzle->place_by_name(spec);
            return puzzle;
        },
        static_cast<WebPuzzle*>(nullptr));
}

// A puzzle file's bytes, fed in pieces of any size; `name` is what
// refusals call it. Finishing gives the puzzle and ends the parser.
// Null when memory ran out.
EMSCRIPTEN_KEEPALIVE PuzzleFileParser* ts_parser_new(const char* name) {
    return guarded([name] { return new PuzzleFileParser(name); }, static_cast<PuzzleFileParser*>(nullptr));
}
// 0 once the file has been refused: feed no more then; -3 when memory ran
// out (the parser must still be finished or closed).
EMSCRIPTEN_KEEPALIVE int ts_parser_feed(PuzzleFileParser* parser, const char* bytes, int length) {
    return guarded([&] { return parser->feed(std::string_view(bytes, static_cast<std::size_t>(length))) ? 1 : 0; },
                   out_of_memory);
}
// Ends the parser; null when memory ran out.
EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_parser_finish(PuzzleFileParser* parser) {
    const std::unique_ptr<PuzzleFileParser> ended(parser);
    return guarded([&] { return opened(ended->finish(), ended->source()); }, static_cast<WebPuzzle*>(nullptr));
}
// Ends a parser without a puzzle.
EMSCRIPTEN_KEEPALIVE void ts_parser_close(PuzzleFileParser* parser) { delete parser; }

EMSCRIPTEN_KEEPALIVE void ts_close(WebPuzzle* puzzle) { delete puzzle; }

// Empty when the puzzle opened; else the refusal as the console program
// words it, in English (0) or Korean (1). The page frees the text.
EMSCRIPTEN_KEEPALIVE char* ts_fault_text(const WebPuzzle* p, int korean) {
    return guarded(
        [&] {
            if (!p->fault()) {
                return handed_out("");
            }
            return handed_out(
                puzzle_fault_text(*p->fault(), message_catalog(korean != 0 ? Language::korean : Language::english)));
        },
        static_cast<char*>(nullptr));
}

EMSCRIPTEN_KEEPALIVE int ts_states(const WebPuzzle* p) { return static_cast<int>(p->puzzle().states); }
EMSCRIPTEN_KEEPALIVE int ts_switch_rows(const WebPuzzle* p) { return static_cast<int>(p->puzzle().switches.rows); }
EMSCRIPTEN_KEEPALIVE int ts_switch_columns(const WebPuzzle* p) {
    return static_cast<int>(p->puzzle().switches.columns);
}
EMSCRIPTEN_KEEPALIVE int ts_target_rows(const WebPuzzle* p) { return static_cast<int>(p->puzzle().targets.rows); }
EMSCRIPTEN_KEEPALIVE int ts_target_columns(const WebPuzzle* p) {
    return static_cast<int>(p->puzzle().targets.columns);
}
EMSCRIPTEN_KEEPALIVE int ts_switch_count(const WebPuzzle* p) { return static_cast<int>(p->switch_count()); }
EMSCRIPTEN_KEEPALIVE int ts_target_count(const WebPuzzle* p) { return static_cast<int>(p->target_count()); }
// A board's cells are its switches and its targets; a hole is neither.
EMSCRIPTEN_KEEPALIVE int ts_is_board(const WebPuzzle* p) { return p->puzzle().board ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ts_is_hole(const WebPuzzle* p, int grid_cell) {
    return p->is_hole(static_cast<std::size_t>(grid_cell)) ? 1 : 0;
}
// These two work the puzzle out first, as ts_solve does; -3 when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_quiet_dimension(WebPuzzle* p) {
    return guarded([p] { return static_cast<int>(p->quiet_dimension()); }, out_of_memory);
}
EMSCRIPTEN_KEEPALIVE int ts_fewest_is_exact(WebPuzzle* p) {
    return guarded([p] { return p->fewest_is_exact() ? 1 : 0; }, out_of_memory);
}

// What working the puzzle out is estimated to take, known at opening before
// any work: steps of about a nanosecond each here, and bytes; 0 for a
// puzzle refused. A page keeps a costly puzzle off its main thread.
EMSCRIPTEN_KEEPALIVE double ts_cost_work(const WebPuzzle* p) { return static_cast<double>(p->cost().work); }
EMSCRIPTEN_KEEPALIVE double ts_cost_memory(const WebPuzzle* p) { return static_cast<double>(p->cost().memory); }
// The budget past which a puzzle is refused when opened (ts_fault_text).
EMSCRIPTEN_KEEPALIVE double ts_budget_work() { return static_cast<double>(cost_budget.work); }
EMSCRIPTEN_KEEPALIVE double ts_budget_memory() { return static_cast<double>(cost_budget.memory); }

// 1 with a press count per switch in `presses`; 0 when no combination gives
// the targets, with a weight per target in `weights` (0: not in the proof);
// -1 when fewest presses would be refused for this puzzle; -2 when the
// puzzle was refused at opening; -3 when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_solve(WebPuzzle* p, const std::uint8_t* targets, int fewest, std::uint8_t* presses,
                                  std::uint8_t* weights) {
    return guarded(
        [&] {
            const std::size_t target_count = p->target_count();
            const std::span<const std::uint8_t> wanted(targets, target_count);
            return static_cast<int>(p->solve(wanted, fewest != 0, bytes(presses, p->switch_count()),
                                             bytes(weights, target_count)));
        },
        out_of_memory);
}

// The steps a press of switch s advances each target: a byte per target.
// 0, or -3 when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_press_steps(const WebPuzzle* p, int s, std::uint8_t* steps) {
    return guarded(
        [&] {
            p->press_steps(static_cast<std::size_t>(s), bytes(steps, p->target_count()));
            return 0;
        },
        out_of_memory);
}

// Where each cell is drawn (cell_places.hpp): 0 for a puzzle drawn as a
// square grid, else the kind of its places. ts_shape_places writes six
// numbers a cell: the centre's x and y, the look, and the place's numbers;
// ts_shape_neighbours each cell's first in `list` (cells + 1 of them),
// then the list, ts_shape_neighbour_total long.
EMSCRIPTEN_KEEPALIVE int ts_shape_kind(const WebPuzzle* p) {
    return p->places() ? static_cast<int>(p->places()->kind) : 0;
}
EMSCRIPTEN_KEEPALIVE void ts_shape_places(const WebPuzzle* p, double* out) {
    for (const CellPlace& cell : p->places()->cells) {
        *out++ = cell.x;
        *out++ = cell.y;
        *out++ = static_cast<double>(cell.look);
        for (const std::uint32_t at : cell.at) {
            *out++ = at;
        }
    }
}
EMSCRIPTEN_KEEPALIVE int ts_shape_neighbour_total(const WebPuzzle* p) {
    std::size_t total = 0;
    for (const auto& list : p->places()->neighbours) {
        total += list.size();
    }
    return static_cast<int>(total);
}
EMSCRIPTEN_KEEPALIVE void ts_shape_neighbours(const WebPuzzle* p, std::int32_t* starts, std::int32_t* list) {
    std::int32_t at = 0;
    for (const auto& neighbours : p->places()->neighbours) {
        *starts++ = at;
        for (const std::uint32_t cell : neighbours) {
            list[at++] = static_cast<std::int32_t>(cell);
        }
    }
    *starts = at;
}

// The puzzle as a file the console program reads. The page frees the text;
// null when memory ran out.
EMSCRIPTEN_KEEPALIVE char* ts_file_text(const WebPuzzle* p) {
    return guarded([p] { return handed_out(p->file_text()); }, static_cast<char*>(nullptr));
}

// The limits, by name: fewest presses up to this null-space dimension (two
// states) or this many quiet combinations (more); boards up to these sides.
EMSCRIPTEN_KEEPALIVE int ts_fewest_dimension_limit() { return static_cast<int>(fewest_dimension_limit); }
EMSCRIPTEN_KEEPALIVE double ts_fewest_combination_limit() {
    return static_cast<double>(fewest_quiet_combination_limit);
}
EMSCRIPTEN_KEEPALIVE int ts_max_board_side(int states) {
    return static_cast<int>(states > 2 ? max_board_side_beyond_two_states : max_board_side);
}
EMSCRIPTEN_KEEPALIVE int ts_max_states() { return static_cast<int>(max_states); }

// The rules of boards, in the order the page lists them, the default first:
// rule `i`'s name, and the key of its texts on the page. The page frees
// the texts; null past the last rule, or when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_rule_count() { return static_cast<int>(board_rules().size()); }
EMSCRIPTEN_KEEPALIVE char* ts_rule_name(int i) {
    const auto rules = board_rules();
    return i >= 0 && static_cast<std::size_t>(i) < rules.size() ? handed_out(rules[static_cast<std::size_t>(i)].name)
                                                                : nullptr;
}
EMSCRIPTEN_KEEPALIVE char* ts_rule_text_key(int i) {
    const auto rules = board_rules();
    return i >= 0 && static_cast<std::size_t>(i) < rules.size()
               ? handed_out(rules[static_cast<std::size_t>(i)].text_key)
               : nullptr;
}

// The boards on other grids (grid_boards.hpp), in the order the page lists
// them: board `i`'s name's prefix ("lights-out-hex:"), how its size is
// written ("RxC", "N", "AxBxC"), and the key of its texts on the page. The
// page frees the texts; null past the last, or when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_grid_board_count() { return static_cast<int>(grid_boards().size()); }
EMSCRIPTEN_KEEPALIVE char* ts_grid_board_text(int i, int which) {
    const auto boards = grid_boards();
    if (i < 0 || static_cast<std::size_t>(i) >= boards.size()) {
        return nullptr;
    }
    const auto& board = boards[static_cast<std::size_t>(i)];
    return handed_out(which == 0 ? board.prefix : which == 1 ? board.form : board.text_key);
}

// A board's name, "lights-out:RxC[:states=M][:rule=NAME][:torus]", from
// its sides, states, rule (by its place in the list) and torus (0 or 1).
// The page frees the text; null for what names no board, or when memory
// ran out.
EMSCRIPTEN_KEEPALIVE char* ts_board_name(int rows, int columns, int states, int rule, int torus) {
    const auto rules = board_rules();
    if (rows < 1 || columns < 1 || states < 2 || states > static_cast<int>(max_states) || rule < 0 ||
        static_cast<std::size_t>(rule) >= rules.size()) {
        return nullptr;
    }
    return guarded(
        [&] {
            Board board;
            board.grid = {static_cast<std::size_t>(rows), static_cast<std::size_t>(columns)};
            board.states = static_cast<unsigned>(states);
            board.rule = rules[static_cast<std::size_t>(rule)].rule;
            board.edges = torus != 0 ? BoardEdges::torus : BoardEdges::plane;
            return handed_out(*board_name(board));
        },
        static_cast<char*>(nullptr));
}

// The board a name gives, as --puzzle reads it, into `fields`: rows,
// columns, states, the rule's place in the list, and 1 for a torus. 1 when
// the name is a square board's that opens. 2 when it is a board's on
// another grid that opens (grid_boards.hpp): the square board's fields
// cannot say it, so they are left untouched. 0 (fields untouched) otherwise.
EMSCRIPTEN_KEEPALIVE int ts_read_board_name(const char* name, int* fields) {
    return guarded(
        [&] {
            const auto named = board_named(name);
            const Board* board = named ? std::get_if<Board>(&*named) : nullptr;
            if (board == nullptr) {
                const auto other = grid_board_by_name(name);
                return other && std::holds_alternative<Puzzle>(*other) ? 2 : 0;
            }
            const auto rules = board_rules();
            std::size_t place = 0;
            while (rules[place].rule != board->rule) {
                ++place;
            }
            fields[0] = static_cast<int>(board->grid.rows);
            fields[1] = static_cast<int>(board->grid.columns);
            fields[2] = static_cast<int>(board->states);
            fields[3] = static_cast<int>(place);
            fields[4] = board->edges == BoardEdges::torus ? 1 : 0;
            return 1;
        },
        0);
}

// The walk to the hardest puzzle of two states (hardest_puzzle_walk.hpp),
// from each switch's targets as bits, (targets + 31) / 32 words a switch;
// an elimination past `quick_steps` is left to the walk. Null past the
// side limit, or when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_walk_side_limit() { return static_cast<int>(HardestPuzzleWalk::side_limit); }
EMSCRIPTEN_KEEPALIVE HardestPuzzleWalk* ts_walk_new(const std::uint32_t* columns, int switches, int targets,
                                                    double quick_steps) {
    if (switches < 0 || targets < 0 || static_cast<std::size_t>(switches) > HardestPuzzleWalk::side_limit ||
        static_cast<std::size_t>(targets) > HardestPuzzleWalk::side_limit) {
        return nullptr;
    }
    return guarded(
        [&] {
            const auto n = static_cast<std::size_t>(switches);
            const auto t = static_cast<std::size_t>(targets);
            std::vector<std::uint32_t> bits(columns, columns + n * ((t + 31) / 32));
            return new HardestPuzzleWalk(std::move(bits), n, t, quick_steps);
        },
        static_cast<HardestPuzzleWalk*>(nullptr));
}
// The steps of the walk still to come, about a nanosecond each natively.
EMSCRIPTEN_KEEPALIVE double ts_walk_steps(const HardestPuzzleWalk* walk) { return walk->steps(); }
// The most presses a puzzle needs; -1 past the walk's limits, -3 when
// memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_walk_run(HardestPuzzleWalk* walk) {
    return guarded(
        [walk] {
            const auto hardest = walk->walk();
            return hardest ? static_cast<int>(*hardest) : -1;
        },
        out_of_memory);
}
// A state per target in `state` that needs `wanted` presses at the fewest,
// chosen by `seed` (a whole number below 2^53); 0, or -3 when memory ran out.
EMSCRIPTEN_KEEPALIVE int ts_walk_state(const HardestPuzzleWalk* walk, int wanted, double seed, std::uint8_t* state) {
    return guarded(
        [&] {
            const auto found = walk->state_needing(static_cast<std::size_t>(wanted), static_cast<std::uint64_t>(seed));
            std::memcpy(state, found.data(), found.size());
            return 0;
        },
        out_of_memory);
}
EMSCRIPTEN_KEEPALIVE void ts_walk_close(HardestPuzzleWalk* walk) { delete walk; }

}  // extern "C"

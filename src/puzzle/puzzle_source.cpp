#include "puzzle/puzzle_source.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "matrices/modulus.hpp"
#include "puzzle/board_rules.hpp"
#include "puzzle/grid_boards.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/name_number.hpp"
#include "puzzle/puzzle_file_parser.hpp"

namespace toggle_solver {

namespace generated {
extern const std::string_view built_in_puzzle_file;
}

namespace {

// A side or a count of states, small enough for a std::size_t.
std::optional<std::size_t> sized(std::string_view text, std::size_t largest) {
    const auto value = name_number(text, largest);
    return value ? std::optional(static_cast<std::size_t>(*value)) : std::nullopt;
}

std::variant<Puzzle, PuzzleFault> parse_text(std::string_view source, std::string_view text) {
    PuzzleFileParser parser{std::string(source)};
    // Fed in one piece: whether it was refused on the way, finish() says.
    static_cast<void>(parser.feed(text));
    return parser.finish();
}

// "RxC" (or "RXC", as files allow) and then ":states=M", ":rule=NAME" and
// ":torus", each at most once, in any order. A fault of the name as a whole
// is left to the caller (none); an unknown rule is named.
std::optional<std::variant<Board, PuzzleFault>> board(std::string_view spec, std::string_view rest,
                                                      BoardEdges edges) {
    const std::size_t end_of_size = rest.find(':');
    const std::string_view size = rest.substr(0, end_of_size);
    const std::size_t x = size.find_first_of("xX");
    const auto rows = sized(size.substr(0, x), max_plus_board_side);
    const auto columns = x == std::string_view::npos ? std::nullopt : sized(size.substr(x + 1), max_plus_board_side);
    if (!rows || !columns) {
        return std::nullopt;
    }
    std::optional<std::size_t> states;
    std::optional<BoardRule> rule;
    bool torus_given = false;
    for (std::size_t at = end_of_size; at != std::string_view::npos;) {
        const std::size_t next = rest.find(':', at + 1);
        const std::string_view option = rest.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        at = next;
        if (option == "torus" && !torus_given && edges == BoardEdges::plane) {
            torus_given = true;
            edges = BoardEdges::torus;
        } else if (option.starts_with("states=") && !states) {
            states = sized(option.substr(7), max_states);
            if (!states || *states < 2) {
                return std::nullopt;
            }
        } else if (option.starts_with("rule=") && !rule) {
            const std::string_view name = option.substr(5);
            rule = board_rule_named(name);
            if (!rule) {
                if (name.empty()) {
                    return PuzzleFault{PuzzleFaultKind::missing_rule_name, std::string(spec), 0, {}, {}, 0};
                }
                return PuzzleFault{PuzzleFaultKind::bad_rule, std::string(spec), 0, {},
                                   std::string(name.substr(0, kept_excerpt_bytes)), name.size()};
            }
        } else {
            return std::nullopt;
        }
    }
    const GridShape shape{*rows, *columns};
    const auto state_count = static_cast<unsigned>(states.value_or(2));
    const BoardRule made_rule = rule.value_or(BoardRule::plus);
    const std::size_t most = largest_board_side(made_rule, state_count);
    if (shape.rows > most || shape.columns > most) {
        return std::nullopt;
    }
    Board made;
    made.grid = shape;
    made.rule = made_rule;
    made.edges = edges;
    made.states = state_count;
    return made;
}

// Whether a name is a square board's, right or wrong: under its prefixes,
// any size but three sides, which name a box.
bool square_board_name(std::string_view spec) {
    const std::size_t start = spec.find(':') + 1;
    if (spec.substr(0, start) != "lights-out:" && spec.substr(0, start) != "lights-out-torus:") {
        return false;
    }
    const std::string_view size = spec.substr(start, spec.find(':', start) - start);
    std::size_t sides = 0;
    for (std::size_t at = 0; at <= size.size();) {
        const std::size_t x = std::min(size.find_first_of("xX", at), size.size());
        if (x == at) {
            return true;  // an empty side: no box
        }
        ++sides;
        at = x + 1;
    }
    return sides != 3;
}

}  // namespace

std::size_t largest_board_side(BoardRule rule, unsigned states) {
    // Where sizes are 32 bits, 65,536^2 cells would not count: no such
    // process could hold the board anyway.
    constexpr bool counts_every_cell = sizeof(std::size_t) >= 8;
    if (counts_every_cell && rule == BoardRule::plus && Modulus::prime(states)) {
        return states == 2 ? max_plus_board_side : max_plus_board_side_beyond_two_states;
    }
    return states == 2 ? max_board_side : max_board_side_beyond_two_states;
}

std::string_view built_in_puzzle_text() { return generated::built_in_puzzle_file; }

Puzzle built_in_puzzle() {
    // The built-in file is checked by the tests; it cannot be refused.
    return std::get<Puzzle>(parse_text("built-in", built_in_puzzle_text()));
}

std::optional<std::variant<Board, PuzzleFault>> board_named(std::string_view spec) {
    constexpr std::string_view plane = "lights-out:";
    constexpr std::string_view torus = "lights-out-torus:";
    const bool is_plane = spec.starts_with(plane);
    if (!is_plane && !spec.starts_with(torus)) {
        return std::nullopt;
    }
    auto made = board(spec, spec.substr(is_plane ? plane.size() : torus.size()),
                      is_plane ? BoardEdges::plane : BoardEdges::torus);
    if (!made) {
        return PuzzleFault{PuzzleFaultKind::bad_board_name, {}, 0, {},
                           std::string(spec.substr(0, kept_excerpt_bytes)), spec.size()};
    }
    return std::move(*made);
}

std::optional<std::variant<Puzzle, PuzzleFault>> board_by_name(std::string_view spec) {
    if (!square_board_name(spec)) {
        if (auto other = grid_board_by_name(spec)) {
            return other;
        }
    }
    auto named = board_named(spec);
    if (!named) {
        return std::nullopt;
    }
    if (auto* fault = std::get_if<PuzzleFault>(&*named)) {
        return std::move(*fault);
    }
    return board_puzzle(std::get<Board>(*named));
}

std::optional<std::string> board_name(const Board& board) {
    if (board.stencil || !board.holes.empty()) {
        return std::nullopt;
    }
    std::string name = "lights-out:" + std::to_string(board.grid.rows) + "x" + std::to_string(board.grid.columns);
    if (board.states != 2) {
        name += ":states=" + std::to_string(board.states);
    }
    if (board.rule != board_rules().front().rule) {
        name.append(":rule=").append(name_of(board.rule));
    }
    if (board.edges == BoardEdges::torus) {
        name += ":torus";
    }
    return name;
}

}  // namespace toggle_solver

#include "puzzle/puzzle_source.hpp"

#include <array>
#include <optional>
#include <string>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_file_parser.hpp"

namespace toggle_solver {

namespace generated {
extern const std::string_view built_in_puzzle_file;
}

namespace {

std::variant<Puzzle, PuzzleFault> parse_text(std::string_view source, std::string_view text) {
    PuzzleFileParser parser{std::string(source)};
    parser.feed(text);
    return parser.finish();
}

std::optional<std::size_t> board_side(std::string_view text) {
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    std::size_t side = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        side = side * 10 + static_cast<std::size_t>(c - '0');
    }
    if (side == 0 || side > max_board_side) {
        return std::nullopt;
    }
    return side;
}

std::variant<Puzzle, PuzzleFault> board(std::string_view spec, std::string_view size, BoardEdges edges) {
    const std::size_t x = size.find('x');
    const auto rows = board_side(size.substr(0, x));
    const auto columns = x == std::string_view::npos ? std::nullopt : board_side(size.substr(x + 1));
    if (!rows || !columns) {
        return PuzzleFault{PuzzleFaultKind::bad_board_name, {}, 0, {},
                           std::string(spec.substr(0, kept_excerpt_bytes)), spec.size()};
    }
    return lights_out_board({*rows, *columns}, edges);
}

}  // namespace

std::string_view built_in_puzzle_text() { return generated::built_in_puzzle_file; }

Puzzle built_in_puzzle() {
    // The built-in file is checked by the tests; it cannot be refused.
    return std::get<Puzzle>(parse_text("built-in", built_in_puzzle_text()));
}

std::optional<std::variant<Puzzle, PuzzleFault>> board_by_name(std::string_view spec) {
    constexpr std::string_view plane = "lights-out:";
    constexpr std::string_view torus = "lights-out-torus:";
    if (spec.starts_with(plane)) {
        return board(spec, spec.substr(plane.size()), BoardEdges::plane);
    }
    if (spec.starts_with(torus)) {
        return board(spec, spec.substr(torus.size()), BoardEdges::torus);
    }
    return std::nullopt;
}

}  // namespace toggle_solver

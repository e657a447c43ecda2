// Feeds arbitrary bytes to the puzzle file reader, cut into pieces whose size
// the first byte picks, and checks on every input:
//   an accepted puzzle is within the limits, has a wiring of its grids'
//   sizes (less a board's holes) with entries below its states, and reads
//   back the same after being written out, in the form it was read in;
//   a refusal is one line of printable text in English, and well-formed
//   UTF-8 without control characters in Korean, placed as "file:line: ..."
//   with the line inside the file.
// Leaks and memory errors are the sanitizers' to find.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "language/puzzle_fault_text.hpp"
#include "puzzle/puzzle_file_parser.hpp"
#include "puzzle/puzzle_source.hpp"
#include "puzzle/puzzle_writer.hpp"
#include "support/broken_invariant.hpp"

namespace {

using namespace toggle_solver;
using test_support::broken;

std::variant<Puzzle, PuzzleFault> parse(std::string_view text, std::size_t piece) {
    PuzzleFileParser parser("fuzz.txt");
    for (std::size_t at = 0; at < text.size(); at += piece) {
        if (!parser.feed(text.substr(at, piece))) {
            break;
        }
    }
    return parser.finish();
}

void check_line(const std::string& line, bool korean) {
    if (!line.starts_with("fuzz.txt")) {
        broken("a refusal names the file", line);
    }
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                broken("a refusal is one line of printable text", line);
            }
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (!korean || length == 0 || at + length > line.size()) {
            broken("a refusal is well-formed text of its language", line);
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(line[at + i]) & 0xC0U) != 0x80U) {
                broken("a refusal is well-formed UTF-8", line);
            }
        }
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 64 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto result = parse(text, piece);
    if (auto* fault = std::get_if<PuzzleFault>(&result)) {
        std::size_t lines = 1;
        for (const char c : text) {
            lines += c == '\n' ? 1 : 0;
        }
        if (fault->line > lines) {
            broken("a refusal's line lies inside the file", text);
        }
        check_line(puzzle_fault_text(*fault, message_catalog(Language::english)), false);
        check_line(puzzle_fault_text(*fault, message_catalog(Language::korean)), true);
        return 0;
    }
    const Puzzle& puzzle = std::get<Puzzle>(result);
    // A board's holes are neither switches nor targets.
    const std::size_t switches = puzzle.board ? puzzle.board->cells() : puzzle.switches.cells();
    const std::size_t targets = puzzle.board ? puzzle.board->cells() : puzzle.targets.cells();
    const bool two = puzzle.states == 2;
    // A large board keeps no dense wiring (more states past 64 cells, two
    // past 16,384): it is its rule.
    const bool by_rule = puzzle.wired_by_rule();
    const std::size_t rows = by_rule ? targets : two ? puzzle.bits().rows() : puzzle.steps().rows();
    const std::size_t columns = by_rule ? switches : two ? puzzle.bits().columns() : puzzle.steps().columns();
    // Boards go by their sides, a plus board without holes or a drawn
    // stencil as far as its name may go; wiring files by their cells.
    const bool plain_plus = puzzle.board && puzzle.board->rule == BoardRule::plus && !puzzle.board->stencil &&
                            puzzle.board->holes.empty();
    const std::size_t side_limit = plain_plus ? largest_board_side(BoardRule::plus, puzzle.states)
                                   : two      ? max_board_side
                                              : max_board_side_beyond_two_states;
    const bool within = puzzle.board ? puzzle.board->grid.rows <= side_limit && puzzle.board->grid.columns <= side_limit
                                     : puzzle.switches.cells() <= max_cells && puzzle.targets.cells() <= max_cells;
    if (switches == 0 || targets == 0 || !within || rows != targets || columns != switches || puzzle.states < 2 ||
        puzzle.states > max_states || (by_rule && two && switches <= max_cells) ||
        (!two && !puzzle.board && switches + targets > max_cells_beyond_two_states)) {
        broken("an accepted puzzle is within the limits and its grids", text);
    }
    for (std::size_t t = 0; t < rows && !two && !by_rule; ++t) {
        for (std::size_t s = 0; s < columns; ++s) {
            if (puzzle.steps().get(t, s) >= puzzle.states) {
                broken("an entry is below the number of states", text);
            }
        }
    }
    std::string written;
    write_puzzle_file(puzzle, "fuzz", [&written](std::string_view part) { written.append(part); });
    const auto again = parse(written, written.size());
    const auto* reread = std::get_if<Puzzle>(&again);
    if (reread == nullptr || reread->wiring != puzzle.wiring || reread->switches != puzzle.switches ||
        reread->targets != puzzle.targets || reread->states != puzzle.states ||
        reread->board != puzzle.board || reread->form != puzzle.form) {
        broken("a written puzzle reads back the same", written);
    }
    return 0;
}

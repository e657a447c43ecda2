#include "puzzle/puzzle_writer.hpp"

#include <string>
#include <utility>

#include "puzzle/lights_out.hpp"

namespace toggle_solver {

namespace {

// A board by its description, which a reader turns into the same wiring.
void write_board(const Board& board, std::string text, const std::function<void(std::string_view)>& write) {
    text.append("\n# A board: every cell is a switch and a target, numbered row by row.\nboard ");
    text.append(std::to_string(board.grid.rows) + "x" + std::to_string(board.grid.columns) + "\n");
    if (board.states != 2) {
        text.append("states " + std::to_string(board.states) + "\n");
    }
    if (board.edges == BoardEdges::torus) {
        text.append("torus\n");
    }
    if (board.stencil) {
        text.append("stencil\n");
        const Stencil& stencil = *board.stencil;
        for (std::size_t r = 0; r < stencil.rows; ++r) {
            for (std::size_t c = 0; c < stencil.columns; ++c) {
                const std::uint8_t steps = stencil.steps[r * stencil.columns + c];
                text.push_back(steps == 0 ? '.' : static_cast<char>('0' + steps));
            }
            text.push_back('\n');
        }
    } else if (board.rule != BoardRule::plus) {
        text.append("rule ").append(name_of(board.rule)).append("\n");
    }
    if (!board.holes.empty()) {
        text.append("shape\n");
        for (std::size_t r = 0; r < board.grid.rows; ++r) {
            for (std::size_t c = 0; c < board.grid.columns; ++c) {
                text.push_back(board.is_hole(r * board.grid.columns + c) ? '.' : 'o');
            }
            text.push_back('\n');
        }
    }
    write(text);
}

}  // namespace

void write_puzzle_file(const Puzzle& puzzle, std::string_view name,
                       const std::function<void(std::string_view)>& write) {
    const auto size = [](GridShape shape) {
        return std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
    };
    std::string text = "# toggle-solver puzzle: ";
    // A line break in the name would end the comment early.
    for (const char c : name) {
        text.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    }
    if (puzzle.board) {
        write_board(*puzzle.board, std::move(text), write);
        return;
    }
    const bool two_states = puzzle.states == 2;
    const bool numbers = puzzle.states > 10;
    if (two_states) {
        text.append("\n# One row per target, a digit per switch (switch 1 first): 1 means that the\n"
                    "# switch flips the target.\nswitches ");
    } else {
        text.append(numbers ? "\n# One row per target, a number per switch (switch 1 first): how many steps a\n"
                              "# press of the switch advances the target.\nswitches "
                            : "\n# One row per target, a digit per switch (switch 1 first): how many steps a\n"
                              "# press of the switch advances the target.\nswitches ");
    }
    text.append(size(puzzle.switches));
    text.append("\ntargets ");
    text.append(size(puzzle.targets));
    if (!two_states) {
        text.append("\nstates ");
        text.append(std::to_string(puzzle.states));
    }
    text.append("\n");
    write(text);
    const std::size_t columns = puzzle.switches.columns;
    for (std::size_t t = 0; t < puzzle.targets.cells(); ++t) {
        text.clear();
        for (std::size_t s = 0; s < puzzle.switches.cells(); ++s) {
            if (numbers) {
                if (s > 0) {
                    text.append(s % columns == 0 ? "  " : " ");
                }
                text.append(std::to_string(puzzle.steps().get(t, s)));
                continue;
            }
            if (s > 0 && s % columns == 0) {
                text.push_back(' ');
            }
            text.push_back(two_states ? (puzzle.bits().get(t, s) ? '1' : '0')
                                      : static_cast<char>('0' + puzzle.steps().get(t, s)));
        }
        text.append("  # target ");
        text.append(std::to_string(t + 1));
        text.push_back('\n');
        write(text);
    }
}

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "puzzle/cell_places.hpp"
#include "puzzle/puzzle.hpp"
#include "puzzle/puzzle_fault.hpp"
#include "solver/engine.hpp"

namespace toggle_solver {

// One puzzle the page has open, of any number of states, or why it could
// not be opened. It answers through the engine the console program would
// choose for it, so the page and the program always agree; a puzzle past
// the budget is refused as the program refuses it. Opening does no
// elimination: the page can ask the cost first and send a costly puzzle to
// its worker.
class WebPuzzle {
public:
    enum class Outcome {
        out_of_memory = -3,
        not_open = -2,  // refused when opened: see fault()
        refused = -1,   // fewest presses cannot be exact, or the arrays are short
        unsolvable = 0,
        solved = 1,
    };

    // `source` names the puzzle in a refusal.
    WebPuzzle(Puzzle chosen, std::string source);
    explicit WebPuzzle(PuzzleFault refusal);
    WebPuzzle(const WebPuzzle&) = delete;
    WebPuzzle& operator=(const WebPuzzle&) = delete;
    ~WebPuzzle() = default;

    [[nodiscard]] const std::optional<PuzzleFault>& fault() const { return fault_; }
    [[nodiscard]] const Puzzle& puzzle() const { return puzzle_; }
    [[nodiscard]] std::size_t switch_count() const;
    [[nodiscard]] std::size_t target_count() const;
    [[nodiscard]] bool is_hole(std::size_t cell) const { return puzzle_.board && puzzle_.board->is_hole(cell); }
    // What working the puzzle out is estimated to take; zero when refused.
    [[nodiscard]] Cost cost() const;

    // Whether fewest presses can be proved: past the limit it is refused.
    [[nodiscard]] bool fewest_is_exact();
    // The number of independent quiet combinations: the null-space dimension
    // for two states, the quiet generators for more.
    [[nodiscard]] std::size_t quiet_dimension();

    // Targets: a state per target. Solved: a press count per switch in
    // `presses`. Unsolvable: a weight per target in `weights` (0: not in
    // the proof), a weighting every switch changes by a multiple of M.
    Outcome solve(std::span<const std::uint8_t> targets, bool fewest, std::span<std::uint8_t> presses,
                  std::span<std::uint8_t> weights);

    // The steps one press of switch s advances each target.
    void press_steps(std::size_t s, std::span<std::uint8_t> steps) const;

    // The puzzle in the file format the console program reads.
    [[nodiscard]] std::string file_text() const;

    // Where the page draws each cell, for a graph or a board on another
    // grid; nothing for the others. A board's is known by its name.
    [[nodiscard]] const std::optional<CellPlaces>& places() const { return places_; }
    void place_by_name(std::string_view name);

private:
    // The engine keeps a copy of the puzzle: answering may take its wiring
    // over, and the page still draws presses and saves files from this one.
    Puzzle puzzle_;
    std::optional<PuzzleFault> fault_;
    std::unique_ptr<Engine> engine_;
    std::optional<CellPlaces> places_;
};

}  // namespace toggle_solver

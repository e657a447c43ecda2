#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "puzzle/puzzle.hpp"
#include "puzzle/puzzle_fault.hpp"
#include "solver/answers.hpp"
#include "solver/linear_system.hpp"
#include "solver/modular_answers.hpp"
#include "solver/modular_system.hpp"

namespace toggle_solver {

// One puzzle the page has open, of any number of states, or why it could
// not be opened. It answers through whichever engine the console program
// would use for it, so the page and the program always agree.
class WebPuzzle {
public:
    enum class Outcome { refused = -1, unsolvable = 0, solved = 1 };

    explicit WebPuzzle(Puzzle chosen);
    explicit WebPuzzle(PuzzleFault refusal);
    WebPuzzle(const WebPuzzle&) = delete;
    WebPuzzle& operator=(const WebPuzzle&) = delete;
    ~WebPuzzle() = default;

    [[nodiscard]] const std::optional<PuzzleFault>& fault() const { return fault_; }
    [[nodiscard]] const Puzzle& puzzle() const { return puzzle_; }
    [[nodiscard]] std::size_t switch_count() const;
    [[nodiscard]] std::size_t target_count() const;
    [[nodiscard]] bool is_hole(std::size_t cell) const { return puzzle_.board && puzzle_.board->is_hole(cell); }

    // Whether fewest presses can be proved: past the limit it is refused.
    [[nodiscard]] bool fewest_is_exact() const;
    // The number of independent quiet combinations: the null-space dimension
    // for two states, the quiet generators for more.
    [[nodiscard]] std::size_t quiet_dimension() const;

    // Targets: a state per target. Solved: a press count per switch in
    // `presses`. Unsolvable: a weight per target in `weights` (0: not in
    // the proof), a weighting every switch changes by a multiple of M.
    Outcome solve(std::span<const std::uint8_t> targets, bool fewest, std::span<std::uint8_t> presses,
                  std::span<std::uint8_t> weights);

    // The steps one press of switch s advances each target.
    void press_steps(std::size_t s, std::span<std::uint8_t> steps) const;

    // The puzzle in the file format the console program reads.
    [[nodiscard]] std::string file_text() const;

private:
    Outcome solve_two_states(std::span<const std::uint8_t> targets, AnswerRule rule, std::span<std::uint8_t> presses,
                             std::span<std::uint8_t> weights);
    Outcome solve_by_rows(std::span<const std::uint8_t> targets, AnswerRule rule, std::span<std::uint8_t> presses,
                          std::span<std::uint8_t> weights);

    Puzzle puzzle_;
    std::optional<PuzzleFault> fault_;
    std::unique_ptr<LinearSystem> two_states_;
    std::unique_ptr<ModularSystem> by_rows_;
    // The answers point into the systems, so they come after them: members
    // go in the reverse order, the answers first.
    std::unique_ptr<Answers> first_match_;
    std::unique_ptr<Answers> fewest_;
    std::unique_ptr<ModularAnswers> first_match_by_rows_;
    std::unique_ptr<ModularAnswers> fewest_by_rows_;
    std::vector<Word> target_words_;
    std::vector<Word> switch_words_;
};

}  // namespace toggle_solver

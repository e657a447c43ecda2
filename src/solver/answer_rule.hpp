#pragma once

namespace toggle_solver {

// Which of the combinations that give the targets is the answer.
enum class AnswerRule {
    // The smallest candidate from 1 up that gives the targets; candidate 0
    // only when nothing else does.
    first_match,
    // The fewest switches; among those, the smallest candidate, 0 included.
    fewest_switches,
};

// The table pays for itself over many puzzles; one puzzle at a time (the
// page) answers sooner without it, unless fewest presses need it to be exact.
enum class AnswerTableUse { when_it_fits, only_when_needed };

}  // namespace toggle_solver

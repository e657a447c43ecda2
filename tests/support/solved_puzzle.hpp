#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "puzzle/puzzle.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/two_states/linear_system.hpp"

namespace test_support {

// A wiring with its system and its answers under one rule, as the program
// builds them.
struct SolvedPuzzle {
    SolvedPuzzle(toggle_solver::BitMatrix wiring, toggle_solver::AnswerRule rule)
        : system(std::move(wiring)), answers(system, rule) {}

    // Targets and switches of up to 64 bits; nullopt-like all-ones when no
    // combination gives the targets.
    std::uint64_t find(std::uint64_t targets) {
        std::vector<toggle_solver::Word> target_words(system.target_words());
        std::vector<toggle_solver::Word> switches(system.switch_words());
        target_words[0] = targets;
        if (!answers.find(target_words, switches)) {
            return toggle_solver::Answers::no_answer;
        }
        return switches[0];
    }

    toggle_solver::LinearSystem system;
    toggle_solver::Answers answers;
};

}  // namespace test_support

#include "web/web_puzzle.hpp"

#include <algorithm>
#include <utility>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_writer.hpp"

namespace toggle_solver {

WebPuzzle::WebPuzzle(Puzzle chosen) : puzzle_(std::move(chosen)) {
    if (worked_by_rows(puzzle_)) {
        by_rows_ = std::make_unique<ModularSystem>(system_by_rows(puzzle_));
    } else {
        two_states_ = std::make_unique<LinearSystem>(puzzle_.wiring);
    }
}

WebPuzzle::WebPuzzle(PuzzleFault refusal) : fault_(std::move(refusal)) {}

std::size_t WebPuzzle::switch_count() const {
    if (fault_) {
        return 0;
    }
    return two_states_ ? two_states_->switch_count() : by_rows_->switch_count();
}

std::size_t WebPuzzle::target_count() const {
    if (fault_) {
        return 0;
    }
    return two_states_ ? two_states_->target_count() : by_rows_->target_count();
}

bool WebPuzzle::fewest_is_exact() const {
    if (fault_) {
        return false;
    }
    return two_states_ ? answers_are_exact(*two_states_, AnswerRule::fewest_switches)
                       : answers_are_exact(*by_rows_, AnswerRule::fewest_switches);
}

std::size_t WebPuzzle::quiet_dimension() const {
    if (fault_) {
        return 0;
    }
    return two_states_ ? two_states_->null_space_dimension() : by_rows_->quiet_generators().size();
}

WebPuzzle::Outcome WebPuzzle::solve(std::span<const std::uint8_t> targets, bool fewest,
                                    std::span<std::uint8_t> presses, std::span<std::uint8_t> weights) {
    const AnswerRule rule = fewest ? AnswerRule::fewest_switches : AnswerRule::first_match;
    if (fault_ || targets.size() < target_count() || presses.size() < switch_count() ||
        weights.size() < target_count()) {
        return Outcome::refused;
    }
    std::fill(weights.begin(), weights.end(), 0);
    return two_states_ ? solve_two_states(targets, rule, presses, weights)
                       : solve_by_rows(targets, rule, presses, weights);
}

WebPuzzle::Outcome WebPuzzle::solve_two_states(std::span<const std::uint8_t> targets, AnswerRule rule,
                                               std::span<std::uint8_t> presses, std::span<std::uint8_t> weights) {
    const LinearSystem& system = *two_states_;
    if (!answers_are_exact(system, rule)) {
        return Outcome::refused;
    }
    auto& answers = rule == AnswerRule::fewest_switches ? fewest_ : first_match_;
    if (!answers) {
        answers = std::make_unique<Answers>(system, rule, AnswerTableUse::only_when_needed);
    }
    target_words_.assign(words_for(system.target_count()), 0);
    switch_words_.assign(words_for(system.switch_count()), 0);
    for (std::size_t t = 0; t < system.target_count(); ++t) {
        if (targets[t] % 2 != 0) {
            set_bit(target_words_, t);
        }
    }
    if (answers->find(target_words_, switch_words_)) {
        for (std::size_t s = 0; s < system.switch_count(); ++s) {
            presses[s] = bit_of(switch_words_, s) ? 1 : 0;
        }
        return Outcome::solved;
    }
    for (const std::size_t t : system.proof_from_broken_checks(answers->broken_checks())) {
        weights[t] = 1;
    }
    return Outcome::unsolvable;
}

WebPuzzle::Outcome WebPuzzle::solve_by_rows(std::span<const std::uint8_t> targets, AnswerRule rule,
                                            std::span<std::uint8_t> presses, std::span<std::uint8_t> weights) {
    const ModularSystem& system = *by_rows_;
    if (!answers_are_exact(system, rule)) {
        return Outcome::refused;
    }
    auto& answers = rule == AnswerRule::fewest_switches ? fewest_by_rows_ : first_match_by_rows_;
    if (!answers) {
        answers = std::make_unique<ModularAnswers>(system, rule);
    }
    const auto wanted = targets.first(system.target_count());
    if (answers->find(wanted, presses.first(system.switch_count()))) {
        return Outcome::solved;
    }
    const auto check = system.proof_of_no_solution(wanted);
    std::copy(check.begin(), check.end(), weights.begin());
    return Outcome::unsolvable;
}

void WebPuzzle::press_steps(std::size_t s, std::span<std::uint8_t> steps) const {
    const std::size_t targets = target_count();
    if (s >= switch_count() || steps.size() < targets) {
        return;
    }
    if (puzzle_.board) {
        const auto reached = toggle_solver::press_steps(*puzzle_.board, s);
        std::copy(reached.begin(), reached.end(), steps.begin());
        return;
    }
    for (std::size_t t = 0; t < targets; ++t) {
        steps[t] = puzzle_.states == 2 ? (puzzle_.wiring.get(t, s) ? 1 : 0) : puzzle_.steps.get(t, s);
    }
}

std::string WebPuzzle::file_text() const {
    std::string text;
    if (!fault_) {
        write_puzzle_file(puzzle_, "toggle-solver", [&text](std::string_view piece) { text.append(piece); });
    }
    return text;
}

}  // namespace toggle_solver

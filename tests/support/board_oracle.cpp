#include "support/board_oracle.hpp"

#include "solver/more_states/modular_answers.hpp"
#include "solver/more_states/modular_engine.hpp"
#include "solver/more_states/modular_system.hpp"
#include "solver/two_states/answers.hpp"
#include "solver/two_states/linear_system.hpp"

namespace board_oracle {

using toggle_solver::AnswerRule;
using toggle_solver::Board;

Bytes pressed(const Board& board, const Bytes& presses) {
    const auto rows = toggle_solver::board_rows(board);
    Bytes values(rows.size(), 0);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < rows[t].entries.size(); ++i) {
            sum += rows[t].entries[i] * presses[rows[t].begin + i];
        }
        values[t] = static_cast<std::uint8_t>(sum % board.states);
    }
    return values;
}

std::optional<Bytes> general_answer(const Board& board, const Bytes& targets, AnswerRule rule) {
    const auto puzzle = toggle_solver::board_puzzle(board);
    Bytes presses(board.cells(), 0);
    if (board.states == 2) {
        const toggle_solver::LinearSystem system(puzzle.bits());
        if (!toggle_solver::answers_are_exact(system, rule)) {
            return std::nullopt;
        }
        toggle_solver::Answers answers(system, rule, toggle_solver::AnswerTableUse::only_when_needed);
        std::vector<toggle_solver::Word> bits(toggle_solver::words_for(targets.size()), 0);
        for (std::size_t t = 0; t < targets.size(); ++t) {
            if (targets[t] != 0) {
                toggle_solver::set_bit(bits, t);
            }
        }
        std::vector<toggle_solver::Word> switches(system.switch_words(), 0);
        if (!answers.find(bits, switches)) {
            return Bytes{};
        }
        for (std::size_t s = 0; s < presses.size(); ++s) {
            presses[s] = toggle_solver::bit_of(switches, s) ? 1 : 0;
        }
        return presses;
    }
    const auto system = toggle_solver::system_by_rows(puzzle);
    if (!toggle_solver::answers_are_exact(system, rule)) {
        return std::nullopt;
    }
    toggle_solver::ModularAnswers answers(system, rule);
    if (!answers.find(targets, presses)) {
        return Bytes{};
    }
    return presses;
}

}  // namespace board_oracle

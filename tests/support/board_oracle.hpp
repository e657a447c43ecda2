#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "solver/answer_rule.hpp"

// A board's answers by the general engines, which hold for every board, for
// the faster engines' answers to be checked against.
namespace board_oracle {

using Bytes = std::vector<std::uint8_t>;

// What a set of presses brings each target to, from the board's rows.
Bytes pressed(const toggle_solver::Board& board, const Bytes& presses);

// The general engines' answer (empty when there is none), or nothing when
// they would refuse the rule.
std::optional<Bytes> general_answer(const toggle_solver::Board& board, const Bytes& targets,
                                    toggle_solver::AnswerRule rule);

}  // namespace board_oracle

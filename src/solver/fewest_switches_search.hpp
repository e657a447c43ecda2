#pragma once

#include "solver/answer_table.hpp"

namespace toggle_solver {

// For each parity pattern, a combination with the fewest switches on; among
// those, the smallest candidate number. The all-zero puzzle needs no switch,
// so here it is answered by candidate 0.
class FewestSwitchesSearch : public AnswerTable {
public:
    FewestSwitchesSearch();
};

}  // namespace toggle_solver

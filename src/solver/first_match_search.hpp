#pragma once

#include "solver/answer_table.hpp"

namespace toggle_solver {

// Reports what an ascending trial of candidates 1, 2, 3, ... would report,
// without the trial: the smallest candidate whose parities equal the targets.
// Candidate 0 is never reported, not even for the all-zero puzzle.
class FirstMatchSearch : public AnswerTable {
public:
    FirstMatchSearch();
};

}  // namespace toggle_solver

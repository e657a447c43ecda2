#pragma once

#include <string>
#include <string_view>

#include "language/json_writer.hpp"
#include "language/report_texts.hpp"
#include "puzzle/puzzle.hpp"
#include "solver/modular_analysis.hpp"

namespace toggle_solver {

// The analysis of a puzzle of more than two states, as a report for people
// and as one JSON object, in the manner of the two-state ones.
[[nodiscard]] std::string analysis_report(const ModularAnalysis& analysis, const Puzzle& puzzle,
                                          std::string_view name, const ReportTexts& texts);
[[nodiscard]] std::string analysis_json(const ModularAnalysis& analysis, const Puzzle& puzzle);

// A count that may pass what JSON numbers hold exactly (2^53): a number up
// to there, its decimal digits as a string past it.
void write_count(JsonWriter& json, const std::string& decimal);

}  // namespace toggle_solver

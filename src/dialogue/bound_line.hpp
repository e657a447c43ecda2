#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "numbers/big_decimal.hpp"
#include "solver/engine_cost.hpp"

namespace toggle_solver {

// The bound line: the number of candidates, states^switches, exactly, in
// decimal, with its line break. 16,384 switches of two states make a number
// of 4,933 digits; 16,384^2 of 81 million.
// A giant board's takes seconds: `progress` hears how far it has come.
[[nodiscard]] std::string bound_line(std::size_t switches, unsigned states = 2, const PowerProgress& progress = {});

// Whether the dialogue can count the bound line and keep it within the
// budget beside an engine of that estimate: counted beside the engine's
// work, or before it and kept while it works, and in time. Nothing when it
// can; otherwise the count's work and the least memory it would take with
// the engine's.
// 2^(65,536^2) has 1.3 billion digits: counted before the engine, it
// leaves room for an engine of about 800 MiB.
struct BoundLineRefusal {
    std::uint64_t digits = 0;
    Cost estimate;  // the count's work; its memory and the engine's
};
[[nodiscard]] std::optional<BoundLineRefusal> bound_line_refusal(std::size_t switches, unsigned states,
                                                                 Cost engine, Cost budget);

}  // namespace toggle_solver

#pragma once

#include <span>
#include <string_view>

#include "console/standard_streams.hpp"

namespace toggle_solver {

// The whole program after start-up: reads the command line, then shows the
// usage or the version, or runs the dialogue with the answers asked for.
// Returns the exit status.
[[nodiscard]] int run_program(std::span<const std::string_view> arguments,
                              StandardStreams& streams);

}  // namespace toggle_solver

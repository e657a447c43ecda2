#pragma once

#include "dialogue/byte_streams.hpp"
#include "dialogue/messages.hpp"
#include "solver/first_match_search.hpp"

namespace toggle_solver {

enum ExitStatus : int {
    exit_ok = 0,
    exit_input_error = 1,   // a bad token or an unfinished puzzle was reported
    exit_stream_error = 2,  // input could not be read or output not written
};

// The console dialogue: prompt, 16 target values, the bound line, "클리어!"
// on a match, the switch grid, and again, until the input ends. Diagnostics
// go to `diagnostics` as single lines; the return value is the exit status.
int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& diagnostics,
                     MessageEncoding encoding);

// The same with a search built beforehand, for callers that run many dialogues.
int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& diagnostics,
                     MessageEncoding encoding, const FirstMatchSearch& search);

}  // namespace toggle_solver

#pragma once

#include "dialogue/byte_streams.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/messages.hpp"
#include "solver/answer_table.hpp"

namespace toggle_solver {

enum ExitStatus : int {
    exit_ok = 0,
    exit_input_error = 1,   // a bad token or an unfinished puzzle was reported
    exit_stream_error = 2,  // input could not be read or output not written
    exit_usage_error = 2,   // the command line asked for something unknown
};

// The console dialogue: prompt, 16 target values, the bound line, "클리어!"
// on a match, the switch grid of the search's answer, and again, until the
// input ends. The return value is the exit status.
int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, const AnswerTable& search);

// The default dialogue (first match in candidate order) with English
// diagnostics written to `errors` in the same encoding.
int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& errors,
                     MessageEncoding encoding);

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "streams/byte_streams.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/messages.hpp"
#include "image/netpbm_reader.hpp"
#include "puzzle/puzzle.hpp"
#include "solver/engine.hpp"

namespace toggle_solver {

enum ExitStatus : int {
    exit_ok = 0,
    exit_input_error = 1,   // a bad token or an unfinished puzzle was reported
    exit_stream_error = 2,  // input could not be read or output not written
    exit_usage_error = 2,   // the command line asked for something unknown
    exit_puzzle_error = 2,  // the puzzle was refused, or --fewest could not be exact
    exit_out_of_memory = 2, // memory ran out all the same
};

enum class DialogueFormat {
    text,        // prompts, bound lines, clear lines and grids
    json_lines,  // one JSON object per puzzle that the input starts
};

// What the typed values are: the states the targets must end in, or the
// states they are in now, to be brought to 0 (for M states, a target now at
// v must end at (M - v) mod M; with two states the two are the same).
enum class TargetValues {
    wanted,
    current,
};

// What the dialogue reads and writes besides its defaults.
struct DialogueSettings {
    DialogueFormat format = DialogueFormat::text;
    TargetValues values = TargetValues::wanted;
    std::vector<bool> holes;  // of the switch grid, as below; none when empty
    // The grid of the targets, for the compact form and images; its holes
    // (none when empty) carry no target.
    GridShape target_grid;
    std::vector<bool> target_holes;
    // Puzzles as a line of digits per grid row, and grids drawn the same way.
    bool compact = false;
    // The targets of the one puzzle, from an image whose header was read
    // and matched to the grid: the dialogue runs as if they were typed and
    // the input then ended.
    NetpbmReader* targets_image = nullptr;
    std::string targets_image_name;
    // Images written after the first puzzle, which is then the only one:
    // its answer on the switch grid, or its proof on the target grid.
    std::optional<std::string> answer_image;
    std::optional<std::string> proof_image;
    std::function<std::unique_ptr<OutputSink>(const std::string& path)> create_image;
    std::function<void(const StreamError&, const std::string& path)> report_image_error;
    // How far counting the candidates of a giant puzzle (its bound line),
    // reading it or writing it has come.
    enum class Stage { counting, reading, writing, done };
    std::function<void(Stage, std::uint64_t done, std::uint64_t total)> progress;
};

// The console dialogue: prompt, a value per target, the bound line
// (states^switches), "클리어!" on a match, the switch grid of the answer
// (press counts for more than two states), and again, until the input
// ends. As JSON lines, the same answers without prompts or drawings. The
// engine's puzzle gives the grid, whose holes are drawn as "." and are no
// switches. The return value is the exit status.
int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, Engine& engine, DialogueFormat format = DialogueFormat::text,
                     TargetValues values = TargetValues::wanted);

// The same, with everything the settings ask for; the holes drawn are the
// settings' own.
int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics, MessageEncoding encoding,
                     Engine& engine, DialogueSettings settings);

// The built-in puzzle's dialogue with first-match answers and English
// diagnostics written to `errors` in the same encoding.
int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& errors,
                     MessageEncoding encoding);

}  // namespace toggle_solver

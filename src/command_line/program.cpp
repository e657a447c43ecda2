#include "command_line/program.hpp"

#include <chrono>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <variant>

#include "command_line/command_line.hpp"
#include "command_line/progress_line.hpp"
#include "command_line/table_command.hpp"
#include "language/puzzle_fault_text.hpp"
#include "command_line/usage_text.hpp"
#include "command_line/image_outputs.hpp"
#include "console/file_streams.hpp"
#include "image/netpbm_reader.hpp"
#include "dialogue/bound_line.hpp"
#include "dialogue/diagnostics.hpp"
#include "streams/output_buffer.hpp"
#include "dialogue/solving_loop.hpp"
#include "language/korean_code_page.hpp"
#include "puzzle/puzzle_source.hpp"
#include "puzzle/puzzle_writer.hpp"
#include "puzzle/plus_board_name.hpp"
#include "report/analysis_report.hpp"
#include "report/modular_report.hpp"
#include "report/plus_facts_report.hpp"
#include "solver/engine.hpp"
#include "solver/lit_only/lit_only_search.hpp"

namespace toggle_solver {

namespace {

#ifdef _WIN32
constexpr bool windows_conventions = true;
#else
constexpr bool windows_conventions = false;
#endif

// Writes to stdout with a failed write reported like any other.
template <typename Writing>
int show(StandardStreams& streams, Diagnostics& diagnostics, Writing writing) {
    try {
        writing(*streams.output);
    } catch (const StreamError& error) {
        diagnostics.report(error);
        return exit_stream_error;
    }
    return exit_ok;
}

int show_text(std::string_view text, StandardStreams& streams, Diagnostics& diagnostics) {
    return show(streams, diagnostics, [text](OutputSink& output) { output.write(text); });
}

std::string quoted_argument(std::string_view argument, const MessageCatalog& texts) {
    return quoted_excerpt(argument.substr(0, Token::kept_bytes), argument.size(), texts);
}

int show_puzzle(const CommandLine& command_line, const Puzzle& puzzle, StandardStreams& streams,
                Diagnostics& diagnostics) {
    if (!command_line.puzzle) {
        return show_text(built_in_puzzle_text(), streams, diagnostics);
    }
    return show(streams, diagnostics, [&](OutputSink& output) {
        OutputBuffer buffer(output);
        write_puzzle_file(puzzle, *command_line.puzzle, [&buffer](std::string_view text) { buffer.append(text); });
        buffer.flush();
    });
}

// The engine for the puzzle, or nothing once its refusal is reported: a
// puzzle past the budget is refused like a bad one, before any work.
std::unique_ptr<Engine> engine_for(Puzzle puzzle, AnswerRule rule, const CommandLine& command_line,
                                   Diagnostics& diagnostics) {
    auto made = make_engine(std::move(puzzle), rule);
    if (const auto* refused = std::get_if<CostRefusal>(&made)) {
        const std::string source = command_line.puzzle ? std::string(*command_line.puzzle) : "built-in";
        diagnostics.report_text(puzzle_fault_text(too_costly_fault(*refused, source), diagnostics.texts()));
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Engine>>(made));
}

// The report in the user's language and the terminal's encoding; JSON is
// UTF-8 whatever the terminal, as JSON must be.
int show_analysis(const CommandLine& command_line, Puzzle puzzle, StandardStreams& streams,
                  Diagnostics& diagnostics) {
    const auto engine = engine_for(std::move(puzzle), AnswerRule::first_match, command_line, diagnostics);
    if (!engine) {
        return exit_puzzle_error;
    }
    ProgressLine progress(*streams.errors, diagnostics.texts(), streams.errors_encoding, streams.errors_on_terminal);
    AnalysisRequest request;
    // The report draws the first few of each basis; JSON lists them all.
    request.basis_rows = command_line.json ? std::numeric_limits<std::size_t>::max() : drawn_basis_rows;
    request.progress = [&progress](std::uint64_t done, std::uint64_t total) { progress.update(done, total); };
    const std::string name = command_line.puzzle ? shown_name(*command_line.puzzle) : "built-in";
    // The elimination the report starts with is shown the same way.
    engine->report_progress_to([&](std::uint64_t done, std::uint64_t total) {
        progress.update(diagnostics.texts().elimination_progress, done, total);
    });
    const Facts facts = engine->analyse(request);
    engine->report_progress_to({});
    progress.finish();
    return std::visit(
        [&](const auto& analysis) {
            if (command_line.json) {
                return show_text(analysis_json(analysis, engine->puzzle(), report_texts(streams.language)), streams,
                                 diagnostics);
            }
            return show_text(text_in(streams.encoding, analysis_report(analysis, engine->puzzle(), name,
                                                                       report_texts(streams.language))),
                             streams, diagnostics);
        },
        facts);
}

// A plus board past the sides any engine builds: its facts from its
// polynomials alone.
int show_plus_facts(const CommandLine& command_line, const PlusBoardShape& shape, StandardStreams& streams,
                    Diagnostics& diagnostics) {
    // Shown once the work has lasted a second, as an answer's is.
    ProgressLine progress(*streams.errors, diagnostics.texts(), streams.errors_encoding, streams.errors_on_terminal);
    const auto started = std::chrono::steady_clock::now();
    const PlusFacts facts{shape, plus_null_space_dimension(shape, [&](std::uint64_t done, std::uint64_t total) {
                              if (std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) {
                                  progress.update(diagnostics.texts().facts_progress, done, total);
                              }
                          })};
    progress.finish();
    if (command_line.json) {
        return show_text(plus_facts_json(facts, report_texts(streams.language)), streams, diagnostics);
    }
    return show_text(text_in(streams.encoding, plus_facts_report(facts, shown_name(*command_line.puzzle),
                                                                 report_texts(streams.language))),
                     streams, diagnostics);
}

std::vector<bool> holes_of(const Puzzle& puzzle) { return puzzle.board ? puzzle.board->holes : std::vector<bool>{}; }

// The targets image, opened and its header matched to the puzzle; nothing
// when the image cannot serve, which has been reported.
std::unique_ptr<NetpbmReader> opened_targets_image(const std::string& path, const Puzzle& puzzle,
                                                   std::unique_ptr<FileInput>& file, Diagnostics& diagnostics) {
    const MessageCatalog& texts = diagnostics.texts();
    try {
        file = std::make_unique<FileInput>(path);
        auto reader = std::make_unique<NetpbmReader>(*file);
        NetpbmHeader header;
        if (const auto fault = reader->read_header(header)) {
            diagnostics.report_text(netpbm_fault_text(*fault, path, texts));
            return nullptr;
        }
        if (header.width != puzzle.targets.columns || header.height != puzzle.targets.rows) {
            diagnostics.report(texts.image_wrong_size,
                               {path, std::to_string(header.width), std::to_string(header.height),
                                std::to_string(puzzle.targets.columns), std::to_string(puzzle.targets.rows)});
            return nullptr;
        }
        if (header.maxval != puzzle.states - 1) {
            diagnostics.report(texts.image_wrong_maxval, {path, std::to_string(header.maxval),
                                                          std::to_string(puzzle.states), std::to_string(puzzle.states - 1)});
            return nullptr;
        }
        return reader;
    } catch (const StreamError& error) {
        diagnostics.report(file ? texts.image_cannot_read : texts.image_cannot_open, {path, error.reason()});
        return nullptr;
    }
}

// Whether the lit-only game can be played on the puzzle; if not, that has
// been reported. The count of patterns is the search's whole estimate.
bool lit_only_fits(const Puzzle& puzzle, Diagnostics& diagnostics) {
    const MessageCatalog& texts = diagnostics.texts();
    if (!switches_are_own_targets(puzzle)) {
        diagnostics.report(texts.lit_only_not_own_targets);
        return false;
    }
    if (puzzle.wired_by_rule() || lit_only_patterns(puzzle) > lit_only_pattern_limit) {
        const std::size_t targets = puzzle.wired_by_rule() ? puzzle.targets.cells()
                                    : puzzle.states == 2  ? puzzle.bits().rows()
                                                          : puzzle.steps().rows();
        diagnostics.report(texts.lit_only_too_many_patterns, {std::to_string(puzzle.states), std::to_string(targets),
                                                              std::to_string(lit_only_pattern_limit)});
        return false;
    }
    return true;
}

// Seconds of work or MiB of memory, as the refusal of a costly puzzle
// rounds them.
std::string rounded_up(std::uint64_t amount, std::uint64_t unit) {
    return std::to_string(amount / unit + (amount % unit != 0 ? 1 : 0));
}

int solve(const CommandLine& command_line, Puzzle puzzle, StandardStreams& streams, Diagnostics& diagnostics) {
    // The lit-only answer is always the shortest, --fewest or not; the
    // engine is asked only whether some combination clears the lights.
    const AnswerRule rule = command_line.fewest_switches && !command_line.lit_only ? AnswerRule::fewest_switches
                                                                                  : AnswerRule::first_match;
    if (command_line.lit_only && !lit_only_fits(puzzle, diagnostics)) {
        return exit_puzzle_error;
    }
    DialogueSettings settings;
    settings.format = command_line.json ? DialogueFormat::json_lines : DialogueFormat::text;
    settings.values = command_line.from_state || command_line.lit_only ? TargetValues::current : TargetValues::wanted;
    std::unique_ptr<LitOnlySearch> lit_only;
    if (command_line.lit_only) {
        lit_only = std::make_unique<LitOnlySearch>(puzzle);
        settings.lit_only = lit_only.get();
    }
    settings.holes = holes_of(puzzle);
    settings.target_grid = puzzle.targets;
    settings.target_holes = holes_of(puzzle);
    if (command_line.compact && puzzle.states > 10) {
        diagnostics.report(diagnostics.texts().compact_needs_few_states, {std::to_string(puzzle.states)});
        return exit_puzzle_error;
    }
    settings.compact = command_line.compact;
    // The image is checked before any work, as the puzzle is.
    std::unique_ptr<FileInput> image_file;
    std::unique_ptr<NetpbmReader> targets_image;
    if (command_line.targets_image) {
        targets_image = opened_targets_image(*command_line.targets_image, puzzle, image_file, diagnostics);
        if (!targets_image) {
            return exit_puzzle_error;
        }
        settings.targets_image = targets_image.get();
        settings.targets_image_name = *command_line.targets_image;
    }
    // So are the images to write: each is made beside its target now and
    // put in place only when whole.
    ImageOutputs images;
    if (!images.open(command_line.answer_image, command_line.proof_image, diagnostics)) {
        return exit_stream_error;
    }
    settings.answer_image = command_line.answer_image;
    settings.proof_image = command_line.proof_image;
    images.hand_to(settings, diagnostics);
    const auto engine = engine_for(std::move(puzzle), rule, command_line, diagnostics);
    if (!engine) {
        return exit_puzzle_error;
    }
    if (const auto refused = engine->refusal(rule)) {
        const std::string amount = std::to_string(refused->amount);
        const std::string limit = std::to_string(refused->limit);
        switch (refused->measure) {
            case FewestRefusal::Measure::null_space_dimension:
                diagnostics.report(diagnostics.texts().fewest_refused, {amount, limit});
                break;
            case FewestRefusal::Measure::quiet_combinations:
                diagnostics.report(diagnostics.texts().fewest_refused_states, {limit});
                break;
            case FewestRefusal::Measure::walk_layer_entries:
                diagnostics.report(diagnostics.texts().fewest_refused_walk_entries, {amount, limit});
                break;
            case FewestRefusal::Measure::walk_steps:
                diagnostics.report(diagnostics.texts().fewest_refused_walk_steps, {amount, limit});
                break;
        }
        return exit_puzzle_error;
    }
    // The dialogue's bound line, states^switches in decimal, is refused
    // like the puzzle when counting it would pass the budget.
    if (settings.format == DialogueFormat::text) {
        if (const auto refused = bound_line_refusal(engine->switch_count(), engine->states(), engine->cost(),
                                                    cost_budget)) {
            diagnostics.report(diagnostics.texts().bound_line_too_costly,
                               {command_line.puzzle ? shown_name(*command_line.puzzle) : "built-in",
                                std::to_string(refused->digits), rounded_up(refused->estimate.work, 1'000'000'000),
                                rounded_up(refused->estimate.memory, 1U << 20),
                                rounded_up(cost_budget.work, 1'000'000'000), rounded_up(cost_budget.memory, 1U << 20)});
            return exit_puzzle_error;
        }
    }
    if (streams.separate_destinations) {
        diagnostics.hold_until_flush();
    }
    // Shown for reading and writing that last more than a second.
    ProgressLine progress(*streams.errors, diagnostics.texts(), streams.errors_encoding, streams.errors_on_terminal);
    const auto started = std::chrono::steady_clock::now();
    settings.progress = [&](DialogueSettings::Stage stage, std::uint64_t done, std::uint64_t total) {
        if (stage == DialogueSettings::Stage::done) {
            progress.finish();
        } else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) {
            const MessageCatalog& texts = diagnostics.texts();
            const std::string_view text = stage == DialogueSettings::Stage::counting  ? texts.counting_progress
                                          : stage == DialogueSettings::Stage::reading ? texts.reading_progress
                                                                                      : texts.writing_progress;
            progress.update(text, done, total);
        }
    };
    // The engine's work on an answer is shown the same way.
    engine->report_progress_to([&](std::uint64_t done, std::uint64_t total) {
        if (done >= total) {
            progress.finish();
        } else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) {
            progress.update(diagnostics.texts().solving_progress, done, total);
        }
    });
    const int status = run_solving_loop(*streams.input, *streams.output, diagnostics, streams.encoding, *engine,
                                        std::move(settings));
    engine->report_progress_to({});
    // Closed before the images are put in place, one of which may replace it
    // (Windows cannot rename over a file that is open).
    targets_image.reset();
    image_file.reset();
    return images.finish(status, command_line.targets_image, diagnostics);
}

int usage_error(const CommandLine& command_line, Diagnostics& diagnostics) {
    const MessageCatalog& texts = diagnostics.texts();
    switch (command_line.action) {
        case CommandLine::Action::unknown_option:
            diagnostics.report(texts.unknown_option, {quoted_argument(command_line.offending, texts)});
            break;
        case CommandLine::Action::unexpected_argument:
            diagnostics.report(texts.unexpected_argument,
                               {quoted_argument(command_line.offending, texts)});
            break;
        case CommandLine::Action::repeated_option:
            diagnostics.report(texts.repeated_option, {command_line.offending});
            break;
        case CommandLine::Action::conflicting_options:
            diagnostics.report(texts.conflicting_options, {command_line.offending, command_line.other_offending});
            break;
        default:
            diagnostics.report(texts.missing_option_argument, {command_line.offending});
            break;
    }
    return exit_usage_error;
}

}  // namespace

namespace {

int run(std::span<const std::string_view> arguments, StandardStreams& streams, Diagnostics& diagnostics) {
    const MessageCatalog& texts = diagnostics.texts();
    const CommandLine command_line = parse_command_line(arguments, windows_conventions);
    switch (command_line.action) {
        case CommandLine::Action::unknown_option:
        case CommandLine::Action::unexpected_argument:
        case CommandLine::Action::missing_option_argument:
        case CommandLine::Action::repeated_option:
        case CommandLine::Action::conflicting_options:
            return usage_error(command_line, diagnostics);
        case CommandLine::Action::show_help:
            return show_text(text_in(streams.encoding, usage_text(streams.language, built_in_puzzle(), windows_conventions)),
                             streams, diagnostics);
        case CommandLine::Action::show_version:
            return show_text("toggle-solver " TOGGLE_SOLVER_VERSION "\n", streams, diagnostics);
        case CommandLine::Action::table:
            return run_table(command_line, streams, diagnostics);
        case CommandLine::Action::show_puzzle:
        case CommandLine::Action::analyse:
        case CommandLine::Action::solve:
            break;
    }

    if (command_line.action == CommandLine::Action::analyse && command_line.puzzle) {
        if (const auto shape = plus_board_beyond_limits(*command_line.puzzle)) {
            return show_plus_facts(command_line, *shape, streams, diagnostics);
        }
        if (plus_board_past_facts(*command_line.puzzle)) {
            diagnostics.report(texts.facts_too_large,
                               {shown_name(*command_line.puzzle), std::to_string(max_plus_facts_side),
                                std::to_string(max_plus_facts_width), std::to_string(max_plus_facts_prime_width)});
            return exit_puzzle_error;
        }
    }
    // The puzzle is checked before any input is read.
    auto loaded = command_line.puzzle ? load_puzzle(*command_line.puzzle)
                                      : std::variant<Puzzle, PuzzleFault>(built_in_puzzle());
    if (const auto* fault = std::get_if<PuzzleFault>(&loaded)) {
        diagnostics.report_text(puzzle_fault_text(*fault, texts));
        return exit_puzzle_error;
    }
    Puzzle& puzzle = std::get<Puzzle>(loaded);
    if (command_line.action == CommandLine::Action::show_puzzle) {
        return show_puzzle(command_line, puzzle, streams, diagnostics);
    }
    if (command_line.action == CommandLine::Action::analyse) {
        return show_analysis(command_line, std::move(puzzle), streams, diagnostics);
    }
    // Only the answers asked for are worked out: the default pays nothing for --fewest.
    return solve(command_line, std::move(puzzle), streams, diagnostics);
}

}  // namespace

// The estimate keeps every puzzle within the budget; should memory run out
// all the same, that is said in one line, never as an abort.
int run_program(std::span<const std::string_view> arguments, StandardStreams& streams) {
    Diagnostics diagnostics(*streams.errors, streams.language, streams.errors_encoding);
    try {
        return run(arguments, streams, diagnostics);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    try {
        diagnostics.report_text(diagnostics.texts().out_of_memory);
        diagnostics.flush();
    } catch (...) {
        // Nothing more can be said.
    }
    return exit_out_of_memory;
}

}  // namespace toggle_solver

#include "command_line/program.hpp"

#include <string>

#include "command_line/command_line.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/korean_code_page.hpp"
#include "dialogue/solving_loop.hpp"
#include "solver/fewest_switches_search.hpp"
#include "solver/first_match_search.hpp"

namespace toggle_solver {

namespace {

#ifdef _WIN32
constexpr bool windows_conventions = true;
#else
constexpr bool windows_conventions = false;
#endif

// --help and --version: one write, with a failed write reported like any other.
int show(std::string_view text, StandardStreams& streams, Diagnostics& diagnostics) {
    try {
        streams.output->write(text);
    } catch (const StreamError& error) {
        diagnostics.report(error);
        return exit_stream_error;
    }
    return exit_ok;
}

std::string quoted_argument(std::string_view argument, const MessageCatalog& texts) {
    return quoted_excerpt(argument.substr(0, Token::kept_bytes), argument.size(), texts);
}

}  // namespace

int run_program(std::span<const std::string_view> arguments, StandardStreams& streams) {
    Diagnostics diagnostics(*streams.errors, streams.language, streams.errors_encoding);
    const MessageCatalog& texts = diagnostics.texts();
    const CommandLine command_line = parse_command_line(arguments, windows_conventions);
    switch (command_line.action) {
        case CommandLine::Action::unknown_option:
            diagnostics.report(texts.unknown_option, {quoted_argument(command_line.offending, texts)});
            return exit_usage_error;
        case CommandLine::Action::unexpected_argument:
            diagnostics.report(texts.unexpected_argument,
                               {quoted_argument(command_line.offending, texts)});
            return exit_usage_error;
        case CommandLine::Action::show_help:
            return show(text_in(streams.encoding,
                                fill_in(texts.usage,
                                        {windows_conventions ? texts.slash_question_too : ""})),
                        streams, diagnostics);
        case CommandLine::Action::show_version:
            return show("toggle-solver " TOGGLE_SOLVER_VERSION "\n", streams, diagnostics);
        case CommandLine::Action::solve:
            break;
    }
    // Only the table asked for is built: the default pays nothing for --fewest.
    if (command_line.fewest_switches) {
        const FewestSwitchesSearch search;
        return run_solving_loop(*streams.input, *streams.output, diagnostics, streams.encoding, search);
    }
    const FirstMatchSearch search;
    return run_solving_loop(*streams.input, *streams.output, diagnostics, streams.encoding, search);
}

}  // namespace toggle_solver

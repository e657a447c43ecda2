#include "command_line/command_line.hpp"

namespace toggle_solver {

namespace {

CommandLine usage_error(CommandLine::Action action, std::string_view argument) {
    CommandLine error;
    error.action = action;
    error.offending = argument;
    return error;
}

constexpr std::string_view puzzle_equals = "--puzzle=";

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               bool slash_question_is_help) {
    using Action = CommandLine::Action;
    CommandLine command_line;
    bool options_ended = false;
    // Help and version outrank showing the puzzle, which outranks solving.
    const auto ask = [&command_line](Action asked) {
        const bool informs = command_line.action == Action::show_help ||
                             command_line.action == Action::show_version;
        if (!informs) {
            command_line.action = asked;
        }
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool is_option = !options_ended && argument.size() > 1 && argument.front() == '-';
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (is_option && argument == "--fewest") {
            command_line.fewest_switches = true;
        } else if (is_option && (argument == "--puzzle" || argument == "-p")) {
            if (i + 1 == arguments.size()) {
                return usage_error(Action::missing_option_argument, argument);
            }
            command_line.puzzle = std::string(arguments[++i]);
        } else if (is_option && argument.starts_with(puzzle_equals)) {
            if (argument.size() == puzzle_equals.size()) {
                return usage_error(Action::missing_option_argument, "--puzzle");
            }
            command_line.puzzle = std::string(argument.substr(puzzle_equals.size()));
        } else if (is_option && argument == "--show-puzzle") {
            if (command_line.action == Action::solve) {
                command_line.action = Action::show_puzzle;
            }
        } else if (is_option && (argument == "--analyse" || argument == "--analyze")) {
            if (command_line.action == Action::solve) {
                command_line.action = Action::analyse;
            }
        } else if (is_option && argument == "--json") {
            command_line.json = true;
        } else if (is_option && (argument == "--help" || argument == "-h")) {
            ask(Action::show_help);
        } else if (!options_ended && slash_question_is_help && argument == "/?") {
            ask(Action::show_help);
        } else if (is_option && (argument == "--version" || argument == "-V")) {
            ask(Action::show_version);
        } else if (is_option) {
            return usage_error(Action::unknown_option, argument);
        } else {
            return usage_error(Action::unexpected_argument, argument);
        }
    }
    return command_line;
}

}  // namespace toggle_solver

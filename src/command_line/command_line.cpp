#include "command_line/command_line.hpp"

namespace toggle_solver {

namespace {

CommandLine usage_error(CommandLine::Action action, std::string_view argument) {
    CommandLine error;
    error.action = action;
    error.offending = argument;
    return error;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               bool slash_question_is_help) {
    CommandLine command_line;
    bool options_ended = false;
    for (const std::string_view argument : arguments) {
        using Action = CommandLine::Action;
        const bool is_option = !options_ended && argument.size() > 1 && argument.front() == '-';
        Action asked = Action::solve;
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        if (is_option && argument == "--fewest") {
            command_line.fewest_switches = true;
            continue;
        }
        if (is_option && (argument == "--help" || argument == "-h")) {
            asked = Action::show_help;
        } else if (!options_ended && slash_question_is_help && argument == "/?") {
            asked = Action::show_help;
        } else if (is_option && (argument == "--version" || argument == "-V")) {
            asked = Action::show_version;
        } else if (is_option) {
            return usage_error(Action::unknown_option, argument);
        } else {
            return usage_error(Action::unexpected_argument, argument);
        }
        if (command_line.action == Action::solve) {
            command_line.action = asked;
        }
    }
    return command_line;
}

}  // namespace toggle_solver

#include "command_line/command_line.hpp"

#include <optional>

namespace toggle_solver {

namespace {

CommandLine usage_error(CommandLine::Action action, std::string_view argument, std::string_view other = {}) {
    CommandLine error;
    error.action = action;
    error.offending = argument;
    error.other_offending = other;
    return error;
}

// The options as they were spelled, for the messages.
struct Spellings {
    std::string_view action;  // --show-puzzle or --analyse
    std::string_view fewest;
    std::string_view json;
    std::string_view from_state;
    std::string_view dialogue_only;  // --compact or an image option
};

// Options that name a file, as "--option FILE" or "--option=FILE".
struct PathOption {
    std::string_view name;
    std::optional<std::string> CommandLine::*field;
};
constexpr PathOption path_options[] = {
    {"--targets-image", &CommandLine::targets_image},
    {"--answer-image", &CommandLine::answer_image},
    {"--proof-image", &CommandLine::proof_image},
};

// An option that the chosen action would ignore, or two actions.
std::optional<CommandLine> conflict(const CommandLine& command_line, const Spellings& spelled) {
    using Action = CommandLine::Action;
    if (spelled.action.empty()) {
        return std::nullopt;
    }
    if (command_line.fewest_switches) {
        return usage_error(Action::conflicting_options, spelled.fewest, spelled.action);
    }
    if (command_line.from_state) {
        return usage_error(Action::conflicting_options, spelled.from_state, spelled.action);
    }
    if (!spelled.dialogue_only.empty()) {
        return usage_error(Action::conflicting_options, spelled.dialogue_only, spelled.action);
    }
    if (command_line.json && spelled.action == "--show-puzzle") {
        return usage_error(Action::conflicting_options, spelled.json, spelled.action);
    }
    return std::nullopt;
}

constexpr std::string_view puzzle_equals = "--puzzle=";

const PathOption* path_option_named(std::string_view argument) {
    for (const PathOption& option : path_options) {
        if (argument == option.name ||
            (argument.starts_with(option.name) && argument.substr(option.name.size()).starts_with("="))) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               bool slash_question_is_help) {
    using Action = CommandLine::Action;
    CommandLine command_line;
    Spellings spelled;
    bool options_ended = false;
    const auto take_puzzle = [&command_line](std::string_view spec) { command_line.puzzle = std::string(spec); };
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
            spelled.fewest = argument;
        } else if (is_option && (argument == "--puzzle" || argument.starts_with("-p") ||
                                 argument.starts_with(puzzle_equals))) {
            // --puzzle=SPEC and -pSPEC carry their argument, as getopt allows.
            const bool joined = argument.starts_with(puzzle_equals) || (argument.size() > 2 && argument[1] == 'p');
            const std::string_view name = argument.starts_with("--") ? std::string_view("--puzzle") : "-p";
            if (!joined && i + 1 == arguments.size()) {
                return usage_error(Action::missing_option_argument, name);
            }
            const std::string_view spec =
                !joined ? arguments[++i] : argument.substr(argument[1] == 'p' ? 2 : puzzle_equals.size());
            if (spec.empty()) {
                return usage_error(Action::missing_option_argument, name);
            }
            if (command_line.puzzle) {
                return usage_error(Action::repeated_option, name);
            }
            take_puzzle(spec);
        } else if (is_option && (argument == "--show-puzzle" || argument == "--analyse" || argument == "--analyze")) {
            const Action asked = argument == "--show-puzzle" ? Action::show_puzzle : Action::analyse;
            if (!spelled.action.empty() && spelled.action != argument) {
                const bool same = (command_line.action == asked) ||
                                  (spelled.action != "--show-puzzle" && asked == Action::analyse);
                if (!same) {
                    return usage_error(Action::conflicting_options, argument, spelled.action);
                }
            }
            spelled.action = argument;
            if (command_line.action == Action::solve) {
                command_line.action = asked;
            }
        } else if (is_option && argument == "--from-state") {
            command_line.from_state = true;
            spelled.from_state = argument;
        } else if (is_option && argument == "--compact") {
            command_line.compact = true;
            spelled.dialogue_only = argument;
        } else if (const PathOption* path_option = is_option ? path_option_named(argument) : nullptr) {
            const bool joined = argument.size() > path_option->name.size();
            if (!joined && i + 1 == arguments.size()) {
                return usage_error(Action::missing_option_argument, path_option->name);
            }
            const std::string_view path = joined ? argument.substr(path_option->name.size() + 1) : arguments[++i];
            if (path.empty()) {
                return usage_error(Action::missing_option_argument, path_option->name);
            }
            if (command_line.*(path_option->field)) {
                return usage_error(Action::repeated_option, path_option->name);
            }
            command_line.*(path_option->field) = std::string(path);
            spelled.dialogue_only = path_option->name;
        } else if (is_option && argument == "--json") {
            command_line.json = true;
            spelled.json = argument;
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
    if (auto error = conflict(command_line, spelled)) {
        return *error;
    }
    return command_line;
}

}  // namespace toggle_solver

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace toggle_solver {

// What the arguments ask for. Puzzles come from standard input only, so the
// command line holds options and nothing else.
struct CommandLine {
    enum class Action {
        solve,
        show_help,
        show_version,
        unknown_option,       // `offending` names it
        unexpected_argument,  // an operand, say a file name; `offending` names it
    };
    Action action = Action::solve;
    bool fewest_switches = false;
    std::string offending;
};

// The arguments after the program name. A usage error wins over everything
// else; otherwise the first of --help and --version does. On Windows "/?"
// asks for help too.
[[nodiscard]] CommandLine parse_command_line(std::span<const std::string_view> arguments,
                                             bool slash_question_is_help);

}  // namespace toggle_solver

/*
 * Hands the command-line words after the program name to run_program and returns its result as the
 * exit status.
 */
#include <string_view>
#include <vector>

#include "command_line/program.hpp"
#include "console/standard_streams.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
    toggle_solver::StandardStreams streams = toggle_solver::open_standard_streams();
    return toggle_solver::run_program(arguments, streams);
}

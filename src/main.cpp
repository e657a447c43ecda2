#include "console/standard_streams.hpp"
#include "dialogue/solving_loop.hpp"

int main() {
    const toggle_solver::StandardStreams streams = toggle_solver::open_standard_streams();
    return toggle_solver::run_solving_loop(*streams.input, *streams.output, *streams.errors,
                                           streams.encoding);
}

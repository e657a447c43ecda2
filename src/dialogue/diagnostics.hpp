#pragma once

#include <string>
#include <string_view>

#include "dialogue/byte_streams.hpp"
#include "dialogue/token_reader.hpp"

namespace toggle_solver {

// One "toggle-solver: ..." line per report, written at once. A report that
// cannot be written is dropped: there is nowhere left to say so.
class Diagnostics {
public:
    explicit Diagnostics(OutputSink& sink) : sink_(sink) {}
    void report(std::string_view text);

private:
    OutputSink& sink_;
};

// A token as it may appear in a message: quoted, with bytes outside printable
// ASCII escaped, and a note of its full length when only its start was kept.
[[nodiscard]] std::string quoted_token(const Token& token);

}  // namespace toggle_solver

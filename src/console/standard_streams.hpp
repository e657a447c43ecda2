#pragma once

#include <memory>

#include "streams/byte_streams.hpp"
#include "language/language.hpp"
#include "language/message_encoding.hpp"

namespace toggle_solver {

// The process's own input, output and error streams, the encoding in which
// the terminal or file behind each output expects Korean text, and the
// user's language.
struct StandardStreams {
    std::unique_ptr<InputSource> input;
    std::unique_ptr<OutputSink> output;
    std::unique_ptr<OutputSink> errors;
    MessageEncoding encoding = MessageEncoding::utf8;
    MessageEncoding errors_encoding = MessageEncoding::utf8;
    Language language = Language::english;
    // True only when the output and the errors surely end up in different
    // places (two files, a file and a pipe, ...), so that nobody sees the
    // order between them.
    bool separate_destinations = false;
    // Whether the errors go to a terminal, where progress may be shown.
    bool errors_on_terminal = false;
};

// One implementation per platform: standard_streams_posix.cpp or
// standard_streams_windows.cpp.
[[nodiscard]] StandardStreams open_standard_streams();

}  // namespace toggle_solver

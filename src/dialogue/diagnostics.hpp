#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "streams/byte_streams.hpp"
#include "language/message_catalog.hpp"
#include "language/message_encoding.hpp"
#include "language/quoting.hpp"
#include "dialogue/token_reader.hpp"

namespace toggle_solver {

// One "toggle-solver: ..." line per report, in the user's language and in the
// encoding the error stream expects. Each is written at once, unless reports
// are held: then they go out in large writes at flush(), which the dialogue
// calls wherever it flushes its own output. A report that cannot be written
// is dropped: there is nowhere left to say so.
class Diagnostics {
public:
    Diagnostics(OutputSink& sink, Language language, MessageEncoding encoding)
        : sink_(sink), texts_(message_catalog(language)), encoding_(encoding) {}

    [[nodiscard]] const MessageCatalog& texts() const { return texts_; }

    // text is one of texts(); details fill its "{1}", "{2}", ...
    void report(std::string_view text, std::initializer_list<std::string_view> details = {});
    void report(const StreamError& error);
    // A message already put together from texts().
    void report_text(std::string_view filled);

    // For a batch whose diagnostics go somewhere else than its output: the
    // order between the two cannot be seen, and a write per report would
    // cost more than the puzzle.
    void hold_until_flush() { holding_ = true; }
    [[nodiscard]] bool holding() const { return holding_; }
    void flush();

private:
    void write(std::string_view lines);

    OutputSink& sink_;
    const MessageCatalog& texts_;
    MessageEncoding encoding_;
    bool holding_ = false;
    std::string held_;
};

[[nodiscard]] inline std::string quoted_token(const Token& token, const MessageCatalog& texts) {
    return quoted_excerpt(token.start(), token.length, texts);
}

}  // namespace toggle_solver

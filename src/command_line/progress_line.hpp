#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "streams/byte_streams.hpp"
#include "language/message_catalog.hpp"
#include "language/message_encoding.hpp"

namespace toggle_solver {

// Shows how far a long piece of work has come on one terminal line of
// stderr, rewritten in place, and wipes it when the work is done. Only long
// work is shown, and nothing at all when stderr is not a terminal.
class ProgressLine {
public:
    // Work of fewer units than this ends too soon to be worth a line.
    static constexpr std::uint64_t shown_from = std::uint64_t{1} << 22;

    ProgressLine(OutputSink& terminal, const MessageCatalog& texts, MessageEncoding encoding, bool on_terminal)
        : terminal_(&terminal), texts_(&texts), encoding_(encoding), on_terminal_(on_terminal) {}
    ProgressLine(OutputSink&& terminal, const MessageCatalog& texts, MessageEncoding encoding,
                 bool on_terminal) = delete;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    void update(std::uint64_t done, std::uint64_t total);
    // The same with another text of the catalog, "{1}" the percent.
    void update(std::string_view text, std::uint64_t done, std::uint64_t total);
    // Wipes the line, if one is shown.
    void finish();

private:
    void write(std::string_view text) noexcept;

    OutputSink* terminal_;
    const MessageCatalog* texts_;
    MessageEncoding encoding_;
    bool on_terminal_;
    int shown_percent_ = -1;
    std::string_view shown_text_;
    std::size_t shown_width_ = 0;
};

}  // namespace toggle_solver

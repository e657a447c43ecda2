#include "dialogue/solving_loop.hpp"

#include <array>
#include <string>

#include "dialogue/diagnostics.hpp"
#include "dialogue/output_buffer.hpp"
#include "dialogue/switch_grid.hpp"
#include "dialogue/token_reader.hpp"
#include "solver/first_match_search.hpp"

namespace toggle_solver {

namespace {

constexpr std::string_view bound_line = "33554432\n";
static_assert(candidate_bound == 33554432);

// The prompt and the clear message are whole lines.
struct MessageLines {
    explicit MessageLines(MessageEncoding encoding)
        : prompt(std::string(messages_in(encoding).prompt) + '\n'),
          clear(std::string(messages_in(encoding).clear) + '\n') {}
    std::string prompt;
    std::string clear;
};

std::string shown_number(const Token& token, const MessageCatalog& texts) {
    if (token.length > token.start().size()) {
        return fill_in(texts.long_value, {token.start(), std::to_string(token.length)});
    }
    return std::string(token.start());
}

class SolvingLoop {
public:
    SolvingLoop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                MessageEncoding encoding, const AnswerTable& search)
        : output_(output),
          reader_(input, [this] { output_.flush(); }),
          diagnostics_(diagnostics),
          lines_(encoding),
          search_(search) {}

    int run() {
        try {
            while (solve_one_puzzle()) {
            }
            output_.flush();
        } catch (const StreamError& error) {
            diagnostics_.report(error);
            return exit_stream_error;
        }
        return input_error_reported_ ? exit_input_error : exit_ok;
    }

private:
    enum class Reading { complete, discarded, input_ended };

    // One pass; false once the input has ended.
    bool solve_one_puzzle() {
        output_.append(lines_.prompt);
        TargetMask parities = 0;
        bool matchable = true;
        switch (read_targets(parities, matchable)) {
            case Reading::input_ended:
                return false;
            case Reading::discarded:
                return true;
            case Reading::complete:
                break;
        }
        output_.append(bound_line);
        const SearchResult result =
            matchable ? search_.find(parities) : AnswerTable::unmatchable();
        if (result.matched) {
            output_.append(lines_.clear);
        }
        const auto grid = render_switch_grid(result.switches);
        output_.append({grid.data(), grid.size()});
        return true;
    }

    Reading read_targets(TargetMask& parities, bool& matchable) {
        std::uint32_t plain_bits = 0;
        if (reader_.take_plain_bits(target_count, plain_bits)) {
            parities = static_cast<TargetMask>(plain_bits);
            return Reading::complete;
        }
        for (int target = 0; target < target_count; ++target) {
            const Token& token = reader_.next();
            switch (token.kind) {
                case Token::Kind::end_of_input:
                    if (target > 0) {
                        report_input_error(texts().input_ended_inside_puzzle,
                                           {std::to_string(target)});
                    }
                    return Reading::input_ended;
                case Token::Kind::not_a_number:
                    report_input_error(texts().not_a_whole_number,
                                       {std::to_string(target + 1), quoted_token(token, texts())});
                    reader_.skip_rest_of_line();
                    return Reading::discarded;
                case Token::Kind::whole_number:
                    break;
            }
            if (token.value == Token::Value::one) {
                parities = static_cast<TargetMask>(parities | (1U << target));
            } else if (token.value == Token::Value::other) {
                matchable = false;
                report(texts().value_not_matchable,
                       {std::to_string(target + 1), shown_number(token, texts())});
            }
        }
        return Reading::complete;
    }

    [[nodiscard]] const MessageCatalog& texts() const { return diagnostics_.texts(); }

    void report_input_error(std::string_view text, std::initializer_list<std::string_view> details) {
        input_error_reported_ = true;
        report(text, details);
    }

    // The dialogue so far goes out first, so a terminal shows both in order.
    void report(std::string_view text, std::initializer_list<std::string_view> details) {
        output_.flush();
        diagnostics_.report(text, details);
    }

    OutputBuffer output_;
    TokenReader reader_;
    Diagnostics& diagnostics_;
    MessageLines lines_;
    const AnswerTable& search_;
    bool input_error_reported_ = false;
};

}  // namespace

int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, const AnswerTable& search) {
    SolvingLoop loop(input, output, diagnostics, encoding, search);
    return loop.run();
}

int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& errors,
                     MessageEncoding encoding) {
    const FirstMatchSearch search;
    Diagnostics diagnostics(errors, Language::english, encoding);
    return run_solving_loop(input, output, diagnostics, encoding, search);
}

}  // namespace toggle_solver

// Feeds arbitrary bytes to the dialogue as its input and checks, on every
// input, that what it writes is the dialogue and only the dialogue:
//   stdout = prompt ( [bound line, optional clear line, five grid lines] prompt )*
//   a clear line is never followed by the all-ones grid;
//   every grid after a clear line is the search's answer (first match or
//   fewest switches) for the parities it produces itself;
//   stderr holds only whole "toggle-solver: " lines, printable ASCII in
//   English, and in Korean well-formed text of the encoding with no control
//   characters.
// The first input byte picks the encoding, the language, first-match or
// fewest-switches answers, and how the rest is cut into reads, so buffer
// boundaries fall everywhere.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/messages.hpp"
#include "dialogue/solving_loop.hpp"
#include "solver/fewest_switches_search.hpp"
#include "solver/first_match_search.hpp"
#include "solver/wiring_table.hpp"
#include "support/scripted_streams.hpp"

namespace {

using namespace toggle_solver;

[[noreturn]] void broken(const char* invariant, std::string_view output) {
    std::fprintf(stderr, "invariant broken: %s\n--- output ---\n%.*s\n", invariant,
                 static_cast<int>(output.size()), output.data());
    std::abort();
}

bool take(std::string_view& rest, std::string_view expected) {
    if (!rest.starts_with(expected)) {
        return false;
    }
    rest.remove_prefix(expected.size());
    return true;
}

// Reads five "d d d d d \n" lines into a candidate (switch k = bit k-1).
bool take_grid(std::string_view& rest, Candidate& switches) {
    if (rest.size() < 55) {
        return false;
    }
    switches = 0;
    for (int k = 0; k < 25; ++k) {
        const std::size_t at = static_cast<std::size_t>(k / 5) * 11 + static_cast<std::size_t>(k % 5) * 2;
        const char digit = rest[at];
        if ((digit != '0' && digit != '1') || rest[at + 1] != ' ') {
            return false;
        }
        switches |= static_cast<Candidate>(digit - '0') << k;
        if (k % 5 == 4 && rest[at + 2] != '\n') {
            return false;
        }
    }
    rest.remove_prefix(55);
    return true;
}

TargetMask parities_of(Candidate switches) {
    unsigned parities = 0;
    for (int target = 0; target < target_count; ++target) {
        parities |= static_cast<unsigned>(std::popcount(switches & switches_acting_on_target[target]) & 1)
                    << target;
    }
    return static_cast<TargetMask>(parities);
}

void check_output(std::string_view output, MessageEncoding encoding, const AnswerTable& search) {
    const std::string prompt = std::string(messages_in(encoding).prompt) + "\n";
    const std::string clear = std::string(messages_in(encoding).clear) + "\n";
    std::string_view rest = output;
    if (!take(rest, prompt)) {
        broken("output starts with the prompt", output);
    }
    while (!rest.empty()) {
        if (take(rest, prompt)) {
            continue;  // a discarded puzzle
        }
        if (!take(rest, "33554432\n")) {
            broken("a pass is a prompt or a bound line", output);
        }
        const bool cleared = take(rest, clear);
        Candidate switches = 0;
        if (!take_grid(rest, switches)) {
            broken("the bound line is followed by a grid", output);
        }
        if (cleared && switches == last_candidate) {
            broken("no all-ones grid after a clear line", output);
        }
        if (!cleared && switches != last_candidate) {
            broken("a grid without a clear line is all ones", output);
        }
        if (cleared && search.find(parities_of(switches)).switches != switches) {
            broken("a cleared grid is the search's answer for its own parities", output);
        }
        if (!take(rest, prompt)) {
            broken("every grid is followed by a prompt", output);
        }
    }
}

// The length of the well-formed character at the start of text, 0 if it is
// not one or is a control character.
std::size_t character_length(std::string_view text, Language language, MessageEncoding encoding) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return lead >= 0x20 && lead < 0x7F ? 1 : 0;
    }
    if (language == Language::english) {
        return 0;
    }
    if (encoding == MessageEncoding::cp949) {
        const bool pair = text.size() >= 2 && lead >= 0x81 && lead <= 0xFE &&
                          static_cast<unsigned char>(text[1]) >= 0x41;
        return pair ? 2 : 0;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            return 0;
        }
    }
    return length;
}

void check_diagnostics(std::string_view errors, Language language, MessageEncoding encoding) {
    while (!errors.empty()) {
        const auto end = errors.find('\n');
        if (end == std::string_view::npos) {
            broken("diagnostics are whole lines", errors);
        }
        std::string_view line = errors.substr(0, end);
        if (!line.starts_with("toggle-solver: ")) {
            broken("diagnostics start with the program name", errors);
        }
        while (!line.empty()) {
            const std::size_t length = character_length(line, language, encoding);
            if (length == 0) {
                broken("diagnostics are printable text of their language and encoding", errors);
            }
            line.remove_prefix(length);
        }
        errors.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FirstMatchSearch first_match;
    static const FewestSwitchesSearch fewest_switches;
    if (size == 0) {
        return 0;
    }
    const auto encoding = (data[0] & 0x80U) != 0 ? MessageEncoding::cp949 : MessageEncoding::utf8;
    const auto language = (data[0] & 0x40U) != 0 ? Language::korean : Language::english;
    const AnswerTable& search = (data[0] & 0x20U) != 0 ? static_cast<const AnswerTable&>(fewest_switches)
                                                       : first_match;
    const std::size_t chunk = (data[0] & 0x1FU) + 1U;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        chunks.emplace_back(input.substr(at, chunk));
    }
    test_support::ScriptedInput source(std::move(chunks));
    test_support::CollectingOutput output;
    test_support::CollectingOutput errors;
    Diagnostics diagnostics(errors, language, encoding);
    const int status = run_solving_loop(source, output, diagnostics, encoding, search);

    if (status != exit_ok && status != exit_input_error) {
        broken("only input errors can end a run on memory streams", output.text);
    }
    // A report alone (a value other than 0 or 1) does not fail the run, but
    // a failed run always says why.
    if (status == exit_input_error && errors.text.empty()) {
        broken("an input error is reported on stderr", output.text);
    }
    check_output(output.text, encoding, search);
    check_diagnostics(errors.text, language, encoding);
    return 0;
}

#include "dialogue/text_dialogue_writer.hpp"

#include <utility>

#include "dialogue/bound_line.hpp"
#include "dialogue/messages.hpp"

namespace toggle_solver {

namespace {

// The bound line and the clear line are kept together in one copy up to this
// size; the bound of a giant board is millions of digits and kept once.
constexpr std::size_t kept_bound_and_clear_bytes = std::size_t{1} << 16;

std::string line_of(std::string_view message) { return std::string(message) + '\n'; }

}  // namespace

TextDialogueWriter::TextDialogueWriter(OutputBuffer& output, MessageEncoding encoding, const Engine& engine,
                                       const DialogueSettings& settings)
    : output_(output),
      settings_(settings),
      prompt_(line_of(messages_in(encoding).prompt)),
      clear_(line_of(messages_in(encoding).clear)),
      no_answer_(line_of(messages_in(encoding).no_answer)),
      two_states_(engine.states() == 2),
      grid_(engine.puzzle().switches, settings.holes, settings.compact ? GridStyle::compact : GridStyle::spaced),
      switch_count_(engine.switch_count()),
      states_(engine.states()),
      engine_memory_(engine.cost().memory) {}

// A giant board's bound line takes a while: counted beside the first puzzle
// where its memory fits.
void TextDialogueWriter::first_puzzle_begun() {
    if (BoundLineBeside::worth_it(switch_count_, states_, engine_memory_, cost_budget.memory)) {
        bound_line_beside_.emplace(switch_count_, states_);
    } else {
        keep_bound_line(bound_line(switch_count_, states_, counting_progress()));
        counting_done();
    }
}

void TextDialogueWriter::keep_bound_line(std::string line) {
    bound_line_ = std::move(line);
    if (bound_line_.size() <= kept_bound_and_clear_bytes) {
        bound_and_clear_ = bound_line_ + clear_;
    }
}

// The bound line, once its count beside the first puzzle has ended.
const std::string& TextDialogueWriter::written_bound_line() {
    if (bound_line_beside_) {
        keep_bound_line(bound_line_beside_->take(counting_progress()));
        bound_line_beside_.reset();
        counting_done();
    }
    return bound_line_;
}

// What hears the count's progress: nothing when no progress is shown.
PowerProgress TextDialogueWriter::counting_progress() const {
    if (!settings_.progress) {
        return {};
    }
    return [this](std::uint64_t done, std::uint64_t total) {
        settings_.progress(DialogueSettings::Stage::counting, done, total);
    };
}

void TextDialogueWriter::counting_done() const {
    if (settings_.progress) {
        settings_.progress(DialogueSettings::Stage::done, 1, 1);
    }
}

void TextDialogueWriter::bit_answer(std::size_t /*puzzle*/, std::span<const Word> switches) {
    append_bound_and_clear();
    grid_.append(switches, output_);
}

void TextDialogueWriter::count_answer(std::size_t /*puzzle*/, std::span<const std::uint8_t> presses) {
    append_bound_and_clear();
    grid_.append_counts(presses, output_);
}

void TextDialogueWriter::append_no_answer() {
    output_.append(written_bound_line());
    if (two_states_) {
        grid_.append_all_on(output_);
    } else {
        output_.append(no_answer_);
    }
}

void TextDialogueWriter::unmatchable(std::size_t /*puzzle*/, std::span<const std::size_t> /*targets*/) {
    append_no_answer();
}

void TextDialogueWriter::unsolvable(std::size_t /*puzzle*/, ProofTargets /*proof*/,
                                    std::span<const std::uint8_t> /*weights*/) {
    append_no_answer();
}

// The presses numbered from 1 and parted by a space, "-" for none; the grid
// of counts follows unless a count is past 255, which it cannot show.
void TextDialogueWriter::sequence_answer(std::size_t /*puzzle*/, std::span<const std::uint32_t> presses,
                                         std::span<const std::uint8_t> counts) {
    append_bound_and_clear();
    std::string line;
    for (const std::uint32_t press : presses) {
        if (!line.empty()) {
            line.push_back(' ');
        }
        line.append(std::to_string(std::uint64_t{press} + 1));
    }
    line.append(line.empty() ? "-\n" : "\n");
    output_.append(line);
    if (!counts.empty()) {
        grid_.append_counts(counts, output_);
    }
}

// Shown as when no combination works; the reason goes to the diagnostics.
void TextDialogueWriter::dead_end(std::size_t /*puzzle*/, std::uint64_t /*reachable*/) {
    append_no_answer();
}

}  // namespace toggle_solver

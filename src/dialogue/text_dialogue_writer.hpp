#pragma once

#include <optional>
#include <string>

#include "dialogue/answer_writer.hpp"
#include "dialogue/bound_line_beside.hpp"
#include "dialogue/dialogue_settings.hpp"
#include "dialogue/switch_grid.hpp"
#include "language/message_encoding.hpp"
#include "solver/engine.hpp"
#include "streams/output_buffer.hpp"

namespace toggle_solver {

// The console dialogue: the prompt, then for each answer the bound line
// (states^switches), "클리어!" and the switch grid; without one, the bound
// line and the all-ones grid (two states) or a line that says so. A
// lit-only answer has the line of its presses, in order, between the clear
// line and the grid of how often each switch is pressed.
class TextDialogueWriter final : public AnswerWriter {
public:
    TextDialogueWriter(OutputBuffer& output, MessageEncoding encoding, const Engine& engine,
                       const DialogueSettings& settings);
    TextDialogueWriter(OutputBuffer&, MessageEncoding, const Engine&, DialogueSettings&&) = delete;

    void prompt() override { output_.append(prompt_); }
    void first_puzzle_begun() override;
    void table_answer(std::size_t /*puzzle*/, std::uint64_t switches) override {
        append_bound_and_clear();
        grid_.append(switches, output_);
    }
    void bit_answer(std::size_t puzzle, std::span<const Word> switches) override;
    void count_answer(std::size_t puzzle, std::span<const std::uint8_t> presses) override;
    void unmatchable(std::size_t puzzle, std::span<const std::size_t> targets) override;
    void unsolvable(std::size_t puzzle, ProofTargets proof,
                    std::span<const std::uint8_t> weights) override;
    void sequence_answer(std::size_t puzzle, std::span<const std::uint32_t> presses,
                         std::span<const std::uint8_t> counts) override;
    void dead_end(std::size_t puzzle, std::uint64_t reachable) override;

private:
    void keep_bound_line(std::string line);
    const std::string& written_bound_line();
    [[nodiscard]] PowerProgress counting_progress() const;
    void counting_done() const;
    void append_bound_and_clear() {
        if (bound_and_clear_.empty()) {
            output_.append(written_bound_line());
            output_.append(clear_);
        } else {
            output_.append(bound_and_clear_);
        }
    }
    void append_no_answer();

    OutputBuffer& output_;
    const DialogueSettings& settings_;
    std::string prompt_;
    std::string clear_;
    std::string no_answer_;
    bool two_states_;
    SwitchGrid grid_;
    std::string bound_line_;
    std::string bound_and_clear_;  // what every answer begins with, in one copy; empty when giant
    std::optional<BoundLineBeside> bound_line_beside_;  // until the line is first written
    // The count begins with the first puzzle: a giant board's takes seconds
    // and much memory, which an input without puzzles need not spend.
    std::size_t switch_count_;
    unsigned states_;
    std::uint64_t engine_memory_;
};

}  // namespace toggle_solver

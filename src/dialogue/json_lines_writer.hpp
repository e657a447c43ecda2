#pragma once

#include <array>
#include <cstdint>

#include "dialogue/answer_writer.hpp"
#include "language/json_writer.hpp"
#include "streams/output_buffer.hpp"

namespace toggle_solver {

// One JSON object per puzzle the input starts: its answer (the pressed
// switches, and their counts for more than two states), why it has none
// (the targets' values, or a proof), or why it could not be read (a text
// and a code that stays the same in every language). A lit-only answer
// lists its presses in order as "sequence"; a lit-only dead end says
// "reason":"lit-only" and how many patterns are "reachable". Arrays go out in
// pieces as they are written: a giant answer never lives whole as a line.
class JsonLinesWriter final : public AnswerWriter {
public:
    JsonLinesWriter(OutputBuffer& output, unsigned states) : output_(output), states_(states) {}

    void bit_answer(std::size_t puzzle, std::span<const Word> switches) override;
    void count_answer(std::size_t puzzle, std::span<const std::uint8_t> presses) override;
    void unmatchable(std::size_t puzzle, std::span<const std::size_t> targets) override;
    void unsolvable(std::size_t puzzle, ProofTargets proof,
                    std::span<const std::uint8_t> weights) override;
    void failed(std::size_t puzzle, const PuzzleFailure& failure) override;
    void sequence_answer(std::size_t puzzle, std::span<const std::uint32_t> presses,
                         std::span<const std::uint8_t> counts) override;
    void dead_end(std::size_t puzzle, std::uint64_t reachable) override;

private:
    void begin_line(std::size_t puzzle);
    void end_line();
    // Numbers go to the JSON writer a batch at a time, and what it has
    // written on to the output once it is long (64 KiB).
    void add(std::uint64_t number) {
        batch_[batched_++] = number;
        if (batched_ == batch_.size()) {
            pass_on();
        }
    }
    void pass_on();

    OutputBuffer& output_;
    unsigned states_;
    JsonWriter json_;
    std::array<std::uint64_t, 4096> batch_{};
    std::size_t batched_ = 0;
};

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/answer_writer.hpp"
#include "dialogue/dialogue_settings.hpp"

namespace toggle_solver {

// The images a run asks for: its answer on the switch grid (holes 0; a PBM
// for two states, a PGM of press counts for more), or its proof's
// weighting on the target grid (1 for each target of a two-state proof).
class ImageAnswerWriter final : public AnswerWriter {
public:
    ImageAnswerWriter(PuzzleReporter& reporter, GridShape switch_grid, unsigned states,
                      const DialogueSettings& settings)
        : reporter_(reporter), switch_grid_(switch_grid), states_(states), settings_(settings) {}
    ImageAnswerWriter(PuzzleReporter&, GridShape, unsigned, DialogueSettings&&) = delete;

    void bit_answer(std::size_t puzzle, std::span<const Word> switches) override;
    void count_answer(std::size_t puzzle, std::span<const std::uint8_t> presses) override;
    void unmatchable(std::size_t /*puzzle*/, std::span<const std::size_t> /*targets*/) override {}
    void unsolvable(std::size_t puzzle, ProofTargets proof,
                    std::span<const std::uint8_t> weights) override;

private:
    // Bit s is value number s, numbered over the cells that are no holes.
    void write_bits(const std::string& path, GridShape grid, const std::vector<bool>& holes,
                    std::span<const Word> bits);
    // write_rows(image, progress) writes the grid's rows; a failing file is
    // reported here.
    template <typename RowsWriter>
    void write_image(const std::string& path, GridShape grid, RowsWriter&& write_rows);
    // Each row's values from value_of(number), numbered over the cells that
    // are no holes; holes are 0.
    template <typename ValueOf>
    void write_image_with_holes(const std::string& path, GridShape grid, const std::vector<bool>& holes,
                                ValueOf&& value_of);

    PuzzleReporter& reporter_;
    GridShape switch_grid_;
    unsigned states_;
    const DialogueSettings& settings_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace toggle_solver

#pragma once

#include <cstdint>
#include <vector>

#include "dialogue/dialogue_settings.hpp"
#include "dialogue/target_source.hpp"

namespace toggle_solver {

// The one puzzle of an image whose header was read and matched to the
// target grid, a pixel per cell; then the input has ended.
class ImageTargets final : public TargetSource {
public:
    ImageTargets(NetpbmReader& image, PuzzleReporter& reporter, const DialogueSettings& settings);
    ImageTargets(NetpbmReader&, PuzzleReporter&, DialogueSettings&&) = delete;

    [[nodiscard]] Reading read(PuzzleTargets& targets) override;
    [[nodiscard]] bool reads_before_prompt() const override { return true; }

private:
    // A row's pixels into the targets: false when it cannot be read (said).
    [[nodiscard]] bool read_row(PuzzleTargets& targets, std::size_t row, std::size_t& target);
    void report_fault(const NetpbmFault& fault, std::uint64_t pixels, unsigned states);

    NetpbmReader& image_;
    PuzzleReporter& reporter_;
    const DialogueSettings& settings_;
    bool read_ = false;
    std::vector<std::uint8_t> pixels_;
    std::vector<Word> bit_row_;
};

}  // namespace toggle_solver

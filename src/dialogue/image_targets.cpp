#include "dialogue/image_targets.hpp"

#include <optional>
#include <string>

#include "dialogue/progress_ticker.hpp"

namespace toggle_solver {

ImageTargets::ImageTargets(NetpbmReader& image, PuzzleReporter& reporter, const DialogueSettings& settings)
    : image_(image), reporter_(reporter), settings_(settings) {}

TargetSource::Reading ImageTargets::read(PuzzleTargets& targets) {
    if (read_) {
        return Reading::input_ended;
    }
    read_ = true;
    targets.begin();
    const GridShape grid = settings_.target_grid;
    ProgressTicker progress(settings_, DialogueSettings::Stage::reading, grid.cells());
    std::size_t target = 0;
    for (std::size_t row = 0; row < grid.rows; ++row) {
        progress.at(row * grid.columns);
        if (!read_row(targets, row, target)) {
            return Reading::input_ended;
        }
    }
    progress.finish();
    return Reading::complete;
}

bool ImageTargets::read_row(PuzzleTargets& targets, std::size_t row, std::size_t& target) {
    const GridShape grid = settings_.target_grid;
    const std::vector<bool>& holes = settings_.target_holes;
    // Two states without holes: a raw PBM's row goes into the targets as
    // the bits it is, eight pixels a byte.
    const bool as_bits = targets.two_states() && holes.empty() && image_.reads_bit_rows();
    std::optional<NetpbmFault> fault;
    try {
        if (as_bits) {
            bit_row_.resize(words_for(grid.columns));
            fault = image_.read_bit_row(bit_row_);
        } else {
            pixels_.resize(grid.columns);
            fault = image_.read_row(pixels_);
        }
    } catch (const StreamError& error) {
        reporter_.fail(PuzzleErrorCode::bad_image, reporter_.texts().image_cannot_read,
                       {settings_.targets_image_name, error.reason()});
        return false;
    }
    if (fault) {
        report_fault(*fault, grid.cells(), targets.states());
        return false;
    }
    if (as_bits) {
        targets.take_bit_row(target, bit_row_, grid.columns);
        target += grid.columns;
        return true;
    }
    // A hole carries no target: the row's other pixels close up.
    std::size_t kept = grid.columns;
    if (!holes.empty()) {
        kept = 0;
        for (std::size_t column = 0; column < grid.columns; ++column) {
            if (!holes[row * grid.columns + column]) {
                pixels_[kept++] = pixels_[column];
            }
        }
    }
    targets.take_run(target, std::span<const std::uint8_t>(pixels_).first(kept));
    target += kept;
    return true;
}

void ImageTargets::report_fault(const NetpbmFault& fault, std::uint64_t pixels, unsigned states) {
    const MessageCatalog& texts = reporter_.texts();
    const std::string& name = settings_.targets_image_name;
    const std::string pixel = std::to_string(fault.pixel + 1);
    switch (fault.kind) {
        case NetpbmFault::Kind::ended_early:
            reporter_.fail(PuzzleErrorCode::bad_image, texts.image_ended_early,
                           {name, std::to_string(fault.pixel), std::to_string(pixels)});
            break;
        case NetpbmFault::Kind::beyond_maxval:
            reporter_.fail(PuzzleErrorCode::bad_image, texts.image_pixel_beyond,
                           {name, pixel, std::to_string(fault.value), std::to_string(states - 1)});
            break;
        default:
            reporter_.fail(PuzzleErrorCode::bad_image, texts.image_bad_pixel, {name, pixel});
            break;
    }
}

}  // namespace toggle_solver

#include "dialogue/image_answer_writer.hpp"

#include <memory>

#include "dialogue/progress_ticker.hpp"
#include "image/netpbm_writer.hpp"

namespace toggle_solver {

void ImageAnswerWriter::bit_answer(std::size_t /*puzzle*/, std::span<const Word> switches) {
    if (!settings_.answer_image) {
        return;
    }
    write_bits(*settings_.answer_image, switch_grid_, settings_.holes, switches);
}

void ImageAnswerWriter::write_bits(const std::string& path, GridShape grid, const std::vector<bool>& holes,
                                   std::span<const Word> bits) {
    if (holes.empty() && states_ == 2) {
        // A grid without holes is its bits in row order: each row is packed
        // straight from them.
        const std::size_t columns = grid.columns;
        write_image(path, grid, [&](NetpbmWriter& image, ProgressTicker& progress) {
            for (std::size_t row = 0; row < grid.rows; ++row) {
                progress.at(row * columns);
                image.write_bit_row(bits, row * columns, columns);
            }
        });
        return;
    }
    write_image_with_holes(path, grid, holes,
                           [&](std::size_t s) { return static_cast<std::uint8_t>(bit_of(bits, s)); });
}

void ImageAnswerWriter::count_answer(std::size_t /*puzzle*/, std::span<const std::uint8_t> presses) {
    if (!settings_.answer_image) {
        return;
    }
    if (settings_.holes.empty()) {
        const std::size_t columns = switch_grid_.columns;
        write_image(*settings_.answer_image, switch_grid_, [&](NetpbmWriter& image, ProgressTicker& progress) {
            for (std::size_t row = 0; row < switch_grid_.rows; ++row) {
                progress.at(row * columns);
                image.write_row(presses.subspan(row * columns, columns));
            }
        });
        return;
    }
    write_image_with_holes(*settings_.answer_image, switch_grid_, settings_.holes,
                           [&](std::size_t s) { return presses[s]; });
}

void ImageAnswerWriter::unsolvable(std::size_t /*puzzle*/, ProofTargets proof,
                                   std::span<const std::uint8_t> weights) {
    if (!settings_.proof_image) {
        return;
    }
    const GridShape grid = settings_.target_grid;
    if (!weights.empty()) {
        write_image_with_holes(*settings_.proof_image, grid, settings_.target_holes,
                               [&](std::size_t t) { return weights[t]; });
        return;
    }
    // Two states: the proof's targets as a bit a target, as an answer's
    // switches are, and written the same way; a proof made in bits is
    // written from them as it is.
    if (proof.bits().size() >= words_for(grid.cells())) {
        write_bits(*settings_.proof_image, grid, settings_.target_holes, proof.bits());
        return;
    }
    std::vector<Word> in_proof(words_for(grid.cells()), 0);
    for (const TargetNumber t : proof) {
        in_proof[t / word_bits] |= Word{1} << (t % word_bits);
    }
    write_bits(*settings_.proof_image, grid, settings_.target_holes, in_proof);
}

template <typename RowsWriter>
void ImageAnswerWriter::write_image(const std::string& path, GridShape grid, RowsWriter&& write_rows) {
    ProgressTicker progress(settings_, DialogueSettings::Stage::writing, grid.cells());
    try {
        const std::unique_ptr<OutputSink> file = settings_.create_image(path);
        NetpbmWriter image(*file, grid.columns, grid.rows, states_ - 1);
        write_rows(image, progress);
        image.finish();
    } catch (const StreamError& error) {
        reporter_.note_file_failed();
        reporter_.flush_output();
        settings_.report_image_error(error, path);
    }
    progress.finish();
}

template <typename ValueOf>
void ImageAnswerWriter::write_image_with_holes(const std::string& path, GridShape grid,
                                               const std::vector<bool>& holes, ValueOf&& value_of) {
    write_image(path, grid, [&](NetpbmWriter& image, ProgressTicker& progress) {
        pixels_.resize(grid.columns);
        std::size_t number = 0;
        for (std::size_t row = 0; row < grid.rows; ++row) {
            progress.at(row * grid.columns);
            for (std::size_t column = 0; column < grid.columns; ++column) {
                const std::size_t cell = row * grid.columns + column;
                pixels_[column] = !holes.empty() && holes[cell] ? 0 : value_of(number++);
            }
            image.write_row(pixels_);
        }
    });
}

}  // namespace toggle_solver

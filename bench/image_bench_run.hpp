// A board from an image of targets to an image of its answer, and at will of
// its proof, through the program's own parts and nothing else: the targets
// read a row at a time by the image reader, the engine the cost model picks,
// the image writer. The dialogue's text or JSON, which for a board of 10^8
// switches costs more than all the rest, is left out, so that what is timed
// is what the floor program (plus_floor.c) does too. image_answer_bench and
// torus_image_bench are this run under their own names.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "console/file_streams.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/image_answer_writer.hpp"
#include "dialogue/image_targets.hpp"
#include "dialogue/puzzle_reporter.hpp"
#include "dialogue/puzzle_targets.hpp"
#include "image/netpbm_reader.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/engine.hpp"
#include "streams/output_buffer.hpp"

namespace image_bench {

using namespace toggle_solver;

// Whether a board without an answer writes its proof to the output image.
enum class ProofImage { none, written };

class NullSink final : public OutputSink {
public:
    void write(std::string_view /*bytes*/) override {}
};

class StandardErrorSink final : public OutputSink {
public:
    void write(std::string_view bytes) override { (void)std::fwrite(bytes.data(), 1, bytes.size(), stderr); }
};

class FileSink final : public OutputSink {
public:
    explicit FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
        if (!file_) {
            throw StreamError(StreamFailure::writing_output, "cannot create " + path);
        }
    }
    void write(std::string_view bytes) override {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
            throw StreamError(StreamFailure::writing_output, "cannot write");
        }
    }

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
};

// Exit status 0 with an answer, 1 without one, 2 when the board or the image
// cannot be taken.
inline int run(const char* name, ProofImage proof_image, std::string_view board, const std::string& targets_path,
               const std::string& out_path) {
    auto loaded = load_puzzle(board);
    if (!std::holds_alternative<Puzzle>(loaded)) {
        std::fprintf(stderr, "%s: cannot take %.*s\n", name, static_cast<int>(board.size()), board.data());
        return 2;
    }
    Puzzle puzzle = std::get<Puzzle>(std::move(loaded));
    FileInput file(targets_path);
    NetpbmReader image(file);
    NetpbmHeader header;
    if (image.read_header(header) || header.width != puzzle.targets.columns || header.height != puzzle.targets.rows) {
        std::fprintf(stderr, "%s: %s is no image of the board's targets\n", name, targets_path.c_str());
        return 2;
    }
    StandardErrorSink errors;
    NullSink no_output;
    Diagnostics diagnostics(errors, Language::english, MessageEncoding::utf8);
    OutputBuffer output(no_output);
    PuzzleReporter reporter(diagnostics, output);
    DialogueSettings settings;
    settings.target_grid = puzzle.targets;
    settings.targets_image = &image;
    settings.targets_image_name = targets_path;
    settings.answer_image = out_path;
    const bool proofs = proof_image == ProofImage::written;
    if (proofs) {
        settings.proof_image = out_path;
    }
    settings.create_image = [](const std::string& path) -> std::unique_ptr<OutputSink> {
        return std::make_unique<FileSink>(path);
    };
    settings.report_image_error = [name](const StreamError& error, const std::string& path) {
        std::fprintf(stderr, "%s: %s: %s\n", name, path.c_str(), std::string(error.reason()).c_str());
    };
    const GridShape switch_grid = puzzle.switches;
    auto made = make_engine(std::move(puzzle), AnswerRule::first_match);
    if (!std::holds_alternative<std::unique_ptr<Engine>>(made)) {
        std::fprintf(stderr, "%s: the board is past the budget\n", name);
        return 2;
    }
    Engine& engine = *std::get<std::unique_ptr<Engine>>(made);
    PuzzleTargets targets(engine.target_count(), engine.states(), false, reporter);
    ImageTargets source(image, reporter, settings);
    if (source.read(targets) != TargetSource::Reading::complete || !targets.matchable()) {
        std::fprintf(stderr, "%s: %s cannot be read\n", name, targets_path.c_str());
        return 2;
    }
    ImageAnswerWriter writer(reporter, switch_grid, engine.states(), settings);
    if (engine.states() == 2) {
        const BitOutcome outcome = engine.solve_bits(targets.bits());
        if (const auto* answer = std::get_if<BitAnswer>(&outcome)) {
            writer.bit_answer(1, answer->switches);
            return 0;
        }
        if (proofs) {
            writer.unsolvable(1, std::get<Proof>(outcome).targets, {});
        }
        return 1;
    }
    const Outcome outcome = engine.solve(targets.values());
    if (const auto* answer = std::get_if<Answer>(&outcome)) {
        writer.count_answer(1, answer->presses);
        return 0;
    }
    if (proofs) {
        const Proof& proof = std::get<Proof>(outcome);
        writer.unsolvable(1, proof.targets, proof.weights);
    }
    return 1;
}

// The whole program: NAME BOARD TARGETS OUT.
inline int main_of(const char* name, const char* out_role, ProofImage proof_image, int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BOARD TARGETS %s\n", name, out_role);
        return 2;
    }
    try {
        return run(name, proof_image, argv[1], argv[2], argv[3]);
    } catch (const StreamError& error) {
        std::fprintf(stderr, "%s: %s\n", name, std::string(error.reason()).c_str());
        return 2;
    }
}

}  // namespace image_bench

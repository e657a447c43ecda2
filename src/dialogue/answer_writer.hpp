#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "dialogue/puzzle_reporter.hpp"
#include "matrices/bit_matrix.hpp"
#include "puzzle/puzzle.hpp"
#include "solver/proof_targets.hpp"

namespace toggle_solver {

// Where each puzzle's outcome goes: the dialogue's text, JSON lines, images.
// The solving loop tells every writer the same things in the same order; a
// new output format is a new writer. Puzzles are numbered from 1, switches
// and targets from 0.
class AnswerWriter {
public:
    virtual ~AnswerWriter() = default;

    // Before a puzzle is read (or, from a source that reads first, once it is).
    virtual void prompt() {}
    // The first puzzle's first value has come: work that only answers need
    // may start now, and an input that ends first never pays for it.
    virtual void first_puzzle_begun() {}
    // Two states: a bit per switch.
    virtual void bit_answer(std::size_t puzzle, std::span<const Word> switches) = 0;
    // The same from an answer table, whose switches fit one word.
    virtual void table_answer(std::size_t puzzle, std::uint64_t switches) {
        const std::array<Word, 1> words{switches};
        bit_answer(puzzle, words);
    }
    // More states: a press count per switch.
    virtual void count_answer(std::size_t puzzle, std::span<const std::uint8_t> presses) = 0;
    // Values that no target can have, at these targets.
    virtual void unmatchable(std::size_t puzzle, std::span<const std::size_t> targets) = 0;
    // No answer: the proof's targets and a weight per target (every target's,
    // or empty for two states, where each weight is 1).
    virtual void unsolvable(std::size_t puzzle, ProofTargets proof,
                            std::span<const std::uint8_t> weights) = 0;
    // The lit-only game: the switches pressed, in order (from 0), and how
    // often each was pressed; a writer that cannot show a sequence shows
    // nothing of it (the command line refuses such pairings).
    virtual void sequence_answer(std::size_t /*puzzle*/, std::span<const std::uint32_t> /*presses*/,
                                 std::span<const std::uint8_t> /*counts*/) {}
    // The lit-only game with a pattern that presses could clear, but no
    // lit-only sequence does: `reachable` patterns can be reached from it.
    virtual void dead_end(std::size_t /*puzzle*/, std::uint64_t /*reachable*/) {}
    // The puzzle could not be read.
    virtual void failed(std::size_t /*puzzle*/, const PuzzleFailure& /*failure*/) {}
};

}  // namespace toggle_solver

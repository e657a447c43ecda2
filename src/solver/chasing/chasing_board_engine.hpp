#pragma once

#include <optional>
#include <vector>

#include "solver/chasing/chasing_engine.hpp"
#include "solver/engine.hpp"
#include "solver/facts/facts_builder.hpp"

namespace toggle_solver {

// Quiet generators over a composite M are split over the whole board up to
// this many entries (64 MiB), and over the unknowns past it.
inline constexpr std::uint64_t whole_board_split_entries = std::uint64_t{1} << 26;

// Boards whose lights can be chased (ChasePlan), behind the one engine
// face: the chase and the leftover lights' system are worked out at the
// first question asked.
class ChasingBoardEngine final : public Engine {
public:
    ChasingBoardEngine(Puzzle puzzle, Cost cost, AnswerRule rule,
                       ChasingEngine::Leftovers leftovers = ChasingEngine::Leftovers::eliminated);

    [[nodiscard]] const Puzzle& puzzle() const override { return puzzle_; }
    [[nodiscard]] Cost cost() const override { return cost_; }
    [[nodiscard]] std::size_t switch_count() const override { return cells_; }
    [[nodiscard]] std::size_t target_count() const override { return cells_; }
    [[nodiscard]] std::optional<FewestRefusal> refusal(AnswerRule rule) override;
    [[nodiscard]] std::size_t quiet_dimension() override { return engine().quiet_generator_count(); }

    [[nodiscard]] Facts analyse(const AnalysisRequest& request) override;

protected:
    [[nodiscard]] Outcome work_out(std::span<const std::uint8_t> values, AnswerRule rule) override;
    [[nodiscard]] BitOutcome solve_two_state_bits(std::span<const Word> targets) override;

private:
    const ChasingEngine& engine();
    // Progress as a share of the estimated work: the leftover lights'
    // system takes the first four fifths, the answer the rest.
    void tell(std::uint64_t done, std::uint64_t total, std::uint64_t fifths) const;
    [[nodiscard]] Proof proof_of(std::span<const std::uint8_t> values);
    // The proof from its weighting in weights_.
    [[nodiscard]] Proof chased_proof();
    // The quiet combinations and checks of a composite M, split into cyclic groups.
    void split_groups(const ChasingEngine& chased, FactsBuilder& facts) const;

    Puzzle puzzle_;
    std::size_t cells_;
    Cost cost_;
    ChasingEngine::Leftovers leftovers_;
    std::optional<ChasingEngine> engine_;
    std::vector<std::uint8_t> presses_;
    std::vector<Word> switches_;
    std::vector<std::uint8_t> weights_;
};

}  // namespace toggle_solver

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "puzzle/puzzle.hpp"
#include "solver/answer_rule.hpp"
#include "solver/engine_cost.hpp"
#include "solver/proof_targets.hpp"
#include "solver/two_states/answer_table.hpp"
#include "solver/walks/target_pattern_walk.hpp"
#include "matrices/bit_matrix.hpp"
#include "solver/facts/facts_builder.hpp"

// Every way of solving a puzzle behind one face. make_engine() estimates
// what each engine would spend on the puzzle and picks one before any work
// is done; the dialogue, the reports and the page then use only Engine, and
// never ask which engine they got.
//
// Adding an engine:
//  1. a class deriving from Engine, in files of its own; it answers in
//     work_out(values, rule), which solve() calls once it has checked the
//     values and the rule, and may answer two-state bits itself
//     (solve_two_state_bits) where it works in bits; the base converts
//     bits and bytes, proof_from_weights() makes a proof of a weighting,
//     and FactsBuilder (facts/facts_builder.hpp) or the analyses in facts/
//     make its facts;
//  2. its estimate: a function from the puzzle to std::optional<Cost>,
//     nothing when the engine cannot take the puzzle, beside the engine
//     (as chasing_cost.hpp) and worked in engine_cost.hpp's arithmetic;
//  3. a kind in EngineChoice::Kind, its estimate in engine_cost(), made by
//     make_engine_of_kind(), and one entry in candidates() (engine.cpp),
//     in the place that says which engine is preferred when several fit
//     the budget. An engine that takes only a structure says what it must
//     save over the general engines before it is preferred to them.
// Its answers must be the ones every engine gives (the smallest candidate,
// or the fewest presses); its proofs need only hold.

namespace toggle_solver {

// An answer: a press count per switch, 0 or 1 for two states.
struct Answer {
    std::span<const std::uint8_t> presses;
};

// The same for two states a bit per switch (switch k is bit k-1).
struct BitAnswer {
    std::span<const Word> switches;
};

// That no combination gives the targets: a weighting of the targets that
// every switch changes by a multiple of M, on which the targets' sum is not
// one. `targets` are those of nonzero weight, from 0, ascending (as a list,
// or a bit or a weight a target, as the engine made them); `weights`
// gives a weight per target, or is empty when every weight is 1 (as for
// two states). Equal keys (other than no_key) mean equal proofs, so that
// what is said of one can be said again.
struct Proof {
    static constexpr std::uint64_t no_key = UINT64_MAX;
    ProofTargets targets;
    std::span<const std::uint8_t> weights;
    std::uint64_t key = no_key;
};

// The spans point into the engine and hold until its next call.
using Outcome = std::variant<Answer, Proof>;
using BitOutcome = std::variant<BitAnswer, Proof>;

// Why answers under a rule cannot be exact for a puzzle (--fewest): too many
// quiet patterns to walk for each puzzle, and, where the targets are few
// enough for their patterns to be walked instead, the limit of that walk
// that was passed.
struct FewestRefusal {
    enum class Measure {
        null_space_dimension,  // two states: `amount` of at most `limit`
        quiet_combinations,    // more: more than `limit` of them
        walk_layer_entries,    // the patterns times the kinds of switch: `amount`, past `limit`
        walk_steps,            // the walk's steps: `amount`, past `limit`
    };
    Measure measure;
    std::uint64_t amount = 0;
    std::uint64_t limit = 0;
};

class Engine {
public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    virtual ~Engine() = default;

    // The puzzle as given; the engine keeps it.
    [[nodiscard]] virtual const Puzzle& puzzle() const = 0;
    // What the engine was estimated to spend when it was chosen.
    [[nodiscard]] virtual Cost cost() const = 0;

    [[nodiscard]] virtual std::size_t switch_count() const = 0;
    [[nodiscard]] virtual std::size_t target_count() const = 0;
    [[nodiscard]] unsigned states() const { return puzzle().states; }

    // Whether answers under `rule` cannot be exact, and why; nothing when
    // they can.
    [[nodiscard]] virtual std::optional<FewestRefusal> refusal(AnswerRule rule) = 0;
    // How many independent quiet combinations there are: the null-space
    // dimension for two states, the quiet generators for more.
    [[nodiscard]] virtual std::size_t quiet_dimension() = 0;

    // A state per target, below states(); the answer under the engine's
    // rule or under `rule`. Fewer values, a value of states() or more, or a
    // rule that refusal() refuses throw std::invalid_argument.
    [[nodiscard]] Outcome solve(std::span<const std::uint8_t> values) { return solve(values, rule_); }
    [[nodiscard]] Outcome solve(std::span<const std::uint8_t> values, AnswerRule rule);
    // Two states only, std::logic_error with more: a bit per target
    // (target p is bit p-1), at least target_count() of them and none set
    // past the last, under the engine's rule, which must not be refused
    // (std::invalid_argument otherwise).
    [[nodiscard]] BitOutcome solve_bits(std::span<const Word> targets);

    // Two states with few targets may have every answer worked out at
    // start (has_answer_table()): then table_answer() gives the answer to
    // targets as bits, as switch bits, or no_table_answer; before
    // has_answer_table() is asked, and without a table, it gives
    // no_table_answer.
    [[nodiscard]] virtual bool has_answer_table() { return false; }
    [[nodiscard]] virtual std::uint64_t table_answer(std::uint64_t /*targets*/) const { return no_table_answer; }

    // What can be said of the puzzle as a whole. Ask it before any answer:
    // the bit-packed engine gives its wiring over to its answers, after
    // which an analysis throws std::logic_error; every other engine
    // analyses at any time.
    [[nodiscard]] virtual Facts analyse(const AnalysisRequest& request) = 0;

    // Long work on an answer tells how far it has come through `report`
    // (done out of total), and done == total when it ends; an empty report
    // stops it. Whoever shows it is no concern of the engine's.
    void report_progress_to(ProgressReport report) { progress_ = std::move(report); }

protected:
    explicit Engine(AnswerRule rule) : rule_(rule) {}

    // A report of a piece of work that makes up the whole answer, told on
    // as a share of the estimated work (so that short work is told as
    // short); none when nobody listens.
    [[nodiscard]] ProgressReport progress_over_estimate() const {
        if (!progress_) {
            return {};
        }
        return [report = progress_, work = cost().work](std::uint64_t done, std::uint64_t total) {
            report(done >= total ? work : work / total * done, work);
        };
    }

    // The answer to values checked as solve() says.
    [[nodiscard]] virtual Outcome work_out(std::span<const std::uint8_t> values, AnswerRule rule) = 0;
    // Two states: the answer to targets as bits. Unless the engine works
    // in bits itself, by solve() on the targets as values 0 and 1.
    [[nodiscard]] virtual BitOutcome solve_two_state_bits(std::span<const Word> targets);

    // Bits and bytes of two states, in buffers of the engine's that hold
    // until the same conversion is asked again: the first target_count()
    // targets as values 0 and 1; values (or presses) as a bit each, set
    // where odd; switch bits as presses 0 and 1.
    [[nodiscard]] std::span<const std::uint8_t> values_of_target_bits(std::span<const Word> targets);
    [[nodiscard]] std::span<const Word> bits_of_targets(std::span<const std::uint8_t> values);
    [[nodiscard]] BitAnswer bit_answer(std::span<const std::uint8_t> presses);
    [[nodiscard]] Answer answer_of_bits(std::span<const Word> switches);

    // The proof from a weighting of every target (weights, below M, that
    // the engine keeps until its next call): the targets of nonzero weight,
    // with the weights listed or, where every one is 1, left out.
    enum class ListedWeights { kept, left_out };
    [[nodiscard]] Proof proof_from_weights(std::span<const std::uint8_t> weights, ListedWeights listed);
    // Two states: the same from a bit per target, each weighing 1, kept by
    // the engine until its next call.
    [[nodiscard]] Proof proof_from_weight_bits(std::vector<Word> weights);

    AnswerRule rule_ = AnswerRule::first_match;
    ProgressReport progress_;

private:
    // Throws std::invalid_argument when `rule` is refused (asked once).
    void check_not_refused(AnswerRule rule);

    std::optional<bool> fewest_refused_;
    std::vector<std::uint8_t> target_values_;
    std::vector<Word> target_bits_;
    std::vector<Word> answer_bits_;
    std::vector<std::uint8_t> answer_presses_;
    std::vector<Word> proof_bits_;
};

// The refusal that names the limit the targets' patterns walk would pass
// (layer entries or steps); nothing when the walk fits or the patterns
// alone are too many, where the quiet combinations are what is named.
[[nodiscard]] std::optional<FewestRefusal> walk_refusal(const std::optional<TargetPatternWalk::Overrun>& overrun);

// Whether an engine takes the puzzle within the budget, and which; or the
// cheapest estimate of those that would take it, past the budget.
struct EngineChoice {
    enum class Kind { bit_packed, modular, row_column, chasing, polynomial };
    Kind kind;
    Cost cost;
    bool within_budget = true;
};
[[nodiscard]] EngineChoice choose_engine(const Puzzle& puzzle, Cost budget = cost_budget);

// The estimate of one engine for the puzzle; nothing when it cannot take it.
[[nodiscard]] std::optional<Cost> engine_cost(EngineChoice::Kind kind, const Puzzle& puzzle);

// A puzzle past the budget, refused before any work: its estimate and the
// budget.
struct CostRefusal {
    Cost estimate;
    Cost limit;
};

// The engine for the puzzle, answering under `rule`; the table of every
// answer is worked out only when `table_use` allows it. Nothing is worked
// out here beyond the estimate: the engine does its elimination at the
// first question asked of it.
using MadeEngine = std::variant<std::unique_ptr<Engine>, CostRefusal>;
[[nodiscard]] MadeEngine make_engine(Puzzle puzzle, AnswerRule rule,
                                     AnswerTableUse table_use = AnswerTableUse::when_it_fits,
                                     Cost budget = cost_budget);

// The engine of the kind given, whatever the others would cost and past
// any budget (to compare engines, and to test each); nothing when that
// engine cannot take the puzzle.
[[nodiscard]] std::unique_ptr<Engine> make_engine_of_kind(EngineChoice::Kind kind, Puzzle puzzle, AnswerRule rule,
                                                          AnswerTableUse table_use = AnswerTableUse::when_it_fits);

}  // namespace toggle_solver

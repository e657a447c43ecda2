#include "solver/two_states/bit_packed_engine.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace toggle_solver {

BitPackedEngine::BitPackedEngine(Puzzle puzzle, Cost cost, AnswerRule rule, AnswerTableUse table_use)
    : Engine(rule),
      puzzle_(std::move(puzzle)),
      switch_count_(puzzle_.bits().columns()),
      target_count_(puzzle_.bits().rows()),
      cost_(cost),
      table_use_(table_use) {
    if (TargetPatternWalk::fits_targets(target_count_, 2)) {
        ByteMatrix steps(target_count_, switch_count_);
        for (std::size_t t = 0; t < target_count_; ++t) {
            for (const std::size_t s : set_bits(puzzle_.bits().row(t))) {
                steps.set(t, s, 1);
            }
        }
        walk_overrun_ = TargetPatternWalk::overrun(steps, 2);
        if (!walk_overrun_) {
            walk_wiring_ = std::move(steps);
        }
    }
}

bool BitPackedEngine::walks_targets(AnswerRule rule) {
    return rule == AnswerRule::fewest_switches && walk_wiring_.rows() > 0 && !answers_are_exact(system(), rule);
}

bool BitPackedEngine::walk(std::span<const std::uint8_t> values) {
    if (!walk_) {
        walk_ = std::make_unique<TargetPatternWalk>(walk_wiring_, 2);
    }
    presses_.resize(switch_count_);
    return walk_->find(values.first(target_count_), presses_);
}

const LinearSystem& BitPackedEngine::system() {
    if (!system_) {
        system_ = std::make_unique<LinearSystem>(std::move(puzzle_.bits()), progress_over_estimate());
        puzzle_.bits() = BitMatrix();
        wiring_given_up_ = true;
    }
    return *system_;
}

const LinearSystem& BitPackedEngine::system_keeping_wiring() {
    if (!system_) {
        system_ = std::make_unique<LinearSystem>(puzzle_.bits(), progress_over_estimate());
    }
    return *system_;
}

std::optional<FewestRefusal> BitPackedEngine::refusal(AnswerRule rule) {
    const LinearSystem& solved = system();
    if (answers_are_exact(solved, rule) || walk_wiring_.rows() > 0) {
        return std::nullopt;
    }
    if (auto walk_refused = walk_refusal(walk_overrun_)) {
        return walk_refused;
    }
    return FewestRefusal{FewestRefusal::Measure::null_space_dimension, solved.null_space_dimension(),
                         fewest_dimension_limit};
}

Answers& BitPackedEngine::answers(AnswerRule rule) {
    auto& kept = rule == AnswerRule::fewest_switches ? fewest_ : first_match_;
    if (!kept) {
        const LinearSystem& solved = system();
        kept = std::make_unique<Answers>(solved, rule, table_use_);
        switches_.assign(solved.switch_words(), 0);
    }
    return *kept;
}

bool BitPackedEngine::has_answer_table() { return !walks_targets(rule_) && answers(rule_).has_table(); }

std::uint64_t BitPackedEngine::table_answer(std::uint64_t targets) const {
    const auto& kept = rule_ == AnswerRule::fewest_switches ? fewest_ : first_match_;
    return kept ? kept->from_table(targets) : no_table_answer;
}

BitOutcome BitPackedEngine::found(Answers& chosen, std::span<const Word> targets) {
    if (chosen.find(targets, switches_)) {
        return BitAnswer{switches_};
    }
    return proof_from(chosen);
}

namespace {

std::vector<TargetNumber> numbered(const std::vector<std::size_t>& targets) {
    return {targets.begin(), targets.end()};
}

}  // namespace

// A proof depends only on the parity checks broken: with few checks, each
// is put together once and kept under them.
Proof BitPackedEngine::proof_from(const Answers& chosen) {
    const LinearSystem& solved = *system_;
    const auto broken = chosen.broken_checks();
    if (solved.parity_check_count() > kept_proof_checks) {
        proof_targets_ = numbered(solved.proof_from_broken_checks(broken));
        return Proof{std::span<const TargetNumber>(proof_targets_), {}, Proof::no_key};
    }
    if (kept_proofs_.empty()) {
        kept_proofs_.resize(std::size_t{1} << solved.parity_check_count());
    }
    const std::uint64_t key = broken[0];
    auto& kept = kept_proofs_[static_cast<std::size_t>(key)];
    if (kept.empty()) {
        kept = numbered(solved.proof_from_broken_checks(broken));
    }
    return Proof{std::span<const TargetNumber>(kept), {}, key};
}

BitOutcome BitPackedEngine::solve_two_state_bits(std::span<const Word> targets) {
    if (!walks_targets(rule_)) {
        return found(answers(rule_), targets);
    }
    if (!walk(values_of_target_bits(targets))) {
        return found(answers(AnswerRule::first_match), targets);  // for its proof
    }
    return bit_answer(presses_);
}

Outcome BitPackedEngine::work_out(std::span<const std::uint8_t> values, AnswerRule rule) {
    if (walks_targets(rule)) {
        if (walk(values)) {
            return Answer{presses_};
        }
        rule = AnswerRule::first_match;  // for its proof
    }
    Answers& chosen = answers(rule);
    const BitOutcome outcome = found(chosen, bits_of_targets(values));
    if (const auto* proof = std::get_if<Proof>(&outcome)) {
        return *proof;
    }
    return answer_of_bits(std::get<BitAnswer>(outcome).switches);
}

Facts BitPackedEngine::analyse(const AnalysisRequest& request) {
    if (wiring_given_up_) {
        throw std::logic_error("BitPackedEngine::analyse: the wiring went to the answers");
    }
    const LinearSystem& solved = system_keeping_wiring();
    return toggle_solver::analyse(puzzle_.bits(), solved, request);
}

}  // namespace toggle_solver

/*
 * Engine over a bit-packed linear system that is built on first use and then shared by the answers
 * of both rules. A solve gets the Answers for its rule, fills the target bits and returns either
 * presses or a proof that none exist. The first call that needs answers may consume the wiring, so
 * analyse has to come before it.
 */
#include "solver/bit_packed_engine.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace toggle_solver {

BitPackedEngine::BitPackedEngine(Puzzle puzzle, Cost cost, AnswerRule rule, AnswerTableUse table_use)
    : Engine(rule),
      puzzle_(std::move(puzzle)),
      switch_count_(puzzle_.wiring.columns()),
      target_count_(puzzle_.wiring.rows()),
      cost_(cost),
      table_use_(table_use) {}

const LinearSystem& BitPackedEngine::system() {
    if (!system_) {
        system_ = std::make_unique<LinearSystem>(std::move(puzzle_.wiring));
        // Moving the wiring avoids holding a second copy, but analyse can no longer run. If
        // analyse ran first, the system exists already and the wiring stays.
        puzzle_.wiring = BitMatrix();
        wiring_given_up_ = true;
    }
    return *system_;
}

const LinearSystem& BitPackedEngine::system_keeping_wiring() {
    if (!system_) {
        system_ = std::make_unique<LinearSystem>(puzzle_.wiring);
    }
    return *system_;
}

std::optional<FewestRefusal> BitPackedEngine::refusal(AnswerRule rule) {
    const LinearSystem& solved = system();
    if (answers_are_exact(solved, rule)) {
        return std::nullopt;
    }
    return FewestRefusal{FewestRefusal::Measure::null_space_dimension, solved.null_space_dimension(),
                         fewest_dimension_limit};
}

Answers& BitPackedEngine::answers(AnswerRule rule) {
    // One Answers is kept per rule. Building one also sizes the shared buffers, so answers() must
    // run before targets_ or switches_ is used.
    auto& kept = rule == AnswerRule::fewest_switches ? fewest_ : first_match_;
    if (!kept) {
        const LinearSystem& solved = system();
        kept = std::make_unique<Answers>(solved, rule, table_use_);
        targets_.assign(solved.target_words(), 0);
        switches_.assign(solved.switch_words(), 0);
    }
    return *kept;
}

bool BitPackedEngine::has_answer_table() { return answers(rule_).has_table(); }

// Const, so it cannot build the answers: has_answer_table or a solve must have run for this rule
// before, or kept is null.
std::uint64_t BitPackedEngine::table_answer(std::uint64_t targets) const {
    const auto& kept = rule_ == AnswerRule::fewest_switches ? fewest_ : first_match_;
    return kept->from_table(targets);
}

BitOutcome BitPackedEngine::found(Answers& chosen, std::span<const Word> targets) {
    if (chosen.find(targets, switches_)) {
        return BitAnswer{switches_};
    }
    return proof_from(chosen);
}

// A proof depends only on the parity checks broken: with few checks, each
// is put together once and kept under them.
Proof BitPackedEngine::proof_from(const Answers& chosen) {
    const LinearSystem& solved = *system_;
    const auto broken = chosen.broken_checks();
    if (solved.parity_check_count() > kept_proof_checks) {
        proof_targets_ = solved.proof_from_broken_checks(broken);
        return Proof{proof_targets_, {}, Proof::no_key};
    }
    if (kept_proofs_.empty()) {
        // One slot for each combination of broken checks: 5 checks make 32. The broken bits, all
        // within the first word, are the index, and an empty slot means not built yet.
        kept_proofs_.resize(std::size_t{1} << solved.parity_check_count());
    }
    const std::uint64_t key = broken[0];
    auto& kept = kept_proofs_[static_cast<std::size_t>(key)];
    if (kept.empty()) {
        kept = solved.proof_from_broken_checks(broken);
    }
    return Proof{kept, {}, key};
}

BitOutcome BitPackedEngine::solve_bits(std::span<const Word> targets) { return found(answers(rule_), targets); }

Outcome BitPackedEngine::solve(std::span<const std::uint8_t> values, AnswerRule rule) {
    Answers& chosen = answers(rule);
    // set_bit only adds bits, so those of the previous call must go first.
    std::fill(targets_.begin(), targets_.end(), Word{0});
    for (std::size_t t = 0; t < target_count_; ++t) {
        // Only parity matters for two states: a value of 3 counts as 1.
        if (values[t] % 2 != 0) {
            set_bit(targets_, t);
        }
    }
    const BitOutcome outcome = found(chosen, targets_);
    if (const auto* proof = std::get_if<Proof>(&outcome)) {
        return *proof;
    }
    presses_.resize(switch_count_);
    for (std::size_t s = 0; s < switch_count_; ++s) {
        presses_[s] = bit_of(switches_, s) ? 1 : 0;
    }
    return Answer{presses_};
}

Facts BitPackedEngine::analyse(const AnalysisRequest& request) {
    if (wiring_given_up_) {
        throw std::logic_error("BitPackedEngine::analyse: the wiring went to the answers");
    }
    const LinearSystem& solved = system_keeping_wiring();
    return toggle_solver::analyse(puzzle_.wiring, solved, request);
}

}  // namespace toggle_solver

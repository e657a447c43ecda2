#include "web/web_puzzle.hpp"

#include <algorithm>
#include <utility>

#include "language/puzzle_fault_text.hpp"
#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_writer.hpp"

namespace toggle_solver {

WebPuzzle::WebPuzzle(Puzzle chosen, std::string source) : puzzle_(std::move(chosen)) {
    auto made = make_engine(puzzle_, AnswerRule::first_match, AnswerTableUse::only_when_needed);
    if (auto* refused = std::get_if<CostRefusal>(&made)) {
        fault_ = too_costly_fault(*refused, std::move(source));
        return;
    }
    engine_ = std::move(std::get<std::unique_ptr<Engine>>(made));
    places_ = graph_places(puzzle_);
}

void WebPuzzle::place_by_name(std::string_view name) {
    if (!fault_) {
        places_ = grid_board_places(name, puzzle_);
    }
}

WebPuzzle::WebPuzzle(PuzzleFault refusal) : fault_(std::move(refusal)) {}

std::size_t WebPuzzle::switch_count() const { return engine_ ? engine_->switch_count() : 0; }

std::size_t WebPuzzle::target_count() const { return engine_ ? engine_->target_count() : 0; }

Cost WebPuzzle::cost() const { return engine_ ? engine_->cost() : Cost{}; }

bool WebPuzzle::fewest_is_exact() { return engine_ && !engine_->refusal(AnswerRule::fewest_switches); }

std::size_t WebPuzzle::quiet_dimension() { return engine_ ? engine_->quiet_dimension() : 0; }

WebPuzzle::Outcome WebPuzzle::solve(std::span<const std::uint8_t> targets, bool fewest,
                                    std::span<std::uint8_t> presses, std::span<std::uint8_t> weights) {
    if (!engine_) {
        return Outcome::not_open;
    }
    const AnswerRule rule = fewest ? AnswerRule::fewest_switches : AnswerRule::first_match;
    const std::size_t switches = switch_count();
    const std::size_t target_total = target_count();
    if (targets.size() < target_total || presses.size() < switches || weights.size() < target_total ||
        engine_->refusal(rule)) {
        return Outcome::refused;
    }
    std::fill(weights.begin(), weights.end(), 0);
    const auto found = engine_->solve(targets.first(target_total), rule);
    if (const auto* answer = std::get_if<Answer>(&found)) {
        std::copy(answer->presses.begin(), answer->presses.end(), presses.begin());
        return Outcome::solved;
    }
    const Proof& proof = std::get<Proof>(found);
    for (const std::size_t t : proof.targets) {
        weights[t] = proof.weights.empty() ? 1 : proof.weights[t];
    }
    return Outcome::unsolvable;
}

void WebPuzzle::press_steps(std::size_t s, std::span<std::uint8_t> steps) const {
    const std::size_t targets = target_count();
    if (s >= switch_count() || steps.size() < targets) {
        return;
    }
    if (puzzle_.board) {
        const auto reached = toggle_solver::press_steps(*puzzle_.board, s);
        std::copy(reached.begin(), reached.end(), steps.begin());
        return;
    }
    for (std::size_t t = 0; t < targets; ++t) {
        steps[t] = puzzle_.states == 2 ? (puzzle_.bits().get(t, s) ? 1 : 0) : puzzle_.steps().get(t, s);
    }
}

std::string WebPuzzle::file_text() const {
    std::string text;
    if (!fault_) {
        write_puzzle_file(puzzle_, "toggle-solver", [&text](std::string_view piece) { text.append(piece); });
    }
    return text;
}

}  // namespace toggle_solver

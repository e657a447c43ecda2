// The engine as the page calls it: plain C functions over a handle, with
// arrays of bytes (one per target or switch) in the module's memory. Nothing
// of the dialogue or the console is here; the page writes its own texts.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_file_parser.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/answers.hpp"
#include "solver/linear_system.hpp"

namespace {

using namespace toggle_solver;

// One puzzle the page has open, or why it could not be opened.
struct WebPuzzle {
    explicit WebPuzzle(Puzzle chosen)
        : puzzle(std::move(chosen)), system(std::make_unique<LinearSystem>(puzzle.wiring)) {}
    explicit WebPuzzle(PuzzleFault refusal) : fault(std::move(refusal)) {}

    Answers& answers(AnswerRule rule) {
        auto& slot = rule == AnswerRule::first_match ? first_match : fewest_switches;
        if (!slot) {
            slot = std::make_unique<Answers>(*system, rule);
        }
        return *slot;
    }

    Puzzle puzzle;
    std::unique_ptr<LinearSystem> system;
    std::unique_ptr<Answers> first_match;
    std::unique_ptr<Answers> fewest_switches;
    std::optional<PuzzleFault> fault;
    std::vector<Word> targets;
    std::vector<Word> switches;
};

WebPuzzle* opened(std::variant<Puzzle, PuzzleFault> loaded) {
    if (auto* fault = std::get_if<PuzzleFault>(&loaded)) {
        return new WebPuzzle(std::move(*fault));
    }
    return new WebPuzzle(std::move(std::get<Puzzle>(loaded)));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_open_built_in() { return new WebPuzzle(built_in_puzzle()); }

// "lights-out:RxC", "lights-out-torus:RxC", as --puzzle takes them.
EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_open_board(const char* name) {
    const std::string_view spec(name);
    auto board = board_by_name(spec);
    if (!board) {
        return new WebPuzzle(PuzzleFault{PuzzleFaultKind::bad_board_name, {}, 0, {}, std::string(spec), spec.size()});
    }
    return opened(std::move(*board));
}

// The text of a puzzle file.
EMSCRIPTEN_KEEPALIVE WebPuzzle* ts_open_file(const char* text, int length) {
    PuzzleFileParser parser("puzzle");
    parser.feed(std::string_view(text, static_cast<std::size_t>(length)));
    return opened(parser.finish());
}

EMSCRIPTEN_KEEPALIVE void ts_close(WebPuzzle* puzzle) { delete puzzle; }

// -1 when the puzzle opened; else the PuzzleFaultKind, its line and details.
EMSCRIPTEN_KEEPALIVE int ts_fault_kind(const WebPuzzle* p) { return p->fault ? static_cast<int>(p->fault->kind) : -1; }
EMSCRIPTEN_KEEPALIVE int ts_fault_line(const WebPuzzle* p) { return p->fault ? static_cast<int>(p->fault->line) : 0; }
EMSCRIPTEN_KEEPALIVE int ts_fault_detail_count(const WebPuzzle* p) {
    return p->fault ? static_cast<int>(p->fault->details.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* ts_fault_detail(const WebPuzzle* p, int index) {
    return p->fault->details.at(static_cast<std::size_t>(index)).c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ts_fault_saw(const WebPuzzle* p) { return p->fault->saw.c_str(); }

EMSCRIPTEN_KEEPALIVE int ts_switch_rows(const WebPuzzle* p) { return static_cast<int>(p->puzzle.switches.rows); }
EMSCRIPTEN_KEEPALIVE int ts_switch_columns(const WebPuzzle* p) { return static_cast<int>(p->puzzle.switches.columns); }
EMSCRIPTEN_KEEPALIVE int ts_target_rows(const WebPuzzle* p) { return static_cast<int>(p->puzzle.targets.rows); }
EMSCRIPTEN_KEEPALIVE int ts_target_columns(const WebPuzzle* p) { return static_cast<int>(p->puzzle.targets.columns); }
EMSCRIPTEN_KEEPALIVE int ts_null_space_dimension(const WebPuzzle* p) {
    return static_cast<int>(p->system->null_space_dimension());
}
EMSCRIPTEN_KEEPALIVE int ts_fewest_is_exact(const WebPuzzle* p) {
    return answers_are_exact(*p->system, AnswerRule::fewest_switches) ? 1 : 0;
}

// targets: a byte of 0 or 1 per target. Returns 1 with a byte per switch in
// `switches` (1: press), 0 when no combination gives the targets, with a
// byte per target in `proof` (1: in the proof), or -1 when --fewest would
// be refused for this puzzle.
EMSCRIPTEN_KEEPALIVE int ts_solve(WebPuzzle* p, const std::uint8_t* targets, int fewest, std::uint8_t* switches,
                                  std::uint8_t* proof) {
    const AnswerRule rule = fewest != 0 ? AnswerRule::fewest_switches : AnswerRule::first_match;
    if (!answers_are_exact(*p->system, rule)) {
        return -1;
    }
    const std::size_t target_count = p->system->target_count();
    const std::size_t switch_count = p->system->switch_count();
    p->targets.assign(words_for(target_count), 0);
    p->switches.assign(words_for(switch_count), 0);
    for (std::size_t t = 0; t < target_count; ++t) {
        if (targets[t] != 0) {
            set_bit(p->targets, t);
        }
    }
    Answers& answers = p->answers(rule);
    if (answers.find(p->targets, p->switches)) {
        for (std::size_t s = 0; s < switch_count; ++s) {
            switches[s] = bit_of(p->switches, s) ? 1 : 0;
        }
        return 1;
    }
    std::fill(proof, proof + target_count, 0);
    for (const std::size_t t : p->system->proof_from_broken_checks(answers.broken_checks())) {
        proof[t] = 1;
    }
    return 0;
}

// The targets switch s flips: a byte per target.
EMSCRIPTEN_KEEPALIVE void ts_flips(const WebPuzzle* p, int s, std::uint8_t* targets) {
    for (std::size_t t = 0; t < p->puzzle.wiring.rows(); ++t) {
        targets[t] = p->puzzle.wiring.get(t, static_cast<std::size_t>(s)) ? 1 : 0;
    }
}

}  // extern "C"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/engine.hpp"
#include "solver/row_column/row_column_engine.hpp"

// Every engine made by its kind: which puzzles each takes, that all of them
// give the same answers and proofs that hold, and what the face promises of
// each call whichever engine is behind it.
namespace {

using namespace toggle_solver;
using Kind = EngineChoice::Kind;
using Values = std::vector<std::uint8_t>;

constexpr Kind all_kinds[] = {Kind::bit_packed, Kind::modular, Kind::row_column, Kind::chasing, Kind::polynomial};

const char* name_of(Kind kind) {
    switch (kind) {
        case Kind::bit_packed:
            return "bit-packed";
        case Kind::modular:
            return "Z/M";
        case Kind::row_column:
            return "row-column";
        case Kind::chasing:
            return "chasing";
        case Kind::polynomial:
            return "polynomial";
    }
    return "?";
}

Puzzle board_named(const std::string& name) {
    auto loaded = board_by_name(name);
    EXPECT_TRUE(loaded.has_value()) << name;
    return std::get<Puzzle>(std::move(*loaded));
}

// A two-state puzzle file: a wiring and no board.
Puzzle two_state_file() {
    BitMatrix wiring(3, 4);
    wiring.set(0, 0);
    wiring.set(0, 1);
    wiring.set(1, 1);
    wiring.set(1, 2);
    wiring.set(2, 0);
    wiring.set(2, 2);
    wiring.set(2, 3);
    Puzzle puzzle;
    puzzle.switches = {1, 4};
    puzzle.targets = {1, 3};
    puzzle.states = 2;
    puzzle.wiring = std::move(wiring);
    return puzzle;
}

// What the board's presses do to all-zero targets.
Values values_of(const Board& board, const Values& presses) {
    Values values(board.cells(), 0);
    for (std::size_t s = 0; s < presses.size(); ++s) {
        const auto steps = press_steps(board, s);
        for (std::size_t t = 0; t < values.size(); ++t) {
            values[t] = static_cast<std::uint8_t>((values[t] + steps[t] * presses[s]) % board.states);
        }
    }
    return values;
}

// A proof holds when every press changes the weighted sum by a multiple of
// M and the targets' weighted sum is not one.
bool proof_holds(const Board& board, const Proof& proof, const Values& values) {
    const unsigned m = board.states;
    Values weights(board.cells(), 0);
    for (const TargetNumber t : proof.targets) {
        weights[t] = proof.weights.empty() ? 1 : proof.weights[t];
        if (weights[t] == 0) {
            return false;
        }
    }
    std::uint64_t sum = 0;
    for (std::size_t t = 0; t < values.size(); ++t) {
        sum += std::uint64_t{weights[t]} * values[t];
    }
    if (sum % m == 0) {
        return false;
    }
    for (std::size_t s = 0; s < board.cells(); ++s) {
        const auto steps = press_steps(board, s);
        std::uint64_t changed = 0;
        for (std::size_t t = 0; t < steps.size(); ++t) {
            changed += std::uint64_t{weights[t]} * steps[t];
        }
        if (changed % m != 0) {
            return false;
        }
    }
    return true;
}

std::vector<Kind> kinds_taking(const Puzzle& puzzle) {
    std::vector<Kind> kinds;
    for (const Kind kind : all_kinds) {
        if (make_engine_of_kind(kind, puzzle, AnswerRule::first_match) != nullptr) {
            EXPECT_TRUE(engine_cost(kind, puzzle).has_value()) << name_of(kind);
            kinds.push_back(kind);
        } else {
            EXPECT_FALSE(engine_cost(kind, puzzle).has_value()) << name_of(kind);
        }
    }
    return kinds;
}

TEST(EngineKinds, EachEngineTakesThePuzzlesItsEstimateTakes) {
    struct Case {
        std::string name;
        Puzzle puzzle;
        std::vector<Kind> kinds;
    };
    Board holed = *board_named("lights-out:4x4:rule=row-column").board;
    holed.holes.assign(16, false);
    holed.holes[5] = true;
    const std::vector<Case> cases = {
        {"a two-state puzzle file", two_state_file(), {Kind::bit_packed}},
        {"lights-out:3x3", board_named("lights-out:3x3"),
         {Kind::bit_packed, Kind::modular, Kind::chasing, Kind::polynomial}},
        {"lights-out:3x4:states=3", board_named("lights-out:3x4:states=3"),
         {Kind::modular, Kind::chasing, Kind::polynomial}},
        {"lights-out:2x5:rule=row-column", board_named("lights-out:2x5:rule=row-column"),
         {Kind::bit_packed, Kind::modular, Kind::row_column}},
        {"lights-out:3x3:states=4:rule=row-column", board_named("lights-out:3x3:states=4:rule=row-column"),
         {Kind::modular, Kind::row_column}},
        {"row-column with a hole", board_puzzle(holed), {Kind::bit_packed, Kind::modular}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds_taking(c.puzzle), c.kinds);
    }
}

// Every engine that takes a board, made by its kind, gives the same answer
// to each pattern under both rules (those of the Z/M engine), through
// values and, with two states, through bits; and each proof holds.
TEST(EngineKinds, EveryEngineThatTakesABoardGivesTheSameAnswers) {
    std::mt19937 random(7);
    for (const std::string name :
         {"lights-out:3x3", "lights-out:4x4", "lights-out-torus:3x3", "lights-out:2x5:rule=row-column",
          "lights-out:4x4:rule=row-column", "lights-out:3x4:states=3", "lights-out:3x3:states=4:rule=row-column",
          "lights-out:2x3:states=6:rule=row-column", "lights-out-torus:3x3:states=4"}) {
        SCOPED_TRACE(name);
        const Puzzle puzzle = board_named(name);
        const Board& board = *puzzle.board;
        const unsigned m = board.states;
        const std::size_t cells = board.cells();
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            const auto reference = make_engine_of_kind(Kind::modular, puzzle, rule);
            ASSERT_NE(reference, nullptr);
            ASSERT_FALSE(reference->refusal(rule).has_value());
            std::vector<std::unique_ptr<Engine>> engines;
            for (const Kind kind : kinds_taking(puzzle)) {
                if (kind != Kind::modular) {
                    engines.push_back(make_engine_of_kind(kind, puzzle, rule));
                }
            }
            ASSERT_GE(engines.size(), 1U);
            std::uniform_int_distribution<unsigned> digit(0, m - 1);
            for (int round = 0; round < 64; ++round) {
                Values values(cells);
                for (auto& v : values) {
                    v = static_cast<std::uint8_t>(digit(random));
                }
                const Outcome expected = reference->solve(values);
                const auto* answer = std::get_if<Answer>(&expected);
                const Values wanted = answer ? Values(answer->presses.begin(), answer->presses.end()) : Values{};
                if (answer) {
                    ASSERT_EQ(values_of(board, wanted), values);
                } else {
                    ASSERT_TRUE(proof_holds(board, std::get<Proof>(expected), values));
                }
                std::vector<Word> bits(words_for(cells));
                for (std::size_t t = 0; t < cells; ++t) {
                    if (values[t] % 2 != 0) {
                        set_bit(bits, t);
                    }
                }
                for (const auto& engine : engines) {
                    const Outcome outcome = engine->solve(values);
                    ASSERT_EQ(std::holds_alternative<Answer>(outcome), answer != nullptr);
                    if (answer) {
                        const auto& presses = std::get<Answer>(outcome).presses;
                        EXPECT_EQ(Values(presses.begin(), presses.end()), wanted);
                    } else {
                        EXPECT_TRUE(proof_holds(board, std::get<Proof>(outcome), values));
                    }
                    if (m != 2) {
                        continue;
                    }
                    const BitOutcome by_bits = engine->solve_bits(bits);
                    ASSERT_EQ(std::holds_alternative<BitAnswer>(by_bits), answer != nullptr);
                    if (answer) {
                        for (std::size_t s = 0; s < cells; ++s) {
                            EXPECT_EQ(bit_of(std::get<BitAnswer>(by_bits).switches, s), wanted[s] != 0) << s;
                        }
                    } else {
                        EXPECT_TRUE(proof_holds(board, std::get<Proof>(by_bits), values));
                    }
                }
            }
        }
    }
}

// What the face says of each call holds for every engine: bits only with two
// states, no table answer before the table is asked for, and an analysis
// after an answer from every engine but the bit-packed one, which gives its
// wiring over to its answers.
TEST(EngineKinds, EveryEngineKeepsWhatTheFaceSaysOfItsCalls) {
    for (const std::string name : {"lights-out:3x3", "lights-out:2x5:rule=row-column", "lights-out:3x4:states=3",
                                   "lights-out:3x3:states=4:rule=row-column"}) {
        const Puzzle puzzle = board_named(name);
        const std::size_t cells = puzzle.board->cells();
        for (const Kind kind : kinds_taking(puzzle)) {
            SCOPED_TRACE(name + std::string(" by the ") + name_of(kind) + " engine");
            const Values values(cells, 1);
            std::vector<Word> bits(words_for(cells), ~Word{0});
            bits.back() >>= words_for(cells) * word_bits - cells;  // every target on, nothing past them
            std::vector<Word> stray = bits;
            stray.back() |= Word{1} << (cells % word_bits);
            {
                const auto engine = make_engine_of_kind(kind, puzzle, AnswerRule::first_match);
                EXPECT_EQ(engine->table_answer(1), no_table_answer);
                if (puzzle.states == 2) {
                    EXPECT_NO_THROW((void)engine->solve_bits(bits));
                    EXPECT_THROW((void)engine->solve_bits(stray), std::invalid_argument);
                    EXPECT_THROW((void)engine->solve_bits(std::span(bits).first(0)), std::invalid_argument);
                } else {
                    EXPECT_THROW((void)engine->solve_bits(bits), std::logic_error);
                }
            }
            {
                const auto engine = make_engine_of_kind(kind, puzzle, AnswerRule::first_match);
                EXPECT_THROW((void)engine->solve(Values(cells - 1, 0)), std::invalid_argument);
                Values too_large(cells, 0);
                too_large[cells - 1] = static_cast<std::uint8_t>(puzzle.states);
                EXPECT_THROW((void)engine->solve(too_large), std::invalid_argument);
                EXPECT_NO_THROW((void)engine->solve(values));
            }
            const auto analysed_first = make_engine_of_kind(kind, puzzle, AnswerRule::first_match);
            const Facts before = analysed_first->analyse({});
            (void)analysed_first->solve(values);
            const auto answered_first = make_engine_of_kind(kind, puzzle, AnswerRule::first_match);
            (void)answered_first->solve(values);
            if (kind == Kind::bit_packed) {
                EXPECT_THROW((void)answered_first->analyse({}), std::logic_error);
                continue;
            }
            const Facts after = answered_first->analyse({});
            EXPECT_EQ(after.index(), before.index());
        }
    }
}

// Answers under a refused rule are refused by every engine, rather than
// walked for as long as it takes.
TEST(EngineKinds, ARefusedRuleIsNeverWorkedOut) {
    for (const std::string name : {"lights-out-torus:24x24", "lights-out-torus:24x24:states=3"}) {
        const Puzzle puzzle = board_named(name);
        const std::size_t cells = puzzle.board->cells();
        for (const Kind kind : kinds_taking(puzzle)) {
            SCOPED_TRACE(name + std::string(" by the ") + name_of(kind) + " engine");
            const auto engine = make_engine_of_kind(kind, puzzle, AnswerRule::fewest_switches);
            ASSERT_TRUE(engine->refusal(AnswerRule::fewest_switches).has_value());
            EXPECT_THROW((void)engine->solve(Values(cells, 0)), std::invalid_argument);
            if (puzzle.states == 2) {
                EXPECT_THROW((void)engine->solve_bits(std::vector<Word>(words_for(cells), 0)), std::invalid_argument);
            }
            EXPECT_NO_THROW((void)engine->solve(Values(cells, 0), AnswerRule::first_match));
        }
    }
}

// The closed form of a row-column board is chosen by its estimate like any
// other engine: where it is worth using, and as the cheapest estimate when
// every engine is past the budget.
TEST(EngineKinds, RowColumnIsChosenByItsEstimateLikeAnyOther) {
    struct Case {
        std::string name;
        Kind kind;
        bool within_budget;
    };
    const std::vector<Case> cases = {
        {"lights-out:2x5:rule=row-column", Kind::bit_packed, true},
        {"lights-out:3x3:states=4:rule=row-column", Kind::modular, true},
        {"lights-out:1024x1024:rule=row-column", Kind::row_column, true},
        // Just past the memory budget (4 bytes a cell, past what a name
        // reaches on 64 bits): the closed form's own estimate refuses it.
        {sizeof(void*) >= 8 ? "23171x23171" : "16381x16381", Kind::row_column, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Puzzle puzzle = c.name.starts_with("lights-out:") ? board_named(c.name) : [&] {
            Board board;
            const std::size_t x = c.name.find('x');
            board.grid = {std::stoul(c.name.substr(0, x)), std::stoul(c.name.substr(x + 1))};
            board.rule = BoardRule::row_column;
            return board_puzzle(board);
        }();
        const EngineChoice choice = choose_engine(puzzle);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.within_budget, c.within_budget);
        EXPECT_EQ(choice.cost, engine_cost(c.kind, puzzle).value());
        if (!c.within_budget) {
            const auto made = make_engine(puzzle, AnswerRule::first_match);
            ASSERT_TRUE(std::holds_alternative<CostRefusal>(made));
            EXPECT_EQ(std::get<CostRefusal>(made).estimate, row_column_cost(puzzle).value());
        }
    }
}

// A puzzle file of M states, the steps of target t by switch s given.
Puzzle steps_file(std::size_t targets, std::size_t switches, unsigned m,
                  const std::function<std::uint8_t(std::size_t, std::size_t)>& step) {
    Puzzle puzzle;
    puzzle.switches = {1, switches};
    puzzle.targets = {targets, 1};
    puzzle.states = m;
    if (m == 2) {
        BitMatrix bits(targets, switches);
        for (std::size_t t = 0; t < targets; ++t) {
            for (std::size_t s = 0; s < switches; ++s) {
                if (step(t, s) != 0) {
                    bits.set(t, s);
                }
            }
        }
        puzzle.wiring = std::move(bits);
        return puzzle;
    }
    ByteMatrix steps(targets, switches);
    for (std::size_t t = 0; t < targets; ++t) {
        for (std::size_t s = 0; s < switches; ++s) {
            steps.set(t, s, step(t, s));
        }
    }
    puzzle.wiring = std::move(steps);
    return puzzle;
}

// A refusal of --fewest names the limit that was passed: the quiet
// combinations where the targets' patterns are too many to walk instead, or
// the walk's own limit where they are few but the walk would still be too
// large.
TEST(EngineKinds, AFewestRefusalNamesTheLimitThatWasPassed) {
    using Measure = FewestRefusal::Measure;
    struct Case {
        std::string name;
        Puzzle puzzle;
        Measure measure;
        std::uint64_t amount;
        std::uint64_t limit;
    };
    // Switch s wired as the bits of s + 1: every switch its own kind, rank 5.
    const auto binary = [](std::size_t t, std::size_t s) { return static_cast<std::uint8_t>(((s + 1) >> t) & 1U); };
    const std::vector<Case> cases = {
        {"21 targets: too many patterns to walk", steps_file(21, 30, 2, binary), Measure::null_space_dimension, 25,
         20},
        {"20 targets, 30 kinds of switch", steps_file(20, 30, 2, binary), Measure::walk_layer_entries,
         31 * (std::uint64_t{1} << 20), std::uint64_t{1} << 22},
        {"2 targets of 255 states, 30 kinds", steps_file(2, 30, 255, [](std::size_t t, std::size_t s) {
             return static_cast<std::uint8_t>(t == 0 ? s + 1 : 0);
         }),
         Measure::walk_steps, std::uint64_t{30} * 65025 * 254 * 2, std::uint64_t{1} << 28},
        {"13 targets of 3 states: too many patterns", steps_file(13, 40, 3, [](std::size_t t, std::size_t s) {
             return static_cast<std::uint8_t>(t == s % 13 ? 1 : 0);
         }),
         Measure::quiet_combinations, std::uint64_t{1} << 20, std::uint64_t{1} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = make_engine(c.puzzle, AnswerRule::fewest_switches);
        const auto& engine = std::get<std::unique_ptr<Engine>>(made);
        const auto refused = engine->refusal(AnswerRule::fewest_switches);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->measure, c.measure);
        EXPECT_EQ(refused->limit, c.limit);
        if (c.measure != Measure::quiet_combinations) {
            EXPECT_EQ(refused->amount, c.amount);
        }
        EXPECT_FALSE(engine->refusal(AnswerRule::first_match).has_value());
    }
}

}  // namespace

/*
 * Checks the closed-form solver for boards where pressing a cell steps each cell of its row and
 * column once, modulo the number of states M. Small boards are held against the general modular
 * engine, answer for answer; boards too large for that are judged by pressing the answer and
 * comparing targets. Where no answer exists, the solver must hand back weights that prove it, and
 * a shared helper checks these from the single-press effects alone. The last test takes the quiet
 * combinations, the presses that change no target, and checks their number, orders and basis
 * against a full listing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "puzzle/board.hpp"
#include "puzzle/lights_out.hpp"
#include "solver/more_states/modular_answers.hpp"
#include "solver/more_states/modular_system.hpp"
#include "solver/row_column/row_column_system.hpp"

namespace {

using toggle_solver::AnswerRule;
using toggle_solver::RowColumnSystem;
using Values = std::vector<std::uint8_t>;

// Gives the general engine the same board that RowColumnSystem builds from its three numbers, so
// the two must be called with the same rows, columns and states. Fields not set here keep the
// defaults of Board.
toggle_solver::Board row_column_board(std::size_t rows, std::size_t columns, unsigned states) {
    toggle_solver::Board board;
    board.grid = {rows, columns};
    board.rule = toggle_solver::BoardRule::row_column;
    board.states = states;
    return board;
}

// What presses make of all-zero targets, by pressing.
Values pressed(const RowColumnSystem& system, const Values& presses) {
    Values targets(system.target_count(), 0);
    for (std::size_t s = 0; s < presses.size(); ++s) {
        // A switch pressed p times adds p times its single-press steps. Reducing after each switch
        // keeps every entry below M, so it fits a byte again: with M = 3, an entry of 2 and a step
        // of 1 pressed twice gives 4, stored as 1.
        const auto steps = system.press_steps(s);
        for (std::size_t t = 0; t < targets.size(); ++t) {
            targets[t] = static_cast<std::uint8_t>((targets[t] + steps[t] * presses[s]) % system.states());
        }
    }
    return targets;
}

// Weights prove that targets are out of reach when no press can change the weighted sum modulo M
// but the targets' own sum is not 0. All-zero targets start at sum 0 and every press keeps it
// there. With M = 2, if each switch steps an even number of the weighted targets, a pattern with
// an odd weighted sum cannot be made. A failed ASSERT here leaves only this helper, so the calling
// test goes on.
void expect_valid_proof(const RowColumnSystem& system, const Values& weights, const Values& targets) {
    const unsigned m = system.states();
    ASSERT_EQ(weights.size(), system.target_count());
    // Every switch has to be tried: a single one that moves the sum would let presses reach any
    // multiple of that change, and the proof would fall.
    for (std::size_t s = 0; s < system.switch_count(); ++s) {
        const auto steps = system.press_steps(s);
        unsigned sum = 0;
        for (std::size_t t = 0; t < steps.size(); ++t) {
            sum += steps[t] * weights[t];
        }
        ASSERT_EQ(sum % m, 0U) << "switch " << s + 1 << " changes the weighted sum";
    }
    unsigned sum = 0;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        sum += weights[t] * targets[t];
    }
    EXPECT_NE(sum % m, 0U) << "the targets' weighted sum is a multiple of M";
}

// The closed form against the general engine on the same board: the same
// answer under both rules (candidate order and fewest presses), the same
// solvability, proofs that hold, and as many quiet combinations. Shapes
// where gcd(columns - 1, M) and gcd(rows - 1, M) are 1 and are not, one
// row or column, prime, prime-power and composite M; all-zero targets,
// targets made from presses, and random ones.
TEST(RowColumnSystem, AgreesWithTheGeneralEngine) {
    struct Shape {
        std::size_t rows;
        std::size_t columns;
        unsigned states;
    };
    const Shape shapes[] = {
        {1, 1, 2}, {1, 5, 2}, {4, 1, 3}, {2, 2, 2}, {3, 3, 2}, {3, 4, 2}, {4, 4, 2}, {5, 3, 2},
        {2, 3, 3}, {4, 4, 3}, {4, 7, 3}, {3, 5, 4}, {5, 5, 4}, {3, 4, 6}, {4, 7, 6}, {7, 4, 6},
        {3, 3, 8}, {5, 3, 9}, {4, 5, 12}, {2, 6, 5}, {6, 6, 5}, {3, 4, 251}, {1, 4, 6}, {2, 1, 4},
    };
    std::mt19937_64 random(11);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.columns << " states " << shape.states);
        const RowColumnSystem closed(shape.rows, shape.columns, shape.states);
        const auto board = row_column_board(shape.rows, shape.columns, shape.states);
        const toggle_solver::ModularSystem general(board.cells(), toggle_solver::board_rows(board), shape.states);
        // Both sides stop counting at the same limit, so they can be compared even where the true
        // number of quiet combinations is larger.
        ASSERT_EQ(closed.quiet_combinations_up_to(toggle_solver::fewest_quiet_combination_limit),
                  toggle_solver::quiet_combinations_up_to_limit(general));
        ASSERT_EQ(closed.fewest_is_exact(), toggle_solver::answers_are_exact(general, AnswerRule::fewest_switches));
        for (const AnswerRule rule : {AnswerRule::first_match, AnswerRule::fewest_switches}) {
            // Fewest presses is compared only where the closed form calls that answer exact. The
            // check above has already made sure that the general engine agrees on which boards
            // those are.
            if (rule == AnswerRule::fewest_switches && !closed.fewest_is_exact()) {
                continue;
            }
            toggle_solver::ModularAnswers answers(general, rule);
            std::uniform_int_distribution<unsigned> value(0, shape.states - 1);
            // Round 0 keeps the all-zero targets, the eight odd rounds use targets made from
            // presses and so must be solvable, and the other seven use random targets, which may
            // or may not be.
            for (int round = 0; round < 16; ++round) {
                Values targets(closed.target_count(), 0);
                if (round % 2 == 1) {
                    Values presses(closed.switch_count());
                    for (auto& p : presses) {
                        p = static_cast<std::uint8_t>(value(random));
                    }
                    targets = pressed(closed, presses);
                } else if (round > 0) {
                    for (auto& t : targets) {
                        t = static_cast<std::uint8_t>(value(random));
                    }
                }
                Values expected(closed.switch_count());
                Values found(closed.switch_count());
                // The general engine's verdict is the reference. The buffers are compared only
                // after both sides report an answer, since an unsolvable pattern leaves nothing
                // meaningful to compare.
                const bool solvable = answers.find(targets, expected);
                ASSERT_EQ(closed.solve(targets, found, rule), solvable) << "round " << round;
                if (!solvable) {
                    expect_valid_proof(closed, closed.proof_of_no_solution(targets), targets);
                    continue;
                }
                ASSERT_EQ(found, expected) << "round " << round << (rule == AnswerRule::first_match ? " first" : " fewest");
                // An empty proof is how the solver says that the targets can be reached, so the
                // two calls must never disagree about one pattern.
                EXPECT_TRUE(closed.proof_of_no_solution(targets).empty());
            }
        }
    }
}

// The boards the general engine could not afford: answered, and the answer
// pressed gives the targets; an unsolvable pattern's proof holds.
TEST(RowColumnSystem, LargeBoardsAnswerByPressing) {
    struct Shape {
        std::size_t rows;
        std::size_t columns;
        unsigned states;
    };
    const Shape shapes[] = {{129, 129, 2}, {256, 256, 2}, {128, 128, 3}, {97, 128, 6}, {128, 128, 255}};
    std::mt19937_64 random(3);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.columns << " states " << shape.states);
        const RowColumnSystem closed(shape.rows, shape.columns, shape.states);
        const std::size_t cells = closed.target_count();
        std::uniform_int_distribution<unsigned> value(0, shape.states - 1);
        Values presses(cells);
        for (auto& p : presses) {
            p = static_cast<std::uint8_t>(value(random));
        }
        // The targets of those presses, by row and column sums.
        Values targets(cells);
        std::vector<unsigned> rows(shape.rows, 0);
        std::vector<unsigned> columns(shape.columns, 0);
        for (std::size_t c = 0; c < cells; ++c) {
            // One pass gathers the row and column sums, so the work grows with the number of
            // cells. Going through press_steps as the small boards do would take cells times cells
            // steps, over four billion for 256x256.
            rows[c / shape.columns] += presses[c];
            columns[c % shape.columns] += presses[c];
        }
        for (std::size_t c = 0; c < cells; ++c) {
            // A cell's own presses are in both its row sum and its column sum but step it only
            // once, so one copy is taken off. With M = 3, row sum 4, column sum 3 and own presses
            // 2, the target is 5 % 3 = 2. The added 255 * M is a multiple of M and leaves the
            // remainder alone.
            targets[c] = static_cast<std::uint8_t>(
                (rows[c / shape.columns] + columns[c % shape.columns] + shape.states * 255 - presses[c]) % shape.states);
        }
        Values found(cells);
        ASSERT_TRUE(closed.solve(targets, found, AnswerRule::first_match));
        // The sums are rebuilt from the answer found, which may differ from the presses drawn
        // above by a quiet combination. Only the targets it makes are compared, never the presses.
        std::fill(rows.begin(), rows.end(), 0U);
        std::fill(columns.begin(), columns.end(), 0U);
        for (std::size_t c = 0; c < cells; ++c) {
            rows[c / shape.columns] += found[c];
            columns[c % shape.columns] += found[c];
        }
        for (std::size_t c = 0; c < cells; ++c) {
            ASSERT_EQ((rows[c / shape.columns] + columns[c % shape.columns] + shape.states * 255 - found[c]) %
                          shape.states,
                      targets[c])
                << "cell " << c + 1;
        }
        // One step more on one cell breaks it wherever some pattern is unsolvable.
        if (closed.quiet_combinations_up_to(1) > 1) {
            // There are as many switches as targets, so more than one quiet combination means that
            // some patterns share targets and others cannot be reached. The changed pattern is
            // still passed to solve first, and the proof is asked for only if it finds no answer.
            targets[0] = static_cast<std::uint8_t>((targets[0] + 1) % shape.states);
            if (!closed.solve(targets, found, AnswerRule::first_match)) {
                const auto weights = closed.proof_of_no_solution(targets);
                ASSERT_FALSE(weights.empty());
                std::uint64_t sum = 0;
                for (std::size_t c = 0; c < cells; ++c) {
                    sum += std::uint64_t{weights[c]} * targets[c];
                }
                EXPECT_NE(sum % shape.states, 0U);
            }
        }
    }
}

}  // namespace

namespace {

// Every quiet combination, by the general engine's generators (each taken
// below its order gives every one exactly once).
std::vector<Values> every_quiet_combination(const toggle_solver::ModularSystem& general) {
    // The list starts with pressing nothing, and each generator multiplies its length by that
    // generator's order: orders 2 and 4 take it from 1 to 2 to 8.
    std::vector<Values> all{Values(general.switch_count(), 0)};
    for (const auto& generator : general.quiet_generators()) {
        // The length is fixed before the loops because they append to the same list. Each multiple
        // is added only to combinations that existed before this generator, or some sums would be
        // built twice.
        const std::size_t before = all.size();
        for (unsigned times = 1; times < generator.order; ++times) {
            for (std::size_t i = 0; i < before; ++i) {
                Values sum = all[i];
                for (std::size_t s = 0; s < sum.size(); ++s) {
                    sum[s] = static_cast<std::uint8_t>((sum[s] + times * generator.pattern[s]) % general.states());
                }
                all.push_back(std::move(sum));
            }
        }
    }
    return all;
}

// The quiet combinations' cyclic orders against the group itself: for each
// divisor d of M, the combinations that d times are zero number the product
// of gcd(d, order), which pins down a finite abelian group. Over a prime M
// the basis is quiet and spans them all.
TEST(RowColumnSystem, QuietGroupAsTheCombinationsThemselves) {
    struct Shape {
        std::size_t rows;
        std::size_t columns;
        unsigned states;
    };
    const Shape shapes[] = {{3, 3, 2}, {3, 5, 2}, {1, 6, 2}, {5, 2, 2}, {4, 7, 3}, {1, 4, 3}, {3, 3, 4},
                            {5, 5, 4}, {3, 5, 4}, {3, 4, 6}, {3, 7, 6}, {7, 3, 6}, {2, 3, 6}, {3, 3, 8},
                            {5, 3, 8}, {4, 3, 9}, {3, 3, 12}, {1, 3, 4}, {2, 2, 4}, {5, 5, 5}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.columns << " states " << shape.states);
        const RowColumnSystem closed(shape.rows, shape.columns, shape.states);
        const auto board = row_column_board(shape.rows, shape.columns, shape.states);
        const toggle_solver::ModularSystem general(board.cells(), toggle_solver::board_rows(board), shape.states);
        const auto all = every_quiet_combination(general);
        // The list holds every combination in full, so its size is bounded before the loops below
        // go through it once for each divisor.
        ASSERT_LE(all.size(), 1U << 16) << "a table row too large to check";
        const auto orders = closed.quiet_orders();
        for (unsigned d = 1; d <= shape.states; ++d) {
            if (shape.states % d != 0) {
                continue;
            }
            std::uint64_t expected = 1;
            for (const unsigned order : orders) {
                // In a cyclic group of order n, exactly gcd(d, n) elements become zero when taken
                // d times. With orders 2 and 4, d = 2 gives 2 * 2 = 4 such combinations and d = 4
                // gives 2 * 4 = 8.
                expected *= std::gcd(d, order);
            }
            std::uint64_t killed = 0;
            for (const Values& q : all) {
                killed += std::all_of(q.begin(), q.end(), [&](std::uint8_t v) { return d * v % shape.states == 0; })
                              ? 1
                              : 0;
            }
            EXPECT_EQ(killed, expected) << "d = " << d;
        }
        bool prime = shape.states > 1;
        for (unsigned d = 2; d * d <= shape.states; ++d) {
            prime = prime && shape.states % d != 0;
        }
        if (!prime) {
            // A basis is offered only over a prime M, where every nonzero value has an inverse.
            // For a composite M the call has to throw rather than return patterns.
            EXPECT_THROW((void)closed.quiet_basis(1), std::logic_error);
            continue;
        }
        // SIZE_MAX lifts the limit on how many patterns are returned, because the span check below
        // needs the whole basis.
        const auto basis = closed.quiet_basis(SIZE_MAX);
        ASSERT_EQ(basis.size(), closed.quiet_count_factors().size());
        for (const Values& pattern : basis) {
            EXPECT_EQ(pressed(closed, pattern), Values(closed.target_count(), 0));
        }
        // Every sum of the basis is distinct: as many as the group has.
        std::vector<Values> spanned{Values(closed.switch_count(), 0)};
        for (const Values& pattern : basis) {
            // New sums are collected apart and appended afterwards, since growing spanned inside
            // its own range loop would invalidate the iterators.
            std::vector<Values> added;
            for (const Values& q : spanned) {
                for (unsigned times = 1; times < shape.states; ++times) {
                    Values sum = q;
                    for (std::size_t s = 0; s < sum.size(); ++s) {
                        sum[s] = static_cast<std::uint8_t>((sum[s] + times * pattern[s]) % shape.states);
                    }
                    added.push_back(std::move(sum));
                }
            }
            spanned.insert(spanned.end(), added.begin(), added.end());
        }
        std::set<std::uint64_t> distinct;
        for (const Values& q : spanned) {
            // Each combination is read as a number in base M with the first switch as its lowest
            // digit, so equal numbers mean equal combinations. For M = 3, the values 1, 0, 2 give
            // 2, then 6, then 19. The largest prime case here, 25 switches over 5, stays below
            // 2^64.
            std::uint64_t n = 0;
            for (std::size_t i = q.size(); i-- > 0;) {
                n = n * shape.states + q[i];
            }
            distinct.insert(n);
        }
        // A dependent basis would make sums coincide and the set smaller than the group, while a
        // basis that misses a direction would also fall short.
        EXPECT_EQ(distinct.size(), all.size());
    }
}

}  // namespace

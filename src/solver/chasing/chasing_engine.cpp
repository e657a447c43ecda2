/*
 * Answers a board's questions by chasing: once a few unknown switches are set, the targets fix the
 * other presses in turn, and only a square system of the leftover lights in those unknowns needs
 * solving. The constructor fills one of six holders of that system, and the methods branch on
 * which is set. To solve, targets are laid on the grid, a first chase gives the leftover sides,
 * the system gives the unknowns, and a second chase gives the presses. Where it has no answer, a
 * weighting of the leftover lights is carried back over the board instead. Holes exist on the grid
 * alone, so vectors are widened going in and narrowed coming out.
 */
#include "solver/chasing/chasing_engine.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "solver/chasing/plus_plane.hpp"
#include "solver/chasing/plus_torus.hpp"
#include "solver/chasing/reduced_matrix.hpp"
#include "solver/more_states/modular_answers.hpp"
#include "solver/chasing/value_chase.hpp"
#include "solver/walks/lightest_quiet_sum.hpp"

namespace toggle_solver {

namespace {

// Two mebibytes of parity checks.
constexpr std::uint64_t many_check_bits = std::uint64_t{1} << 24;

// A target from the grid, a byte a cell or a bit a cell.
unsigned target_at(std::span<const std::uint8_t> grid, std::size_t cell) { return grid[cell]; }
unsigned target_at(std::span<const Word> grid, std::size_t cell) { return bit_of(grid, cell) ? 1U : 0U; }

// The chase from the targets alone: what it brings each leftover light.
// The presses themselves are not kept.
std::vector<std::uint8_t> chased_sums(const ChasePlan& plan, std::span<const std::uint8_t> grid_targets) {
    std::vector<std::uint8_t> sums;
    // The two empty spans stand where the unknowns and the presses go: no unknown is pressed and
    // no press is written out, so the sums hold the targets' part alone.
    chase_presses_into(plan, grid_targets, {}, {}, sums);
    return sums;
}
std::vector<std::uint8_t> chased_sums(const ChasePlan& plan, std::span<const Word> grid_targets) {
    std::vector<std::uint8_t> sums;
    chase_press_bits_into(plan, grid_targets, {}, {}, sums);
    return sums;
}

// Each leftover light's target less what the chase brings it. Over two
// states the sums are bits, so the subtraction is their sum.
template <typename Value>
std::vector<std::uint8_t> leftover_sides_of(const ChasePlan& plan, std::span<const Value> grid_targets) {
    // Starts as the chase's sums, one for each leftover light, and is turned into the sides in
    // place.
    auto sides = chased_sums(plan, grid_targets);
    const Modulus modulus(plan.states());
    for (std::size_t r = 0; r < plan.rows(); ++r) {
        // The leftover lights are numbered on from row to row, so the counts before this row and
        // before the next one bound this row's share; a row without leftover lights gives an empty
        // range.
        for (std::size_t i = plan.leftovers_before_row(r); i < plan.leftovers_before_row(r + 1); ++i) {
            const unsigned target = target_at(grid_targets, r * plan.columns() + plan.leftover_column(i));
            // The target is brought into 0 to M-1 before the subtraction, which wraps: with 3
            // states, a target of 1 and a sum of 2 leave a side of 2.
            sides[i] = static_cast<std::uint8_t>(modulus.subtract(modulus.reduce(target), sides[i]));
        }
    }
    return sides;
}

}  // namespace

// Polynomials need both a prime number of states and the plus rule on a plane or a torus. The
// reaches are tested before they are dereferenced, since a rule that cannot be chased has none.
bool ChasingEngine::takes_polynomials(const Board& board) {
    const auto reaches = ChasePlan::reaches_of(board);
    return Modulus::prime(board.states) && reaches &&
           (is_plus_plane(board, *reaches) || is_plus_torus(board, *reaches));
}

// Gives nothing in two cases: polynomials are asked for on a board that does not take them, or the
// board has no chase plan.
std::optional<ChasingEngine> ChasingEngine::for_board(const Board& board, const ProgressReport& progress,
                                                      Leftovers leftovers) {
    // The constructor relies on this test: its plane branch asks only whether the plan is a torus,
    // so another rule let through here would be given the plus rule's polynomials.
    if (leftovers == Leftovers::through_polynomials && !takes_polynomials(board)) {
        return std::nullopt;
    }
    auto plan = ChasePlan::of(board);
    if (!plan) {
        return std::nullopt;
    }
    return ChasingEngine(std::move(*plan), progress, leftovers);
}

// Sets one holder of the leftover system and leaves the other five null, which the later methods
// depend on when they fall through to a last case untested. The holders are shared pointers to
// const systems, so copies of an engine share one system instead of working it out again.
ChasingEngine::ChasingEngine(ChasePlan plan, const ProgressReport& progress, Leftovers leftovers)
    : plan_(std::move(plan)) {
    if (leftovers == Leftovers::through_polynomials && is_plus_torus(plan_)) {
        if (plan_.states() == 2) {
            // The torus's system is described by four blocks taken from the plan; the polynomials
            // are built from these, and no eliminated matrix is made here.
            const PlusTorusBlocks blocks = plus_torus_blocks_over_two(plan_);
            over_torus_polynomials_ = std::make_shared<const PlusTorusPolynomials>(
                plan_.columns(), blocks.b_first, blocks.a_first, blocks.b_last, blocks.a_last);
        } else {
            const PlusTorusByteBlocks blocks = plus_torus_blocks_over_states(plan_);
            over_prime_torus_polynomials_ = std::make_shared<const PrimeTorusPolynomials>(
                plan_.columns(), plan_.states(), blocks.b_first, blocks.a_first, blocks.b_last, blocks.a_last);
        }
        // The polynomial ways have no steps to report, so a single report of all done stands for
        // the whole work.
        if (progress) {
            progress(1, 1);
        }
        return;
    }
    // Whatever is no torus here is a plus plane, as for_board has made sure; the polynomials then
    // need no more than the board's sides and its number of states.
    if (leftovers == Leftovers::through_polynomials && !plan_.torus()) {
        if (plan_.states() == 2) {
            over_polynomials_ = std::make_shared<const PlusPlanePolynomials>(plan_.rows(), plan_.columns());
        } else {
            over_prime_polynomials_ =
                std::make_shared<const PrimePlanePolynomials>(plan_.rows(), plan_.columns(), plan_.states());
        }
        if (progress) {
            progress(1, 1);
        }
        return;
    }
    // The plus rule's system comes from a chase or two, the others' from a
    // chase of strips that weighs about as much as their elimination.
    const std::uint64_t chased = is_plus_plane(plan_) || is_plus_torus(plan_) ? 0 : 500;
    // The bounds are parts of 1,000. For the plus rule the chase gets the empty part from 0 to 0
    // and the elimination all of it; for other rules each gets half, 0 to 500 and 500 to 1,000.
    const ProgressReport chase = part_of(progress, 0, chased);
    const ProgressReport elimination = part_of(progress, chased, 1000);
    if (plan_.states() == 2) {
        over_two_ = std::make_shared<const LinearSystem>(reduced_matrix_over_two(plan_, chase), elimination);
    } else {
        over_states_ = std::make_shared<const ModularSystem>(reduced_matrix_over_states(plan_, chase), plan_.states(),
                                                             elimination);
    }
}

// Each chased light is settled by a press of its own and so adds one to the rank, whatever the
// leftover system is like. On a 5x5 plus plane 25 switches less 5 unknowns give 20 chased lights,
// and a leftover rank of 3 makes 23.
std::size_t ChasingEngine::rank() const {
    const std::size_t chased = switch_count() - unknown_count();
    if (over_two_) {
        return chased + over_two_->rank();
    }
    if (over_polynomials_) {
        return chased + over_polynomials_->rank();
    }
    if (over_torus_polynomials_) {
        return chased + over_torus_polynomials_->rank();
    }
    if (over_prime_torus_polynomials_) {
        return chased + over_prime_torus_polynomials_->rank();
    }
    if (over_prime_polynomials_) {
        return chased + over_prime_polynomials_->rank();
    }
    // Over a composite M this counts the solvable factors, one each whatever their size, so it is
    // no dimension of a vector space.
    return chased + over_states_->solvable_factors().size();
}

// Needs no share for the chased lights, unlike the rank: with all targets zero the unknowns fix
// every other press, so the board's quiet patterns match the leftover system's one to one. The 5x5
// plus plane has 5 - 3 = 2.
std::size_t ChasingEngine::quiet_generator_count() const {
    if (over_polynomials_) {
        return over_polynomials_->null_space_dimension();
    }
    if (over_prime_polynomials_) {
        return over_prime_polynomials_->null_space_dimension();
    }
    if (over_torus_polynomials_) {
        return over_torus_polynomials_->null_space_dimension();
    }
    if (over_prime_torus_polynomials_) {
        return over_prime_torus_polynomials_->null_space_dimension();
    }
    return over_two_ ? over_two_->null_space_dimension() : over_states_->quiet_generators().size();
}

// In the order of the generators' indices. Over a prime M each generator has order M; over a
// composite one it may be a smaller divisor, as a pattern of 0s and 3s with 6 states vanishes when
// doubled, so there each generator is asked for its own.
std::vector<unsigned> ChasingEngine::quiet_orders() const {
    if (over_bits()) {
        return std::vector<unsigned>(quiet_generator_count(), 2);
    }
    if (over_prime_polynomials_ || over_prime_torus_polynomials_) {
        return std::vector<unsigned>(quiet_generator_count(), states());
    }
    std::vector<unsigned> orders;
    for (const auto& generator : over_states_->quiet_generators()) {
        orders.push_back(generator.order);
    }
    return orders;
}

// Covers the leftover system only. Whoever wants the whole board's factors adds an M for each
// chased light, as ChasingBoardEngine::analyse does.
std::vector<unsigned> ChasingEngine::reduced_solvable_factors() const {
    if (over_two_) {
        return std::vector<unsigned>(over_two_->rank(), 2);
    }
    if (over_polynomials_) {
        return std::vector<unsigned>(over_polynomials_->rank(), 2);
    }
    if (over_torus_polynomials_) {
        return std::vector<unsigned>(over_torus_polynomials_->rank(), 2);
    }
    if (over_prime_torus_polynomials_) {
        return std::vector<unsigned>(over_prime_torus_polynomials_->rank(), states());
    }
    if (over_prime_polynomials_) {
        return std::vector<unsigned>(over_prime_polynomials_->rank(), states());
    }
    return over_states_->solvable_factors();
}

// Over a prime, a square system has as many independent checks on its rows as free columns, so the
// null space dimension serves for both: 5 unknowns at rank 3 leave 2 of each. The Howell form is
// asked for its own count, since that match is not to be taken for granted over a composite M.
std::size_t ChasingEngine::check_count() const {
    if (over_polynomials_) {
        return over_polynomials_->parity_check_count();
    }
    if (over_torus_polynomials_) {
        return over_torus_polynomials_->null_space_dimension();  // a square system
    }
    if (over_prime_torus_polynomials_) {
        return over_prime_torus_polynomials_->null_space_dimension();
    }
    if (over_prime_polynomials_) {
        return over_prime_polynomials_->null_space_dimension();  // symmetric
    }
    return over_two_ ? over_two_->parity_check_count() : over_states_->check_count();
}

// Spreads a value per switch over the grid, with 0 at each hole: on four cells with a hole at cell
// 1, the values 5, 6, 7 become 5, 0, 6, 7. The result views either the argument or the storage, so
// the caller keeps both alive while using it.
std::span<const std::uint8_t> ChasingEngine::on_grid(std::span<const std::uint8_t> per_switch,
                                                    std::vector<std::uint8_t>& storage) const {
    if (!plan_.has_holes()) {
        return per_switch;
    }
    storage.assign(plan_.rows() * plan_.columns(), 0);
    std::size_t next = 0;
    for (std::size_t cell = 0; cell < storage.size(); ++cell) {
        if (!plan_.is_hole(cell)) {
            storage[cell] = per_switch[next++];
        }
    }
    return storage;
}

// The reverse of on_grid: what stands at a hole is dropped, and the rest close up in the order of
// the cells. Room for one value per cell that is no hole is expected.
void ChasingEngine::off_grid(std::span<const std::uint8_t> per_cell, std::span<std::uint8_t> per_switch) const {
    std::size_t next = 0;
    for (std::size_t cell = 0; cell < per_cell.size(); ++cell) {
        if (!plan_.is_hole(cell)) {
            per_switch[next++] = per_cell[cell];
        }
    }
}

// Both overloads expect targets already laid on the grid by on_grid or bits_on_grid, as leftover
// lights are looked up by row and column.
std::vector<std::uint8_t> ChasingEngine::leftover_sides(std::span<const std::uint8_t> grid_targets) const {
    return leftover_sides_of(plan_, grid_targets);
}

std::vector<std::uint8_t> ChasingEngine::leftover_sides(std::span<const Word> grid_targets) const {
    return leftover_sides_of(plan_, grid_targets);
}

// Gives false when the leftover system has no answer, which means the whole board has none, since
// the chased lights can be met whatever the unknowns are.
bool ChasingEngine::solve_unknowns(std::span<const std::uint8_t> sides, std::vector<std::uint8_t>& unknowns) const {
    const std::size_t count = unknown_count();
    unknowns.assign(count, 0);
    if (over_prime_polynomials_) {
        return over_prime_polynomials_->solve(sides, unknowns);
    }
    if (over_prime_torus_polynomials_) {
        return over_prime_torus_polynomials_->solve(sides, unknowns);
    }
    if (over_states_) {
        return over_states_->solve(sides, unknowns);
    }
    // The holders for two states work on words, so the sides are packed into bits first. They are
    // 0 or 1 here, and packing by oddness loses nothing.
    std::vector<Word> side_bits(words_for(count));
    gather_odd_bytes(sides.first(count), side_bits);
    std::vector<Word> unknown_bits(words_for(count), 0);
    // The last case is taken untested: the three byte-valued holders have returned above, and
    // over_two_ is the one remaining.
    const bool solved = over_polynomials_         ? over_polynomials_->solve(side_bits, unknown_bits)
                        : over_torus_polynomials_ ? over_torus_polynomials_->solve(side_bits, unknown_bits)
                                                  : over_two_->solve(side_bits, unknown_bits);
    if (!solved) {
        return false;
    }
    spread_bits(unknown_bits, unknowns);
    return true;
}

// The index runs below quiet_generator_count() and means the same generator here as in
// quiet_orders and quiet_switch.
std::vector<std::uint8_t> ChasingEngine::quiet_unknowns(std::size_t index) const {
    if (over_prime_polynomials_) {
        return over_prime_polynomials_->quiet_pattern(index);
    }
    if (over_prime_torus_polynomials_) {
        return over_prime_torus_polynomials_->quiet_pattern(index);
    }
    if (over_states_) {
        return over_states_->quiet_generators().at(index).pattern;
    }
    const auto bits = over_polynomials_         ? over_polynomials_->quiet_pattern(index)
                      : over_torus_polynomials_ ? over_torus_polynomials_->quiet_pattern(index)
                                                : over_two_->quiet_pattern(index);
    std::vector<std::uint8_t> unknowns(unknown_count(), 0);
    spread_bits(bits, unknowns);
    return unknowns;
}

std::vector<std::uint8_t> ChasingEngine::quiet_pattern(std::size_t index) const {
    return pattern_of_unknowns(quiet_unknowns(index));
}

// With every target zero the presses depend on the unknowns alone. The pattern is quiet only if
// these solve the leftover system for zero sides; the chase's sums, which would tell, are dropped,
// so the caller answers for that.
std::vector<std::uint8_t> ChasingEngine::pattern_of_unknowns(std::span<const std::uint8_t> unknowns) const {
    const std::vector<std::uint8_t> zero(plan_.rows() * plan_.columns(), 0);
    std::vector<std::uint8_t> sums;
    const auto presses = chase_presses(plan_, zero, unknowns, sums);
    std::vector<std::uint8_t> pattern(switch_count(), 0);
    off_grid(presses, pattern);
    return pattern;
}

std::optional<std::vector<std::vector<std::uint8_t>>> ChasingEngine::leftover_checks(std::uint64_t work_limit) const {
    const ModularSystem& eliminated = eliminated_over_states();
    // Each cleared row's weighting costs a run of the row operations' log.
    const std::uint64_t work =
        std::uint64_t{eliminated.check_count()} * (eliminated.operation_count() + eliminated.target_count());
    if (work > work_limit) {
        return std::nullopt;
    }
    // These weigh the leftover lights only; check_of_leftovers carries each over to the whole
    // board.
    return eliminated.checks(eliminated.check_count());
}

// Works against the direction of a chase of presses: the leftover lights' weights determine those
// of the chased lights. The result is a check of the board only when the given weights are a check
// of the leftover system.
std::vector<std::uint8_t> ChasingEngine::check_of_leftovers(std::span<const std::uint8_t> leftover_weights) const {
    const auto weights = chase_weighting(plan_, leftover_weights);
    std::vector<std::uint8_t> per_target(switch_count(), 0);
    off_grid(weights, per_target);
    return per_target;
}

// Names a switch that tells this generator apart: the free column it belongs to in the leftover
// system, translated from an unknown's number to a cell and then to a switch's number.
std::size_t ChasingEngine::quiet_switch(std::size_t index) const {
    const std::size_t unknown = over_polynomials_         ? over_polynomials_->free_columns().at(index)
                                : over_prime_polynomials_ ? over_prime_polynomials_->free_column(index)
                                : over_torus_polynomials_ ? over_torus_polynomials_->free_columns().at(index)
                                : over_prime_torus_polynomials_
                                    ? over_prime_torus_polynomials_->free_columns().at(index)
                                : over_two_               ? over_two_->free_columns().at(index)
                                                          : over_states_->quiet_generators().at(index).column;
    const std::size_t row = plan_.row_of_unknown(unknown);
    const std::size_t cell = row * plan_.columns() + plan_.unknown_column(unknown);
    if (!plan_.has_holes()) {
        return cell;
    }
    // Switches are numbered without the holes, so those before the cell are counted: with a hole
    // at cell 1, cell 3 is switch 2, after cells 0 and 2.
    std::size_t number = 0;
    for (std::size_t before = 0; before < cell; ++before) {
        number += plan_.is_hole(before) ? 0 : 1;
    }
    return number;
}

// Finds the check's weights on the leftover lights, then carries them back over the board. Where
// they come from depends on the holder.
std::vector<std::uint8_t> ChasingEngine::check(std::size_t index) const {
    std::vector<std::uint8_t> leftover_weights(unknown_count(), 0);
    // The plane's leftover system is symmetric, so its quiet patterns are its checks as well and
    // need no elimination.
    if (over_polynomials_) {
        const auto bits = over_polynomials_->quiet_pattern(index);
        spread_bits(bits, leftover_weights);
    } else if (over_prime_polynomials_) {
        leftover_weights = over_prime_polynomials_->quiet_pattern(index);
    } else if (over_two_ || over_torus_polynomials_) {
        // A torus has no such symmetry to lean on, so its checks come from an eliminated matrix,
        // made on first use if polynomials were chosen. The basis is asked for up to this index,
        // and its last row is the one wanted.
        const BitMatrix checks = eliminated_over_two().parity_check_basis(index + 1);
        for (std::size_t i = 0; i < leftover_weights.size(); ++i) {
            leftover_weights[i] = checks.get(index, i) ? 1 : 0;
        }
    } else {
        leftover_weights = eliminated_over_states().checks(index + 1).at(index);
    }
    return check_of_leftovers(leftover_weights);
}

// The product of the orders, cut off at limit + 1, so a result above the limit says only that
// there are more. Orders 3, 3, 3 against a limit of 20 go 3, 9, 27 and return 21. Stopping early
// also keeps the product from growing with further generators. Without generators it is 1, the
// lone answer.
std::uint64_t ChasingEngine::quiet_combinations_up_to(std::uint64_t limit) const {
    std::uint64_t combinations = 1;
    for (const unsigned order : quiet_orders()) {
        combinations *= order;
        if (combinations > limit) {
            return limit + 1;
        }
    }
    return combinations;
}

// Gives false and leaves the presses unwritten when there is no answer. Two states go through
// solve_bits, so both entrances give the same answer.
bool ChasingEngine::solve(std::span<const std::uint8_t> targets, AnswerRule rule, std::span<std::uint8_t> presses) const {
    if (over_bits()) {
        std::vector<Word> target_bits(words_for(targets.size()));
        gather_odd_bytes(targets, target_bits);
        std::vector<Word> switches(words_for(presses.size()), 0);
        if (!solve_bits(target_bits, rule, switches)) {
            return false;
        }
        spread_bits(switches, presses);
        return true;
    }
    std::vector<std::uint8_t> grid_storage;
    const auto grid_targets = on_grid(targets, grid_storage);
    std::vector<std::uint8_t> unknowns;
    if (!solve_unknowns(leftover_sides(grid_targets), unknowns)) {
        return false;
    }
    const bool all_zero = std::all_of(targets.begin(), targets.end(), [](std::uint8_t t) { return t == 0; });
    if (rule == AnswerRule::first_match && all_zero && quiet_generator_count() > 0) {
        // Candidate 0 only when nothing else gives all zero: the smallest
        // nonzero quiet combination's unknowns are the first generator's.
        unknowns = quiet_unknowns(0);
    }
    std::vector<std::uint8_t> sums;
    // The chase writes one press per grid cell, holes included, which is more than the caller's
    // span holds; hence the buffer.
    if (plan_.has_holes()) {
        std::vector<std::uint8_t> grid_presses(plan_.rows() * plan_.columns(), 0);
        chase_presses_into(plan_, grid_targets, unknowns, grid_presses, sums);
        off_grid(grid_presses, presses);
    } else {
        chase_presses_into(plan_, grid_targets, unknowns, presses, sums);  // the grid is the switches
    }
    if (rule == AnswerRule::fewest_switches) {
        // The walk covers every quiet combination and sets itself no limit;
        // ChasingBoardEngine::refusal is where its size is measured.
        fewest_from(presses);
    }
    return true;
}

// Every answer is this one plus one quiet combination: walk them all in a
// reflected mixed-radix Gray code and keep the fewest presses, the smaller
// candidate on a tie.
void ChasingEngine::fewest_from(std::span<std::uint8_t> presses) const {
    // All generators are chased out over the board beforehand and kept, a byte per switch each,
    // because the walk comes back to them again and again. Two generators of order 3 make 9
    // candidates.
    std::vector<std::vector<std::uint8_t>> generators;
    const auto orders = quiet_orders();
    for (std::size_t i = 0; i < orders.size(); ++i) {
        generators.push_back(quiet_pattern(i));
    }
    std::vector<std::uint8_t> trial(presses.size());
    // The return type is spelled out as a reference: a lambda left to deduce it would return a
    // copy of a whole pattern at each call.
    keep_lightest_quiet_combination(
        orders, [&generators](std::size_t j) -> const std::vector<std::uint8_t>& { return generators[j]; },
        Modulus(states()), presses, trial);
}

// Two states: the same walk over bits, a word of switches at a time.
void ChasingEngine::fewest_over_two(std::span<Word> switches) const {
    const std::size_t dimension = quiet_generator_count();
    // Rows are as wide as the switches' whole words, not their exact count, so that generator and
    // answer line up word for word; 25 switches get a row of one full word.
    BitMatrix generators(dimension, switches.size() * word_bits);
    for (std::size_t i = 0; i < dimension; ++i) {
        if (is_plus_plane(plan_)) {
            // Chased from no targets straight into the generator's row of bits.
            std::vector<std::uint8_t> sums;
            plus_plane_chase_bits(plan_, {}, quiet_unknowns(i), generators.row(i), sums);
            continue;
        }
        const auto pattern = quiet_pattern(i);
        for (std::size_t s = 0; s < pattern.size(); ++s) {
            if (pattern[s] != 0) {
                generators.set(i, s);
            }
        }
    }
    std::vector<Word> trial(switches.size());
    keep_lightest_quiet_sum(generators, switches, trial);
}

// The polynomials give a torus no basis of checks, so the matrix is built and eliminated here when
// first needed, then kept for later calls. It reports no progress. The reference stays valid as
// long as this engine holds the system.
const LinearSystem& ChasingEngine::eliminated_over_two() const {
    if (over_two_) {
        return *over_two_;
    }
    if (!torus_checks_) {
        torus_checks_ = std::make_shared<const LinearSystem>(reduced_matrix_over_two(plan_, {}));
    }
    return *torus_checks_;
}

// The same for more than two states: a system eliminated by the constructor is used as it is, and
// otherwise one is made once and kept.
const ModularSystem& ChasingEngine::eliminated_over_states() const {
    if (over_states_) {
        return *over_states_;
    }
    if (!torus_state_checks_) {
        torus_state_checks_ =
            std::make_shared<const ModularSystem>(reduced_matrix_over_states(plan_, {}), plan_.states());
    }
    return *torus_state_checks_;
}

std::span<const Word> ChasingEngine::bits_on_grid(std::span<const Word> per_switch, std::vector<Word>& storage) const {
    if (!plan_.has_holes()) {
        return per_switch;
    }
    storage.assign(words_for(plan_.rows() * plan_.columns()), 0);
    std::size_t next = 0;
    for (std::size_t cell = 0; cell < plan_.rows() * plan_.columns(); ++cell) {
        // The order of the two tests matters: at a hole the second is skipped, so next moves on
        // only at cells that have a switch.
        if (!plan_.is_hole(cell) && bit_of(per_switch, next++)) {
            set_bit(storage, cell);
        }
    }
    return storage;
}

void ChasingEngine::bits_off_grid(std::span<const Word> per_cell, std::span<Word> per_switch) const {
    if (!plan_.has_holes()) {
        // Copies as many words as the switches take, so the source must be at least that long.
        std::copy(per_cell.begin(), per_cell.begin() + static_cast<std::ptrdiff_t>(per_switch.size()), per_switch.begin());
        return;
    }
    // Cleared first, because the loop below sets bits and never unsets one.
    std::fill(per_switch.begin(), per_switch.end(), Word{0});
    std::size_t next = 0;
    for (std::size_t cell = 0; cell < plan_.rows() * plan_.columns(); ++cell) {
        if (!plan_.is_hole(cell)) {
            if (bit_of(per_cell, cell)) {
                set_bit(per_switch, next);
            }
            // Moves on for a bit of 0 too; only holes are passed over without using up a number.
            ++next;
        }
    }
}

// The same steps as solve, on packed bits: grid, sides, unknowns, second chase, then the lightest
// answer if asked for. On false the switches are left as they were.
bool ChasingEngine::solve_bits(std::span<const Word> targets, AnswerRule rule, std::span<Word> switches) const {
    std::vector<Word> grid_storage;
    const auto grid_targets = bits_on_grid(targets, grid_storage);
    const auto sides = leftover_sides(grid_targets);
    std::vector<std::uint8_t> unknowns;
    if (!solve_unknowns(sides, unknowns)) {
        return false;
    }
    // Pressing nothing would also answer all-zero targets, but first_match takes the first quiet
    // generator when there is one, just as in solve.
    if (rule == AnswerRule::first_match && is_zero(targets) && quiet_generator_count() > 0) {
        unknowns = quiet_unknowns(0);
    }
    std::vector<std::uint8_t> sums;
    if (plan_.has_holes()) {
        std::vector<Word> grid_presses(words_for(plan_.rows() * plan_.columns()), 0);
        chase_press_bits_into(plan_, grid_targets, unknowns, grid_presses, sums);
        bits_off_grid(grid_presses, switches);
    } else {
        // The grid is the switches: the presses go straight into them.
        std::fill(switches.begin(), switches.end(), Word{0});
        chase_press_bits_into(plan_, grid_targets, unknowns, switches, sums);
    }
    if (rule == AnswerRule::fewest_switches) {
        fewest_over_two(switches);
    }
    return true;
}

// Gives a weight per target, or an empty vector when the leftover system has an answer and there
// is nothing to prove.
std::vector<std::uint8_t> ChasingEngine::proof_of_no_solution(std::span<const std::uint8_t> targets) const {
    if (over_bits()) {
        std::vector<Word> target_bits(words_for(targets.size()));
        gather_odd_bytes(targets, target_bits);
        return proof_of_no_solution_bits(target_bits);
    }
    std::vector<std::uint8_t> grid_storage;
    return proof_from_sides(leftover_sides(on_grid(targets, grid_storage)));
}

std::vector<std::uint8_t> ChasingEngine::proof_of_no_solution_bits(std::span<const Word> targets) const {
    std::vector<Word> grid_storage;
    return proof_from_sides(leftover_sides(bits_on_grid(targets, grid_storage)));
}

std::vector<Word> ChasingEngine::proof_bits_of_no_solution(std::span<const Word> targets) const {
    // Beyond this point over_polynomials_ is followed without a test whenever the torus's holder
    // is null, so the guard must let through only engines holding one of the two.
    if (!proves_in_bits()) {
        throw std::logic_error("ChasingEngine: a proof in bits only for the plus rule of two states");
    }
    const auto sides = leftover_sides(targets);  // no holes: the grid is the targets
    std::vector<Word> side_bits(words_for(sides.size()));
    gather_odd_bytes(sides, side_bits);
    if (over_torus_polynomials_) {
        const auto leftover_weights = over_torus_polynomials_->proof_of_no_solution(side_bits);
        if (leftover_weights.empty()) {
            return {};
        }
        return plus_torus_weighting_bits(plan_, leftover_weights);
    }
    // The plane names the lights of a broken check by their numbers, where the torus hands back a
    // packed weighting; the list is therefore turned into a weight of 1 for each light named.
    const auto proof = over_polynomials_->first_broken_check(side_bits);
    if (proof.empty()) {
        return {};
    }
    std::vector<std::uint8_t> leftover_weights(unknown_count(), 0);
    for (const std::size_t i : proof) {
        leftover_weights[i] = 1;
    }
    return plus_plane_weighting_bits(plan_, leftover_weights);
}

// Each holder proves in its own form, a list of lights, packed bits or weights. All are brought to
// one weight per leftover light before the chase back over the board, and an empty proof is passed
// on as empty.
std::vector<std::uint8_t> ChasingEngine::proof_from_sides(std::span<const std::uint8_t> sides) const {
    std::vector<std::uint8_t> leftover_weights(unknown_count(), 0);
    if (over_polynomials_) {
        std::vector<Word> side_bits(words_for(sides.size()));
        gather_odd_bytes(sides, side_bits);
        const auto proof = over_polynomials_->first_broken_check(side_bits);
        if (proof.empty()) {
            return {};
        }
        for (const std::size_t i : proof) {
            leftover_weights[i] = 1;
        }
    } else if (over_torus_polynomials_) {
        std::vector<Word> side_bits(words_for(sides.size()));
        gather_odd_bytes(sides, side_bits);
        const auto proof = over_torus_polynomials_->proof_of_no_solution(side_bits);
        if (proof.empty()) {
            return {};
        }
        spread_bits(proof, leftover_weights);
    } else if (over_two_) {
        const LinearSystem& eliminated = eliminated_over_two();
        std::vector<Word> side_bits(words_for(sides.size()));
        gather_odd_bytes(sides, side_bits);
        // A leftover system with many checks (some tori have one for about
        // every two unknowns: 16,560 on 32,760 at 16,380 a side) proves
        // with the first broken one: working out every check to lighten the
        // proof would take longer than the rest of the work together.
        const bool many_checks =
            std::uint64_t{eliminated.parity_check_count()} * eliminated.target_count() > many_check_bits;
        // By the sizes above, 16,560 x 32,760 is about 542 million bits against a limit of
        // 16,777,216, so the first broken check is taken; 100 checks on 1,000 targets stay far
        // below it and get the lighter proof.
        const auto proof =
            many_checks ? eliminated.first_broken_check(side_bits) : eliminated.proof_of_no_solution(side_bits);
        if (proof.empty()) {
            return {};
        }
        for (const std::size_t i : proof) {
            leftover_weights[i] = 1;
        }
    } else {
        // With more than two states the weights run from 0 to M-1 and are used as they come, since
        // a plain set of lights would lose them.
        leftover_weights = over_prime_polynomials_         ? over_prime_polynomials_->proof_of_no_solution(sides)
                           : over_prime_torus_polynomials_ ? over_prime_torus_polynomials_->proof_of_no_solution(sides)
                                                           : eliminated_over_states().proof_of_no_solution(sides);
        if (leftover_weights.empty()) {
            return {};
        }
    }
    // The leftover weights alone speak of sides, not targets; carried back, they weigh the board's
    // own lights, so the proof can be held against the targets as given.
    auto weights = chase_weighting(plan_, leftover_weights);
    if (!plan_.has_holes()) {
        return weights;  // a target per cell already
    }
    std::vector<std::uint8_t> per_target(switch_count(), 0);
    off_grid(weights, per_target);
    return per_target;
}

}  // namespace toggle_solver

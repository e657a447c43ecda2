/*
 * Answers questions about a wiring over GF(2) from a single elimination done at construction. A
 * target vector goes through coordinates(), which replays the recorded row operations on it and
 * splits the result at the rank: the low bits say what each pivot row asks for, the rest which
 * parity checks fail. solve() hands the first part to back_substitute() once the second is zero,
 * while the proof methods start from the second part and combine failing checks into a light one.
 * The matrix of parity checks is filled in by parity_checks() on first use and then shared, so
 * some const calls write to the object.
 */
#include "solver/two_states/linear_system.hpp"

#include <algorithm>
#include <bit>
#include <utility>

namespace toggle_solver {

namespace {

// The part of a row inside `range`. Where the range is a row's extent, the words left out are zero
// and add nothing to a dot product.
std::span<const Word> words_in(std::span<const Word> row, WordRange range) {
    return row.subspan(range.begin, range.end - range.begin);
}

// Bits [first, first + count) of `from` to bits [0, count) of `to`; the
// rest of its last word is cleared.
void copy_bits(std::span<const Word> from, std::size_t first, std::size_t count, std::span<Word> to) {
    // The source offset need not fall on a word boundary: with first = 70 and count = 10, one word
    // is read starting at bit 70, and the mask below keeps its low ten bits.
    for (std::size_t i = 0; i < words_for(count); ++i) {
        to[i] = word_at(from, first + i * word_bits);
    }
    // A count that fills its last word must skip this: the mask would come out as zero and wipe
    // that word, and a count of zero would index before the start of `to`.
    if (count % word_bits != 0) {
        to[words_for(count) - 1] &= (Word{1} << (count % word_bits)) - 1;
    }
}

// Combining every set of parity checks to find the smallest proof is cheap
// while that touches at most 2^16 words; past that, a proof is lightened
// greedily within a budget of words.
constexpr std::size_t smallest_proof_checks = 16;
// The limit is on 2^checks times the words per check, so 16 checks fit only if the targets take
// one word; with two words, 15 is the most.
constexpr std::uint64_t smallest_proof_combinations = std::uint64_t{1} << 16;
// Each trial costs target_words(), so 1000 targets (16 words) allow 262144 trials.
constexpr std::uint64_t lightening_word_budget = std::uint64_t{1} << 22;

}  // namespace

namespace {

// The wiring by columns: bit t of entry s is set when switch s flips target t. Past 64 targets the
// result is empty, and targets_flipped_by() then throws from at().
std::vector<std::uint64_t> small_columns(const BitMatrix& wiring) {
    if (wiring.rows() > word_bits) {
        return {};
    }
    std::vector<std::uint64_t> columns(wiring.columns());
    for (std::size_t t = 0; t < wiring.rows(); ++t) {
        for (const std::size_t s : set_bits(wiring.row(t))) {
            columns[s] |= std::uint64_t{1} << t;
        }
    }
    return columns;
}

}  // namespace

// Members are initialized in the order they are declared, and form_ moves the wiring away, so
// switch_count_ and columns_ must stay declared before it.
LinearSystem::LinearSystem(BitMatrix wiring, const ProgressReport& progress)
    : switch_count_(wiring.columns()),
      columns_(small_columns(wiring)),
      form_(toggle_solver::echelon_form(std::move(wiring), progress)) {
    // Pivot columns ascend, so one pass over the columns separates the two kinds: with 5 columns
    // and pivots 0, 1 and 3, the free ones are 2 and 4.
    std::size_t next_pivot = 0;
    for (std::size_t column = 0; column < switch_count_; ++column) {
        if (next_pivot < rank() && form_.pivot_columns[next_pivot] == column) {
            ++next_pivot;
        } else {
            free_columns_.push_back(column);
        }
    }
}

// Works on a copy of the targets, since replaying the operations changes its argument in place.
// The outputs need words_for(rank()) and words_for(parity_check_count()) words.
void LinearSystem::coordinates(std::span<const Word> targets, std::span<Word> pivot_values,
                               std::span<Word> broken_checks) const {
    if (target_words() == 1) {
        // Small puzzles, one word: no copies to make.
        Word values = targets[0];
        form_.operations.apply(std::span<Word>(&values, 1));
        // With 5 targets, rank 3 and values 10110 in binary, the pivot values are 110 and the
        // broken checks 10, meaning check 1 fails. Rank 64 is handled apart because shifting a
        // word by 64 is undefined.
        if (!pivot_values.empty()) {
            pivot_values[0] = rank() == word_bits ? values : values & ((Word{1} << rank()) - 1);
        }
        // At rank 64 there are no checks, and a span sized for none is empty, which keeps this
        // shift below 64.
        if (!broken_checks.empty()) {
            broken_checks[0] = values >> rank();
        }
        return;
    }
    std::vector<Word> values(targets.begin(), targets.end());
    form_.operations.apply(values);
    // copy_bits() writes only the words its count needs, so longer outputs are cleared first.
    std::fill(pivot_values.begin(), pivot_values.end(), Word{0});
    std::fill(broken_checks.begin(), broken_checks.end(), Word{0});
    copy_bits(values, 0, rank(), pivot_values);
    copy_bits(values, rank(), parity_check_count(), broken_checks);
}

// Goes from the last pivot row up. A row's other ones lie right of its pivot, on switches that are
// either free, and stay off, or already decided by the rows below, so each pivot switch follows
// from a single parity.
void LinearSystem::back_substitute(std::span<const Word> pivot_values, std::span<Word> switches) const {
    std::fill(switches.begin(), switches.end(), Word{0});
    if (switch_words() == 1) {
        Word x = 0;
        for (std::size_t i = rank(); i-- > 0;) {
            // The row's own pivot is still off in `x`, so this is the parity of the other
            // switches; the pivot goes on only if that differs from the wanted value.
            const bool rest = (std::popcount(form_.reduced.row(i)[0] & x) & 1) != 0;
            if (rest != bit_of(pivot_values, i)) {
                x |= Word{1} << form_.pivot_columns[i];
            }
        }
        switches[0] = x;
        return;
    }
    for (std::size_t i = rank(); i-- > 0;) {
        const WordRange extent = form_.reduced_extent[i];
        const bool rest = dot(words_in(form_.reduced.row(i), extent), words_in(switches, extent));
        if (rest != bit_of(pivot_values, i)) {
            set_bit(switches, form_.pivot_columns[i]);
        }
    }
}

// When a check fails it returns before touching `switches`. At rank 0 no pivot row decides
// anything, and the answer is every switch off.
bool LinearSystem::solve(std::span<const Word> targets, std::span<Word> switches) const {
    std::vector<Word> pivot_values(words_for(rank()));
    std::vector<Word> broken(words_for(parity_check_count()));
    coordinates(targets, pivot_values, broken);
    if (!is_zero(broken)) {
        return false;
    }
    back_substitute(pivot_values, switches);
    return true;
}

// Back substitution for all-zero targets, with one free switch turned on beforehand. An index past
// the free columns throws from at().
std::vector<Word> LinearSystem::quiet_pattern(std::size_t index) const {
    const std::size_t free_column = free_columns_.at(index);
    std::vector<Word> switches(switch_words());
    set_bit(switches, free_column);
    for (std::size_t i = rank(); i-- > 0;) {
        if (form_.pivot_columns[i] > free_column) {
            continue;  // decided by higher switches, all off
        }
        const WordRange extent = form_.reduced_extent[i];
        // Odd parity among the switches set so far means this row's target would change, so its
        // pivot switch goes on to make it even again.
        if (dot(words_in(form_.reduced.row(i), extent), words_in(switches, extent))) {
            set_bit(switches, form_.pivot_columns[i]);
        }
    }
    return switches;
}

// The minimum lets the default SIZE_MAX mean all of them.
BitMatrix LinearSystem::quiet_pattern_basis(std::size_t rows) const {
    BitMatrix basis(std::min(rows, null_space_dimension()), switch_count_);
    for (std::size_t index = 0; index < basis.rows(); ++index) {
        const auto pattern = quiet_pattern(index);
        std::copy(pattern.begin(), pattern.end(), basis.row(index).begin());
    }
    return basis;
}

// Computes the product's rows past the rank once and keeps them; the reference stays valid as long
// as the system is neither changed nor destroyed.
const BitMatrix& LinearSystem::parity_checks() const {
    if (!parity_checks_) {
        parity_checks_ = form_.operations.product_rows(rank(), parity_check_count());
    }
    return *parity_checks_;
}

BitMatrix LinearSystem::parity_check_basis(std::size_t rows) const {
    // A partial request leaves the cache empty. Asking for all the checks, or more, goes through
    // parity_checks() and fills it.
    if (!parity_checks_ && rows < parity_check_count()) {
        return form_.operations.product_rows(rank(), rows);  // only those asked for
    }
    BitMatrix checks(std::min(rows, parity_check_count()), target_count());
    for (std::size_t j = 0; j < checks.rows(); ++j) {
        const auto row = parity_checks().row(j);
        std::copy(row.begin(), row.end(), checks.row(j).begin());
    }
    return checks;
}

std::vector<Word> LinearSystem::checks_broken_by(std::span<const Word> targets) const {
    std::vector<Word> pivot_values(words_for(rank()));
    std::vector<Word> broken(words_for(parity_check_count()));
    coordinates(targets, pivot_values, broken);
    return broken;
}

// Returning the number of checks means none is broken, which callers must test before using the
// result as an index.
std::size_t LinearSystem::first_broken_in(std::span<const Word> broken) const {
    const std::size_t checks = parity_check_count();
    for (std::size_t j = 0; j < checks; ++j) {
        if (bit_of(broken, j)) {
            return j;
        }
    }
    return checks;
}

std::vector<std::size_t> LinearSystem::proof_of_no_solution(std::span<const Word> targets) const {
    return proof_from_broken_checks(checks_broken_by(targets));
}

// An empty result means no check fails, so a solution exists. Without the cache, only row rank() +
// j of the product is worked out, and it is not kept.
std::vector<std::size_t> LinearSystem::first_broken_check(std::span<const Word> targets) const {
    const std::size_t j = first_broken_in(checks_broken_by(targets));
    if (j == parity_check_count()) {
        return {};
    }
    if (parity_checks_) {
        return set_bits(parity_checks_->row(j));
    }
    return set_bits(form_.operations.product_rows(rank() + j, 1).row(0));
}

std::vector<std::size_t> LinearSystem::proof_from_broken_checks(std::span<const Word> broken) const {
    const std::size_t checks = parity_check_count();
    const std::size_t first_odd = first_broken_in(broken);
    if (first_odd == checks) {
        return {};
    }
    // The count is tested first so that the shift is evaluated for at most 16 checks and cannot
    // overflow.
    if (checks <= smallest_proof_checks &&
        (std::uint64_t{1} << checks) * target_words() <= smallest_proof_combinations) {
        return smallest_proof(broken, first_odd);
    }
    return lightened_proof(broken, first_odd);
}

// Step n toggles the check numbered by the trailing zeros of n. With two checks, steps 1, 2 and 3
// toggle 0, 1 and 0, giving the sets {0}, {0, 1} and {1}: each nonempty set once, for one row
// addition per step.
std::vector<std::size_t> LinearSystem::smallest_proof(std::span<const Word> broken, std::size_t first_odd) const {
    // Every combination of checks in Gray-code order, one check changing per
    // step; the lightest with an odd sum wins.
    const std::size_t checks = parity_check_count();
    const auto check = [&](std::size_t j) { return parity_checks().row(j); };
    std::vector<Word> sum(target_words());
    std::vector<Word> best(check(first_odd).begin(), check(first_odd).end());
    std::size_t best_weight = count_ones(best);
    bool sum_is_odd = false;
    const std::uint64_t combinations = std::uint64_t{1} << checks;
    for (std::uint64_t step = 1; step < combinations; ++step) {
        const auto j = static_cast<std::size_t>(std::countr_zero(step));
        xor_into(sum, check(j));
        // Only a broken check changes the parity of the sum, and only odd sums prove anything.
        sum_is_odd = sum_is_odd != bit_of(broken, j);
        if (sum_is_odd) {
            const std::size_t weight = count_ones(sum);
            if (weight < best_weight) {
                best = sum;
                best_weight = weight;
            }
        }
    }
    return set_bits(best);
}

std::vector<std::size_t> LinearSystem::lightened_proof(std::span<const Word> broken, std::size_t first_odd) const {
    // Too many checks to try every combination. Start from the first broken
    // check; adding any check that the targets keep (or the sum of two they
    // break) keeps the sum odd, so add such a check wherever that makes the
    // proof lighter, pass after pass, until a pass gains nothing or the work
    // budget is spent. The budget counts words, not time, so every platform
    // stops at the same proof.
    const std::size_t checks = parity_check_count();
    const std::size_t words = target_words();
    const auto check = [&](std::size_t j) { return parity_checks().row(j); };
    std::vector<Word> best(check(first_odd).begin(), check(first_odd).end());
    std::size_t best_weight = count_ones(best);
    std::vector<Word> trial(words);
    std::uint64_t work = 0;
    bool improved = true;
    while (improved && work < lightening_word_budget) {
        improved = false;
        // The budget is tested before each trial, so the work overshoots it by less than one
        // trial.
        for (std::size_t j = 0; j < checks && work < lightening_word_budget; ++j) {
            // Taking the first broken check together with itself would cancel out and leave the
            // proof as it was.
            if (j == first_odd) {
                continue;
            }
            // A broken check j is taken together with the first broken one.
            std::copy(best.begin(), best.end(), trial.begin());
            xor_into(trial, check(j));
            if (bit_of(broken, j)) {
                xor_into(trial, check(first_odd));
            }
            work += words;
            const std::size_t weight = count_ones(trial);
            if (weight < best_weight) {
                // The swap avoids a copy; the old proof left in `trial` is overwritten at the next
                // trial. Since only strictly lighter proofs are accepted, the passes would end
                // even without the budget.
                best.swap(trial);
                best_weight = weight;
                improved = true;
            }
        }
    }
    return set_bits(best);
}

}  // namespace toggle_solver

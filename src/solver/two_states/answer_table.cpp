#include "solver/two_states/answer_table.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/two_states/answers.hpp"
#include "solver/walks/breadth_first_walk.hpp"

namespace toggle_solver {

AnswerTable::AnswerTable(std::size_t entries, std::size_t switches) : entries_(entries) {
    if (switches < 32) {
        narrow_ = ZeroedArray<std::uint32_t>(entries);
    } else {
        wide_ = ZeroedArray<std::uint64_t>(entries);
    }
}

std::vector<TargetShare> single_target_shares(const LinearSystem& system) {
    std::vector<TargetShare> shares(system.target_count());
    std::vector<Word> unit(1);
    std::vector<Word> pivot_values(words_for(system.rank()));
    std::vector<Word> broken(words_for(system.parity_check_count()));
    std::vector<Word> switches(1);
    for (std::size_t t = 0; t < shares.size(); ++t) {
        unit[0] = Word{1} << t;
        system.coordinates(unit, pivot_values, broken);
        system.back_substitute(pivot_values, switches);
        shares[t] = {switches[0], broken.empty() ? 0 : broken[0]};
    }
    return shares;
}

// Walk the patterns in Gray-code order, one target changing per step, and
// add that target's share to the answer and to the broken checks.
AnswerTable first_match_table(const LinearSystem& system) {
    const auto shares = single_target_shares(system);
    AnswerTable table(std::size_t{1} << shares.size(), system.switch_count());
    table.set(0, system.null_space_dimension() > 0 ? system.quiet_pattern(0)[0] : 0);
    // In local arrays: the walk is the start-up cost of every tabled puzzle,
    // and stores into the table could otherwise alias the shares.
    std::array<std::uint64_t, table_target_limit> switches_of{};
    std::array<std::uint64_t, table_target_limit> checks_of{};
    for (std::size_t t = 0; t < shares.size(); ++t) {
        switches_of[t] = shares[t].switches;
        checks_of[t] = shares[t].broken_checks;
    }
    std::uint64_t answer = 0;
    std::uint64_t checks = 0;
    for (std::size_t step = 1; step < table.size(); ++step) {
        const auto t = static_cast<std::size_t>(std::countr_zero(step));
        answer ^= switches_of[t];
        checks ^= checks_of[t];
        const std::size_t pattern = step ^ (step >> 1);
        table.set(pattern, checks != 0 ? no_table_answer : answer);
    }
    return table;
}

namespace {

// Per pattern, the number of switches above the candidate's bits: the
// smaller key is then the better answer, fewer switches first, then the
// smaller candidate, and one min() keeps it.
using Key = std::uint64_t;
constexpr Key unreached = ~Key{0};

// The walk's layers for the fewest switches: pass n reaches the patterns
// whose fewest switches number n, and each keeps its best answer, the
// least key over every way in from pass n-1. Extending a predecessor's best
// answer is enough: no fewest combination of a pass-(n-1) pattern contains
// the switch that leads on (that would reach the pattern in n-2), so adding
// that switch's bit adds to the count and keeps the candidates' order.
class BestAnswers {
public:
    static constexpr bool keeps_best_way = true;
    static constexpr bool pulls = true;

    explicit BestAnswers(const LinearSystem& system)
        : count_shift_(static_cast<unsigned>(system.switch_count())),
          best_(std::size_t{1} << system.target_count()) {
        std::fill(best_.begin(), best_.end(), unreached);
        best_[0] = 0;
        for (std::size_t s = 0; s < system.switch_count(); ++s) {
            flips_.push_back(system.targets_flipped_by(s));
        }
    }

    [[nodiscard]] std::size_t step_count() const { return flips_.size(); }
    [[nodiscard]] std::uint64_t forward(std::uint64_t from, std::size_t step) const { return from ^ flips_[step]; }
    [[nodiscard]] std::uint64_t backward(std::uint64_t to, std::size_t step) const { return to ^ flips_[step]; }
    [[nodiscard]] bool is_unreached(std::uint64_t at) const { return best_[at] == unreached; }
    [[nodiscard]] bool in_last_pass(std::uint64_t at) const { return holds_count(at, pass_); }
    [[nodiscard]] bool in_pass_under_way(std::uint64_t at) const { return holds_count(at, pass_ + 1); }
    template <typename Visit>
    void for_each_in_last_pass(Visit&& visit) const {
        for (std::size_t at = 0; at < best_.size(); ++at) {
            if (holds_count(at, pass_)) {
                visit(std::uint64_t{at});
            }
        }
    }
    template <typename Visit>
    void for_each_unreached(Visit&& visit) const {
        for (std::size_t at = 0; at < best_.size(); ++at) {
            if (best_[at] == unreached) {
                visit(std::uint64_t{at});
            }
        }
    }
    void reach(std::uint64_t to, std::uint64_t from, std::size_t step) {
        const Key via = (best_[from] + (Key{1} << count_shift_)) | (Key{1} << step);
        best_[to] = std::min(best_[to], via);
    }
    void end_pass() { ++pass_; }

    [[nodiscard]] AnswerTable table() const {
        const Key candidate_bits = (Key{1} << count_shift_) - 1;
        AnswerTable table(best_.size(), count_shift_);
        for (std::size_t pattern = 0; pattern < best_.size(); ++pattern) {
            table.set(pattern, best_[pattern] == unreached ? no_table_answer : best_[pattern] & candidate_bits);
        }
        return table;
    }

private:
    [[nodiscard]] bool holds_count(std::uint64_t at, Key count) const {
        return best_[at] != unreached && best_[at] >> count_shift_ == count;
    }

    unsigned count_shift_;
    ZeroedArray<Key> best_;
    std::vector<std::size_t> flips_;
    Key pass_ = 0;
};

}  // namespace

AnswerTable fewest_switches_table(const LinearSystem& system) {
    BestAnswers layers(system);
    walk_breadth_first(layers, std::uint64_t{1} << system.rank());
    return layers.table();
}

}  // namespace toggle_solver

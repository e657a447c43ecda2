#include "solver/two_states/answer_table.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/two_states/answers.hpp"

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

// A breadth-first walk over the target patterns, one switch per step: pass
// n reaches the patterns whose fewest switches number n, each from every
// pattern of pass n-1. Extending a predecessor's best answer is enough: no
// fewest combination of a pass-(n-1) pattern contains the switch that leads
// on (that would reach the pattern in n-2), so adding that switch's bit adds
// to the count and keeps the candidates' order.
//
// Each pass goes whichever way touches fewer patterns: from every pattern of
// the last pass out to its neighbours while those are few, or, once most
// patterns are reached, from every pattern still unreached back to its
// neighbours. Either way every step between the two passes is seen once.
class FewestSwitchesWalk {
public:
    explicit FewestSwitchesWalk(const LinearSystem& system)
        : count_shift_(static_cast<unsigned>(system.switch_count())),
          best_(std::size_t{1} << system.target_count()) {
        std::fill(best_.begin(), best_.end(), unreached);
        for (std::size_t s = 0; s < system.switch_count(); ++s) {
            flips_.push_back(system.targets_flipped_by(s));
        }
        reachable_ = std::size_t{1} << system.rank();
    }

    AnswerTable run() {
        best_[0] = 0;
        std::size_t last_pass = 1;
        std::size_t unreached_count = reachable_ - 1;
        for (unsigned count = 1; unreached_count > 0; ++count) {
            const std::size_t reached =
                last_pass < unreached_count ? push_from(count - 1) : pull_into(count);
            unreached_count -= reached;
            last_pass = reached;
        }
        const Key candidate_bits = (Key{1} << count_shift_) - 1;
        AnswerTable table(best_.size(), count_shift_);
        for (std::size_t pattern = 0; pattern < best_.size(); ++pattern) {
            table.set(pattern, best_[pattern] == unreached ? no_table_answer : best_[pattern] & candidate_bits);
        }
        return table;
    }

private:
    [[nodiscard]] Key count_of(Key key) const { return key >> count_shift_; }

    std::size_t push_from(unsigned count) {
        std::size_t reached = 0;
        for (std::size_t from = 0; from < best_.size(); ++from) {
            if (best_[from] == unreached || count_of(best_[from]) != count) {
                continue;
            }
            const Key via = best_[from] + (Key{1} << count_shift_);
            for (std::size_t s = 0; s < flips_.size(); ++s) {
                Key& to = best_[from ^ flips_[s]];
                reached += to == unreached ? 1 : 0;
                to = std::min(to, via | (Key{1} << s));
            }
        }
        return reached;
    }

    std::size_t pull_into(unsigned count) {
        std::size_t reached = 0;
        for (std::size_t to = 0; to < best_.size(); ++to) {
            if (best_[to] != unreached) {
                continue;
            }
            Key nearest = unreached;
            for (std::size_t s = 0; s < flips_.size(); ++s) {
                const Key from = best_[to ^ flips_[s]];
                if (from != unreached) {
                    nearest = std::min(nearest, from | (Key{1} << s));
                }
            }
            if (nearest != unreached && count_of(nearest) == count - 1) {
                best_[to] = nearest + (Key{1} << count_shift_);
                ++reached;
            }
        }
        return reached;
    }

    unsigned count_shift_;
    ZeroedArray<Key> best_;
    std::vector<std::size_t> flips_;
    std::size_t reachable_ = 0;
};

}  // namespace

AnswerTable fewest_switches_table(const LinearSystem& system) {
    return FewestSwitchesWalk(system).run();
}

}  // namespace toggle_solver

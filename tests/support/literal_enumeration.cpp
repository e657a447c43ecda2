/*
 * Finds matching candidates by plain enumeration, for checking a faster search. A candidate is
 * decoded into switches, the wiring turns those into one sum per target, and the parities of the
 * sums are compared with the wanted values or packed into a pattern. Arrays are 1-based, with
 * element 0 unused.
 */
#include "support/literal_enumeration.hpp"

namespace oracle {

const std::vector<std::vector<int>> switches_per_target = {
    {1, 3, 6, 11, 12, 17, 18, 19, 22},
    {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 22, 23, 24, 25},
    {2, 3, 4, 6, 13, 16, 17, 21, 22, 24},
    {1, 2, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 24, 25},
    {2, 6, 8, 9, 11, 13, 14, 15, 18, 19, 21, 22, 23, 25},
    {1, 6, 12, 14, 21, 22, 23, 24, 25},
    {3, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 22, 24},
    {2, 8, 9, 10, 11, 12, 13, 15, 18, 19, 22},
    {5, 7, 8, 9, 11, 13, 14, 19, 22, 25},
    {4, 5, 7, 9, 10, 14, 15, 16, 17, 18, 22, 23},
    {1, 2, 5, 6, 10, 11, 16, 19, 21, 22, 25},
    {2, 5, 6, 9, 10, 12, 14, 15, 16, 20, 21},
    {1, 2, 6, 10, 11, 12, 15, 16, 17, 19, 23},
    {1, 13, 14, 15, 17, 19, 20, 21, 24, 25},
    {1, 2, 3, 4, 6, 8, 11, 12, 13, 14, 15, 19, 20, 22, 23, 24},
    {1, 11, 15, 18, 21, 22, 23},
};

Wiring wiring_from_rows() {
    Wiring y{};
    for (int p = 1; p <= 16; ++p) {
        // The list of rows counts from 0, so target 1 is row 0. Cells not listed keep the 0 from
        // the initialisation.
        for (const int q : switches_per_target[p - 1]) {
            y[p][q] = 1;
        }
    }
    return y;
}

Switches decode(std::uint32_t candidate) {
    Switches x{};
    std::uint32_t n = candidate;
    for (int k = 1; k <= 25; ++k) {
        // The lowest bit goes to switch 1: candidate 6, binary 110, turns on switches 2 and 3.
        x[k] = static_cast<int>(n % 2);
        n /= 2;
    }
    return x;
}

std::array<int, 17> target_sums(const Wiring& y, const Switches& x) {
    std::array<int, 17> sum{};
    for (int p = 1; p <= 16; ++p) {
        sum[p] = 0;
        for (int q = 1; q <= 25; ++q) {
            sum[p] += y[p][q] * x[q];
        }
    }
    return sum;
}

bool candidate_matches(const Wiring& y, std::uint32_t candidate, const TargetValues& z) {
    const auto sum = target_sums(y, decode(candidate));
    int ansum = 0;
    for (int m = 1; m <= 16; ++m) {
        // The comparison is with z as it stands, not its parity, so a wanted value of 2 never
        // matches. The count reaches 16 only when no target broke the loop.
        if (sum[m] % 2 != z[m]) {
            break;
        }
        ++ansum;
    }
    return ansum == 16;
}

std::vector<std::uint32_t> first_candidates_by_enumeration(const Wiring& y, std::uint32_t limit) {
    // One slot for each of the 65536 patterns. Zero can mean "none found" because candidates start
    // at 1.
    std::vector<std::uint32_t> first(std::size_t{1} << 16, 0);
    for (std::uint32_t i = 1; i < limit; ++i) {
        const auto sum = target_sums(y, decode(i));
        // The candidate matches exactly the pattern of its own parities; the
        // first candidate that does is the one the ascending trial stops at.
        unsigned pattern = 0;
        for (int m = 1; m <= 16; ++m) {
            // Target m becomes bit m - 1: odd sums at targets 1 and 3 alone give 1 + 4 = 5.
            pattern |= static_cast<unsigned>(sum[m] % 2) << (m - 1);
        }
        // Candidates come in ascending order, so the first one stored is the smallest and later
        // ones must not replace it.
        if (first[pattern] == 0) {
            first[pattern] = i;
        }
    }
    return first;
}

}  // namespace oracle

#include "support/literal_enumeration.hpp"

#include "solver/wiring_table.hpp"

namespace oracle {

Wiring wiring_from_rows() {
    Wiring y{};
    for (int p = 1; p <= 16; ++p) {
        int q = 1;
        for (const char c : toggle_solver::wiring_rows[p - 1]) {
            if (c == ' ') {
                continue;
            }
            y[p][q] = c == '1' ? 1 : 0;
            ++q;
        }
    }
    return y;
}

Switches decode(std::uint32_t candidate) {
    Switches x{};
    std::uint32_t n = candidate;
    for (int k = 1; k <= 25; ++k) {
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
        if (sum[m] % 2 != z[m]) {
            break;
        }
        ++ansum;
    }
    return ansum == 16;
}

std::vector<std::uint32_t> first_candidates_by_enumeration(const Wiring& y, std::uint32_t limit) {
    std::vector<std::uint32_t> first(std::size_t{1} << 16, 0);
    for (std::uint32_t i = 1; i < limit; ++i) {
        const auto sum = target_sums(y, decode(i));
        // The candidate matches exactly the pattern of its own parities; the
        // first candidate that does is the one the ascending trial stops at.
        unsigned pattern = 0;
        for (int m = 1; m <= 16; ++m) {
            pattern |= static_cast<unsigned>(sum[m] % 2) << (m - 1);
        }
        if (first[pattern] == 0) {
            first[pattern] = i;
        }
    }
    return first;
}

}  // namespace oracle

#include "dialogue/bound_line.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace toggle_solver {

std::string bound_line(std::size_t switches, unsigned states) {
    // Limbs of nine decimal digits, least significant first, multiplied by
    // as many states at once as keep the factor within 2^29 (a limb times
    // 2^29 still fits 64 bits).
    constexpr std::uint64_t limb = 1'000'000'000;
    constexpr std::uint64_t largest_factor = std::uint64_t{1} << 29;
    std::vector<std::uint64_t> limbs = {1};
    for (std::size_t left = switches; left > 0;) {
        std::uint64_t factor = 1;
        while (left > 0 && factor * states <= largest_factor) {
            factor *= states;
            --left;
        }
        std::uint64_t carry = 0;
        for (std::uint64_t& value : limbs) {
            const std::uint64_t multiplied = value * factor + carry;
            value = multiplied % limb;
            carry = multiplied / limb;
        }
        while (carry != 0) {
            limbs.push_back(carry % limb);
            carry /= limb;
        }
    }
    std::string line = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        line.append(9 - part.size(), '0');
        line.append(part);
    }
    line.push_back('\n');
    return line;
}

}  // namespace toggle_solver

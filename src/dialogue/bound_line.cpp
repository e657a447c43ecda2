#include "dialogue/bound_line.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace toggle_solver {

std::string bound_line(std::size_t switches) {
    // Limbs of nine decimal digits, least significant first, doubled up to
    // 29 times at once (2^29 times a limb still fits 64 bits).
    constexpr std::uint64_t limb = 1'000'000'000;
    std::vector<std::uint64_t> limbs = {1};
    for (std::size_t left = switches; left > 0;) {
        const auto shift = static_cast<unsigned>(left < 29 ? left : 29);
        left -= shift;
        std::uint64_t carry = 0;
        for (std::uint64_t& value : limbs) {
            const std::uint64_t shifted = (value << shift) + carry;
            value = shifted % limb;
            carry = shifted / limb;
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

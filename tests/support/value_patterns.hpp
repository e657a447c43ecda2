#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Patterns of values below a board's states, and their weighing, for the
// tests of the engines over many states.
namespace value_patterns {

using Bytes = std::vector<std::uint8_t>;

// The weighting's sum over the targets, modulo the states.
inline unsigned weighed(unsigned states, const Bytes& weights, const Bytes& targets) {
    unsigned sum = 0;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        sum = (sum + unsigned{weights[t]} * targets[t]) % states;
    }
    return sum;
}

inline Bytes random_values(std::size_t count, unsigned states, std::mt19937& random) {
    std::uniform_int_distribution<unsigned> value(0, states - 1);
    Bytes values(count);
    for (auto& v : values) {
        v = static_cast<std::uint8_t>(value(random));
    }
    return values;
}

}  // namespace value_patterns

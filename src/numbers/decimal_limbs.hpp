#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "numbers/big_decimal.hpp"
#include "numbers/modular_transform.hpp"
#include "storage/zeroed_array.hpp"

namespace toggle_solver {

// A natural number in limbs of nine decimal digits, least significant first,
// squared by number-theoretic transforms once it is long: a power of
// 2^(2^30) has 323 million digits, far past what digit-by-digit products can
// reach in the time it takes to read the board.
class DecimalLimbs {
public:
    static constexpr std::uint32_t limb = 1'000'000'000;
    static constexpr int limb_digits = 9;

    // The longest transform there is: two of its primes' orders hold no
    // longer one.
    static constexpr std::size_t largest_transform = std::size_t{1} << 26;

    // `transform_reach` below largest_transform makes squares split sooner,
    // to check the split on short numbers.
    explicit DecimalLimbs(std::uint32_t value = 1, std::size_t transform_reach = largest_transform);

    // Makes room at once for squares up to `limbs` long, and for the roots
    // they need: growing square by square would allocate, clear and fault
    // in fresh memory for each.
    void reserve(std::size_t limbs);

    void square();
    // Any 32-bit factor: a limb times it and a carry, less than the factor,
    // stay below 2^62.
    void multiply(std::uint32_t factor);
    static constexpr std::uint64_t largest_factor = 0xFFFF'FFFFU;

    // Frees what squaring keeps for the next square.
    void forget_scratch();

    [[nodiscard]] std::string text() const;
    [[nodiscard]] std::size_t size() const { return limbs_.size(); }

private:
    using Limbs = std::vector<std::uint32_t>;
    void square(Limbs& limbs);
    static void square_by_schoolbook(Limbs& limbs);
    void square_by_transform(Limbs& limbs, std::size_t cyclic_size);
    // A square longer than a transform holds, from three squares of half
    // its length (Karatsuba's): X = A B^h + C, with B the limb, gives
    // X^2 = A^2 B^2h + ((A + C)^2 - A^2 - C^2) B^h + C^2.
    void square_by_halves(Limbs& limbs);
    // The transform's build for the i-th prime, at `size` or more.
    const ModularTransform& transform_for(std::size_t prime, std::size_t size);

    // Four bytes a limb: the number itself is the smallest part of the work.
    Limbs limbs_;
    std::size_t transform_reach_;
    // The square's coefficients modulo each prime, and the low ones' square
    // where the transform wraps; kept from square to square, for their
    // memory, which comes in large pages: faulting 4 KiB pages in costs as
    // much as the transform.
    ZeroedArray<std::uint32_t> residues_[3];
    ZeroedArray<std::uint32_t> low_square_;
    // Rebuilt for each prime and square, in room for the largest square.
    std::optional<ModularTransform> transform_;
};

// The product of the powers in decimal, by squaring them all at once: the
// bound line of a giant board, the counts of its report. `progress` hears of
// each square, the work of which grows with its length.
[[nodiscard]] std::string decimal_product_by_squaring(std::span<const DecimalPower> powers,
                                                      const PowerProgress& progress = {});

}  // namespace toggle_solver

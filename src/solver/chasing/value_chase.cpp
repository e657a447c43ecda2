#include "solver/chasing/value_chase.hpp"

#include <algorithm>

#include "matrices/modulus.hpp"
#include "solver/chasing/plus_plane.hpp"
#include "solver/chasing/plus_torus.hpp"

namespace toggle_solver {

namespace {

// A byte a cell, modulo M.
class ByteCells {
public:
    using Value = std::uint8_t;
    explicit ByteCells(unsigned states) : modulus_(states) {}
    [[nodiscard]] static std::size_t values_for(std::size_t cells) { return cells; }
    [[nodiscard]] static unsigned at(std::span<const Value> cells, std::size_t cell) { return cells[cell]; }
    static void put(std::span<Value> cells, std::size_t cell, unsigned value) {
        cells[cell] = static_cast<Value>(value);
    }
    [[nodiscard]] static unsigned unknown(std::uint8_t count) { return count; }
    // A worked-out press: its light's target over its steps, less the
    // presses it refers to, summed and reduced once.
    [[nodiscard]] static std::uint64_t start(unsigned inverse, unsigned target) {
        return std::uint64_t{inverse} * target;
    }
    [[nodiscard]] static std::uint64_t add(std::uint64_t sum, unsigned factor, unsigned press) {
        return sum + std::uint64_t{factor} * press;
    }
    [[nodiscard]] unsigned finish(std::uint64_t sum) const { return modulus_.reduce_wide(sum); }
    [[nodiscard]] unsigned carry(unsigned sum, unsigned steps, unsigned value) const {
        return modulus_.reduce(sum + steps * value);
    }

private:
    Modulus modulus_;
};

// A bit a cell (Word order), over two states: every step, inverse and
// factor is 1, so a sum is an exclusive or.
class BitCells {
public:
    using Value = std::uint64_t;
    [[nodiscard]] static std::size_t values_for(std::size_t cells) { return (cells + 63) / 64; }
    [[nodiscard]] static unsigned at(std::span<const Value> cells, std::size_t cell) {
        return static_cast<unsigned>((cells[cell / 64] >> (cell % 64)) & 1U);
    }
    static void put(std::span<Value> cells, std::size_t cell, unsigned /*value*/) {
        cells[cell / 64] |= std::uint64_t{1} << (cell % 64);
    }
    [[nodiscard]] static unsigned unknown(std::uint8_t count) { return count & 1U; }
    [[nodiscard]] static unsigned start(unsigned /*inverse*/, unsigned target) { return target; }
    [[nodiscard]] static unsigned add(unsigned sum, unsigned /*factor*/, unsigned press) { return sum ^ press; }
    [[nodiscard]] static unsigned finish(unsigned sum) { return sum; }
    [[nodiscard]] static unsigned carry(unsigned sum, unsigned /*steps*/, unsigned /*value*/) { return sum ^ 1U; }
};

// The chase step by step, each press from its light and the presses below
// it; a press of 0 is left as the grid starts, and brings nothing.
template <typename Cells>
std::vector<typename Cells::Value> chase_by_steps(const ChasePlan& plan, const Cells& cells,
                                                  std::span<const typename Cells::Value> targets,
                                                  std::span<const std::uint8_t> unknowns,
                                                  std::vector<std::uint8_t>& leftover_sums) {
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    std::vector<typename Cells::Value> presses(Cells::values_for(rows * columns), 0);
    leftover_sums.assign(plan.unknown_count(), 0);
    ChaseRowProgram scratch;
    for (std::size_t r = rows; r-- > 0;) {
        const ChaseRowProgram& program = plan.program(r, scratch);
        const std::size_t unknowns_before = plan.unknowns_before_row(r);
        std::uint32_t ref = 0;
        std::uint32_t contribution = 0;
        for (const ChaseStep& step : program.steps) {
            unsigned value = 0;
            if (step.unknown) {
                value = unknowns.empty() ? 0 : Cells::unknown(unknowns[unknowns_before + step.position]);
            } else {
                const std::size_t light = plan.row_at(r, step.light_row_delta) * columns + step.light_column;
                auto sum = Cells::start(step.inverse, Cells::at(targets, light));
                for (; ref < step.refs_end; ++ref) {
                    const ChaseRef& from = program.refs[ref];
                    sum = Cells::add(sum, from.factor, Cells::at(presses, (r + from.row_delta) * columns + from.column));
                }
                value = cells.finish(sum);
            }
            if (value == 0) {
                contribution = step.contributions_end;
                continue;
            }
            Cells::put(presses, r * columns + step.column, value);
            for (; contribution < step.contributions_end; ++contribution) {
                const ChaseContribution& to = program.contributions[contribution];
                const std::size_t equation = plan.leftovers_before_row(plan.row_at(r, to.row_delta)) + to.position;
                leftover_sums[equation] = static_cast<std::uint8_t>(cells.carry(leftover_sums[equation], to.steps, value));
            }
        }
    }
    return presses;
}

}  // namespace

std::vector<std::uint8_t> chase_presses(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                                        std::span<const std::uint8_t> unknowns,
                                        std::vector<std::uint8_t>& leftover_sums) {
    if (is_plus_plane(plan)) {
        std::vector<std::uint8_t> presses(plan.rows() * plan.columns(), 0);
        plus_plane_chase_bytes(plan, targets, unknowns, presses, leftover_sums);
        return presses;
    }
    if (is_plus_torus(plan)) {
        std::vector<std::uint8_t> presses(plan.rows() * plan.columns(), 0);
        plus_torus_chase_bytes(plan, targets, unknowns, presses, leftover_sums);
        return presses;
    }
    return chase_by_steps(plan, ByteCells(plan.states()), targets, unknowns, leftover_sums);
}

std::vector<std::uint8_t> chase_presses_by_steps(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                                                 std::span<const std::uint8_t> unknowns,
                                                 std::vector<std::uint8_t>& leftover_sums) {
    return chase_by_steps(plan, ByteCells(plan.states()), targets, unknowns, leftover_sums);
}

void chase_presses_into(const ChasePlan& plan, std::span<const std::uint8_t> targets,
                        std::span<const std::uint8_t> unknowns, std::span<std::uint8_t> presses,
                        std::vector<std::uint8_t>& leftover_sums) {
    if (is_plus_plane(plan)) {
        plus_plane_chase_bytes(plan, targets, unknowns, presses, leftover_sums);
        return;
    }
    if (is_plus_torus(plan)) {
        plus_torus_chase_bytes(plan, targets, unknowns, presses, leftover_sums);
        return;
    }
    const auto chased = chase_by_steps(plan, ByteCells(plan.states()), targets, unknowns, leftover_sums);
    std::copy_n(chased.begin(), std::min(chased.size(), presses.size()), presses.begin());
}

void chase_press_bits_into(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                           std::span<const std::uint8_t> unknowns, std::span<std::uint64_t> presses,
                           std::vector<std::uint8_t>& leftover_sums) {
    if (is_plus_plane(plan)) {
        plus_plane_chase_bits(plan, targets, unknowns, presses, leftover_sums);
        return;
    }
    if (is_plus_torus(plan)) {
        plus_torus_chase_bits(plan, targets, unknowns, presses, leftover_sums);
        return;
    }
    const auto chased = chase_press_bits(plan, targets, unknowns, leftover_sums);
    std::copy_n(chased.begin(), std::min(chased.size(), presses.size()), presses.begin());
}

std::vector<std::uint64_t> chase_press_bits(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                                            std::span<const std::uint8_t> unknowns,
                                            std::vector<std::uint8_t>& leftover_sums) {
    if (is_plus_plane(plan)) {
        return plus_plane_press_bits(plan, targets, unknowns, leftover_sums);
    }
    if (is_plus_torus(plan)) {
        return plus_torus_press_bits(plan, targets, unknowns, leftover_sums);
    }
    return chase_press_bits_by_steps(plan, targets, unknowns, leftover_sums);
}

std::vector<std::uint64_t> chase_press_bits_by_steps(const ChasePlan& plan, std::span<const std::uint64_t> targets,
                                                     std::span<const std::uint8_t> unknowns,
                                                     std::vector<std::uint8_t>& leftover_sums) {
    return chase_by_steps(plan, BitCells{}, targets, unknowns, leftover_sums);
}

std::vector<std::uint8_t> chase_weighting(const ChasePlan& plan, std::span<const std::uint8_t> leftover_weights) {
    if (is_plus_plane(plan)) {
        return plus_plane_weighting(plan, leftover_weights);
    }
    if (is_plus_torus(plan)) {
        return plus_torus_weighting(plan, leftover_weights);
    }
    return chase_weighting_by_steps(plan, leftover_weights);
}

std::vector<std::uint8_t> chase_weighting_by_steps(const ChasePlan& plan,
                                                   std::span<const std::uint8_t> leftover_weights) {
    const Modulus modulus(plan.states());
    const std::size_t rows = plan.rows();
    const std::size_t columns = plan.columns();
    std::vector<std::uint8_t> weights(rows * columns, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t first = plan.leftovers_before_row(r);
        for (std::size_t i = first; i < plan.leftovers_before_row(r + 1); ++i) {
            weights[r * columns + plan.leftover_column(i)] = leftover_weights[i];
        }
    }
    const ChaseReach& last = plan.reaches().back();
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (plan.is_hole(r * columns + c) || !plan.determined(r, c)) {
                continue;
            }
            const std::size_t light = *plan.moved(r, c, last.rows, last.columns);
            std::uint64_t sum = 0;
            unsigned own = 0;
            for (const ChaseReach& reach : plan.reaches()) {
                const auto other = plan.moved(r, c, reach.rows, reach.columns);
                if (!other || plan.is_hole(*other)) {
                    continue;
                }
                if (*other == light) {
                    own += reach.steps;
                } else {
                    sum += std::uint64_t{reach.steps} * weights[*other];
                }
            }
            // own * w(light) + sum = 0 (mod M), own a unit.
            const unsigned inverse = modulus.inverse(modulus.reduce_wide(own));
            weights[light] = static_cast<std::uint8_t>(modulus.negate(modulus.multiply(inverse, modulus.reduce_wide(sum))));
        }
    }
    return weights;
}

}  // namespace toggle_solver

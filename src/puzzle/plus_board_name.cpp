#include "puzzle/plus_board_name.hpp"

#include <algorithm>
#include <variant>

#include "matrices/modulus.hpp"
#include "puzzle/name_number.hpp"
#include "puzzle/puzzle_source.hpp"

namespace toggle_solver {

namespace {

std::optional<PlusSide> side(std::string_view text, bool may_vary, std::uint64_t largest) {
    if (may_vary && text == "N") {
        return PlusSide{};
    }
    const auto value = name_number(text, largest);
    if (!value) {
        return std::nullopt;
    }
    return PlusSide{*value};
}

std::optional<PlusBoardName> plus_name_up_to(std::string_view spec, bool sides_may_vary, std::uint64_t largest) {
    constexpr std::string_view plane = "lights-out:";
    constexpr std::string_view torus = "lights-out-torus:";
    PlusBoardName name;
    if (spec.starts_with(plane)) {
        spec.remove_prefix(plane.size());
    } else if (spec.starts_with(torus)) {
        spec.remove_prefix(torus.size());
        name.torus = true;
    } else {
        return std::nullopt;
    }
    const std::size_t end_of_size = spec.find(':');
    const std::string_view size = spec.substr(0, end_of_size);
    const std::size_t x = size.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto rows = side(size.substr(0, x), sides_may_vary, largest);
    const auto columns = side(size.substr(x + 1), sides_may_vary, largest);
    if (!rows || !columns) {
        return std::nullopt;
    }
    name.rows = *rows;
    name.columns = *columns;
    bool torus_given = name.torus;
    bool states_given = false;
    bool rule_given = false;
    for (std::size_t at = end_of_size; at != std::string_view::npos;) {
        const std::size_t next = spec.find(':', at + 1);
        const std::string_view option = spec.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        at = next;
        if (option == "torus" && !torus_given) {
            torus_given = true;
            name.torus = true;
        } else if (option.starts_with("states=") && !states_given) {
            states_given = true;
            const auto states = name_number(option.substr(7), Modulus::largest);
            if (!states || !Modulus::prime(static_cast<unsigned>(*states))) {
                return std::nullopt;
            }
            name.states = static_cast<unsigned>(*states);
        } else if (option == "rule=plus" && !rule_given) {
            rule_given = true;
        } else {
            return std::nullopt;
        }
    }
    return name;
}

// The widest side whose facts are told, with these states.
std::uint64_t widest_facts_side(unsigned states) {
    return states == 2 ? max_plus_facts_width : max_plus_facts_prime_width;
}

}  // namespace

std::optional<PlusBoardName> plus_board_name(std::string_view spec, bool sides_may_vary) {
    return plus_name_up_to(spec, sides_may_vary, max_plus_facts_side);
}

std::optional<PlusBoardShape> plus_board_beyond_limits(std::string_view spec) {
    const auto plus = plus_board_name(spec, false);
    if (!plus) {
        return std::nullopt;
    }
    const PlusBoardShape shape{plus->rows.value, plus->columns.value, plus->torus, plus->states};
    // Within the sides every engine builds, the board is analysed as any other.
    const std::uint64_t built = shape.states == 2 ? max_board_side : max_board_side_beyond_two_states;
    if (shape.rows <= built && shape.columns <= built) {
        return std::nullopt;
    }
    if (std::min(shape.rows, shape.columns) > widest_facts_side(shape.states)) {
        return std::nullopt;
    }
    return shape;
}

bool plus_board_past_facts(std::string_view spec) {
    // Any number a name can hold: ten digits.
    constexpr std::uint64_t any_side = 9'999'999'999;
    const auto plus = plus_name_up_to(spec, false, any_side);
    if (!plus) {
        return false;
    }
    const std::uint64_t rows = plus->rows.value;
    const std::uint64_t columns = plus->columns.value;
    return std::max(rows, columns) > max_plus_facts_side || std::min(rows, columns) > widest_facts_side(plus->states);
}

}  // namespace toggle_solver

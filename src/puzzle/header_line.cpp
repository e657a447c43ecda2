/*
 * Cuts puzzle-file lines into keyword and value and turns values into numbers or grid sizes.
 * Malformed input yields nullopt, and wording the complaint is left to the caller. trimmed and
 * HeaderLine::of return views into the caller's text, which must outlive them.
 */
#include "puzzle/header_line.hpp"

#include <algorithm>

#include "puzzle/puzzle.hpp"

namespace toggle_solver {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string without_blanks(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (!is_blank(c)) {
            kept.push_back(c);
        }
    }
    return kept;
}

HeaderLine HeaderLine::of(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size() && is_letter(line[length])) {
        ++length;
    }
    HeaderLine header;
    header.keyword = line.substr(0, length);
    header.spaced = length < line.size() && is_blank(line[length]);
    header.value = trimmed(line.substr(length));
    return header;
}

std::optional<unsigned> states_value(const HeaderLine& line) {
    // At most three digits, so the sum below cannot overflow: it ends at 999 or less before the
    // range check.
    if (!line.spaced || line.value.empty() || line.value.size() > 3 ||
        !std::all_of(line.value.begin(), line.value.end(), is_digit)) {
        return std::nullopt;
    }
    unsigned states = 0;
    for (const char c : line.value) {
        states = states * 10 + static_cast<unsigned>(c - '0');
    }
    if (states < 2 || states > max_states) {
        return std::nullopt;
    }
    return states;
}

std::optional<GridShape> grid_size(std::string_view text, std::size_t longest_side, std::size_t most_cells) {
    // Consumes digits from the front of text, held by reference, so the second call goes on after
    // the x. No digits give 0, which is refused below.
    const auto number = [&text, longest_side]() -> std::size_t {
        std::size_t value = 0;
        std::size_t digits = 0;
        while (!text.empty() && is_digit(text.front())) {
            // Capped one above the limit, so a long run of digits cannot wrap round to a valid
            // side: with longest_side 100, "9999" goes 9, 99, 101, 101.
            value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(text.front() - '0'),
                                          longest_side + 1);
            text.remove_prefix(1);
            ++digits;
        }
        return digits == 0 ? 0 : value;
    };
    const std::size_t rows = number();
    text = trimmed(text);
    if (text.empty() || (text.front() != 'x' && text.front() != 'X')) {
        return std::nullopt;
    }
    text = trimmed(text.substr(1));
    const std::size_t columns = number();
    if (!text.empty() || rows == 0 || columns == 0 || rows > longest_side || columns > longest_side ||
        rows * columns > most_cells) {
        return std::nullopt;
    }
    return GridShape{rows, columns};
}

}  // namespace toggle_solver

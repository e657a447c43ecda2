#include "puzzle/puzzle_source.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_file_parser.hpp"

namespace toggle_solver {

namespace generated {
extern const std::string_view built_in_puzzle_file;
}

namespace {

std::variant<Puzzle, PuzzleFault> parse_text(std::string_view source, std::string_view text) {
    PuzzleFileParser parser{std::string(source)};
    parser.feed(text);
    return parser.finish();
}

std::optional<std::size_t> board_side(std::string_view text) {
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    std::size_t side = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        side = side * 10 + static_cast<std::size_t>(c - '0');
    }
    if (side == 0 || side > max_board_side) {
        return std::nullopt;
    }
    return side;
}

std::variant<Puzzle, PuzzleFault> board(std::string_view spec, std::string_view size, BoardEdges edges) {
    const std::size_t x = size.find('x');
    const auto rows = board_side(size.substr(0, x));
    const auto columns = x == std::string_view::npos ? std::nullopt : board_side(size.substr(x + 1));
    if (!rows || !columns) {
        return PuzzleFault{PuzzleFaultKind::bad_board_name, {}, 0, {},
                           std::string(spec.substr(0, kept_excerpt_bytes)), spec.size()};
    }
    return lights_out_board({*rows, *columns}, edges);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::variant<Puzzle, PuzzleFault> read_puzzle_file(std::string_view path_text) {
    const std::string path(path_text);
    const auto fault = [&](PuzzleFaultKind kind, std::vector<std::string> details = {}) {
        return PuzzleFault{kind, path, 0, std::move(details), {}, 0};
    };
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::path(path), ignored)) {
        return fault(PuzzleFaultKind::is_directory);
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return fault(PuzzleFaultKind::cannot_open, {std::strerror(errno)});
    }
    PuzzleFileParser parser{path};
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (got > 0 && !parser.feed({buffer.data(), got})) {
            break;  // refused; the rest does not matter
        }
        if (got < buffer.size()) {
            if (std::ferror(file.get()) != 0) {
                return fault(PuzzleFaultKind::cannot_read, {std::strerror(errno)});
            }
            break;
        }
    }
    return parser.finish();
}

}  // namespace

std::string_view built_in_puzzle_text() { return generated::built_in_puzzle_file; }

Puzzle built_in_puzzle() {
    // The built-in file is checked by the tests; it cannot be refused.
    return std::get<Puzzle>(parse_text("built-in", built_in_puzzle_text()));
}

std::variant<Puzzle, PuzzleFault> load_puzzle(std::string_view spec) {
    constexpr std::string_view plane = "lights-out:";
    constexpr std::string_view torus = "lights-out-torus:";
    if (spec.starts_with(plane)) {
        return board(spec, spec.substr(plane.size()), BoardEdges::plane);
    }
    if (spec.starts_with(torus)) {
        return board(spec, spec.substr(torus.size()), BoardEdges::torus);
    }
    return read_puzzle_file(spec);
}

}  // namespace toggle_solver

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/puzzle_file_parser.hpp"
#include "puzzle/puzzle_source.hpp"

namespace toggle_solver {

namespace {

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

std::variant<Puzzle, PuzzleFault> load_puzzle(std::string_view spec) {
    if (auto named = board_by_name(spec)) {
        return std::move(*named);
    }
    return read_puzzle_file(spec);
}

}  // namespace toggle_solver

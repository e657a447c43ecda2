#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/atomic_file_output.hpp"
#include "support/test_files.hpp"

// An output file shows the new bytes only once committed; until then, and
// when dropped, the older file is as it was and nothing else is left.
namespace {

namespace fs = std::filesystem;
using toggle_solver::AtomicFileOutput;
using toggle_solver::StreamError;
using test_support::file_text;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileOutput, TheTargetChangesOnlyOnCommit) {
    enum class End { commit, discard, destroy };
    struct Case {
        std::optional<std::string> older;
        End end;
    };
    const Case cases[] = {
        {"older bytes", End::commit}, {"older bytes", End::discard}, {"older bytes", End::destroy},
        {std::nullopt, End::commit},  {std::nullopt, End::discard},  {std::nullopt, End::destroy},
    };
    const std::string written = std::string("P5\n1 1\n255\n\xFF", 12);
    for (const Case& c : cases) {
        const fs::path folder = "atomic-output";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = folder / "image.pgm";
        if (c.older) {
            std::ofstream(target, std::ios::binary) << *c.older;
        }
        {
            AtomicFileOutput file(target.string());
            file.write(written.substr(0, 5));
            file.write(written.substr(5));
            // Nothing shows before the commit.
            EXPECT_EQ(fs::exists(target), c.older.has_value());
            if (c.older) {
                EXPECT_EQ(file_text(target), *c.older);
            }
            if (c.end == End::commit) {
                file.commit();
            } else if (c.end == End::discard) {
                file.discard();
            }
        }
        const bool replaced = c.end == End::commit;
        const bool kept = replaced || c.older.has_value();
        EXPECT_EQ(names_in(folder), kept ? std::vector<std::string>{"image.pgm"} : std::vector<std::string>{})
            << static_cast<int>(c.end);
        if (kept) {
            EXPECT_EQ(file_text(target), replaced ? written : *c.older) << static_cast<int>(c.end);
        }
    }
}

TEST(AtomicFileOutput, AFolderThatCannotHoldTheFileIsRefusedAtOnce) {
    fs::create_directories("atomic-folder");
    std::ofstream("atomic-plain-file") << "";
    for (const std::string path : {"atomic-no-such-folder/image.pgm", "atomic-plain-file/image.pgm", "atomic-folder"}) {
        EXPECT_THROW(AtomicFileOutput{path}, StreamError) << path;
    }
    EXPECT_FALSE(fs::exists("atomic-no-such-folder"));
    EXPECT_TRUE(fs::is_empty("atomic-folder"));
}

}  // namespace

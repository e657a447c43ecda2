#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/lights_out.hpp"
#include "puzzle/puzzle_source.hpp"
#include "solver/engine.hpp"
#include "solver/engine_cost.hpp"

// The Z/M engine's estimate of a board, which every choice of engine asks
// for, stays what it was worked out to cell by cell, and so does the
// choice it makes.
namespace {

using namespace toggle_solver;
using Kind = EngineChoice::Kind;

struct Case {
    std::string name;
    std::uint64_t work;
    std::uint64_t memory;
    Kind kind;
};

Puzzle named(const std::string& name) {
    auto made = board_named(name);
    EXPECT_TRUE(made.has_value()) << name;
    return board_puzzle(std::get<Board>(*made));
}

// Worked out cell by cell, before rows alike were counted at once.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"lights-out:1x1", 0, 34, Kind::bit_packed},
        {"lights-out:2x2", 2, 202, Kind::bit_packed},
        {"lights-out:5x5", 88, 2011, Kind::bit_packed},
        {"lights-out:3x40", 8374, 31447, Kind::bit_packed},
        {"lights-out:40x3", 284, 8572, Kind::bit_packed},
        {"lights-out:7x7:states=3", 1008, 4919, Kind::modular},
        {"lights-out:64x64", 2141524, 2767634, Kind::bit_packed},
        {"lights-out:100x37", 679379, 1512458, Kind::bit_packed},
        {"lights-out:128x128:states=4", 101752824, 21558802, Kind::chasing},
        {"lights-out:300x300", 1017236244, 273234018, Kind::chasing},
        {"lights-out:512x512:rule=x", 8613571232, 1351604242, Kind::chasing},
        {"lights-out:500x500:rule=king", 7834510407, 1258990018, Kind::chasing},
        {"lights-out:256x256:rule=knight", 2143686519, 336454720, Kind::chasing},
        {"lights-out:200x200:rule=row-column", 1333383337500, 7201300000, Kind::row_column},
        {"lights-out:1000x3", 7364, 216892, Kind::bit_packed},
        {"lights-out:3x5000", 14338546874, 400734967, Kind::bit_packed},
        {"lights-out:5000x3", 36864, 1084892, Kind::bit_packed},
        {"lights-out:1024x1024", 137628570944, 10775146514, Kind::chasing},
        {"lights-out:1024x1024:states=5", 412885712832, 10775146514, Kind::polynomial},
        {"lights-out:2048x2048:states=3", 6601626877824, 86050299922, Kind::polynomial},
        {"lights-out:4096x4096", 35196532774144, 687798665234, Kind::polynomial},
        {"lights-out:4096x4096:rule=x", 35196532774144, 687798665234, Kind::chasing},
        {"lights-out:4096x1024:states=4", 1654065917376, 43144635410, Kind::chasing},
        {"lights-out:16384x16384", 140737549305391, 9354921278562, Kind::polynomial},
        {"lights-out:16384x16384:rule=king", 140737549305391, 9354921278562, Kind::chasing},
        {"lights-out:16384x20", 19302100, 81635830, Kind::modular},
        {"lights-out-torus:1x1", 0, 34, Kind::bit_packed},
        {"lights-out-torus:3x3", 18, 654, Kind::bit_packed},
        {"lights-out-torus:5x8", 867, 6550, Kind::bit_packed},
        {"lights-out-torus:64x64", 68151712, 12716836, Kind::bit_packed},
        {"lights-out-torus:300x300:states=3", 457142045475, 4484999436, Kind::chasing},
        {"lights-out-torus:1024x1024", 70437441219072, 566970757156, Kind::chasing},
        {"lights-out-torus:4096x4096", 140746036332542, 551064739854, Kind::polynomial},
        {"lights-out-torus:4096x4096:states=7", 422238108997626, 551064739854, Kind::polynomial},
        {"lights-out-torus:2000x3", 9002369, 18548790, Kind::bit_packed},
        {"lights-out-torus:3x2000:rule=knight", 4501125625, 162195000, Kind::bit_packed},
        {"lights-out-torus:1000x1000:rule=x", 62562479104000, 516033448036, Kind::chasing},
        {"lights-out-torus:16384x16384", 140746044993552, 17669813931148, Kind::polynomial},
    };
    return all;
}

TEST(ModularEstimate, IsWhatTheCellsGiveAndChoosesAsBefore) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Puzzle puzzle = named(c.name);
        const Cost cost = modular_cost(puzzle);
        EXPECT_EQ(cost.work, c.work);
        EXPECT_EQ(cost.memory, c.memory);
        if (sizeof(void*) >= 8) {  // the kinds past a 32-bit budget may differ
            EXPECT_EQ(choose_engine(puzzle).kind, c.kind);
        }
    }
}

}  // namespace

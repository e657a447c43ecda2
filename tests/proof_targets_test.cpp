#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "solver/proof_targets.hpp"

// A proof's targets read back alike from each form an engine makes them in.
namespace {

using namespace toggle_solver;

// Targets at the edges of words and of the whole, none, and one alone.
TEST(ProofTargets, EveryFormGivesTheSameTargetsInOrder) {
    const std::vector<std::vector<TargetNumber>> cases = {
        {}, {0}, {63}, {64}, {0, 1, 2, 63, 64, 65, 127, 128, 191}, {5, 130}, {191},
    };
    constexpr std::size_t target_count = 192;
    for (const auto& wanted : cases) {
        SCOPED_TRACE(testing::PrintToString(wanted));
        std::vector<Word> bits(words_for(target_count), 0);
        std::vector<std::uint8_t> weights(target_count, 0);
        for (const TargetNumber t : wanted) {
            set_bit(bits, t);
            weights[t] = static_cast<std::uint8_t>(t % 250 + 1);
        }
        const std::vector<ProofTargets> forms = {ProofTargets(std::span<const TargetNumber>(wanted)),
                                                 ProofTargets::of_bits(bits, wanted.size()),
                                                 ProofTargets::of_weights(weights, wanted.size())};
        for (const ProofTargets& targets : forms) {
            EXPECT_EQ(targets.size(), wanted.size());
            EXPECT_EQ(targets.empty(), wanted.empty());
            EXPECT_EQ(std::vector<TargetNumber>(targets.begin(), targets.end()), wanted);
        }
        EXPECT_EQ(forms[1].bits().data(), bits.data());
        EXPECT_TRUE(forms[0].bits().empty());
        EXPECT_TRUE(forms[2].bits().empty());
    }
}

// An iterator reads the engine's buffer, not the view it came from.
TEST(ProofTargets, AnIteratorOutlivesItsView) {
    std::vector<Word> bits = {Word{1} << 3, 0, Word{1}};
    ProofTargets::Iterator first;
    ProofTargets::Iterator last;
    {
        const ProofTargets targets = ProofTargets::of_bits(bits, 2);
        first = targets.begin();
        last = targets.end();
    }
    std::vector<TargetNumber> seen;
    for (; first != last; ++first) {
        seen.push_back(*first);
    }
    EXPECT_EQ(seen, (std::vector<TargetNumber>{3, 128}));
}

}  // namespace

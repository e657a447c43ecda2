/*
 * Exercises the storage classes that promise zeroed memory: ZeroedArray through growth and
 * copying, ChunkedSequence through walks in both directions, and, under AddressSanitizer, reads
 * just past the end of several buffers. Elements are filled with values computed from their index,
 * so a lost, moved or stale element shows up as a mismatch. The sizes lie around the points where
 * the way of allocating may change.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "streams/byte_buffer.hpp"
#include "matrices/bit_matrix.hpp"
#include "storage/chunked_sequence.hpp"
#include "storage/zeroed_array.hpp"
#include "storage/zeroed_pages.hpp"

namespace {

using toggle_solver::BitMatrix;
using toggle_solver::ByteBuffer;
using toggle_solver::ChunkedSequence;
using toggle_solver::Word;
using toggle_solver::ZeroedArray;

// Sizes in words on both sides of the block size from which Linux builds
// map memory themselves, and past a large page.
const std::vector<std::size_t> sizes_in_words = {
    0, 1, 7, 4095, toggle_solver::zeroed_pages::large_block / sizeof(Word) - 1,
    toggle_solver::zeroed_pages::large_block / sizeof(Word), 37'500, 300'001,
};

// Never 0 and different for every index in use, because multiplying by an odd constant modulo 2^64
// maps distinct values to distinct values. A written word therefore can't be mistaken for a fresh
// one or for its neighbour.
Word pattern(std::size_t i) {
    return (Word{i} + 1) * 0x9E37'79B9'7F4A'7C15U;
}

TEST(ZeroedArray, NewElementsAreZeroAndWrittenOnesSurviveGrowthAndCopies) {
    for (const std::size_t size : sizes_in_words) {
        SCOPED_TRACE("words: " + std::to_string(size));
        ZeroedArray<Word> array(size);
        ASSERT_EQ(array.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            // Checked before the write, as this is the one moment when the fresh contents can be
            // seen.
            ASSERT_EQ(array[i], 0U) << "word " << i;
            array[i] = pattern(i);
        }

        // Taken before the growth, so it keeps the old size and serves below as the start for
        // growing the same contents another way.
        const ZeroedArray<Word> copy = array;
        EXPECT_EQ(copy, array);

        // Past its capacity: it moves, keeping what was written.
        const std::size_t grown = 2 * size + 3;
        array.grow_to(grown);
        ASSERT_EQ(array.size(), grown);
        for (std::size_t i = 0; i < grown; ++i) {
            ASSERT_EQ(array[i], i < size ? pattern(i) : 0U) << "word " << i;
        }
        EXPECT_FALSE(copy == array);

        // Appending zeros one by one must end in the same contents as the single grow_to, whatever
        // the capacities have become.
        ZeroedArray<Word> appended = copy;
        for (std::size_t i = size; i < grown; ++i) {
            appended.push_back(0);
        }
        EXPECT_EQ(appended, array);
        // The argument may refer into the very block that is being replaced, so its value has to
        // be preserved across the move. With size 0 the first element is one of the appended
        // zeros.
        appended.push_back(appended[0]);  // an element of the storage that moves
        EXPECT_EQ(appended[grown], size == 0 ? 0U : pattern(0));
    }
}

TEST(ZeroedArray, GrowsWithinItsCapacityWithoutMoving) {
    for (const std::size_t capacity : sizes_in_words) {
        SCOPED_TRACE("capacity: " + std::to_string(capacity));
        auto array = ZeroedArray<Word>::with_capacity(capacity);
        // Kept to show that neither push_back nor grow_to changes the address while the size stays
        // within the capacity. For capacity 7, three words are pushed and grow_to adds four zeros.
        const Word* const first = array.data();
        EXPECT_TRUE(array.empty());
        for (std::size_t i = 0; i < capacity / 2; ++i) {
            array.push_back(pattern(i));
        }
        array.grow_to(capacity);
        ASSERT_EQ(array.size(), capacity);
        EXPECT_EQ(array.data(), first);
        for (std::size_t i = 0; i < capacity; ++i) {
            ASSERT_EQ(array[i], i < capacity / 2 ? pattern(i) : 0U) << "word " << i;
        }
    }
}

TEST(ChunkedSequence, VisitsEveryValueInOrderAndBackward) {
    // Chunks hold 256, 512, ... values, up to a large page's worth.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{256}, std::size_t{257},
                                    std::size_t{768}, std::size_t{300'000}}) {
        SCOPED_TRACE("values: " + std::to_string(count));
        ChunkedSequence<std::uint32_t> sequence;
        for (std::size_t i = 0; i < count; ++i) {
            sequence.push_back(static_cast<std::uint32_t>(i * 7 + 1));
        }
        ASSERT_EQ(sequence.size(), count);
        // Shared by both walks: the forward one counts it up to the number of values, and the
        // backward one counts it down again to 0.
        std::size_t next = 0;
        sequence.for_each([&](std::uint32_t value) {
            ASSERT_EQ(value, next * 7 + 1);
            ++next;
        });
        EXPECT_EQ(next, count);
        sequence.for_each_backward([&](std::uint32_t value) {
            // Stops the count from wrapping below zero if the backward walk visits too many
            // values.
            ASSERT_GT(next, 0U);
            --next;
            ASSERT_EQ(value, next * 7 + 1);
        });
        EXPECT_EQ(next, 0U);
    }
}

// What the sanitizer must see: reads just past the engine's buffers, large
// ones included, and past the elements of an array with room to spare.
#if TOGGLE_SOLVER_ADDRESS_SANITIZER
template <typename T>
void read(const T* at) {
    // The volatile access keeps the compiler from dropping a read whose result is not used.
    static_cast<void>(*static_cast<const volatile T*>(at));
}

TEST(ZeroedStorageDeathTest, TheSanitizerSeesReadsPastEveryBuffer) {
    struct Case {
        const char* name;
        std::function<void()> overrun;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"16 bytes past a 300,000-byte block",
         [] {
             const ZeroedArray<char> block(300'000);
             read(block.data() + block.size() + 16);
         },
         "heap-buffer-overflow"},
        {"1 byte past a small block",
         [] {
             const ZeroedArray<char> block(100);
             read(block.data() + block.size());
         },
         "heap-buffer-overflow"},
        {"a word past a matrix of 4 MiB",
         [] {
             // A row of 8192 bits takes 1024 bytes, and 4096 rows make 4 MiB. The read starts
             // where the last row ends.
             const BitMatrix matrix(4096, 8192);
             read(matrix.row(matrix.rows() - 1).data() + matrix.words_per_row());
         },
         "heap-buffer-overflow"},
        {"a byte past a 1 MiB input buffer",
         [] {
             const ByteBuffer buffer(std::size_t{1} << 20);
             read(buffer.data() + buffer.size());
         },
         "heap-buffer-overflow"},
        {"past the elements, within the capacity",
         [] {
             // Word 10 lies inside the allocated block, so a heap overflow can't be reported here;
             // the expected report is the one for a container's unused room.
             auto array = ZeroedArray<Word>::with_capacity(100'000);
             array.grow_to(10);
             read(array.data() + 10);
         },
         "container-overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The overrun runs in a child process, which must die with the expected report on its
        // error stream; the test itself goes on to the next case.
        EXPECT_DEATH(c.overrun(), c.report);
    }
}
#else
// Same name as the real test, so builds without the sanitizer list it as skipped instead of
// leaving it out.
TEST(ZeroedStorageDeathTest, TheSanitizerSeesReadsPastEveryBuffer) {
    GTEST_SKIP() << "needs AddressSanitizer (the asan preset)";
}
#endif

}  // namespace

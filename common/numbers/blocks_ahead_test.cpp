// SPDX-License-Identifier: MIT
#include "numbers/blocks_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace judge {
namespace {

// The blocks are numbers 0, 1, 2, ... written into the slots; `last` is the
// last block that fill makes, `throw_at` one it throws for instead.
struct Numbers {
    explicit Numbers(std::size_t slots, int last, int throw_at = -1) : slots(slots), last(last), throw_at(throw_at) {}

    bool fill(std::size_t slot) {
        const int block = made++;
        if (block == throw_at) throw std::runtime_error("no block");
        values[slot] = block;
        return block < last;
    }

    std::size_t slots;
    int last;
    int throw_at;
    std::atomic<int> made{0};  // read by the test only after stop()
    std::vector<int> values = std::vector<int>(slots, -1);
};

TEST(BlocksAhead, HandsOverEveryBlockInOrder) {
    for (const std::size_t slots : {1, 2, 4}) {
        Numbers numbers(slots, 999);
        BlocksAhead ahead(slots, [&numbers](std::size_t slot) { return numbers.fill(slot); });
        if (!ahead.running()) GTEST_SKIP() << "no second thread in this build";
        for (int expected = 0; expected <= 999; ++expected) {
            const std::size_t slot = ahead.next();
            ASSERT_LT(slot, slots);
            ASSERT_EQ(numbers.values[slot], expected) << slots << " slots";
        }
        ahead.stop();
        EXPECT_EQ(numbers.made, 1000);  // none after the last
    }
}

TEST(BlocksAhead, StopsAFewBlocksAheadOfTheLastTaken) {
    Numbers numbers(3, 1000000);
    BlocksAhead ahead(3, [&numbers](std::size_t slot) { return numbers.fill(slot); });
    if (!ahead.running()) GTEST_SKIP() << "no second thread in this build";
    for (int expected = 0; expected < 5; ++expected) ASSERT_EQ(numbers.values[ahead.next()], expected);
    ahead.stop();
    // Block 4 is held and blocks 5 and 6 may be filled: never more.
    EXPECT_GE(numbers.made, 5);
    EXPECT_LE(numbers.made, 7);
    ahead.stop();  // again: nothing left to stop
}

TEST(BlocksAhead, FailureIsThrownInPlaceOfItsBlock) {
    Numbers numbers(2, 100, 7);
    BlocksAhead ahead(2, [&numbers](std::size_t slot) { return numbers.fill(slot); });
    if (!ahead.running()) GTEST_SKIP() << "no second thread in this build";
    for (int expected = 0; expected < 7; ++expected) ASSERT_EQ(numbers.values[ahead.next()], expected);
    EXPECT_THROW(ahead.next(), std::runtime_error);
    ahead.stop();
    EXPECT_EQ(numbers.made, 8);  // nothing filled after the failure
}

TEST(BlocksAhead, DestroyedWhileTheSecondThreadWaits) {
    Numbers numbers(2, 1000000);
    {
        BlocksAhead ahead(2, [&numbers](std::size_t slot) { return numbers.fill(slot); });
        if (ahead.running()) ahead.next();
    }
    EXPECT_LE(numbers.made, 3);
}

}  // namespace
}  // namespace judge

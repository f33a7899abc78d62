#include "numbers/large_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace judge {
namespace {

TEST(FlatArray, KeepsItsValuesAcrossGrowth) {
    FlatArray<std::int32_t> values;
    constexpr std::int32_t kCount = 3'000'000;  // many doublings, past several huge pages
    for (std::int32_t i = 0; i < kCount; ++i) values.push_back(i * 7);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kCount));
    for (std::int32_t i = 0; i < kCount; i += 4099) EXPECT_EQ(values[static_cast<std::size_t>(i)], i * 7);
    EXPECT_EQ(values[kCount - 1], (kCount - 1) * 7);

    values.resize_for_overwrite(kCount + 10);
    values[kCount + 9] = -1;
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kCount + 10));
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[kCount + 9], -1);
}

TEST(BlockArray, FillsBlockAfterBlock) {
    using Array = BlockArray<std::int32_t>;
    Array values;
    const std::size_t count = 2 * Array::kBlockSize + 5;
    for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>(i));
    ASSERT_EQ(values.block_count(), 3u);
    EXPECT_EQ(values.block_size(0), Array::kBlockSize);
    EXPECT_EQ(values.block_size(2), 5u);
    EXPECT_EQ(values.block(1)[0], static_cast<std::int32_t>(Array::kBlockSize));
    EXPECT_EQ(values.block(2)[4], static_cast<std::int32_t>(count - 1));
}

TEST(BlockArray, RefusesMoreThanItsBound) {
    using Array = BlockArray<std::int32_t>;
    Array values(Array::kBlockSize);  // one block's worth
    for (std::size_t i = 0; i < Array::kBlockSize; ++i) values.push_back(1);
    EXPECT_THROW(values.push_back(1), std::bad_alloc);
    EXPECT_EQ(values.block_count(), 1u);
}

}  // namespace
}  // namespace judge

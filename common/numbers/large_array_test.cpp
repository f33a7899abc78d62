// SPDX-License-Identifier: MIT
#include "numbers/large_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#endif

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

// Blocks start at 4 KB and double up to one huge page: every value in order,
// whatever block it landed in.
TEST(BlockArray, FillsBlockAfterBlock) {
    using Array = BlockArray<std::int32_t>;
    Array values;
    const std::size_t count = 3 * Array::kBlockSize + 5;
    for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>(i));
    EXPECT_EQ(values.block_size(0), Array::kFirstBlockSize);
    std::size_t seen = 0;
    for (std::size_t b = 0; b < values.block_count(); ++b) {
        if (b + 1 < values.block_count()) {
            EXPECT_EQ(values.block_size(b), std::min(Array::kFirstBlockSize << b, Array::kBlockSize)) << b;
        }
        for (std::size_t j = 0; j < values.block_size(b); ++j, ++seen) {
            ASSERT_EQ(values.block(b)[j], static_cast<std::int32_t>(seen));
        }
    }
    EXPECT_EQ(seen, count);
}

// The bound is exact: that many values go in, the next one is refused.
TEST(BlockArray, RefusesMoreThanItsBound) {
    using Array = BlockArray<std::int32_t>;
    for (const std::size_t bound : {std::size_t{2}, Array::kFirstBlockSize * 3, Array::kBlockSize}) {
        Array values(bound);
        for (std::size_t i = 0; i < bound; ++i) values.push_back(1);
        EXPECT_THROW(values.push_back(1), std::bad_alloc) << bound;
    }
}

// Growth stops at the declared count while the values stay within it.
TEST(FlatArray, GrowsNoFurtherThanDeclared) {
    FlatArray<std::int64_t> values;
    constexpr std::size_t kDeclared = 300'001;
    values.expect_at_most(kDeclared);
    for (std::size_t i = 0; i < kDeclared; ++i) values.push_back(static_cast<std::int64_t>(i));
    EXPECT_EQ(values.capacity(), kDeclared);
    values.push_back(-1);  // more than declared still goes in
    EXPECT_EQ(values[kDeclared], -1);
    EXPECT_GT(values.capacity(), kDeclared);
}

#if defined(__linux__)
// A sandbox whose system-call filter refuses mremap: the array still grows,
// by a new mapping and a copy, and keeps every value.
TEST(FlatArray, GrowsWhereMremapIsRefused) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sock_filter refuse_mremap[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_mremap, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof refuse_mremap / sizeof refuse_mremap[0]), refuse_mremap};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            _exit(2);
        }
        FlatArray<std::int32_t> values;
        constexpr std::int32_t kCount = 2'000'000;
        for (std::int32_t i = 0; i < kCount; ++i) values.push_back(i * 3);
        for (std::int32_t i = 0; i < kCount; ++i) {
            if (values[static_cast<std::size_t>(i)] != i * 3) _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no system-call filter here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace judge

// SPDX-License-Identifier: MIT
// Memory for the checkers' large arrays of plain values: adjacency entries,
// links and arrangements of millions of numbers.
//
// A test of millions of numbers spends much of its time on the first touch
// of each memory page, and reading entries in random order on
// address-translation misses. On Linux this memory is therefore marked for
// huge pages (a hint: without huge pages it is harmless), so that one page
// fault and one translation entry cover 2 MB instead of 4 KB. Elsewhere the
// C library's allocator is used as it is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace judge {

// Asks for the memory at `address` ahead of reading it, where large arrays
// are read in random order; only a hint.
inline void prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

namespace large_memory {

// Takes a block of memory, or grows one keeping its bytes. On Linux the
// block is a mapping of its own, grown with mremap, which moves pages instead
// of copying them: growing neither copies the values nor holds an old and a
// new copy at once, and each page is cleared only once. Where mremap is
// refused (a sandbox's system-call filter), a new mapping takes a copy.
// Elsewhere std::realloc. Throws std::bad_alloc when memory runs out.
void* grow(void* block, std::size_t old_bytes, std::size_t new_bytes);
// Gives back a block of grow(); null is allowed.
void release(void* block, std::size_t bytes);

// The size of the largest block of take_block(): one huge page.
constexpr std::size_t kBlockBytes = std::size_t{1} << 21;

// A block of `bytes` (at most kBlockBytes); a block of kBlockBytes is aligned
// to a huge page on Linux, so that it can take one, and reserves no more
// address space than its size. Throws std::bad_alloc when memory runs out.
void* take_block(std::size_t bytes);
// Gives back a block of take_block() of that size.
void give_back_block(void* block, std::size_t bytes);

}  // namespace large_memory

// A flat, growable array of plain values, in one block of large_memory::grow.
template <typename T>
class FlatArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as raw bytes");
    static_assert(sizeof(T) > 1, "doubling a capacity that fits in memory must not overflow");

public:
    FlatArray() = default;
    FlatArray(const FlatArray&) = delete;
    FlatArray& operator=(const FlatArray&) = delete;
    ~FlatArray() { large_memory::release(data_, capacity_ * sizeof(T)); }

    std::size_t size() const { return size_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

    std::size_t capacity() const { return capacity_; }

    void push_back(T value) {
        if (size_ == capacity_) grow_to_hold(size_ + 1);
        data_[size_++] = value;
    }

    // Room for `count` values at least, never past the most values the file
    // declared unless more must be held. The capacity doubles, so that growth
    // is rare and huge pages stay whole; where that much memory cannot be had
    // (an address-space limit), it grows by an eighth, and at last by
    // exactly what is needed, so that the limit is met no sooner than the
    // values themselves need.
    void grow_to_hold(std::size_t count) {
        if (count <= capacity_) return;
        const std::size_t steps[] = {capacity_ == 0 ? kFirstCapacity : 2 * capacity_, capacity_ + capacity_ / 8, count};
        for (const std::size_t step : steps) {
            std::size_t capacity = std::max(step, count);
            if (capacity > declared_ && declared_ >= count) capacity = declared_;
            try {
                reserve(capacity);
                return;
            } catch (const std::bad_alloc&) {
                if (capacity == count) throw;
            }
        }
    }

    // The number of values the file announces: growth stops there. Only a
    // bound on growth, never memory taken ahead of the values.
    void expect_at_most(std::size_t count) { declared_ = count; }

    // Sets the size; values past the old size are left for the caller to set.
    void resize_for_overwrite(std::size_t size) {
        reserve(size);
        size_ = size;
    }

private:
    static constexpr std::size_t kFirstCapacity = 4096 / sizeof(T);

    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        data_ = static_cast<T*>(large_memory::grow(data_, capacity_ * sizeof(T), capacity * sizeof(T)));
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t declared_ = SIZE_MAX;
};

// Plain values kept in blocks that are added as the values arrive: memory
// follows the values stored, and growing copies nothing, on every platform.
// The first block holds the values the file announces (expect()), at least
// 4 KB and at most one huge page (large_memory::kBlockBytes); each next one
// twice as much, up to one huge page. A small test so takes little memory
// and a large one huge pages from its first value on. `most_values` bounds the values it may take (tests
// set a small bound to make an allocation fail on purpose); beyond it
// std::bad_alloc.
template <typename T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T>, "blocks hold raw values");

public:
    // The values of the largest block, and of the first.
    static constexpr std::size_t kBlockSize = large_memory::kBlockBytes / sizeof(T);
    static constexpr std::size_t kFirstBlockSize = 4096 / sizeof(T);

    explicit BlockArray(std::size_t most_values = SIZE_MAX) : most_values_(most_values) {}
    BlockArray(const BlockArray&) = delete;
    BlockArray& operator=(const BlockArray&) = delete;
    ~BlockArray() {
        for (const Block& block : blocks_) large_memory::give_back_block(block.values, block.size * sizeof(T));
    }

    // The number of values the file announces, which sizes the first block.
    // Only a hint: a short file that announces millions takes one huge page.
    void expect(std::size_t count) { first_block_ = std::clamp(count, kFirstBlockSize, kBlockSize); }

    void push_back(T value) {
        if (blocks_.empty() || used_ == blocks_.back().size) add_block();
        blocks_.back().values[used_++] = value;
    }

    std::size_t block_count() const { return blocks_.size(); }
    const T* block(std::size_t b) const { return blocks_[b].values; }
    // Every block is full but the last.
    std::size_t block_size(std::size_t b) const { return b + 1 == blocks_.size() ? used_ : blocks_[b].size; }

private:
    struct Block {
        T* values;
        std::size_t size;
    };

    void add_block() {
        std::size_t size = blocks_.empty() ? first_block_ : std::min(2 * blocks_.back().size, kBlockSize);
        size = std::min(size, most_values_ - held_);
        if (size == 0) throw std::bad_alloc();
        blocks_.reserve(blocks_.size() + 1);  // so that the block below is never lost
        blocks_.push_back({static_cast<T*>(large_memory::take_block(size * sizeof(T))), size});
        held_ += size;
        used_ = 0;
    }

    std::size_t most_values_;
    std::size_t first_block_ = kFirstBlockSize;
    std::size_t held_ = 0;  // the values all blocks can hold
    std::vector<Block> blocks_;
    std::size_t used_ = 0;  // values in the last block
};

}  // namespace judge

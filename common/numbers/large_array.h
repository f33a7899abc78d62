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
// new copy at once, and each page is cleared only once. Elsewhere std::realloc.
// Throws std::bad_alloc when memory runs out.
void* grow(void* block, std::size_t old_bytes, std::size_t new_bytes);
// Gives back a block of grow(); null is allowed.
void release(void* block, std::size_t bytes);

// The size of one fixed block of take_block(): one huge page.
constexpr std::size_t kBlockBytes = std::size_t{1} << 21;

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

// A block of kBlockBytes, aligned to a huge page on Linux so that it can take
// one. Throws std::bad_alloc when memory runs out.
std::unique_ptr<void, FreeBlock> take_block();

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

    void push_back(T value) {
        if (size_ == capacity_) reserve(capacity_ == 0 ? kFirstCapacity : 2 * capacity_);
        data_[size_++] = value;
    }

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
};

// Plain values kept in fixed blocks that are added as the values arrive:
// memory follows the values stored, and growing copies nothing, on every
// platform. `most_values` bounds the values it may take (tests set a small
// bound to make an allocation fail on purpose); beyond it std::bad_alloc.
template <typename T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T>, "blocks hold raw values");

public:
    static constexpr std::size_t kBlockSize = large_memory::kBlockBytes / sizeof(T);

    explicit BlockArray(std::size_t most_values = SIZE_MAX) : most_values_(most_values) {}

    void push_back(T value) {
        if (used_ == kBlockSize) add_block();
        block_data(blocks_.size() - 1)[used_++] = value;
    }

    std::size_t block_count() const { return blocks_.size(); }
    const T* block(std::size_t b) const { return static_cast<const T*>(blocks_[b].get()); }
    // Every block is full but the last.
    std::size_t block_size(std::size_t b) const { return b + 1 == blocks_.size() ? used_ : kBlockSize; }

private:
    T* block_data(std::size_t b) { return static_cast<T*>(blocks_[b].get()); }

    void add_block() {
        if ((blocks_.size() + 1) * kBlockSize > most_values_) throw std::bad_alloc();
        auto block = large_memory::take_block();
        blocks_.push_back(std::move(block));
        used_ = 0;
    }

    std::size_t most_values_;
    std::vector<std::unique_ptr<void, large_memory::FreeBlock>> blocks_;
    std::size_t used_ = kBlockSize;  // values in the last block; none yet counts as full
};

}  // namespace judge

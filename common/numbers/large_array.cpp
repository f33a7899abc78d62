// SPDX-License-Identifier: MIT
#include "numbers/large_array.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace judge::large_memory {

namespace {

#if defined(__linux__)
void* map(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}
#endif

}  // namespace

void* grow(void* block, std::size_t old_bytes, std::size_t new_bytes) {
#if defined(__linux__)
    void* grown = nullptr;
    if (block == nullptr) {
        grown = map(new_bytes);
    } else {
        grown = mremap(block, old_bytes, new_bytes, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) {
            // Refused, by a system-call filter say, or no room to move: a new
            // mapping and a copy, which needs both at once for a moment.
            grown = map(new_bytes);
            if (grown != nullptr) {
                std::memcpy(grown, block, old_bytes);
                munmap(block, old_bytes);
            }
        }
    }
    if (grown == nullptr) throw std::bad_alloc();
    madvise(grown, new_bytes, MADV_HUGEPAGE);  // a hint; failure is harmless
    return grown;
#else
    (void)old_bytes;
    void* grown = std::realloc(block, new_bytes);
    if (grown == nullptr) throw std::bad_alloc();
    return grown;
#endif
}

void release(void* block, std::size_t bytes) {
    if (block == nullptr) return;
#if defined(__linux__)
    munmap(block, bytes);
#else
    (void)bytes;
    std::free(block);
#endif
}

void* take_block(std::size_t bytes) {
    void* block = nullptr;
#if defined(__linux__)
    if (bytes == kBlockBytes) {
        // Twice the size, then the ends trimmed off: a block aligned to a
        // huge page, holding exactly its own address space.
        char* area = static_cast<char*>(map(2 * kBlockBytes));
        if (area == nullptr) throw std::bad_alloc();
        const auto address = reinterpret_cast<std::uintptr_t>(area);
        const std::size_t head = (kBlockBytes - address % kBlockBytes) % kBlockBytes;
        if (head > 0) munmap(area, head);
        munmap(area + head + kBlockBytes, kBlockBytes - head);
        block = area + head;
        madvise(block, kBlockBytes, MADV_HUGEPAGE);  // a hint; failure is harmless
        return block;
    }
#endif
    block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void give_back_block(void* block, std::size_t bytes) {
#if defined(__linux__)
    if (bytes == kBlockBytes) {
        munmap(block, bytes);
        return;
    }
#endif
    (void)bytes;
    std::free(block);
}

}  // namespace judge::large_memory

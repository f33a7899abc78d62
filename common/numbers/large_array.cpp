#include "numbers/large_array.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace judge::large_memory {

void* grow(void* block, std::size_t old_bytes, std::size_t new_bytes) {
#if defined(__linux__)
    void* grown = block == nullptr
                      ? mmap(nullptr, new_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : mremap(block, old_bytes, new_bytes, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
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

std::unique_ptr<void, FreeBlock> take_block() {
#if defined(__linux__)
    void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (memory != nullptr) madvise(memory, kBlockBytes, MADV_HUGEPAGE);  // a hint; failure is harmless
#else
    void* memory = std::malloc(kBlockBytes);
#endif
    if (memory == nullptr) throw std::bad_alloc();
    return std::unique_ptr<void, FreeBlock>(memory);
}

}  // namespace judge::large_memory

// SPDX-License-Identifier: MIT
// Prints the fast paths this build holds code for, and which of them is the
// best on this processor, for the fast-paths test (ran.cmake):
//   contained: shuffle sse2 swar plain no-stretches
//   best: shuffle
#include <cstddef>
#include <cstdio>

#include "numbers/scanner.h"

int main() {
    std::size_t count = 0;
    const char* const* names = judge::fast_path_names(count);
    std::printf("contained:");
    for (std::size_t i = 0; i < count; ++i) std::printf(" %s", names[i]);
    std::printf("\nbest: %s\n", judge::fast_paths_name(judge::best_fast_paths()));
    return 0;
}

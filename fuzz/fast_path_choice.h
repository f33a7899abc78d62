// SPDX-License-Identifier: MIT
// Which fast paths a fuzz run exercises, from the environment variable
// FUZZ_FAST_PATHS, read once when the target starts: a name of
// named_fast_paths() (numbers/scanner.h), "best" when it is not set:
//   best          what the processor offers
//   shuffle       SSE2 kernels and the byte shuffle (SSSE3)
//   sse2          SSE2 kernels, no byte shuffle
//   swar          word-at-a-time kernels, no SSE2
//   plain         every block kernel off: bytes one at a time
//   no-stretches  seq-judge takes every number step by step
// The tests choose the same way for the programs through CHECKERS_FAST_PATHS.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "numbers/scanner.h"

namespace judge {

inline void choose_fuzz_fast_paths() {
    const char* setting = std::getenv("FUZZ_FAST_PATHS");
    FastPaths paths;
    if (!named_fast_paths(setting == nullptr ? "best" : setting, paths)) {
        std::fprintf(stderr, "FUZZ_FAST_PATHS: unknown setting %s\n", setting);
        std::exit(2);
    }
    choose_fast_paths(paths);
    std::fprintf(stderr, "fast paths: kernel %s, seq-judge stretches %s, byte shuffle %s\n",
                 kernel_name(fast_paths().kernel), fast_paths().seq_stretches ? "on" : "off",
                 fast_paths().seq_shuffle ? "on" : "off");
}

}  // namespace judge

// SPDX-License-Identifier: MIT
// Which fast paths a fuzz run exercises, from the environment variable
// FUZZ_FAST_PATHS, read once when the target starts:
//   best          what the processor offers (the default)
//   sse2          SSE2 kernels, no byte shuffle (SSSE3)
//   swar          word-at-a-time kernels, no SSE2
//   plain         every block kernel off: bytes one at a time
//   no-stretches  seq-judge takes every number step by step
// The programs themselves always use the best; only the fuzz targets choose.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/scanner.h"

namespace judge {

inline void choose_fuzz_fast_paths() {
    const char* setting = std::getenv("FUZZ_FAST_PATHS");
    const std::string wanted = setting == nullptr ? "best" : setting;
    FastPaths paths = best_fast_paths();
    if (wanted == "sse2") {
        paths.seq_shuffle = false;
    } else if (wanted == "swar") {
        paths.kernel = ScanKernel::Swar;
        paths.seq_shuffle = false;
    } else if (wanted == "plain") {
        paths.kernel = ScanKernel::Plain;
        paths.seq_shuffle = false;
    } else if (wanted == "no-stretches") {
        paths.seq_stretches = false;
    } else if (wanted != "best") {
        std::fprintf(stderr, "FUZZ_FAST_PATHS: unknown setting %s\n", wanted.c_str());
        std::exit(2);
    }
    choose_fast_paths(paths);
    std::fprintf(stderr, "fast paths: kernel %s, seq-judge stretches %s, byte shuffle %s\n",
                 kernel_name(fast_paths().kernel), fast_paths().seq_stretches ? "on" : "off",
                 fast_paths().seq_shuffle ? "on" : "off");
}

}  // namespace judge

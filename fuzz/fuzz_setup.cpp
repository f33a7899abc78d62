// SPDX-License-Identifier: MIT
// The start of every fuzz target: which fast paths it exercises
// (fast_path_choice.h). Compiled into each target beside its own file.
#include "fast_path_choice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    judge::choose_fuzz_fast_paths();
    return 0;
}

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test, the unit tests and the end-to-end
# golden cases: as Linux programs, and as Windows programs under Wine (the
# same golden reports, byte for byte). Installs what it needs first. Builds
# run as many jobs at once as the machine has processors, tests one more:
# they wait on their own child processes and the file system part of the
# time (CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL set otherwise).
#
# The unit tables, golden and protocol cases run once under each fast path
# of the scanner (label fast-paths), natively and in the 32-bit build that
# runs; the fast-paths test lists them and fails when one the build holds
# was not run.
#
# The deliverables are the 32-bit Windows programs: they are always built and
# their imports checked. Their tests run under 32-bit Wine where the machine
# can run 32-bit x86 programs. Many virtual machines cannot (Wine's 32-bit side
# is itself such a program); there the same sources are built as 32-bit Linux
# programs whose tests run under qemu-i386 (32-bit size_t and pointers), and
# as 64-bit Windows programs whose tests run under 64-bit Wine (the same C
# runtime, file modes and report bytes).
#   CHECKERS_WINDOWS_TESTS=i686    insist on the 32-bit tests
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh native windows linux32

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(($(nproc) + 1))}

# The fast paths the last test run of a build ran under, as its fast-paths
# test listed them (tests/fast-paths/).
fast_paths_ran() {
    grep -o 'fast paths the tests ran under.*' "$1/Testing/Temporary/LastTest.log" | tail -1
}

# The quick run compiles testlib's single-file programs (and on Windows the
# zip's) and links the other protocols' from the same code
# (cmake/single-file.cmake); with CHECKERS_STEPS_COMPILE=1, as in CI, every
# one is compiled from its source.
single_file_options=()
if [[ ${CHECKERS_STEPS_COMPILE:-} == 1 ]]; then
    single_file_options+=(-DCHECKERS_SINGLE_FILE_COMPILED=all)
fi
start=$SECONDS
cmake --preset native "${single_file_options[@]}"
cmake --build --preset native
ctest --preset native
fast_paths_ran build/native
echo "native build and tests: $((SECONDS - start)) s"

start=$SECONDS
cmake --preset windows "${single_file_options[@]}" >/dev/null
cmake --build --preset windows
scripts/check-imports.sh build/windows/*/*.exe

# 32-bit x86 programs run natively (not through an emulator registered with
# binfmt_misc, under which Wine takes minutes per program)?
runs_32_bit() {
    [[ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]] || [[ $(cat /proc/sys/fs/binfmt_misc/qemu-i386) == disabled* ]] || return 1
    timeout 20 /usr/lib/wine/wine --version >/dev/null 2>&1
}

if runs_32_bit; then
    scripts/wine-session.sh ctest --preset windows
    fast_paths_ran build/windows | sed 's/^/32-bit Windows: /'
    echo "32-bit Windows build and tests under Wine: $((SECONDS - start)) s"
else
    if [[ ${CHECKERS_WINDOWS_TESTS:-} == i686 ]]; then
        echo "this machine cannot run 32-bit x86 programs: no 32-bit Wine" >&2
        exit 1
    fi
    echo "32-bit Windows build: $((SECONDS - start)) s; this machine cannot run 32-bit Windows programs," \
         "so the 32-bit code runs as 32-bit Linux programs under qemu-i386," \
         "and the Windows tests on the 64-bit Windows build under 64-bit Wine"
    start=$SECONDS
    cmake --workflow --preset linux32
    fast_paths_ran build/linux32 | sed 's/^/32-bit: /'
    echo "32-bit Linux build and tests under qemu-i386: $((SECONDS - start)) s"
    start=$SECONDS
    cmake --preset windows64 "${single_file_options[@]}" >/dev/null
    cmake --build --preset windows64
    CHECKERS_WINE_ARCH=win64 scripts/wine-session.sh ctest --preset windows64
    echo "64-bit Windows build and tests under Wine: $((SECONDS - start)) s"
fi

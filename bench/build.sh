# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts, run from the project's root.
# bench_build [target...]: builds what a script runs (every target when none
# is named) and sets `build` to the build tree's absolute path: the tree
# BENCH_BUILD names when it is set (an existing tree, an older commit's say,
# brought up to date), otherwise the native preset's.
bench_build() {
    local targets=()
    (($# == 0)) || targets=(--target "$@")
    if [[ -n ${BENCH_BUILD:-} ]]; then
        cmake --build "$BENCH_BUILD" "${targets[@]}" >/dev/null
    else
        cmake --preset native >/dev/null
        cmake --build --preset native "${targets[@]}" >/dev/null
    fi
    build=$(cd "${BENCH_BUILD:-build/native}" && pwd)
}

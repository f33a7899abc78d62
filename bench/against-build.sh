#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/against-build.sh <other build folder> [rounds]
#
# edge-judge, vote-judge and perm-judge of this checkout's native build
# against the same programs of another build (an older commit's, say), on
# the data of their own benchmarks. The two builds run in turn within each
# round, so both see the same machine; for each one the median and the best
# elapsed time over the rounds (7 unless told) and the peak memory are
# printed, with the speed-up of this build. Asserts nothing.
#
# An older commit's build, for example:
#   git worktree add /tmp/older <commit>
#   (cd /tmp/older && cmake --preset native && cmake --build --preset native)
#   bench/against-build.sh /tmp/older/build/native
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 ]]; then
    echo "usage: $0 <other build folder> [rounds]" >&2
    exit 2
fi
other=$(cd "$1" && pwd)
rounds=${2:-7}
cmake --preset native >/dev/null
cmake --build --preset native >/dev/null
root=$PWD
this=$root/build/native

# Each benchmark makes its data on its first run.
for checker in edge-judge vote-judge perm-judge; do
    if [[ ! -d bench/data/$checker ]]; then
        BENCH_BUILD=build/native bash "bench/$checker.sh" >/dev/null
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# run <program> <arguments...>: one run, printing "seconds kilobytes".
run() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o time.out "$@" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v start="$start" -v end="$end" -v peak="$(tail -n 1 time.out)" 'BEGIN { printf "%.4f %d\n", end - start, peak }'
}

# summary <file of "seconds kilobytes" lines>: "median best peak".
summary() {
    sort -n "$1" | awk '{ s[NR] = $1; if ($2 > peak) peak = $2 }
        END { m = NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
              printf "%.4f %.4f %d\n", m, s[1], peak }'
}

printf '%-11s %-6s %9s %9s %11s\n' checker build median best "peak KB"
for checker in edge-judge vote-judge perm-judge; do
    data=$root/bench/data/$checker
    case $checker in
    edge-judge) files=("$data/input" "$data/output" none) ;;
    *) files=("$data/input" "$data/output" "$data/answer") ;;
    esac
    : >this.times
    : >other.times
    for ((round = 0; round < rounds; ++round)); do
        run "$this/$checker/$checker" 10 "${files[@]}" >>this.times
        run "$other/$checker/$checker" 10 "${files[@]}" >>other.times
    done
    read -r this_median this_best this_peak < <(summary this.times)
    read -r other_median other_best other_peak < <(summary other.times)
    printf '%-11s %-6s %9s %9s %11s\n' "$checker" other "$other_median" "$other_best" "$other_peak"
    printf '%-11s %-6s %9s %9s %11s\n' "" this "$this_median" "$this_best" "$this_peak"
    awk -v a="$other_median" -v b="$this_median" -v c="$other_best" -v d="$this_best" \
        'BEGIN { if (b > 0 && d > 0) printf "%-11s speed-up: %.2f x (medians), %.2f x (best)\n", "", a / b, c / d }'
done

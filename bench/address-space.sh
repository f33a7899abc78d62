#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/address-space.sh: how much address space each checker needs beside
# what it keeps resident, on the data of its own benchmark and on a bundled
# example. Testing systems that limit address space (ejudge, testlib-style
# max_vm_size) meet that figure first.
#
# For each run: the resident peak, the least address-space limit under which
# the verdict stays the same (found by bisection with prlimit --as, to 64 KB),
# their ratio, and whether the verdict holds under 1.25 times the resident
# peak. The checker runs on one processor (taskset), so edge-judge reads its
# output on the judging's own thread. Asserts nothing.
#
# BENCH_BUILD=<build tree> measures an existing tree instead of the native preset's.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build.sh
bench_build
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmarks' data, made as their own scripts make it.
data=$root/bench/data
mkdir -p "$data"/{seq,edge,vote,perm}-judge
[[ -f $data/seq-judge/answer ]] || {
    "$build/bench/seq-judge/bench_seq_generate" 10000000 1 > "$data/seq-judge/answer"
    cp "$data/seq-judge/answer" "$data/seq-judge/output"
}
[[ -f $data/edge-judge/output ]] || "$build/bench/edge-judge/bench_edge_generate" "$data/edge-judge" 1000000 10000000 1
[[ -f $data/vote-judge/answer ]] || "$build/bench/vote-judge/bench_vote_generate" "$data/vote-judge" 500 20000 1
[[ -f $data/perm-judge/answer ]] || "$build/bench/perm-judge/bench_perm_generate" "$data/perm-judge" 1000000 5000000 1

# run <limit in bytes or 0> <checker> <input> <output> <answer>: the report's
# bytes and the exit status, in a fresh folder.
run() {
    local limit=$1 checker=$2
    shift 2
    rm -rf "$work/run"
    mkdir "$work/run"
    local wrapper=(taskset -c 0)
    ((limit == 0)) || wrapper+=(prlimit --as="$limit" --)
    local status=0
    # Below a megabyte or so a static program cannot even start: the shell's
    # word of that crash is not wanted here.
    { (cd "$work/run" && "${wrapper[@]}" "$build/$checker/$checker" 10 "$@" >/dev/null 2>&1) || status=$?; } 2>/dev/null
    printf '%s exit %s' "$(od -An -tx1 "$work/run/report" 2>/dev/null | tr -d ' \n')" "$status"
}

printf '%-11s %-28s %12s %14s %7s %s\n' checker data 'resident KB' 'least AS KB' ratio 'verdict at 1.25x resident'
measure() {  # measure <checker> <label> <input> <output> <answer>
    local checker=$1 label=$2
    shift 2
    local expected resident low high middle
    expected=$(run 0 "$checker" "$@")
    (cd "$work" && /usr/bin/time -f %M -o "$work/resident" taskset -c 0 "$build/$checker/$checker" 10 "$@" \
        >/dev/null 2>&1) || true
    resident=$(tail -n 1 "$work/resident")
    low=$((1024 * 1024)) high=$((4 * 1024 * 1024 * 1024))
    while ((high - low > 65536)); do
        middle=$(((low + high) / 2))
        if [[ $(run "$middle" "$checker" "$@") == "$expected" ]]; then high=$middle; else low=$middle; fi
    done
    local at_limit=held
    [[ $(run $((resident * 1024 * 5 / 4)) "$checker" "$@") == "$expected" ]] || at_limit=LOST
    printf '%-11s %-28s %12d %14d %7s %s\n' "$checker" "$label" "$resident" $((high / 1024)) \
        "$(awk "BEGIN { printf \"%.2f\", $high / 1024 / $resident }")" "$at_limit"
}

for checker in seq-judge edge-judge vote-judge perm-judge; do
    example=$(ls -d "$root/examples/$checker"/*/ | head -n 1)
    measure "$checker" "examples/$(basename "$example")" "$example/input" "$example/output" "$example/answer"
done
measure seq-judge  "10,000,000 numbers" none "$data/seq-judge/output" "$data/seq-judge/answer"
measure edge-judge "10,000,000 edges" "$data/edge-judge/input" "$data/edge-judge/output" none
measure vote-judge "500 candidates" "$data/vote-judge/input" "$data/vote-judge/output" "$data/vote-judge/answer"
measure perm-judge "5,000,000 links" "$data/perm-judge/input" "$data/perm-judge/output" "$data/perm-judge/answer"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/stack.sh: the least stack each checker needs, and the memory a long
# claimed cost costs perm-judge. Sandboxes limit the stack too (prlimit
# --stack, ulimit -s); a checker that needs more than it is given would die of
# a signal instead of giving its verdict.
#
# Stack: for each checker, on each of its bundled examples, the least
# `prlimit --stack` (in steps of 512 bytes) under which 20 runs in a row all
# give the same report and exit status as an unlimited run. The limit counts
# the arguments and environment too, so the runs get an empty environment;
# where the stack lies varies from run to run, hence the 20.
#
# Long claim: perm-judge's resident peak and time on an output whose claimed
# cost has 10^3 to 10^9 digits (the 10^9 file takes 1 GB of disk), and the
# length of its report. Memory stays the same however long the claim.
#
# Prints figures and asserts nothing.
# BENCH_BUILD=<build tree> measures an existing tree instead of the native preset's.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build.sh
bench_build
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <stack limit in bytes or 0> <checker> <example folder>: the report's
# bytes and the exit status, in a fresh folder.
run() {
    local limit=$1 checker=$2 example=$3
    rm -rf "$work/run"
    mkdir "$work/run"
    local wrapper=(env -i)
    ((limit == 0)) || wrapper+=(prlimit --stack="$limit" --)
    local status=0
    { (cd "$work/run" && "${wrapper[@]}" "$build/$checker/$checker" 10 "$example/input" "$example/output" \
        "$example/answer" >/dev/null 2>&1) || status=$?; } 2>/dev/null
    printf '%s exit %s' "$(od -An -tx1 "$work/run/report" 2>/dev/null | tr -d ' \n')" "$status"
}

holds() {  # holds <limit> <checker> <example> <expected>: 20 runs in a row
    local i
    for ((i = 0; i < 20; ++i)); do
        [[ $(run "$1" "$2" "$3") == "$4" ]] || return 1
    done
}

printf '%-11s %-28s %16s\n' checker example 'least stack KB'
for checker in seq-judge edge-judge vote-judge perm-judge; do
    for example in "$root/examples/$checker"/*/; do
        example=${example%/}
        expected=$(run 0 "$checker" "$example")
        low=0 high=$((256 * 1024))
        while ((high - low > 512)); do
            middle=$(((low + high) / 2 / 512 * 512))
            if holds "$middle" "$checker" "$example" "$expected"; then high=$middle; else low=$middle; fi
        done
        printf '%-11s %-28s %16s\n' "$checker" "$(basename "$example")" "$(awk "BEGIN { printf \"%.1f\", $high / 1024 }")"
    done
done

echo
printf '%-16s %12s %10s %14s\n' 'claim digits' 'resident KB' seconds 'report bytes'
mkdir -p "$work/claim"
cd "$work/claim"
printf '1 0\n' > input
echo 0 > answer
for digits in 1000 1000000 100000000 1000000000; do
    { printf '1'; head -c $((digits - 1)) /dev/zero | tr '\0' '7'; printf '\n1\n'; } > output
    /usr/bin/time -f '%M %e' -o time.txt "$build/perm-judge/perm-judge" 10 input output answer >/dev/null 2>&1 || true
    read -r resident seconds < time.txt
    printf '%-16s %12s %10s %14s\n' "$digits" "$resident" "$seconds" "$(stat -c %s report)"
    rm -f output
done

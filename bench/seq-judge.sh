#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# seq-judge on files of the same 10,000,000 integers (about 68 MB each) in
# three layouts of the contestant's output against the answer's ten to a
# line: byte-identical; one number per line with extra blanks; ten to a line
# with 1 to 3 blanks between. Each case runs seq-judge beside the floor (a
# plain fread and hand-written parser, bench_hand_floor), and cmp and an
# fscanf("%d") loop on the identical files or cat reading both files on the
# others, and prints the ratios measured in this one run.
# Prints the median time of BENCH_RUNS runs (default 5), to the millisecond,
# and the peak memory;
# asserts nothing.
#
# BENCH_BUILD=<build tree> measures an existing tree instead of the native preset's.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build.sh
bench_build
runs=${BENCH_RUNS:-5}
data=bench/data/seq-judge
mkdir -p "$data"
if [[ ! -f $data/answer ]]; then
    "$build/bench/seq-judge/bench_seq_generate" 10000000 1 > "$data/answer"
    cp "$data/answer" "$data/output"
fi
for layout in lines blanks; do
    if [[ ! -f $data/output-$layout ]]; then
        "$build/bench/seq-judge/bench_seq_reformat" "$layout" 1 < "$data/answer" > "$data/output-$layout"
    fi
done
ls -l "$data"/output* "$data/answer" | awk '{print $5, $9}'

seconds=""
measure() {  # measure <label> <command...>: median time of $runs runs (left in $seconds) and peak memory
    local label=$1 times=() peak
    shift
    for ((run = 0; run < runs; ++run)); do
        # To the millisecond, by the shell's own clock around the program alone.
        local TIMEFORMAT=%3R
        times+=("$( { time "$@" > /dev/null 2>&1; } 2>&1)")
    done
    peak=$( { /usr/bin/time -f "%M" "$@" > /dev/null; } 2>&1 | tail -n 1)  # one more run, for its peak memory
    seconds=$(printf '%s\n' "${times[@]}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    printf '  %-20s %7s s %9s KB peak   (runs: %s)\n' "$label" "$seconds" "$peak" "${times[*]}"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD
cd "$work"
for layout in identical lines blanks; do
    output=$root/$data/output
    [[ $layout == identical ]] || output=$root/$data/output-$layout
    answer=$root/$data/answer
    cat "$output" "$answer" > /dev/null  # into the page cache
    echo "== output $layout"
    measure "seq-judge" "$build/seq-judge/seq-judge" 10 none "$output" "$answer"
    judge=$seconds
    printf '    report: '; iconv -f cp1251 -t utf-8 report | tr -d '\r'
    measure "fread + hand parser" "$build/bench/seq-judge/bench_hand_floor" "$output" "$answer"
    floor=$seconds
    if [[ $layout == identical ]]; then
        measure "cmp" cmp -s "$output" "$answer"
        bytes_seconds=$seconds
        measure "fscanf(\"%d\") loop" "$build/bench/seq-judge/bench_fscanf_floor" "$output" "$answer"
    else
        # cmp stops at the first differing byte here; reading both files
        # whole is the floor of any comparison.
        measure "cat (reads both)" cat "$output" "$answer"
        bytes_seconds=$seconds
    fi
    awk -v judge="$judge" -v floor="$floor" -v bytes="$bytes_seconds" -v layout="$layout" 'BEGIN {
        if (judge > 0 && bytes > 0) {
            printf "    floor / seq-judge: %.1f   seq-judge / %s: %.2f\n", floor / judge,
                   (layout == "identical" ? "cmp" : "cat"), judge / bytes
        }
    }'
done

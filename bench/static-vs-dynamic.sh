#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The time of one run, static against dynamic: each checker runs a few
# hundred times on each of its bundled examples (examples/<checker>/<case>/),
# as built by the native preset (linked statically) and by the native-dynamic
# preset (the same programs linked dynamically with glibc and libstdc++).
# Such small tests cost little more than starting the process, which is what
# static linking changes. Prints the mean time per run, best of three rounds,
# with perf stat where it works (also the CPU time and the page faults of one
# run, steadier figures on a busy machine) and a bash loop otherwise; asserts
# nothing.
#   bench/static-vs-dynamic.sh [runs per round, default 300]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
rounds=3
checkers=(seq-judge edge-judge vote-judge perm-judge)

cmake --preset native >/dev/null
cmake --build --preset native --target "${checkers[@]}" >/dev/null
cmake --preset native-dynamic >/dev/null
cmake --build --preset native-dynamic --target "${checkers[@]}" >/dev/null

if perf stat --null -r 2 true >/dev/null 2>&1; then method=perf; else method=loop; fi

# per_run <program> <argument>...: "<elapsed s> <cpu ms> <page faults>", the
# means of one run over $runs runs ("-" where the bash loop cannot tell).
per_run() {
    if [[ $method == perf ]]; then
        perf stat -e task-clock,page-faults -r "$runs" "$@" 2>&1 >/dev/null | awk '
            /task-clock/ { cpu = $1 } /page-faults/ { faults = $1 }
            /seconds time elapsed/ { elapsed = $1 }
            END { print elapsed, cpu, faults }'
    else
        local start=$EPOCHREALTIME
        for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
        local end=$EPOCHREALTIME
        awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "%.9f - -\n", (e - s) / n }'
    fi
}

# best <program> <argument>...: the figures of the round with the lowest
# elapsed time, of $rounds rounds.
best() {
    local lowest="" figures
    for ((round = 0; round < rounds; ++round)); do
        figures=$(per_run "$@")
        if [[ -z $lowest ]] || awk -v a="${figures%% *}" -v b="${lowest%% *}" 'BEGIN { exit !(a < b) }'; then
            lowest=$figures
        fi
    done
    echo "$lowest"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD

echo "$runs runs per round, best of $rounds rounds, timed with $method; per run:"
echo "elapsed microseconds, CPU milliseconds (task clock) and page faults"
printf '%-42s %9s %9s %6s %6s %6s %6s %6s\n' "checker/example" "static" "dynamic" "dyn/st" \
    "cpu st" "cpu dy" "pf st" "pf dy"
for checker in "${checkers[@]}"; do
    for case_dir in examples/"$checker"/*/; do
        case_dir=${case_dir%/}
        mapfile -t arguments < "$case_dir/args"
        run=$work/$checker-$(basename "$case_dir")
        cp -r "$case_dir" "$run"
        cd "$run"
        read -r static static_cpu static_faults < <(best "$root/build/native/$checker/$checker" "${arguments[@]}")
        read -r dynamic dynamic_cpu dynamic_faults < <(best "$root/build/native-dynamic/$checker/$checker" "${arguments[@]}")
        cd "$root"
        awk -v name="${case_dir#examples/}" -v s="$static" -v d="$dynamic" -v sc="$static_cpu" -v dc="$dynamic_cpu" \
            -v sf="$static_faults" -v df="$dynamic_faults" \
            'BEGIN { printf "%-42s %9.1f %9.1f %6.2f %6s %6s %6s %6s\n", name, s * 1e6, d * 1e6, d / s, sc, dc, sf, df }'
    done
done
echo
echo "program sizes in bytes (unstripped, as built):"
for checker in "${checkers[@]}"; do
    printf '  %-12s static %9d  dynamic %9d\n' "$checker" \
        "$(stat -c %s "build/native/$checker/$checker")" "$(stat -c %s "build/native-dynamic/$checker/$checker")"
done

#!/usr/bin/env bash
# The time of one run, static against dynamic: each checker runs a few
# hundred times on each of its bundled examples (examples/<checker>/<case>/),
# as built by the native preset (linked statically) and by the native-dynamic
# preset (the same programs linked dynamically with glibc and libstdc++).
# Such small tests cost little more than starting the process, which is what
# static linking changes. Prints the mean time per run, best of three rounds,
# with perf stat where it works and a bash loop otherwise; asserts nothing.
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

# per_run <program> <argument>...: mean seconds of one run over $runs runs.
per_run() {
    if [[ $method == perf ]]; then
        perf stat --null -r "$runs" "$@" 2>&1 >/dev/null | awk '/seconds time elapsed/ { print $1 }'
    else
        local start=$EPOCHREALTIME
        for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
        local end=$EPOCHREALTIME
        awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "%.9f\n", (e - s) / n }'
    fi
}

# best <program> <argument>...: the lowest per-run mean of $rounds rounds.
best() {
    local lowest="" value
    for ((round = 0; round < rounds; ++round)); do
        value=$(per_run "$@")
        if [[ -z $lowest ]] || awk -v a="$value" -v b="$lowest" 'BEGIN { exit !(a < b) }'; then lowest=$value; fi
    done
    echo "$lowest"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD

echo "$runs runs per round, best of $rounds rounds, timed with $method; microseconds per run"
printf '%-46s %10s %10s %8s\n' "checker/example" "static" "dynamic" "dyn/stat"
for checker in "${checkers[@]}"; do
    for case_dir in examples/"$checker"/*/; do
        case_dir=${case_dir%/}
        mapfile -t arguments < "$case_dir/args"
        run=$work/$checker-$(basename "$case_dir")
        cp -r "$case_dir" "$run"
        cd "$run"
        static=$(best "$root/build/native/$checker/$checker" "${arguments[@]}")
        dynamic=$(best "$root/build/native-dynamic/$checker/$checker" "${arguments[@]}")
        cd "$root"
        awk -v name="${case_dir#examples/}" -v s="$static" -v d="$dynamic" \
            'BEGIN { printf "%-46s %10.1f %10.1f %8.2f\n", name, s * 1e6, d * 1e6, d / s }'
    done
done

echo
echo "program sizes in bytes (unstripped, as built):"
for checker in "${checkers[@]}"; do
    printf '  %-12s static %9d  dynamic %9d\n' "$checker" \
        "$(stat -c %s "build/native/$checker/$checker")" "$(stat -c %s "build/native-dynamic/$checker/$checker")"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every include of the shared core runs downward: a file in
# common/<layer>/ includes headers of its own layer or of the layers below it,
# and a checker's judging (<checker>/*.cpp, *.h but main.cpp and definition.*) includes only
# the numbers and verdicts layers. Prints each include that runs against the
# grain and fails if there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The layers, lowest first.
layers=(numbers files verdicts protocols frame)
rank() {
    local i
    for i in "${!layers[@]}"; do
        [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

bad=0
# check <file> <highest rank it may include>
check() {
    local file=$1 highest=$2 line target target_rank
    while IFS= read -r line; do
        [[ $line =~ ^#include\ \"([a-z_]+)/[^\"]+\" ]] || continue
        target=${BASH_REMATCH[1]}
        target_rank=$(rank "$target")
        ((target_rank >= 0)) || continue
        if ((target_rank > highest)); then
            echo "${file#"$root"/}: $line (the $target layer is above it)"
            bad=1
        fi
    done <"$file"
}

for layer in "${layers[@]}"; do
    for file in "$root"/common/"$layer"/*.h "$root"/common/"$layer"/*.cpp; do
        [[ -e $file ]] && check "$file" "$(rank "$layer")"
    done
done
for folder in "$root"/*-judge; do
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [[ -e $file ]] || continue
        case $file in
        */main.cpp | */definition.h | */definition.cpp | *_test.cpp) ;;  # the program, its definition and its tests use the frame
        *) check "$file" "$(rank verdicts)" ;;
        esac
    done
done
((bad == 0)) && echo "every include runs downward"
exit "$bad"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The single-file sources of one checker differ only in the protocol they
# name: in their first line and in the define that fixes it. So one of them
# compiled shows that every one compiles, and a program that runs the same
# code with another protocol fixed (cmake/single-file.cmake) stands for that
# protocol's.
#   siblings.sh <single-file folder> <checker>...
set -euo pipefail
folder=$1
shift
status=0
for checker in "$@"; do
    first="" first_source=""
    for source in "$folder/$checker"-*.cpp; do
        protocol=${source##*/"$checker"-}
        protocol=${protocol%.cpp}
        text=$(sed -e "1s/ the $protocol protocol:/ the @ protocol:/" \
                   -e "s/^#define CHECKERS_FIXED_PROTOCOL \"$protocol\"\$/#define CHECKERS_FIXED_PROTOCOL \"@\"/" "$source")
        if ! grep -qx '#define CHECKERS_FIXED_PROTOCOL "@"' <<<"$text"; then
            echo "$source: no line that fixes the protocol $protocol" >&2
            status=1
        elif [[ -z $first_source ]]; then
            first=$text first_source=$source
        elif [[ $text != "$first" ]]; then
            echo "$source differs from $first_source beyond the protocol's name:" >&2
            diff <(printf '%s\n' "$first") <(printf '%s\n' "$text") | head -20 >&2 || true
            status=1
        fi
    done
    [[ -n $first_source ]] || { echo "no single-file sources of $checker in $folder" >&2; status=1; }
done
exit $status

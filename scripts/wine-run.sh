#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build's CMAKE_CROSSCOMPILING_EMULATOR: runs one Windows program
# under Wine, as in `scripts/wine-run.sh <program.exe> [<argument>...]`.
#
# Inside scripts/wine-session.sh (as scripts/test.sh runs the tests) it uses
# that session's prefix and server. Started on its own, by a bare
# `ctest --preset windows` say, it opens a session for this one program:
# right, only a few seconds slower.
#
# Now and then Wine's own Linux side trips over its threads as the process
# ends, after the program has done all its work: the C library's loader
# stops it with "Inconsistency detected by ld.so: dl-fini.c ..." and exit
# status 127 in place of the program's. No Windows program can cause that,
# so such a run is made once more, silently, when its standard input can be
# read again from the start: a regular file or /dev/null, opened again by
# its path.
set -euo pipefail

if [[ -z ${CHECKERS_WINE_SESSION:-} ]]; then
    exec "$(dirname "$0")/wine-session.sh" "$0" "$@"
fi
wine=${CHECKERS_WINE:-wine}

# Standard input as a path to open again, when it is one that can be.
again=""
if [[ -f /dev/stdin || /dev/stdin -ef /dev/null ]]; then
    again=$(readlink -f /dev/stdin)
    [[ -f $again || $again == /dev/null ]] || again=""
fi
if [[ -z $again ]]; then
    exec "$wine" "$@"
fi

# What the program writes is held back until the run that counts.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
"$wine" "$@" >"$output" 2>"$errors" || status=$?
if ((status == 127)) && grep -q '^Inconsistency detected by ld.so: dl-fini\.c' "$errors"; then
    status=0
    "$wine" "$@" <"$again" >"$output" 2>"$errors" || status=$?
fi
cat "$output"
cat "$errors" >&2
exit "$status"

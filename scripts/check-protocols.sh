#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every protocol of common/protocols/protocols.def has what a
# protocol needs beside its row: its file, common/protocols/<name>.cpp,
# defining protocols::<name>; cases in tests/protocol/cases.txt that start a
# checker with --protocol=<name>; and its paragraph, "**<Name>.**", in
# docs/testing-systems.md's "The channels, protocol by protocol". Prints
# what is missing and fails if anything is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mapfile -t names < <(sed -n 's/^CHECKERS_PROTOCOL(\([a-z0-9_]*\),.*/\1/p' common/protocols/protocols.def)
((${#names[@]} > 0)) || { echo "protocols.def lists no protocol"; exit 1; }
channels=$(sed -n '/^## The channels, protocol by protocol/,/^## /p' docs/testing-systems.md)
bad=0
for name in "${names[@]}"; do
    if ! grep -q "^const Protocol protocols::$name{" "common/protocols/$name.cpp" 2>/dev/null; then
        echo "$name: common/protocols/$name.cpp does not define protocols::$name"
        bad=1
    fi
    if ! grep -Eq "^[^#|]*\|[^|]*\|[^|]*\|[^|]*\|[^|]*\| *--protocol=$name( |$)" tests/protocol/cases.txt; then
        echo "$name: no case in tests/protocol/cases.txt starts a checker with --protocol=$name"
        bad=1
    fi
    if ! grep -iq "^\*\*$name\.\*\*" <<<"$channels"; then
        echo "$name: no paragraph \"**$name.**\" in docs/testing-systems.md, The channels, protocol by protocol"
        bad=1
    fi
done
((bad == 0)) && echo "${#names[@]} protocols, each with its file, cases and paragraph: ${names[*]}"
exit "$bad"

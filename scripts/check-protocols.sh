#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every protocol of common/protocols/protocols.def has what a
# protocol needs beside its row: its file, common/protocols/<name>.cpp,
# defining protocols::<name>; cases in tests/protocol/cases.txt that start a
# checker with --protocol=<name>; and its paragraph, "**<Name>.**", in
# docs/testing-systems.md's "The channels, protocol by protocol". And the
# prose that names every protocol by hand names it: the synopsis of each man
# page (\-\-protocol=<name>), README.md's and packaging/README.txt's
# command lines (--protocol=<name>), and each checker's "Other testing
# systems" section in docs/<checker>.md (--protocol=<name> or `<name>`).
# Prints what is missing and fails if anything is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mapfile -t names < <(sed -n 's/^CHECKERS_PROTOCOL(\([a-z0-9_]*\),.*/\1/p' common/protocols/protocols.def)
((${#names[@]} > 0)) || { echo "protocols.def lists no protocol"; exit 1; }
channels=$(sed -n '/^## The channels, protocol by protocol/,/^## /p' docs/testing-systems.md)
checkers=(seq-judge edge-judge vote-judge perm-judge)
# require_named <file> <text> <regex>: says where the protocol is missing.
require_named() {
    grep -Eq -- "$3" <<<"$2" || { echo "$name: not named in $1"; bad=1; }
}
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
    for checker in "${checkers[@]}"; do
        require_named "man/$checker.1" "$(<"man/$checker.1")" "\\\\-\\\\-protocol=$name([^a-z0-9_]|\$)"
        require_named "docs/$checker.md, Other testing systems" \
            "$(sed -n '/^## Other testing systems/,/^## /p' "docs/$checker.md")" "(--protocol=|\`)$name([^a-z0-9_]|\$)"
    done
    for file in README.md packaging/README.txt; do
        require_named "$file" "$(<"$file")" "--protocol=$name([^a-z0-9_]|\$)"
    done
done
((bad == 0)) && echo "${#names[@]} protocols, each with its file, cases and paragraph, and named in the man pages, READMEs and docs: ${names[*]}"
exit "$bad"

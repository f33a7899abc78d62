#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders each manual page as man shows it and fails on any warning from man
# or groff (unknown macros and escapes, lines that cannot be filled, ...).
#   scripts/check-man.sh <page.1 or page.1.gz>...
set -euo pipefail

status=0
for page in "$@"; do
    # What man itself says, and groff's -ww (every warning) on the same page.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || echo "man failed")
    warnings+=$(zcat -f "$page" | LC_ALL=C.UTF-8 groff -k -man -ww -z -Tutf8 2>&1 || echo "groff failed")
    if [[ -n $warnings ]]; then
        echo "$page:"
        echo "$warnings" | sed 's/^/  /'
        status=1
    else
        echo "$page: no warnings"
    fi
done
exit "$status"

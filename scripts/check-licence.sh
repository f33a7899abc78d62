#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every source file and script of the project names its licence
# in its first two lines (the second after a #! line), and that a single-file
# source carries the licence notice at its top. Prints each file that does
# not and fails if there is one.
#   scripts/check-licence.sh [<single-file source>...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bad=0
while IFS= read -r file; do
    if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "$file: no SPDX-License-Identifier line"
        bad=1
    fi
done < <(find common seq-judge edge-judge vote-judge perm-judge tests scripts bench fuzz cmake .ci CMakeLists.txt \
              -path tests/golden -prune -o -path tests/protocol -prune -o -path bench/data -prune -o \
              -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.in' -o -name '*.sh' -o -name '*.py' \
                         -o -name '*.cmake' -o -name CMakeLists.txt -o -path .ci/run \) -print | sort)
for source in "$@"; do
    if ! head -n 30 "$source" | grep -q 'SPDX-License-Identifier: MIT' ||
       ! head -n 30 "$source" | grep -q 'Permission is hereby granted'; then
        echo "$source: no licence notice at its top"
        bad=1
    fi
done
((bad == 0)) && echo "every file names its licence"
exit "$bad"

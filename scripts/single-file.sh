#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints one self-contained C++ source of a checker with a protocol fixed:
# what a jury uploads to Polygon, names in DMOJ's init.yml, or builds as
# CMS's "checker". It builds with the compiler alone:
#     scripts/single-file.sh seq-judge testlib > seq-judge-testlib.cpp
#     g++ -O2 -std=c++17 -o checker seq-judge-testlib.cpp
# (for CMS add -static; for Windows, i686-w64-mingw32-g++-posix ... -static).
# Such a program never starts a second thread (CHECKERS_SINGLE_THREAD).
#
# With --max-score=N the source also has the full score N fixed in it, for a
# system that passes none and takes no options (Polygon): one line more,
# "#define CHECKERS_FIXED_MAX_SCORE N", and nothing else differs. In the same
# way --jury-details=on adds "#define CHECKERS_FIXED_JURY_DETAILS 1": the
# jury's details also on the channels a contestant may see (Hydro's lemon
# and kattis types show them to the submitter).
#
# A build makes every protocol's source of a checker at once, into a folder,
# <folder>/<checker>-<protocol>.cpp: the same bytes as one at a time, with
# the shared part put together once:
#     scripts/single-file.sh --every-protocol <folder> <checker>
#
# The project's own headers are put in where they are first included, every
# other file once, in the order the includes meet them; the sources of the
# shared core follow, then the checker's judging, its definition and its main.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# The protocols, from their one list: "<name> <full score>" a line.
protocol_rows=$(sed -n 's/^CHECKERS_PROTOCOL(\([a-z0-9_]*\), \([a-z]*\)\(, windows\)\{0,1\})$/\1 \2/p' "$root/common/protocols/protocols.def")
protocol_names=$(cut -d' ' -f1 <<<"$protocol_rows" | tr '\n' ' ')
usage="usage: $0 <checker> <protocol> [--max-score=N] [--jury-details=on]   (checker: seq-judge edge-judge vote-judge perm-judge; protocol: ${protocol_names}original)
       $0 --every-protocol <folder> <checker>"
every_folder=""
if [[ ${1:-} == --every-protocol ]]; then
    if (($# != 3)); then
        echo "$usage" >&2
        exit 2
    fi
    every_folder=$2
    [[ -d $every_folder ]] || { echo "$0: no folder \"$every_folder\"" >&2; exit 2; }
    set -- "$3" "${protocol_names%% *}"
fi
if (($# < 2 || $# > 4)); then
    echo "$usage" >&2
    exit 2
fi
checker=$1
protocol=$2
shift 2
max_score=""
jury_details=""
for option in "$@"; do
    if [[ $option == --jury-details=on && -z $jury_details ]]; then
        jury_details=1
    elif [[ $option == --max-score=* && -z $max_score ]]; then
        if [[ ! $option =~ ^--max-score=([0-9]{1,10})$ ]] || ((10#${BASH_REMATCH[1]} > 2147483647)); then
            echo "$0: \"$option\" is not --max-score=N with N a whole number from 0 to 2147483647" >&2
            exit 2
        fi
        max_score=$((10#${BASH_REMATCH[1]}))
    else
        echo "$0: \"$option\" is not --max-score=N or --jury-details=on, or is given twice" >&2
        echo "$usage" >&2
        exit 2
    fi
done
case $checker in
seq-judge | edge-judge | vote-judge | perm-judge) ;;
*) echo "$0: unknown checker \"$checker\"" >&2; exit 2 ;;
esac
full_score=fixable  # the original protocol's row, as it were
if [[ $protocol != original ]]; then
    full_score=$(awk -v name="$protocol" '$1 == name { print $2 }' <<<"$protocol_rows")
    [[ -n $full_score ]] || { echo "$0: unknown protocol \"$protocol\"" >&2; exit 2; }
fi
if [[ -n $jury_details && $protocol == original ]]; then
    echo "$0: the original protocol's report holds the message alone; --jury-details is for the others" >&2
    exit 2
fi
if [[ -n $max_score && $protocol == original ]]; then
    echo "$0: the original protocol takes the full score on its command line; --max-score is for the others" >&2
    exit 2
fi
# Systems that turn a percentage into points themselves (SIO2, SYZOJ) or pass
# the full score (Lemon): a fixed one would only stand in their way.
if [[ -n $max_score && $full_score == own ]]; then
    echo "$0: $protocol gives the full score itself, or none; --max-score is not for it" >&2
    exit 2
fi
base=${checker//-/_}

declare -A seen=()
platform_file=""  # set while a file for one platform is put in

# The project's version, for the header CMake makes from version.h.in.
version=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n $version ]] || { echo "$0: no VERSION in CMakeLists.txt's project()" >&2; exit 1; }

# emit <file>: the file with its project includes expanded in place, once each.
emit() {
    local file=$1 line name found
    # A .def list is put in wherever it is included: each include expands it
    # in its own way.
    [[ $file != *.def && -n ${seen[$file]:-} ]] && return 0
    seen[$file]=1
    printf '// ---- %s\n' "${file#"$root"/}"
    while IFS= read -r line || [[ -n $line ]]; do
        if [[ $line =~ ^#include\ \"([^\"]+)\" ]]; then
            name=${BASH_REMATCH[1]}
            found=""
            for dir in "$root/common" "$root/common/frame" "$root/$checker"; do
                if [[ -f $dir/$name ]]; then found=$dir/$name; break; fi
                # A header the build generates: its template, filled in here.
                if [[ -f $dir/$name.in ]]; then found=$dir/$name.in; break; fi
            done
            if [[ $found == *.in ]]; then
                if [[ -z ${seen[$found]:-} ]]; then
                    seen[$found]=1
                    printf '// ---- %s\n' "${found#"$root"/}"
                    sed -e '/^#pragma once$/d' -e '/^\/\/ SPDX-License-Identifier:/d' \
                        -e "s/@PROJECT_VERSION@/$version/g" "$found"
                fi
                continue
            fi
            if [[ -z $found ]]; then
                echo "$0: $file includes \"$name\", which is not in the project" >&2
                exit 1
            fi
            if [[ -n $platform_file && $found != *.def && -z ${seen[$found]:-} ]]; then
                echo "$0: $file includes \"$name\", which no other source has put in before it" >&2
                exit 1
            fi
            emit "$found"
        elif [[ $line != "#pragma once" && $line != "// SPDX-License-Identifier: "* ]]; then
            # The licence is said once, at the top.
            printf '%s\n' "$line"
        fi
    done <"$file"
}

# emit_platform_files <layer> <platform> <opening guard> <closing guard>: the
# layer's <name>_<platform>.cpp files, each whole between the two lines.
emit_platform_files() {
    local source
    for source in "$root"/common/$1/*_"$2".cpp; do
        [[ -e $source ]] || continue
        platform_file=1
        printf '%s\n' "$3"
        emit "$source"
        printf '%s\n' "$4"
        platform_file=""
    done
}

# head <protocol>: the lines before the code, the protocol's among them.
head() {
    printf '// %s, speaking the %s protocol: one self-contained source.\n' "$checker" "$1"
    printf '// Made by scripts/single-file.sh from the answer checkers project; edit\n'
    printf '// the project, not this file.\n'
    # The licence travels with the source, which juries copy alone into their
    # problem packages.
    printf '//\n// SPDX-License-Identifier: MIT\n//\n'
    sed -e 's|^|// |' -e 's| $||' "$root/LICENSE"
    if [[ $1 != original ]]; then
        printf '#define CHECKERS_FIXED_PROTOCOL "%s"\n' "$1"
    fi
    if [[ -n $max_score ]]; then
        printf '#define CHECKERS_FIXED_MAX_SCORE %s\n' "$max_score"
    fi
    if [[ -n $jury_details ]]; then
        printf '#define CHECKERS_FIXED_JURY_DETAILS 1\n'
    fi
}

# body: the code, the same for every protocol.
body() {
    # The file is C++17. Compilers that default to C++14 (g++ 9 and 10, as UOJ
    # and HUSTOJ call them, without -std=) get this one line instead of a page
    # of errors about C++17's library; the rest is skipped.
    printf '#if !(__cplusplus >= 201703L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L))\n'
    printf '#error "This checker is C++17: compile it with -std=c++17 (on UOJ, add -std=c++17 to the g++ lines of web/app/libs/uoj-data-lib.php; on HUSTOJ, build spj with g++ -std=c++17)"\n'
    printf '#else\n'
    # One thread only: the file must build with any compiler and thread model,
    # and run in sandboxes that kill a program for starting a thread.
    printf '#define CHECKERS_SINGLE_THREAD\n'
    # The layers of the shared core, lowest first. A layer's code for one
    # platform (<name>_posix.cpp, <name>_win32.cpp, of which the build takes one)
    # comes whole under its guard, after the layer's other sources, so that the
    # one source builds for Linux and for Windows alike. Such a file includes no
    # project header that the others have not already put in: a header put in
    # under a guard would be missing on the other platform.
    for layer in numbers files verdicts protocols frame; do
        for source in "$root"/common/$layer/*.cpp; do
            case $source in
            *_test.cpp | *_posix.cpp | *_win32.cpp) continue ;;
            esac
            emit "$source"
        done
        emit_platform_files "$layer" posix '#ifndef _WIN32' '#endif  // !_WIN32'
        emit_platform_files "$layer" win32 '#ifdef _WIN32' '#endif  // _WIN32'
    done
    emit "$root/$checker/$base.cpp"
    emit "$root/$checker/definition.cpp"
    emit "$root/$checker/main.cpp"
    printf '#endif  // C++17\n'
}

if [[ -n $every_folder ]]; then
    shared=$(mktemp "$every_folder/.$checker.XXXXXX")
    trap 'rm -f "$shared" "$shared".*' EXIT
    body >"$shared"
    for each in $protocol_names; do
        head "$each" | cat - "$shared" >"$shared.$each"
        mv "$shared.$each" "$every_folder/$checker-$each.cpp"
    done
else
    head "$protocol"
    body
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the packages that scripts/package.sh left in dist/:
#   - lintian finds no error and no warning in the .deb;
#   - the .deb's programs, unpacked with dpkg-deb -x into an otherwise empty
#     folder tree, are static ("not a dynamic executable") and run the demo's
#     examples (examples/<checker>/<case>/) in that tree as their root, with
#     an empty environment, giving the same reports as build/native's
#     programs; the tree holds no shared library for them to find;
#   - the .deb carries the MIT licence in its copyright file;
#   - the .tar.gz holds the programs, manual pages and LICENSE at its top, the
#     manual pages render without warnings;
#   - the .tar.gz also holds the single-file sources, and one of them builds
#     with the compiler alone;
#   - the .zip holds the four .exe files and each with the protocol of a
#     Windows system fixed (the rows of protocols.def marked windows:
#     <checker>-lemon.exe, -testlib.exe, -pc2.exe, -contester.exe, which speak
#     them, where Wine runs), LICENSE.txt, README.txt with CR LF line
#     ends, testing-systems.md with the checkers' notes it links to (every link
#     of it is a file beside it), and the single-file sources, and the .exe
#     files import only system DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
scripts/install-deps.sh package
checkers=(seq-judge edge-judge vote-judge perm-judge)
# Every protocol has its single-file source (common/protocols/protocols.def).
mapfile -t protocols < <(sed -n 's/^CHECKERS_PROTOCOL(\([a-z0-9_]*\),.*/\1/p' common/protocols/protocols.def)
# The Windows zip carries each checker with each protocol marked windows fixed.
mapfile -t windows_protocols < <(sed -n 's/^CHECKERS_PROTOCOL(\([a-z0-9_]*\),.*, windows)$/\1/p' common/protocols/protocols.def)

one() {  # one <glob>: the single file dist/ holds for the glob
    local found=(dist/$1)
    if [[ ${#found[@]} -ne 1 || ! -f ${found[0]} ]]; then
        echo "expected one dist/$1, found: ${found[*]}" >&2
        exit 1
    fi
    echo "${found[0]}"
}
deb=$(one 'answer-checkers_*_amd64.deb')
tgz=$(one 'answer-checkers-*-linux-x86_64.tar.gz')
zip=$(one 'answer-checkers-*-windows-i686.zip')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
# As root, lintian warns on every run that it runs as root: left out.
lintian_status=0
lintian_output=$(lintian --fail-on error,warning --info "$deb" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<< "$lintian_output" || true
if ((lintian_status != 0)); then
    echo "lintian: errors or warnings in $deb" >&2
    exit 1
fi
echo "lintian: no errors, no warnings"

tree=$work/root
dpkg-deb -x "$deb" "$tree"
for checker in "${checkers[@]}"; do
    program=$tree/usr/bin/$checker
    linkage=$(ldd "$program" 2>&1 || true)
    echo "$checker: ldd: ${linkage//$'\t'/}"
    [[ $linkage == *"not a dynamic executable"* ]] || { echo "$checker is linked dynamically" >&2; exit 1; }
done
# The licence is in the copyright file, and nowhere else in the tree.
grep -q '^License: MIT' "$tree/usr/share/doc/answer-checkers/copyright" || { echo "the copyright file names no MIT licence" >&2; exit 1; }
[[ -z $(find "$tree" -name 'LICENSE*' -print) ]] || { echo "the package holds a LICENSE outside its copyright file" >&2; exit 1; }
libraries=$(find "$tree" \( -name '*.so' -o -name '*.so.*' -o -name 'ld-linux*' \) -print)
[[ -z $libraries ]] || { echo "the package holds shared libraries: $libraries" >&2; exit 1; }

# in_tree <folder in the tree> <program> <argument>...: runs the program with the
# tree as its root (the tree holds nothing but the package and the case), no
# environment, no network. Where this machine allows no new root, the program
# runs from the tree with no environment at all, which still proves it needs no
# library: there is none at the path it was linked for.
isolation=none
if unshare --root="$tree" --wd=/ --net --ipc --uts /usr/bin/seq-judge --version >/dev/null 2>&1; then
    isolation=root
elif unshare --user --map-root-user --root="$tree" --wd=/ --net /usr/bin/seq-judge --version >/dev/null 2>&1; then
    isolation=user
fi
in_tree() {
    local folder=$1 program=$2
    shift 2
    case $isolation in
    root) env -i unshare --root="$tree" --wd="$folder" --net --ipc --uts "$program" "$@" ;;
    user) env -i unshare --user --map-root-user --root="$tree" --wd="$folder" --net "$program" "$@" ;;
    none) (cd "$tree$folder" && env -i "$tree$program" "$@") ;;
    esac
}
case $isolation in
root | user) echo "the examples run with the unpacked tree as their root (unshare --root, $isolation)"
    # A dynamically linked program finds nothing there: the check has teeth.
    cp /usr/bin/true "$tree/probe-dynamic"
    if in_tree / /probe-dynamic 2>/dev/null; then
        echo "a dynamically linked program ran in the tree: libraries are reachable" >&2
        exit 1
    fi
    rm "$tree/probe-dynamic" ;;
none) echo "this machine allows no new root: the examples run from the tree with env -i" ;;
esac

cases=0
for case_dir in examples/*-judge/*/; do
    case_dir=${case_dir%/}
    checker=$(basename "$(dirname "$case_dir")")
    name=$(basename "$case_dir")
    mapfile -t arguments < "$case_dir/args"
    mkdir -p "$tree/cases/$checker-$name" "$work/built/$checker-$name"
    cp -r "$case_dir"/. "$tree/cases/$checker-$name/"
    in_tree "/cases/$checker-$name" "/usr/bin/$checker" "${arguments[@]}"
    report=$tree/cases/$checker-$name/report
    [[ -f $report ]] || { echo "$case_dir: no report" >&2; exit 1; }
    printf '%-45s %s\n' "$case_dir:" "$(iconv -f cp1251 -t utf-8 "$report" | tr -d '\r')"
    # The same report as the program that the golden tests tested.
    built=$root_dir/build/native/$checker/$checker
    if [[ -x $built ]]; then
        cp -r "$case_dir"/. "$work/built/$checker-$name/"
        (cd "$work/built/$checker-$name" && "$built" "${arguments[@]}")
        cmp -s "$report" "$work/built/$checker-$name/report" || {
            echo "$case_dir: the packaged $checker reports otherwise than build/native's" >&2
            exit 1
        }
    fi
    cases=$((cases + 1))
done
echo "$cases examples: reports as expected"
for checker in "${checkers[@]}"; do
    echo "$checker --version: $(in_tree / "/usr/bin/$checker" --version)"
done

echo "== $tgz"
tar -tzf "$tgz" | sort > "$work/tgz-files"
for checker in "${checkers[@]}"; do
    grep -qx "[^/]*/bin/$checker" "$work/tgz-files" || { echo "$tgz lacks bin/$checker" >&2; exit 1; }
    grep -qx "[^/]*/share/man/man1/$checker.1.gz" "$work/tgz-files" || { echo "$tgz lacks $checker.1.gz" >&2; exit 1; }
done
grep -qx "[^/]*/LICENSE" "$work/tgz-files" || { echo "$tgz lacks LICENSE at its top" >&2; exit 1; }
grep -c . "$work/tgz-files" | sed 's/$/ entries/'
mkdir "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
(cd "$work/tgz" && "$root_dir/scripts/check-man.sh" */share/man/man1/*.1.gz)
for checker in "${checkers[@]}"; do
    for protocol in "${protocols[@]}"; do
        [[ -f $(echo "$work"/tgz/*/share/answer-checkers/single-file/"$checker-$protocol".cpp) ]] || {
            echo "$tgz lacks single-file/$checker-$protocol.cpp" >&2
            exit 1
        }
    done
done
g++ -O2 -std=c++17 -o "$work/seq-judge-cms" "$work"/tgz/*/share/answer-checkers/single-file/seq-judge-cms.cpp

echo "== $zip"
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$root_dir/$zip")
(cd "$work/zip" && find . -type f | sort | sed 's|^\./||')
expected="LICENSE.txt README.txt"
for checker in "${checkers[@]}"; do
    expected+=" $checker.exe $checker.md"
    for protocol in "${windows_protocols[@]}"; do expected+=" $checker-$protocol.exe"; done
done
expected=$(tr ' ' '\n' <<< "$expected testing-systems.md" | LC_ALL=C sort | tr '\n' ' ')
listed=$(cd "$work/zip" && find . -mindepth 2 -maxdepth 2 -type f -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[[ $listed == "$expected" ]] || {
    echo "$zip holds: $listed, not: $expected" >&2
    exit 1
}
# README.txt with CR LF line ends: every line ends so, and it has lines.
readme=$(echo "$work"/zip/*/README.txt)
[[ $(grep -c $'\r$' "$readme") -gt 10 && $(grep -c $'\r$' "$readme") == $(wc -l < "$readme") ]] || {
    echo "$zip: README.txt has lines without CR LF" >&2
    exit 1
}
# The protocol-fixed programs speak their protocol without the option (where
# Wine runs them): the lemon one writes its score file, the testlib and
# contester ones exit with their own statuses, the pc2 one writes its result.
if command -v wine > /dev/null; then
    printf '1 2 3\n' > "$work/output"; printf '1 2 4\n' > "$work/answer"; : > "$work/input"
    (cd "$work" && WINEDEBUG=-all wine "$(echo zip/*/seq-judge-lemon.exe)" input output answer 10 score message) 2>/dev/null
    [[ $(tr -d '\r\n' < "$work/score") == 0 ]] || { echo "seq-judge-lemon.exe: score $(cat "$work/score")" >&2; exit 1; }
    status=0
    (cd "$work" && WINEDEBUG=-all wine "$(echo zip/*/seq-judge-testlib.exe)" input output answer) > /dev/null 2>&1 || status=$?
    [[ $status == 1 ]] || { echo "seq-judge-testlib.exe: exit $status, not 1 (wrong answer)" >&2; exit 1; }
    status=0
    (cd "$work" && WINEDEBUG=-all wine "$(echo zip/*/seq-judge-contester.exe)" input output answer) > /dev/null 2>&1 || status=$?
    [[ $status == 171 ]] || { echo "seq-judge-contester.exe: exit $status, not 171 (wrong answer)" >&2; exit 1; }
    status=0
    (cd "$work" && WINEDEBUG=-all wine "$(echo zip/*/seq-judge-pc2.exe)" input output answer pc2.xml) > /dev/null 2>&1 || status=$?
    [[ $status == 1 ]] || { echo "seq-judge-pc2.exe: exit $status, not 1 (wrong answer)" >&2; exit 1; }
    grep -q 'outcome="No - Wrong Answer" security="pc2.xml"' "$work/pc2.xml" ||
        { echo "seq-judge-pc2.exe: no wrong answer in its result" >&2; exit 1; }
    echo "the protocol-fixed programs speak lemon, testlib, contester and pc2 without the option"
fi
for target in $(grep -o '](\([^)#]*\)' "$work"/zip/*/testing-systems.md | sed 's/^](//' | sort -u); do
    [[ -f $(echo "$work"/zip/*/"$target") ]] || { echo "$zip: testing-systems.md links to $target, which it lacks" >&2; exit 1; }
done
sources=$(cd "$work/zip" && find . -path '*/single-file/*.cpp' | wc -l)
[[ $sources == $((${#checkers[@]} * ${#protocols[@]})) ]] || { echo "$zip holds $sources single-file sources" >&2; exit 1; }
(cd "$work/zip" && "$root_dir/scripts/check-imports.sh" */*.exe)
echo "packages checked"

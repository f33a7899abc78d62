#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Things a contestant's program can leave in the working folder before the
# checker runs there: links, folders and read-only files named "report",
# named pipes and devices in place of the files, paths in several scripts.
# Each row plants one in a fresh working folder, runs the checker, and checks
# the report's bytes, the exit status, standard error, that nothing outside
# the folder changed (a link's target keeps its bytes) and that no temporary
# file is left behind.
#
#   tests/planted/run.sh <build-dir> [<emulator>]
#
# With an emulator (scripts/wine-run.sh) the Windows programs <checker>.exe
# run under it, with the rows that exist on Windows; the locale is C.UTF-8,
# under which Wine's ANSI code page is the Western 1252, so that the paths in
# Cyrillic, Georgian and CJK script can be opened only through the wide calls.
set -uo pipefail
build=$(cd "${1:?usage: run.sh <build-dir> [<emulator>]}" && pwd)
emulator=${2:-}
[[ -z $emulator ]] || emulator=$(realpath "$emulator")
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
platform=posix
suffix=
if [[ -n $emulator ]]; then
    platform=windows
    suffix=.exe
fi

# What a link named "report" points at, outside the working folder: jury
# files that no run may change, and a name that no run may create. Made anew
# for each row.
outside=$work/outside
printf 'jury data\r\n' > "$work/jury.expected"
make_outside() {
    chmod -R u+w "$outside" 2>/dev/null
    rm -rf "$outside"
    mkdir "$outside"
    cp "$work/jury.expected" "$outside/jury"
    cp "$work/jury.expected" "$outside/read-only-jury"
    chmod a-w "$outside/read-only-jury"
}

# A right answer for each checker, as input, output and answer.
base_files() {
    case $1 in
        seq-judge) printf '1 2 3\n' > output; printf '1 2 3\n' > answer ;;
        edge-judge) printf '2\n2\n1\n' > input; printf '1 2\n' > output ;;
        vote-judge)
            printf '3\n2 3\n2 2\n1\n' > input
            printf '5\n1 2 3\n1 3 2\n2 1 3\n2 3 1\n3 1 2\n' > output
            printf '5\n' > answer ;;
        perm-judge) printf '3 2\n1 2\n2 3\n' > input; printf '2 1 2 3\n' > output; printf '2\n' > answer ;;
    esac
}

# row <where> <checker> <case> <setup> <arguments> <expected report> <exit> <stderr>
#   where       both | posix | windows: the platforms the case exists on
#   setup       shell text run in the working folder after the right files are made
#   arguments   shell text: the arguments (redirections and <(...) allowed)
#   report      UTF-8 with \n for each line end (written as CR LF), or
#               NO-REPORT: "report" must end as the folder it was
#   stderr      - for none, or an extended regular expression it must match
row() {
    local where=$1 checker=$2 name=$3 setup=$4 arguments=$5 expected=$6 expected_exit=$7 stderr_pattern=$8
    [[ $where == both || $where == "$platform" ]] || return 0
    local program=$build/$checker/$checker$suffix
    [[ -f $program ]] || return 0
    # The working folder's own name is in Cyrillic: the whole path must work.
    local dir="$work/$checker-$name/Олімпіада тест"
    mkdir -p "$dir"
    local status=ok exit_status=0 started elapsed
    make_outside
    (cd "$dir" && base_files "$checker" && eval "$setup") || status="SETUP FAILED"
    started=$(date +%s%N)
    # The guard only turns a hang into a failure of this row.
    (cd "$dir" && eval "timeout 30 $emulator \"\$program\" $arguments" >/dev/null 2>"$work/stderr") ||
        exit_status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    ((exit_status == 124)) && status=HANG

    local problems=()
    if [[ $expected == NO-REPORT ]]; then
        [[ -d $dir/report ]] || problems+=("report is no longer a folder")
    else
        printf '%b' "${expected//\\n/\\r\\n}" | iconv -f utf-8 -t cp1251 > "$work/expected"
        if [[ -L $dir/report || ! -f $dir/report ]]; then
            problems+=("no report file")
        elif ! cmp -s "$dir/report" "$work/expected"; then
            problems+=("report: $(iconv -f cp1251 -t utf-8 "$dir/report" | tr -d '\r')")
        fi
    fi
    ((exit_status == expected_exit)) || problems+=("exit status $exit_status, expected $expected_exit")
    if [[ $stderr_pattern == - ]]; then
        [[ ! -s $work/stderr ]] || problems+=("stderr: $(cat "$work/stderr")")
    elif ! grep -Eq -- "$stderr_pattern" "$work/stderr"; then
        problems+=("stderr does not match /$stderr_pattern/: $(cat "$work/stderr")")
    fi
    cmp -s "$outside/jury" "$work/jury.expected" || problems+=("the link's target changed")
    cmp -s "$outside/read-only-jury" "$work/jury.expected" || problems+=("the read-only link target changed")
    [[ $(stat -c %a "$outside/read-only-jury") == 444 ]] ||
        problems+=("the read-only link target's mode changed: $(stat -c %a "$outside/read-only-jury")")
    [[ $(ls -A "$outside" | tr '\n' ' ') == "jury read-only-jury " ]] ||
        problems+=("something was made or removed outside: $(ls -A "$outside" | tr '\n' ' ')")
    local leftovers
    leftovers=$(cd "$dir" && ls -A | grep '^\.report' || true)
    [[ -z $leftovers ]] || problems+=("temporary files left: $leftovers")

    [[ $status != ok || ${#problems[@]} -eq 0 ]] || status=FAILED
    [[ $status == ok ]] || failures=$((failures + 1))
    printf '%-11s %-38s %-6s exit %-3s %6d ms\n' "$checker" "$name" "$status" "$exit_status" "$elapsed"
    local problem
    for problem in "${problems[@]}"; do printf '    %s\n' "$problem"; done
    # A read-only folder entry or a pipe must not stop the clean-up.
    chmod -R u+w "$work/$checker-$name" 2>/dev/null
    rm -rf "$work/$checker-$name"
}

printf '%-11s %-38s %-6s %-8s %9s\n' checker case result status time
ARGS='10 input output answer'
SEQ_OK='10 - Всі числа співпадають!\n'
EDGE_OK='10 - Правильна відповідь.\n'
VOTE_OK='10 - Правильна відповідь.\n'
PERM_OK='10 - Правильний розв'"'"'язок.\n'
SEQ_NO_OUTPUT=' 0 - Не вдалось вiдкрити вихiдний файл!\n'
SEQ_NO_ANSWER=' 0 - Не вдалось вiдкрити файл вiдповiдей!\n'
NO_INPUT=' 0 - Не вдалося відкрити вхідний файл!\n'
NO_OUTPUT=' 0 - Не вдалося відкрити вихідний файл!\n'
NO_ANSWER=' 0 - Не вдалося відкрити файл відповідей!\n'
FORGED='printf "100 - Всі числа співпадають!\r\n" | iconv -f utf-8 -t cp1251 > report; chmod a-w report'
NOT_REPLACED='cannot replace "report".*no verdict was written'

# A link named "report": replaced by the verdict, its target never written.
row both  seq-judge  symbolic-link-report-to-a-jury-file "ln -s '$outside/jury' report" "$ARGS" "$SEQ_OK" 0 -
row both  edge-judge symbolic-link-report-to-a-jury-file "ln -s '$outside/jury' report" "$ARGS" "$EDGE_OK" 0 -
row both  vote-judge symbolic-link-report-to-a-jury-file "ln -s '$outside/jury' report" "$ARGS" "$VOTE_OK" 0 -
row both  perm-judge symbolic-link-report-to-a-jury-file "ln -s '$outside/jury' report" "$ARGS" "$PERM_OK" 0 -
row both  vote-judge symbolic-link-report-to-a-read-only-file "ln -s '$outside/read-only-jury' report" "$ARGS" "$VOTE_OK" 0 -
row both  seq-judge  symbolic-link-report-to-nowhere "ln -s '$outside/made-by-the-checker' report" "$ARGS" "$SEQ_OK" 0 -
row both  perm-judge hard-link-report-to-a-jury-file "ln '$outside/jury' report" "$ARGS" "$PERM_OK" 0 -
row both  vote-judge hard-link-report-to-a-jury-file "ln '$outside/jury' report" "$ARGS" "$VOTE_OK" 0 -
row both  edge-judge hard-link-report-to-a-read-only-file "ln '$outside/read-only-jury' report" "$ARGS" "$EDGE_OK" 0 -

# An empty folder named "report" is removed like a planted file.
row both  seq-judge  empty-folder-named-report 'mkdir report' "$ARGS" "$SEQ_OK" 0 -
row both  edge-judge empty-folder-named-report 'mkdir report' "$ARGS" "$EDGE_OK" 0 -
# One with anything in it is never emptied: the report cannot be replaced, no
# verdict, so no success; standard error says what stands there.
row both  vote-judge folder-named-report-holding-a-file 'mkdir report; echo 10 > report/x' "$ARGS" NO-REPORT 3 "$NOT_REPLACED"
row both  perm-judge folder-named-report-holding-a-folder 'mkdir -p report/inner' "$ARGS" NO-REPORT 3 \
    'cannot replace "report": a directory that is not empty.*no verdict was written'

# A read-only report holding a forged full score: replaced by the real verdict.
row both  seq-judge  read-only-report-with-a-forged-score "$FORGED; printf '1 2 4' > output" "$ARGS" \
    ' 0 - Різні числа на 3-ому місці!\n' 0 -
row both  perm-judge read-only-report-with-a-forged-score "$FORGED; printf '3 1 3 2' > output" "$ARGS" \
    " 0 - Не оптимальний розв'язок. Отримано 3, хоча можна 2.\n" 0 -

# A named pipe with no writer reads as empty, at once.
row posix seq-judge  named-pipe-as-output 'rm output; mkfifo output' "$ARGS" ' 0 - Різна кількість чисел у файлах!\n' 0 -
row posix edge-judge named-pipe-as-output 'rm output; mkfifo output' "$ARGS" ' 0 - Не вдалося зчитати потрібну кількість ребер.\n' 0 -
row posix vote-judge named-pipe-as-output 'rm output; mkfifo output' "$ARGS" ' 0 - Не вдалося зчитати кількість делегатів.\n' 0 -
row posix perm-judge named-pipe-as-output 'rm output; mkfifo output' "$ARGS" ' 0 - Не дотримано формат вихідного файлу (1)' 0 -
row posix edge-judge named-pipe-as-input 'rm input; mkfifo input' "$ARGS" ' 0 - Зайві числа у файлі.\n' 0 -
row posix perm-judge named-pipe-as-input 'rm input; mkfifo input' "$ARGS" ' 0 - Не дотримано формат вхідного файлу (1)' 0 -
row posix seq-judge  named-pipe-as-answer 'rm answer; mkfifo answer' "$ARGS" ' 0 - Різна кількість чисел у файлах!\n' 0 -
row posix vote-judge named-pipe-as-answer 'rm answer; mkfifo answer' "$ARGS" ' 0 - Неправильна кількість делегатів.\n' 0 -

# A pipe with a writer still delivers everything: process substitution,
# and standard input named as /dev/stdin.
row posix seq-judge  pipe-with-a-writer-as-output : '10 input <(printf "1 2 3\n") answer' "$SEQ_OK" 0 -
row posix perm-judge pipe-with-a-writer-as-each-file : \
    '10 <(printf "3 2\n1 2\n2 3\n") <(sleep 1; printf "2 1 2 3") <(printf 2)' "$PERM_OK" 0 -
row posix vote-judge standard-input-pipe-as-output : '10 input /dev/stdin answer < <(cat output)' "$VOTE_OK" 0 -

# A device, a socket's place or a folder: a file that cannot be opened.
row posix seq-judge  dev-null-as-output : '10 input /dev/null answer' "$SEQ_NO_OUTPUT" 0 'cannot open "/dev/null": is a device'
row posix seq-judge  dev-zero-as-output : '10 input /dev/zero answer' "$SEQ_NO_OUTPUT" 0 'cannot open "/dev/zero": is a device'
row posix edge-judge dev-zero-as-output : '10 input /dev/zero answer' "$NO_OUTPUT" 0 'is a device'
row posix vote-judge dev-zero-as-input : '10 /dev/zero output answer' "$NO_INPUT" 0 'is a device'
row posix perm-judge dev-zero-as-answer : '10 input output /dev/zero' "$NO_ANSWER" 0 'is a device'
row posix seq-judge  dev-zero-as-answer : '10 input output /dev/zero' "$SEQ_NO_ANSWER" 0 'is a device'
row posix perm-judge dev-null-standard-input-as-output : '10 input /dev/stdin answer < /dev/null' "$NO_OUTPUT" 0 'is a device'
row windows seq-judge device-NUL-as-output : '10 input NUL answer' "$SEQ_NO_OUTPUT" 0 'cannot open "NUL": is a device'
row windows edge-judge device-CON-as-output : '10 input CON answer' "$NO_OUTPUT" 0 'cannot open "CON"'
row both  seq-judge  sparse-100GB-file-as-output 'rm output; truncate -s 100G output' "$ARGS" \
    ' 0 - Не можна зчитати 1-те число!\n' 0 -
row both  perm-judge folder-as-output 'rm output; mkdir output' "$ARGS" "$NO_OUTPUT" 0 'cannot open "output": is a directory'

# Paths in several scripts, under a Western code page on Windows.
row both  seq-judge  cyrillic-paths 'mv output вихід.txt; mv answer відповідь.txt' \
    '10 вхід.txt вихід.txt відповідь.txt' "$SEQ_OK" 0 -
row both  edge-judge georgian-paths 'mv input შემავალი.txt; mv output გამომავალი.txt' \
    '10 შემავალი.txt გამომავალი.txt პასუხი.txt' "$EDGE_OK" 0 -
row both  perm-judge cjk-paths 'mv input 输入.txt; mv output 输出.txt; mv answer 答案.txt' \
    '10 输入.txt 输出.txt 答案.txt' "$PERM_OK" 0 -
row both  vote-judge all-three-scripts-in-folders 'mkdir -p ტესტი/数据/дані; mv input output answer ტესტი/数据/дані' \
    '10 ტესტი/数据/дані/input ტესტი/数据/дані/output ტესტი/数据/дані/answer' "$VOTE_OK" 0 -
row both  seq-judge  missing-file-named-in-cyrillic : '10 x відсутній.txt answer' "$SEQ_NO_OUTPUT" 0 \
    'cannot open "відсутній.txt"'
row both  edge-judge missing-file-named-in-georgian : '10 არ-არის.txt output answer' "$NO_INPUT" 0 \
    'cannot open "არ-არის.txt"'
row both  perm-judge missing-file-named-in-cjk : '10 input output 没有.txt' "$NO_ANSWER" 0 'cannot open "没有.txt"'

exit $((failures > 0))

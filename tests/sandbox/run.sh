#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The limits and channels a sandbox gives a checker: a file-size limit, few
# descriptors, little address space, standard descriptors closed, standard
# output and error that nobody reads, a folder the checker may not write.
# Each row runs one checker in one protocol on a right answer, in a fresh
# working folder, and checks the exit status, the report or the protocol's
# channels, standard error, and that no temporary file is left anywhere in
# the folder. A failure of the checker's own must be told as its own (exit 3
# in the original protocol, testlib and HUSTOJ, 1 under Kattis and CMS, 2
# under SIO2, 1 under Lemon and SYZOJ, 2 under PC^2, 0xA3 under Contester, an
# empty standard error under UOJ), never as a
# verdict on the contestant, and a verdict that did get through must be
# exactly the usual one.
#
#   tests/sandbox/run.sh <build-dir> [<emulator>]
#
# With an emulator (scripts/wine-run.sh) the Windows programs <checker>.exe
# run under it, with the rows that exist there: standard handles closed.
# Limits (prlimit) and another user (setpriv) are Linux's alone.
set -uo pipefail
build=$(cd "${1:?usage: run.sh <build-dir> [<emulator>]}" && pwd)
emulator=${2:-}
[[ -z $emulator ]] || emulator=$(realpath "$emulator")
export LC_ALL=C.UTF-8
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0
# The rows that exist on Windows.
# (A closed standard output with standard input a file is left out: Wine's
# wrapper then holds the output back and cannot hand it on.)
windows_rows=" stdin-closed-kattis stdin-closed-testlib all-closed-original "

# A right answer for each checker, as input, output and answer.
base_files() {
    case $1 in
        seq-judge) printf '1 2 3\n' > output; printf '1 2 3\n' > answer; : > input ;;
        edge-judge) printf '2\n2\n1\n' > input; printf '1 2\n' > output; : > answer ;;
        vote-judge)
            printf '3\n2 3\n2 2\n1\n' > input
            printf '5\n1 2 3\n1 3 2\n2 1 3\n2 3 1\n3 1 2\n' > output
            printf '5\n' > answer ;;
        perm-judge) printf '3 2\n1 2\n2 3\n' > input; printf '2 1 2 3\n' > output; printf '2\n' > answer ;;
    esac
    mkdir feedback
}

# row <checker> <case> <setup> <command> <exit> <checks> <stderr>
#   setup     shell text run in the working folder after the right files are made
#   command   shell text run in the working folder; $P is the program
#   checks    shell text run in the working folder after the run; each line
#             of its output is a problem
#   stderr    - for none, '*' for anything, or an extended regular expression
row() {
    local checker=$1 name=$2 setup=$3 command=$4 expected_exit=$5 checks=$6 stderr_pattern=$7
    local P=$build/$checker/$checker
    if [[ -n $emulator ]]; then
        [[ $windows_rows == *" $name "* && -f $P.exe ]] || return 0
        # One word for the rows' commands: the program under the emulator.
        P=$work/$checker.sh
        printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$emulator" "$build/$checker/$checker.exe" > "$P"
        chmod +x "$P"
    fi
    [[ -f $P ]] || return 0
    local dir=$work/$checker-$name
    mkdir -p "$dir"
    local status=ok exit_status=0
    (cd "$dir" && base_files "$checker" && eval "$setup") || status="SETUP FAILED"
    # The guard only turns a hang into a failure of this row. Standard error
    # is read through a pipe, which no file-size limit touches; standard
    # output is dropped unless the row sends it somewhere.
    # Descriptors inherited from whatever started the test are closed first,
    # so that a limit on descriptors leaves the checker what the row means.
    local close_inherited='for fd in $(ls /proc/$$/fd); do ((fd > 2)) && eval "exec $fd>&-"; done; '
    (cd "$dir" && P=$P timeout 30 bash -c "$close_inherited$command" 2>&1 >/dev/null) | cat > "$work/stderr"
    exit_status=${PIPESTATUS[0]}
    ((exit_status == 124)) && status=HANG

    local problems=()
    ((exit_status == expected_exit)) || problems+=("exit status $exit_status, expected $expected_exit")
    if [[ $stderr_pattern == - ]]; then
        [[ ! -s $work/stderr ]] || problems+=("stderr: $(cat "$work/stderr")")
    elif [[ $stderr_pattern != '*' ]] && ! grep -Eq -- "$stderr_pattern" "$work/stderr"; then
        problems+=("stderr does not match /$stderr_pattern/: $(cat "$work/stderr")")
    fi
    local problem
    while IFS= read -r problem; do
        [[ -n $problem ]] && problems+=("$problem")
    done < <(cd "$dir" && eval "$checks" 2>&1)
    local leftovers
    leftovers=$(cd "$dir" && find . -name '*.tmp' | tr '\n' ' ')
    [[ -z $leftovers ]] || problems+=("temporary files left: $leftovers")

    [[ $status != ok || ${#problems[@]} -eq 0 ]] || status=FAILED
    [[ $status == ok ]] || failures=$((failures + 1))
    printf '%-11s %-44s %-6s exit %s\n' "$checker" "$name" "$status" "$exit_status"
    for problem in "${problems[@]}"; do printf '    %s\n' "$problem"; done
    chmod -R u+w "$dir" 2>/dev/null
    rm -rf "$dir"
}

# Checks, each printing a problem when it fails.
report_is() {  # report_is <UTF-8 line with \n>
    printf '%b' "${1//\\n/\\r\\n}" | iconv -f utf-8 -t cp1251 > ../expected-report
    if [[ ! -f report ]]; then
        echo "no report"
    elif ! cmp -s report ../expected-report; then
        echo "report: $(iconv -f cp1251 -t utf-8 report | tr -d '\r')"
    fi
}
no_report() { [[ ! -e report ]] || echo "a report was left: $(iconv -f cp1251 -t utf-8 report)"; }
file_has() {  # file_has <file> <extended regular expression>
    grep -Eq -- "$2" "$1" 2>/dev/null || echo "$1 does not match /$2/: $(cat "$1" 2>/dev/null)"
}
file_is_empty() { [[ ! -s $1 ]] || echo "$1 is not empty: $(cat "$1")"; }
no_file() { [[ ! -e $1 ]] || echo "$1 was written: $(cat "$1")"; }

printf '%-11s %-44s %-6s %s\n' checker case result status
FAILED_LINE=' 0 - Помилка перевірки\n'
EDGE_OK='10 - Правильна відповідь.\n'
VOTE_OK='10 - Правильна відповідь.\n'
PERM_OK='10 - Правильний розв'"'"'язок.\n'
ARGS='10 input output answer'

# --- A file-size limit (isolate and ejudge set one): every write to a file
# fails with EFBIG instead of killing the checker, the temporary file is
# removed, and the verdict that could not be written is the checker's failure.
row seq-judge  fsize-original 'echo "10 - forged" > report' \
    'prlimit --fsize=0 -- "$P" 10 input output answer' 3 no_report 'File too large; no verdict was written'
row perm-judge fsize-original '' \
    'prlimit --fsize=0 -- "$P" 10 input output answer' 3 no_report 'File too large'
row edge-judge fsize-kattis '' \
    'prlimit --fsize=0 -- "$P" --protocol=kattis input answer feedback/ < output' 1 \
    'no_file feedback/judgemessage.txt; no_file feedback/teammessage.txt' 'File too large'
row vote-judge fsize-testlib-result-file '' \
    'prlimit --fsize=0 -- "$P" --protocol=testlib --max-score=10 input output answer result.txt 2>/dev/null' 3 \
    'no_file result.txt' -
# testlib's verdict is the exit status: a message lost on a full standard
# error changes nothing.
row seq-judge  fsize-testlib-stderr-file '' \
    'prlimit --fsize=0 -- "$P" --protocol=testlib input output answer 2>stderr.txt >/dev/null' 0 \
    'file_is_empty stderr.txt' -
row perm-judge fsize-cms-stdout-file '' \
    'prlimit --fsize=0 -- "$P" --protocol=cms input answer output > stdout.txt' 1 \
    'file_is_empty stdout.txt' 'cannot write the score on standard output'

# --- Standard output and error that nobody reads: no SIGPIPE, the verdict's
# own channel decides.
row seq-judge  broken-pipes-testlib '' \
    '{ sleep 0.3; "$P" --protocol=testlib input output answer 2>&1; echo $? > status; } | true; exit $(<status)' \
    0 '' -
row edge-judge broken-pipes-testlib-wrong 'printf "2 1\n" > output' \
    '{ sleep 0.3; "$P" --protocol=testlib input output answer 2>&1; echo $? > status; } | true; exit $(<status)' \
    1 '' -
row vote-judge broken-stdout-cms '' \
    '{ sleep 0.3; "$P" --protocol=cms input answer output; echo $? > status; } | true; exit $(<status)' \
    1 '' 'cannot write the score on standard output'
row seq-judge  broken-stderr-original 'rm output' \
    '{ sleep 0.3; "$P" 10 input output answer 2>&1 >/dev/null; echo $? > status; } | true; exit $(<status)' \
    0 "report_is ' 0 - Не вдалось вiдкрити вихiдний файл!\\n'" -

# --- Few descriptors: a file the checker cannot open for want of them is its
# own failure, never the contestant's wrong answer.
row edge-judge nofile-original '' \
    'prlimit --nofile=4 -- "$P" 10 input output answer' 3 "report_is '$FAILED_LINE'" 'Too many open files'
row edge-judge nofile-testlib '' \
    'prlimit --nofile=4 -- "$P" --protocol=testlib input output answer' 3 '' '^FAIL .*Too many open files'
row seq-judge  nofile-cms '' \
    'prlimit --nofile=4 -- "$P" --protocol=cms input answer output > stdout.txt' 1 'file_is_empty stdout.txt' \
    'Too many open files'
row vote-judge nofile-kattis '' \
    'prlimit --nofile=4 -- "$P" --protocol=kattis input answer feedback/ < output' 1 \
    "file_has feedback/judgemessage.txt 'Too many open files'; no_file feedback/teammessage.txt" '*'

# --- Little address space: memory that runs out is the checker's own failure
# in every protocol, with " 0 - Помилка перевірки" where a report is wanted.
# A chain of 200,000 servers, whose tables outgrow the limit inside the
# judging: perm-judge's own message, which has no line end.
CHAIN='awk "BEGIN { n = 200000; print n, n - 1; for (i = 1; i < n; ++i) print i, i + 1 }" > input
       awk "BEGIN { n = 200000; printf \"%d\", n - 1; for (i = 1; i <= n; ++i) printf \" %d\", i; print \"\" }" > output
       echo 199999 > answer'
row perm-judge address-space-original "$CHAIN" \
    'prlimit --as=3000000 -- "$P" 10 input output answer' 3 "report_is ' 0 - Помилка перевірки'" \
    'the judging failed: std::bad_alloc'
row perm-judge address-space-enough "$CHAIN" \
    'prlimit --as=8000000 -- "$P" 10 input output answer' 0 "report_is \"$PERM_OK\"" -
# A vote table of 800 candidates, 2.5 MB once read.
TABLE='awk "BEGIN { n = 800; print n; for (c = 0; c < n; ++c) { k = c ? n - c : n - 1; line = \"\";
                 for (s = 0; s < k; ++s) line = line \" 1\"; print line } }" > input'
row vote-judge address-space-original "$TABLE" \
    'prlimit --as=3000000 -- "$P" 10 input output answer' 3 "report_is '$FAILED_LINE'" 'bad_alloc'
row vote-judge address-space-testlib "$TABLE" \
    'prlimit --as=3000000 -- "$P" --protocol=testlib --max-score=10 input output answer' 3 '' 'bad_alloc'

# --- Standard descriptors closed: no file the checker opens lands on one.
row edge-judge stdin-closed-kattis '' \
    '"$P" --protocol=kattis input answer feedback/ <&-' 1 \
    "file_has feedback/judgemessage.txt 'standard input (was closed|could not be read)'; no_file feedback/teammessage.txt" '*'
row seq-judge  stdin-closed-testlib '' \
    '"$P" --protocol=testlib input output answer <&-' 0 '' '^ok '
row vote-judge stdout-closed-original '' \
    '"$P" 10 input output answer >&-' 0 "report_is '$VOTE_OK'" -
row perm-judge stdout-closed-cms '' \
    '"$P" --protocol=cms input answer output >&-' 1 '' 'cannot write the score on standard output'
row seq-judge  stdout-closed-kattis '' \
    '"$P" --protocol=kattis input answer feedback/ < output >&-' 42 \
    "file_has feedback/teammessage.txt '.'" -
row edge-judge all-closed-original '' \
    '"$P" 10 input output answer <&- >&- 2>&-' 0 "report_is '$EDGE_OK'" -
row perm-judge stderr-closed-testlib 'printf "2 1 3 2\n" > output' \
    '"$P" --protocol=testlib input output answer 2>&- >/dev/null' 1 '' -

# --- SIO2, Lemon and SYZOJ: their verdict channels are standard output
# (SIO2, SYZOJ) and the score and message files (Lemon); losing one is the
# checker's own failure, which each tells by its own exit status.
row vote-judge fsize-sio2-stdout-file '' \
    'prlimit --fsize=0 -- "$P" --protocol=sio2 input output answer > stdout.txt' 2 \
    'file_is_empty stdout.txt' 'cannot write the verdict on standard output'
row seq-judge  broken-stdout-sio2 '' \
    '{ sleep 0.3; "$P" --protocol=sio2 input output answer; echo $? > status; } | true; exit $(<status)' \
    2 '' 'cannot write the verdict on standard output'
row edge-judge nofile-sio2 '' \
    'prlimit --nofile=4 -- "$P" --protocol=sio2 input output answer > stdout.txt' 2 'file_is_empty stdout.txt' \
    'Too many open files'
row perm-judge fsize-lemon '' \
    'prlimit --fsize=0 -- "$P" --protocol=lemon input output answer 10 score message' 1 \
    'no_file score; no_file message' 'File too large'
row vote-judge nofile-lemon '' \
    'prlimit --nofile=4 -- "$P" --protocol=lemon input output answer 10 score message' 1 \
    'no_file score; no_file message' 'Too many open files'
row seq-judge  stdout-closed-lemon '' \
    '"$P" --protocol=lemon input output answer 5 score message >&-' 0 \
    "file_has score '^5\$'; file_has message 'Всі числа співпадають!'" -
row vote-judge stdout-closed-syzoj 'mv output user_out' \
    '"$P" --protocol=syzoj >&-' 1 '' 'cannot write the score on standard output'
row edge-judge fsize-syzoj-stdout-file 'mv output user_out' \
    'prlimit --fsize=0 -- "$P" --protocol=syzoj > stdout.txt' 1 'file_is_empty stdout.txt' \
    'cannot write the score on standard output'
row perm-judge nofile-syzoj 'mv output user_out' \
    'prlimit --nofile=4 -- "$P" --protocol=syzoj > stdout.txt' 1 'file_is_empty stdout.txt' 'Too many open files'

# --- PC^2 and Contester. PC^2 reads only its result file: when that cannot be
# written there is none (PC^2's "Undetermined"), and a result that could be
# written gives no outcome, so that PC^2 hands the run back unjudged.
# Contester reads testlib's channels with its own exit statuses, 0xA3 the
# checker's failure.
row seq-judge  fsize-pc2 '' \
    'prlimit --fsize=0 -- "$P" --protocol=pc2 input output answer result.txt' 2 \
    'no_file result.txt' 'File too large'
row vote-judge nofile-pc2 '' \
    'prlimit --nofile=4 -- "$P" --protocol=pc2 input output answer result.txt' 2 \
    "grep -qs 'outcome=' result.txt && echo 'result.txt gives an outcome'" 'Too many open files'
row edge-judge fsize-contester '' \
    'prlimit --fsize=0 -- "$P" --protocol=contester input output answer result.txt 2>/dev/null' 163 \
    'no_file result.txt' -
row perm-judge nofile-contester '' \
    'prlimit --nofile=4 -- "$P" --protocol=contester input output answer' 163 '' '^FAIL .*Too many open files'

# UOJ reads standard error alone and ignores the exit status: a failure of
# the checker's own leaves standard error empty ("Checker Judgement Failed")
# with its reason on standard output; a verdict a full standard error cannot
# take leaves it empty too. HUSTOJ reads the exit status alone.
row seq-judge  nofile-uoj '' \
    'prlimit --nofile=4 -- "$P" --protocol=uoj input output answer > stdout.txt' 3 \
    "file_has stdout.txt 'Too many open files'" -
row vote-judge fsize-uoj-stderr-file '' \
    'prlimit --fsize=0 -- "$P" --protocol=uoj input output answer 2>stderr.txt >/dev/null' 0 \
    'file_is_empty stderr.txt' -
row edge-judge stdout-closed-uoj '' \
    '"$P" --protocol=uoj input output answer >&-' 0 '' '^ok '
# A crash (here SIGSEGV sent while the checker waits on a named pipe, held
# open by the row itself) is told the same way.
row seq-judge  crash-uoj 'mkfifo pipe' \
    'exec 3<>pipe; printf "1 " >&3; "$P" --protocol=uoj input pipe answer > stdout.txt & pid=$!; sleep 0.5; kill -SEGV $pid; wait $pid' 3 \
    "file_has stdout.txt 'the checker crashed'" -
row perm-judge nofile-hustoj '' \
    'prlimit --nofile=4 -- "$P" --protocol=hustoj input answer output' 3 '' 'Too many open files'
row seq-judge  stdout-closed-hustoj '' \
    '"$P" --protocol=hustoj input answer output >&-' 0 '' '^Всі числа співпадають!'

# --- A folder the checker may not write, with a plain "report" it may write:
# the verdict goes into it in place. A link, or a report it may not write,
# stays as it was and the run is a failure. Root may write any folder, so as
# root the checker runs as nobody in a folder of root's.
if ((EUID == 0)); then
    RUN_AS='setpriv --reuid=nobody --regid=nogroup --clear-groups --'
    lock_folder() { chown nobody report jury 2>/dev/null; chmod 755 .; }
    deny_report() { chown root report; chmod 644 report; }
else
    RUN_AS=
    lock_folder() { chmod 555 .; }
    deny_report() { chmod 444 report; }
fi
row seq-judge  read-only-folder-plain-report "echo '10 - forged' > report; lock_folder" \
    "$RUN_AS \"\$P\" 5 input output answer" 0 "report_is ' 5 - Всі числа співпадають!\\n'" -
row perm-judge read-only-folder-plain-report "echo '10 - forged' > report; lock_folder" \
    "$RUN_AS \"\$P\" 10 input output answer" 0 "report_is \"$PERM_OK\"" -
row vote-judge read-only-folder-link-report "echo 'jury data' > jury; ln -s jury report; lock_folder" \
    "$RUN_AS \"\$P\" 10 input output answer" 3 "file_has jury '^jury data\$'; [[ -L report ]] || echo 'the link is gone'" \
    'no verdict was written'
row edge-judge read-only-folder-report-not-writable "echo '10 - forged' > report; lock_folder; deny_report" \
    "$RUN_AS \"\$P\" 10 input output answer" 3 "file_has report '^10 - forged'" 'no verdict was written'

# A run killed before its verdict where the old report can only be emptied
# in place: it is emptied at the start, so no stale verdict survives. The
# output is a named pipe whose writer keeps the checker waiting until killed:
# the shell itself, holding the pipe open before the checker starts (a writer
# started beside the checker may come after its first read, which then meets
# the end of an empty pipe); the checker does not inherit it. It is killed
# once the report is emptied.
row seq-judge  read-only-folder-killed-run-leaves-no-stale-report \
    "echo '10 - stale' > report; rm output; mkfifo output; chmod 644 output; lock_folder" \
    "exec 3<>output; $RUN_AS \"\$P\" 10 input output answer 3>&- & pid=\$!; for i in \$(seq 80); do [ -s report ] || break; sleep 0.1; done; kill -9 \$pid; wait \$pid" \
    137 'file_is_empty report' '*'

# --- Errors in opening a file: only what the contestant's program can cause
# (a missing or unreadable output, a link it planted, to nowhere or to a name
# too long) is the file's fault; a path too long for the system, like a call
# the sandbox refuses, is the checker's own failure.
LONG_NAME=$(printf 'o%.0s' {1..300})
row perm-judge overlong-output-path-original '' \
    "\"\$P\" 10 input $LONG_NAME answer" 3 "report_is ' 0 - Помилка перевірки\\n'" 'File name too long'
row edge-judge overlong-output-path-testlib '' \
    "\"\$P\" --protocol=testlib input $LONG_NAME answer" 3 '' '^FAIL .*File name too long'
# A call the sandbox refuses (fcntl, by a seccomp filter) while the output is
# opened: nothing the contestant did.
REFUSE="$build/tests/sandbox_refuse_call"
row seq-judge  refused-call-eperm-original '' \
    "\"$REFUSE\" EPERM \"\$P\" 10 input output answer" 3 "report_is '$FAILED_LINE'" 'Operation not permitted'
row perm-judge refused-call-enosys-kattis '' \
    "\"$REFUSE\" ENOSYS \"\$P\" --protocol=kattis input answer feedback/" 1 \
    "file_has feedback/judgemessage.txt 'Function not implemented'; no_file feedback/teammessage.txt" '*'
row vote-judge planted-link-to-an-overlong-name "rm output; ln -s $LONG_NAME output" \
    '"$P" 10 input output answer' 0 "report_is ' 0 - Не вдалося відкрити вихідний файл!\\n'" 'File name too long'
row seq-judge  planted-link-loop 'rm output; ln -s output output' \
    '"$P" 10 input output answer' 0 "report_is ' 0 - Не вдалось вiдкрити вихiдний файл!\\n'" 'symbolic links'

# --- perm-judge's claimed cost of millions of digits: the cost step's
# verdict with the claim cut, in constant memory, under a small address space.
LONG_CLAIM='printf "1 0\n" > input; echo 0 > answer; { printf 1; head -c 8388608 /dev/zero | tr "\0" 0; printf "\n1\n"; } > output'
row perm-judge long-claim-address-space "$LONG_CLAIM" \
    'prlimit --as=20000000 -- "$P" 10 input output answer' 0 \
    "report_is ' 0 - Ціна отриманої перестановки не рівна 100000000000000000...000000000000000000, а рівна 0.\\n'" -
row perm-judge long-claim-file-size "$LONG_CLAIM" \
    'prlimit --fsize=4096 -- "$P" --protocol=kattis input answer feedback/ < output' 43 \
    "file_has feedback/judgemessage.txt '\\(8388609 characters\\)'" -

# --- A folder named "report": an empty one goes like a planted file; one
# with anything in it is never emptied, and no verdict can be put in place.
row edge-judge empty-folder-named-report 'mkdir report' '"$P" 10 input output answer' 0 "report_is '$EDGE_OK'" -
row vote-judge full-folder-named-report 'mkdir report; echo "10 - forged" > report/verdict' \
    '"$P" 10 input output answer' 3 "[[ -d report ]] || echo 'the folder is gone'; file_has report/verdict forged" \
    'a directory that is not empty'

# --- A small stack (prlimit --stack): no frame of a checker is large, so each
# gives its verdict under 16 KB (the limit counts the environment, hence env -i).
row seq-judge  stack-16k 'printf "1 2 4\n" > output' 'env -i prlimit --stack=16384 -- "$P" 10 input output answer' 0 \
    "report_is ' 0 - Різні числа на 3-ому місці!\\n'" -
row edge-judge stack-16k '' 'env -i prlimit --stack=16384 -- "$P" 10 input output answer' 0 "report_is '$EDGE_OK'" -
row vote-judge stack-16k '' 'env -i prlimit --stack=16384 -- "$P" 10 input output answer' 0 "report_is '$VOTE_OK'" -
row perm-judge stack-16k '' 'env -i prlimit --stack=16384 -- "$P" 10 input output answer' 0 "report_is \"$PERM_OK\"" -

# --- Odd start-up conditions: a umask of 0777 still leaves the report
# readable by its owner; control bytes of a path never reach standard error raw.
row seq-judge  umask-0777 '' 'umask 0777; "$P" 10 input output answer' 0 \
    "report_is '10 - Всі числа співпадають!\\n'; [[ \$(stat -c %a report) == 600 ]] || echo \"mode \$(stat -c %a report)\"" -
row edge-judge control-bytes-in-a-path '' \
    "\"\$P\" 10 input \$'out\\e[31m\\r' answer" 0 "report_is ' 0 - Не вдалося відкрити вихідний файл!\\n'" \
    'cannot open "out\?\[31m\?"'

((failures == 0)) && echo "all sandbox cases pass" || echo "$failures sandbox cases failed"
exit $((failures > 0))

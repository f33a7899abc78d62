#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the verdict sections of the docs and the manual pages against the
checkers' own tables: every line a checker can write is listed in
docs/<checker>.md ("## Verdicts") and in man/<checker>.1 (".SH VERDICTS"),
and every line listed there is one the checker writes.

The lines are read from the sources: the checker's message table
(<checker>/<base>.cpp), the messages of its definition (definition.cpp, with
the frame's shared ones it names) and the frame's own failure line where the
table names it. A field of a message ("%2d", "%02d", "%d", "%s") stands for
whatever the docs put there (N, NN, CLAIM, " 0"); a line without a line end
may be followed by another on the same line (perm-judge's "99 - Біда...").

    tests/verdicts/check_docs.py <project root> [<checker>...]
"""
import re
import shlex
import sys
from pathlib import Path

FIELD = re.compile(r"%(?:2|02)?d|%s")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
SHARED = re.compile(r'inline constexpr std::string_view (k\w+) = "((?:[^"\\]|\\.)*)";')


def unescape(literal):
    return literal.replace("\\n", "\n").replace('\\"', '"').replace("\\\\", "\\")


def shared_constants(root):
    found = {}
    for header in ("common/frame/checker_settings.h", "common/verdicts/verdict.h"):
        for name, text in SHARED.findall((root / header).read_text(encoding="utf-8")):
            found[name] = unescape(text)
    return found


def table_block(source, start):
    """The text of the brace-enclosed initializer that follows `start`."""
    at = source.index(start)
    at = source.index("{", at)
    depth = 0
    for end in range(at, len(source)):
        depth += {"{": 1, "}": -1}.get(source[end], 0)
        if depth == 0:
            return source[at:end + 1]
    raise ValueError("unclosed table after " + start)


def messages(root, checker, shared):
    base = checker.replace("-", "_")
    texts = []
    judging = (root / checker / (base + ".cpp")).read_text(encoding="utf-8")
    table_name = re.search(r"constexpr \w+Message (k\w+Messages)\[\]", judging).group(1)
    definition = (root / checker / "definition.cpp").read_text(encoding="utf-8")
    for block in (table_block(judging, table_name + "[]"), definition):
        # Literals joined by the compiler are joined here too.
        block = re.sub(r'"\s*\n\s*"', "", block)
        texts += [unescape(t) for t in LITERAL.findall(block) if re.match(r"(%2d|%02d| 0|99) - ", unescape(t))]
        texts += [shared[name] for name in sorted(shared) if re.search(r"\b" + name + r"\b", block)]
    return sorted(set(texts))


def pattern(text):
    parts = FIELD.split(text.rstrip("\n"))
    return "(?:.+?)".join(re.escape(part) for part in parts)


def patterns(texts):
    single = [pattern(t) for t in texts]
    joined = [pattern(a) + pattern(b) for a in texts if not a.endswith("\n") for b in texts if b.endswith("\n")]
    return single, joined


def docs_lines(path):
    text = path.read_text(encoding="utf-8")
    section = re.search(r"^## Verdicts\n(.*?)^## ", text, re.S | re.M).group(1)
    return [m.group(1) for m in re.finditer(r"^\| `([^`]*)`", section, re.M)]


ROFF = [("\\ ", " "), ("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\&", ""), ("\\(pc", "·")]


def man_lines(path):
    lines = path.read_text(encoding="utf-8").split("\n")
    start = lines.index(".SH VERDICTS")
    found = []
    for i in range(start + 1, len(lines)):
        if lines[i].startswith(".SH "):
            break
        if lines[i] == ".TP" and re.match(r"\.(B|BI|BR|IB) ", lines[i + 1]):
            words = shlex.split(lines[i + 1].split(" ", 1)[1].replace("\\", "\\\\"))
            line = "".join(words).replace("\\\\", "\\")
            for escape, plain in ROFF:
                line = line.replace(escape, plain)
            found.append(line)
    return found


def check(root, checker, shared):
    texts = messages(root, checker, shared)
    single, joined = patterns(texts)
    problems = []
    listings = {
        "docs/%s.md" % checker: docs_lines(root / "docs" / (checker + ".md")),
        "man/%s.1" % checker: man_lines(root / "man" / (checker + ".1")),
    }
    for where, listed in listings.items():
        for text, regex in zip(texts, single):
            # A line without a line end may have the next one after it.
            matches = re.fullmatch if text.endswith("\n") else re.match
            if not any(matches(regex, line) for line in listed):
                problems.append("%s: %r is not listed" % (where, text))
        for line in listed:
            if not any(re.fullmatch(regex, line) for regex in single + joined):
                problems.append("%s: %r is no line %s writes" % (where, line, checker))
    return len(texts), problems


def main():
    root = Path(sys.argv[1])
    checkers = sys.argv[2:] or ["seq-judge", "edge-judge", "vote-judge", "perm-judge"]
    shared = shared_constants(root)
    failed = False
    for checker in checkers:
        count, problems = check(root, checker, shared)
        for problem in problems:
            print(problem)
        failed = failed or bool(problems)
        print("%s: %d lines, each in the docs and the manual page%s" % (checker, count, " (NOT)" if problems else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

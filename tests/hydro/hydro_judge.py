#!/usr/bin/env python3
"""Judges one output with a Hydro problem's test data the way Hydro's judge
(hydrojudge) does, for the checker types lemon and syzoj:

- puts the checker's source into a copy of the problem folder as a jury
  does: scripts/single-file.sh <checker> <checker type>, under the name
  config.yaml gives it;
- reads config.yaml, as Hydro reads it, for checker_type, checker and the
  subtasks;
- takes the checker's language from its file name, as Hydro does: the last
  dot-separated part, or while no language has that name, that part with
  the one before it ("checker.cc" is cc);
- compiles the checker in a folder of its own, with the language cc set up
  as g++ compiling C++17;
- runs it once per case in a fresh folder holding Hydro's file names and
  with Hydro's command line for the type, and reads the verdict as Hydro
  reads it.

The cases are the lines of cases.txt beside this file; the test of one
case prints "<status> <points> <message>" for each of the problem's cases,
and exits 0 when its one case was judged as the line expects (the message
compared without its line ends).
"""
import argparse
import math
import os
import re
import shutil
import subprocess
import sys

import yaml

# The one language this test sets up, in Hydro's terms.
LANGUAGES = {
    "cc": {"code_file": "foo.cc", "target": "foo", "compile": ["-std=c++17", "-O2", "-Wall", "-o", "foo", "foo.cc"]},
}


def language_of(checker_name):
    """Hydro's rule: "a.b.c" tries "c", then "b.c"; "@" counts as a dot once."""
    parts = checker_name.replace("@", ".", 1).split(".")
    language = parts.pop()
    while parts:
        if language in LANGUAGES:
            return language
        language = parts.pop() + "." + language
    raise SystemExit(f"Hydro would refuse the checker {checker_name!r}: unknown checker language")


def js_number(text):
    """JavaScript's +text: blanks around are ignored, nothing is 0, and
    anything but a decimal number is NaN."""
    text = text.strip()
    if text == "":
        return 0.0
    if re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", text):
        return float(text)
    return math.nan


def read_text(path):
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def judge_lemon(run_folder, full_score):
    """Hydro's lemon type: the verdict is in the files score and message."""
    command = ["./foo", "input", "usrout", "answer", str(full_score), "score", "message"]
    run = subprocess.run(command, cwd=run_folder, capture_output=True)
    if run.returncode != 0:
        return "SystemError", 0, f"Checker returned with status {run.returncode}"
    points = js_number(read_text(os.path.join(run_folder, "score")) or "")
    points = 0 if math.isnan(points) else math.floor(points)
    status = "Accepted" if points == full_score else "WrongAnswer"
    return status, points, read_text(os.path.join(run_folder, "message")) or ""


def judge_syzoj(run_folder, full_score):
    """Hydro's syzoj type: a score out of 100 on standard output, the
    message on standard error; any other end of the run fails the whole
    submission."""
    run = subprocess.run(["./foo"], cwd=run_folder, capture_output=True)
    if run.returncode != 0:
        return "SystemError", 0, f"Checker returned {run.returncode}."
    score = js_number(run.stdout.decode("utf-8", errors="replace"))
    status = "Accepted" if score == 100 else "WrongAnswer"
    points = math.floor(score * full_score / 100) if not math.isnan(score) else 0
    return status, points, run.stderr.decode("utf-8", errors="replace")


# Each type's file names in the checker's folder: what Hydro copies in.
TYPES = {
    "lemon": (judge_lemon, {"input": "input", "output": "usrout", "answer": "answer"}),
    "syzoj": (judge_syzoj, {"input": "input", "output": "user_out", "answer": "answer", "code": "code"}),
}


def read_case(table, name):
    """The line of cases.txt for the case: its fields, blanks around each cut."""
    with open(table, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            fields = [field.strip() for field in line.split("|")]
            if fields[0] == name:
                return dict(zip(["name", "problem", "checker", "output", "input", "status", "points", "message"], fields))
    raise SystemExit(f"no case {name!r} in {table}")


def main():
    arguments = argparse.ArgumentParser(description="Judges one case of cases.txt as Hydro's judge does.")
    arguments.add_argument("--root", required=True, help="the project's folder")
    arguments.add_argument("--case", required=True, help="the case's name in cases.txt")
    arguments.add_argument("--compiler", required=True, help="the C++ compiler of the language cc")
    arguments.add_argument("--work", required=True, help="a scratch folder, emptied first")
    options = arguments.parse_args()
    case_line = read_case(os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases.txt"), options.case)

    def project_file(path):
        return os.path.join(options.root, path)

    shutil.rmtree(options.work, ignore_errors=True)
    problem = os.path.join(options.work, "problem")
    shutil.copytree(project_file(case_line["problem"]), problem)
    with open(os.path.join(problem, "config.yaml"), encoding="utf-8") as file:
        config = yaml.safe_load(file)
    checker_type = config.get("checker_type", "default")
    if checker_type not in TYPES:
        raise SystemExit(f"this test knows the checker types lemon and syzoj, not {checker_type!r}")
    judge, names = TYPES[checker_type]
    with open(os.path.join(problem, config["checker"]), "w", encoding="utf-8") as source:
        subprocess.run(["bash", project_file("scripts/single-file.sh"), case_line["checker"], checker_type],
                       stdout=source, check=True)

    language = LANGUAGES[language_of(config["checker"])]
    build = os.path.join(options.work, "compile")
    os.makedirs(build)
    shutil.copy(os.path.join(problem, config["checker"]), os.path.join(build, language["code_file"]))
    subprocess.run([options.compiler] + language["compile"], cwd=build, check=True)

    results = []
    for subtask in config["subtasks"]:
        for case in subtask["cases"]:
            run_folder = os.path.join(options.work, f"case-{len(results) + 1}")
            os.makedirs(run_folder)
            shutil.copy(os.path.join(build, language["target"]), run_folder)
            sources = {
                "input": os.path.join(problem, case["input"]) if case_line["input"] == "-"
                else project_file(case_line["input"]),
                "output": project_file(case_line["output"]),
                "answer": os.path.join(problem, case["output"]),
            }
            for role, name in names.items():
                if role == "code":
                    open(os.path.join(run_folder, name), "w").close()  # the contestant's source
                else:
                    shutil.copy(sources[role], os.path.join(run_folder, name))
            results.append(judge(run_folder, subtask["score"]))

    for status, points, message in results:
        print(f"{status} {points} {message.rstrip()}")
    if len(results) != 1:
        raise SystemExit(f"one case wanted, {len(results)} judged")
    status, points, message = results[0]
    expected = [case_line["status"], case_line["points"], case_line["message"]]
    if [status, str(points), message.replace("\n", "")] != expected:
        raise SystemExit("expected: " + " ".join(expected))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The steps docs/testing-systems.md tells a jury to take, taken the way each
testing system takes them.

Every file the guide shows (the ejudge wrapper, DMOJ's init.yml, the Kattis
and DOMjudge build and run scripts, ...) lives once in examples/testing-systems/
and is shown there byte for byte ("docs" checks both ways). Each system's
test puts those files where that system wants them and starts them as it
does: programs and scripts by execve with their mode bits and no shell to
fall back on (a script without its #! line fails here as it fails there),
configuration read with the keys the system reads, and the checker's answer
read back through the rules of that system's own judging code.

    steps.py <system> <source-dir> <build-dir> <work-dir>
    steps.py --systems

where <system> is one of SYSTEMS, which --systems prints for the build (it
makes a test of each).
Where the guide tells the jury to change a shown file (another checker's name,
a full score), the test makes the same change, no other.

With STEPS_REGENERATE=1 in the environment, a worked example whose commands
show other output is written anew, in examples/testing-systems/ and where the
guide shows it, instead of failing: after a message changed on purpose, read
the diff and commit it. The checkers' messages the steps expect are read from
the golden reports (tests/golden/), which GOLDEN_REGENERATE=1 writes anew.
"""
import math
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
from pathlib import Path

CHECKERS = ("seq-judge", "edge-judge", "vote-judge", "perm-judge")


class StepFailed(Exception):
    pass


def require(condition, what):
    if not condition:
        raise StepFailed(what)


class Project:
    def __init__(self, source, build, work):
        self.source = Path(source).resolve()
        self.build = Path(build).resolve()
        self.work = Path(work).resolve()
        self.examples = self.source / "examples" / "testing-systems"

    def example(self, name):
        return (self.examples / name).read_text(encoding="utf-8")

    def program(self, checker):
        return self.build / checker / checker

    def single_file(self, checker, protocol):
        return self.build / "single-file" / f"{checker}-{protocol}.cpp"

    def golden(self, checker, case, name):
        return (self.source / "tests" / "golden" / checker / case / name).read_bytes()

    def folder(self, *parts):
        path = self.work.joinpath(*parts)
        shutil.rmtree(path, ignore_errors=True)
        path.mkdir(parents=True)
        return path


def place(path, content, executable=False):
    """Writes a file as the jury does; `executable` is the guide's chmod +x."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content.encode("utf-8") if isinstance(content, str) else content)
    if executable:
        path.chmod(path.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def start(argv, cwd, stdin=None, env=None, timeout=120):
    """execve, as the systems start checkers: no shell, no PATH search for a
    path with a slash, and a script without #! is an error (ENOEXEC)."""
    stdin_data = stdin if stdin is not None else b""
    try:
        result = subprocess.run([str(a) for a in argv], cwd=cwd, input=stdin_data, capture_output=True,
                                env=env if env is not None else {"PATH": "/usr/bin:/bin"}, timeout=timeout)
    except OSError as error:  # ENOEXEC for a script without #!, EACCES without its x bit
        raise StepFailed(f"{argv[0]} cannot be started: {error}")
    return result.returncode, result.stdout, result.stderr


def compile_cpp(argv, cwd):
    # A compile takes minutes on a busy machine.
    status, out, err = start(argv, cwd, env=dict(os.environ), timeout=900)
    require(status == 0, f"{' '.join(map(str, argv))} failed:\n{out.decode()}{err.decode()}")


# ---------------------------------------------------------------------------
# The few YAML forms the shown files use: block mappings and sequences, flow
# mappings and sequences, plain and quoted scalars. Where PyYAML is installed
# the same file is read by it too, and both must agree.

def split_flow(text):
    parts, depth, quote, current = [], 0, None, ""
    for c in text:
        if quote:
            quote = None if c == quote else quote
        elif c in "'\"":
            quote = c
        elif c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        current += c
    if current.strip():
        parts.append(current.strip())
    return parts


def yaml_scalar(text):
    text = text.strip()
    if text.startswith("{"):
        return dict((key.strip(), yaml_scalar(value)) for key, value in
                    (item.split(":", 1) for item in split_flow(text[1:-1])))
    if text.startswith("["):
        return [yaml_scalar(item) for item in split_flow(text[1:-1])]
    if text.startswith("'"):
        return text[1:-1].replace("''", "'")
    if text.startswith('"'):
        return text[1:-1]
    if re.fullmatch(r"-?[0-9]+", text):
        return int(text)
    return {"true": True, "false": False}.get(text, text)


def yaml_block(lines, at, indent):
    if lines[at][1].startswith("- "):
        items = []
        while at < len(lines) and lines[at][0] == indent and lines[at][1].startswith("- "):
            items.append(yaml_scalar(lines[at][1][2:]))
            at += 1
        return items, at
    mapping = {}
    while at < len(lines) and lines[at][0] == indent:
        key, _, rest = lines[at][1].partition(":")
        at += 1
        if rest.strip():
            mapping[key.strip()] = yaml_scalar(rest)
        else:
            mapping[key.strip()], at = yaml_block(lines, at, lines[at][0])
    return mapping, at


def parse_yaml(text):
    lines = [(len(line) - len(line.lstrip(" ")), line.strip()) for line in text.splitlines()
             if line.strip() and not line.strip().startswith("#")]
    value, _ = yaml_block(lines, 0, 0)
    try:
        import yaml
    except ImportError:
        return value
    require(yaml.safe_load(text) == value, f"the file reads otherwise as YAML:\n{text}")
    return value


# ---------------------------------------------------------------------------
# docs: every file under examples/testing-systems/ is shown in the guide byte
# for byte, and every code block of its steps is one of those files.

def code_blocks(markdown):
    """(section, text) of every indented code block; section is the level-2 heading."""
    blocks, section, lines, previous_blank = [], "", None, True
    for line in markdown.splitlines() + [""]:
        if lines is not None:
            if line.startswith("    ") or not line.strip():
                lines.append(line[4:])
                continue
            while lines and not lines[-1].strip():
                lines.pop()
            blocks.append((section, "\n".join(lines) + "\n"))
            lines = None
        if line.startswith("## "):
            section = line[3:].strip()
        if line.startswith("    ") and previous_blank:
            lines = [line[4:]]
        previous_blank = not line.strip()
    return blocks


def check_docs(project):
    guide = (project.source / "docs" / "testing-systems.md").read_text(encoding="utf-8")
    blocks = code_blocks(guide)
    shown = [path for path in sorted(project.examples.rglob("*")) if path.is_file()]
    require(shown, "no files in examples/testing-systems")
    contents = {path.read_text(encoding="utf-8") for path in shown}
    for path in shown:
        text = path.read_text(encoding="utf-8")
        count = sum(1 for _, block in blocks if block == text)
        require(count == 1, f"{path.relative_to(project.source)} is shown {count} times in the guide, not once")
    for section, block in blocks:
        if section in ("Step by step", "A worked example"):
            require(block in contents, f"a block of \"{section}\" is no file of examples/testing-systems:\n{block}")
    # The guide is installed beside the checkers' notes (docs/ in the .deb and
    # the .tar.gz, the zip's top folder): it may link to those and nothing else.
    for target in re.findall(r"\]\(([^)#]+)", guide):
        require("/" not in target and (project.source / "docs" / target).is_file(),
                f"the guide links to {target}, which is not one of the notes installed beside it")
    # What a package holds is named, and no script a package does not hold.
    installed_texts = [("docs/testing-systems.md", guide)] + [
        (f"man/{checker}.1", (project.source / "man" / f"{checker}.1").read_text(encoding="utf-8"))
        for checker in CHECKERS]
    for name, text in installed_texts:
        require("/usr/share/answer-checkers/single-file" in text.replace("\\-", "-"),
                f"{name} does not name the shipped single-file sources")
    for checker in CHECKERS:
        page = (project.source / "man" / f"{checker}.1").read_text(encoding="utf-8")
        require("scripts/single" not in page.replace("\\-", "-"), f"man/{checker}.1 sends readers to scripts/")


# ---------------------------------------------------------------------------
# ejudge: check_cmd started by execv in the checking folder, with the answer
# file only under use_corr, EJUDGE_MAX_SCORE only under scoring_checker; the
# exit status, the "points" line and the comment read as lib/run_common.c does.

EJUDGE_OK, EJUDGE_PE, EJUDGE_WA, EJUDGE_CF = "OK", "PE", "WA", "CF"


def ejudge_comment(text):
    """The comment ejudge shows for a UTF-8 contest: control characters as
    blanks, cut after 120 bytes with "..." when longer than 128."""
    data = bytes(32 if byte < 32 else byte for byte in text.encode("utf-8")).rstrip(b" ")
    data = bytes(ord("?") if byte in b'"&<>' else byte for byte in data)
    if len(data) > 128:
        cut = 120
        while 0x80 <= data[cut] <= 0xBF:
            cut -= 1
        data = data[:cut] + b"..."
    return data.decode("utf-8")


def ejudge_run(config, wrapper, folder, files, checker_env, max_score):
    check_dir = folder / "check"
    check_dir.mkdir()
    for name, content in files.items():
        place(check_dir / name, content)
    argv = [wrapper, check_dir / "input", check_dir / "output"]
    if config.get("use_corr") == "1":
        argv.append(check_dir / "answer")
    env = dict(checker_env, EJUDGE="1")
    scoring = config.get("scoring_checker") == "1"
    if scoring:
        env.update(EJUDGE_SCORING_CHECKER="1", EJUDGE_MAX_SCORE=str(max_score))
    if scoring:  # standard output to a score file of its own, standard error the comment's file
        status, out, log = start(argv, check_dir, env=env)
    else:  # both into the comment's file, standard error a copy of standard output
        with open(folder / "comment", "wb") as comment:
            status = subprocess.run([str(a) for a in argv], cwd=check_dir, env=env, stdin=subprocess.DEVNULL,
                                    stdout=comment, stderr=subprocess.STDOUT, timeout=120).returncode
        log = (folder / "comment").read_bytes()
    if status == 1 or (status == 7 and config.get("enable_testlib_mode") == "1"):
        verdict = EJUDGE_WA
    elif status == 2:
        verdict = EJUDGE_PE
    elif status == 0:
        verdict = EJUDGE_OK
    else:
        return EJUDGE_CF, 0, log.decode("utf-8")
    score = max_score if verdict == EJUDGE_OK else 0
    text = log.decode("utf-8").rstrip()
    if scoring and text.startswith("points "):
        match = re.match(r"points ([0-9]+)(\s|$)", text)
        require(match, f"ejudge finds no score in: {text!r}")
        score = min(int(match.group(1)), max_score)
        verdict = EJUDGE_OK if score == max_score else verdict
    return verdict, score, ejudge_comment(log.decode("utf-8"))


def check_ejudge(project):
    config = {}
    for line in project.example("ejudge/serve.cfg").splitlines():
        key, equals, value = line.partition("=")
        if equals:
            config[key.strip()] = value.strip().strip('"')
    for key in ("use_corr", "enable_testlib_mode"):
        require(config.get(key) == "1", f"serve.cfg lacks {key} = 1")
    require(config.get("corr_dir") and config.get("corr_sfx"), "serve.cfg names no corr_dir and corr_sfx")
    check_cmd = config["check_cmd"]
    wrapper_text = project.example(f"ejudge/{check_cmd}")
    require(wrapper_text.startswith("#!/bin/sh\n"), "the wrapper does not start with #!/bin/sh")

    numbers = {"input": "", "output": "1 2 3\n", "answer": "1 2 4\n"}
    votes = {name: project.golden("vote-judge", "lists-inconsistent-score-100", name)
             for name in ("input", "output", "answer")}
    runs = [
        # checker, serve.cfg lines the guide adds, files, full score, verdict, score
        ("seq-judge", {}, numbers, 10, EJUDGE_WA, 0),
        ("vote-judge", {"scoring_checker": "1"}, votes, 10, EJUDGE_WA, 4),
        ("seq-judge", {"use_corr": "0"}, numbers, 10, EJUDGE_CF, 0),  # without use_corr: no answer file
    ]
    for index, (checker, added, files, max_score, want_verdict, want_score) in enumerate(runs):
        folder = project.folder(f"run-{index}")
        wrapper = folder / check_cmd.replace("seq-judge", checker)
        place(wrapper, wrapper_text.replace("seq-judge", checker), executable=True)
        env = {"PATH": f"{project.program(checker).parent}:/usr/bin:/bin"}
        verdict, score, comment = ejudge_run(dict(config, **added), wrapper, folder, files, env, max_score)
        require((verdict, score) == (want_verdict, want_score),
                f"{checker} {added}: ejudge would judge {verdict} {score}, not {want_verdict} {want_score}\n{comment}")
        if verdict == EJUDGE_WA and not added:
            require(comment.startswith("wrong answer Різні числа на 3-ому місці!"), f"the comment: {comment}")
            written = (folder / "comment").read_text(encoding="utf-8")
            require(written.count("Різні числа") == 1, f"the comment's file repeats the message: {written}")
            require(len(comment.encode("utf-8")) <= 123, f"the comment is not cut: {comment}")


# ---------------------------------------------------------------------------
# DMOJ: the bridged checker of init.yml compiled from the file it names, run
# with the arguments its args_format_string makes, its answer read as
# dmoj/contrib/testlib.py reads it; pretests count 0 points.

def dmoj_result(status, stderr, point_value):
    if status == 0:
        return True, point_value
    if status == 7:
        match = re.search(rb"^points (\d+)$", stderr, re.M)
        require(match, f"DMOJ: invalid stderr for partial points: {stderr!r}")
        points = int(match.group(1))
        if not 0 <= points <= point_value:
            return "internal error", points
        return True, points
    if status in (1, 2):
        return False, 0
    return "internal error", 0


def check_dmoj(project):
    init = parse_yaml(project.example("dmoj/init.yml"))
    checker = init["checker"]
    args = checker["args"]
    require(checker["name"] == "bridged" and args["type"] == "testlib" and args["lang"] == "CPP17",
            f"init.yml's checker is not a bridged testlib one in CPP17: {checker}")
    source_name = args["files"]
    match = re.fullmatch(r"([a-z]+-judge)-testlib\.cpp", source_name)
    require(match, f"init.yml's files is not a shipped testlib source: {source_name}")
    fmt = args["args_format_string"]
    full = re.search(r"--max-score=([0-9]+) ", fmt)
    require(full and all(case["points"] == int(full.group(1)) for case in init["test_cases"]),
            "every case's points must be the --max-score of args_format_string")

    problem = project.folder("problem")
    shutil.copy(project.single_file(match.group(1), "testlib"), problem / source_name)
    compile_cpp(["g++", "-std=c++17", "-O2", "-o", "checker", source_name], problem)
    case = "lists-inconsistent-score-100"
    runs = [  # output, points of the case, what DMOJ makes of it
        (project.golden("vote-judge", "correct-score-10", "output"), 10, (True, 10)),
        (project.golden("vote-judge", case, "output"), 10, (True, 4)),
        (b"4\n", 10, (False, 0)),
        (project.golden("vote-judge", case, "output"), 0, ("internal error", 4)),  # a pretest
    ]
    for index, (output, point_value, want) in enumerate(runs):
        folder = project.folder(f"case-{index}")
        files = {"input": project.golden("vote-judge", case, "input"), "output": output,
                 "answer": project.golden("vote-judge", case, "answer")}
        for name, content in files.items():
            place(folder / name, content)
        argv = shlex.split(fmt.format(input_file=shlex.quote(str(folder / "input")),
                                      output_file=shlex.quote(str(folder / "output")),
                                      answer_file=shlex.quote(str(folder / "answer"))))
        status, _, err = start([problem / "checker"] + argv, folder)
        got = dmoj_result(status, err, point_value)
        require(got == want, f"case {index}: DMOJ would make {got} of it, not {want}\n{err.decode()}")


# ---------------------------------------------------------------------------
# Kattis packages and DOMjudge: the build and run scripts, executable, build
# run as ./build in (a copy of) the validator's folder, then run with
# <input> <answer> <feedback-dir> [flags] and the output on standard input.

def build_validator(project, folder, checker):
    """The validator's folder as the guide has the jury fill it."""
    place(folder / "build", project.example("kattis/build"), executable=True)
    place(folder / "run", project.example("kattis/run"), executable=True)
    shutil.copy(project.single_file(checker, "kattis"), folder / f"{checker}-kattis.cpp")


def compile_build_run(folder):
    """problemtools' and DOMjudge's way with a folder holding build and run."""
    require(os.access(folder / "build", os.X_OK), "build is not executable: it would be ignored")
    status, out, err = start(["./build"], folder, env=dict(os.environ))
    require(status == 0, f"./build failed:\n{out.decode()}{err.decode()}")
    require(os.access(folder / "run", os.X_OK), "build left no executable run")
    return folder / "run"


def validate(run, test_in, answer, output, flags, scoring):
    """One output validation, read as verifyproblem reads it: (verdict, score)."""
    folder = run.parent.parent / "case"
    folder.mkdir(exist_ok=True)
    feedback = folder / "feedback"
    shutil.rmtree(feedback, ignore_errors=True)
    feedback.mkdir()
    place(folder / "test.in", test_in)
    place(folder / "test.ans", answer)
    status, _, err = start([run, folder / "test.in", folder / "test.ans", f"{feedback}/"] + flags, folder,
                           stdin=output)
    score_file = feedback / "score.txt"
    if status not in (42, 43):
        return "JE", err.decode()
    if score_file.exists() and not scoring:
        return "JE", "score.txt in a problem without scoring"
    if status == 43:
        return "WA", None
    if scoring:
        require(score_file.exists(), "a scoring problem's validator wrote no score.txt")
        return "AC", float(score_file.read_text())
    return "AC", None


CORRECT_CASES = {"seq-judge": "all-match-score-5", "edge-judge": "correct-score-10",
                 "vote-judge": "correct-score-10", "perm-judge": "correct-score-5"}


def golden_or_empty(project, checker, case, name):
    path = project.source / "tests" / "golden" / checker / case / name
    return path.read_bytes() if path.exists() else b""


# problemtools compiles a validator folder without an executable build script
# itself, as its C++ language (problemtools/config/languages.yaml):
PROBLEMTOOLS_CPP = ["g++", "-g", "-O2", "-std=gnu++23", "-static", "-o", "run"]


# vote-judge's partial scores in a complete package of each format: where its
# readers look for the problem's type, the validator and its flags.
KATTIS_SCORING = {
    "scoring-legacy/votes": ("output_validators/vote-judge", "problem.yaml", "validator_flags"),
    "scoring-2023-07/votes": ("output_validator", "data/testdata.yaml", "output_validator_flags"),
}


def check_kattis_scoring(project):
    for name, (validator_folder, flags_file, flags_key) in KATTIS_SCORING.items():
        package = project.folder(name)
        shutil.copytree(project.examples / "kattis" / name, package, dirs_exist_ok=True)
        metadata = parse_yaml((package / "problem.yaml").read_text(encoding="utf-8"))
        require(metadata.get("type") == "scoring", f"{name}: problem.yaml lacks type: scoring")
        if name.startswith("scoring-legacy"):
            require(metadata.get("validation") == "custom score", f"{name}: no validation: custom score")
        else:
            require(metadata.get("problem_format_version") == "2023-07-draft" and metadata.get("name") and
                    re.fullmatch(r"[0-9a-f-]{36}", str(metadata.get("uuid"))),
                    f"{name}: problem.yaml lacks problem_format_version, name or uuid: {metadata}")
        flags = str(parse_yaml((package / flags_file).read_text(encoding="utf-8"))[flags_key]).split()
        require(flags == ["--max-score=10"], f"{name}: {flags_file} gives the flags {flags}")
        validator = package / validator_folder
        validator.mkdir(parents=True)
        shutil.copy(project.single_file("vote-judge", "kattis"), validator / "vote-judge-kattis.cpp")
        require(sorted(p.name for p in validator.iterdir()) == ["vote-judge-kattis.cpp"],
                f"{name}: the validator's folder holds more than its one source")
        compile_cpp(PROBLEMTOOLS_CPP + ["vote-judge-kattis.cpp"], validator)
        partial = project.golden("vote-judge", "lists-inconsistent-score-100", "output")
        for group in ("sample", "secret"):
            test_in, answer = ((package / "data" / group / f"1.{ext}").read_bytes() for ext in ("in", "ans"))
            for output, want in ((answer, ("AC", 10.0)), (partial, ("AC", 4.0)), (b"", ("WA", None))):
                got = validate(validator / "run", test_in, answer, output, flags, scoring=True)
                require(got == want, f"{name}, {group}: {got}, not {want}")


def check_kattis(project):
    legacy = parse_yaml(project.example("kattis/legacy/problem.yaml"))
    require(legacy.get("validation") == "custom", "the legacy problem.yaml does not ask for validation: custom")
    junk = [b"", (project.source / "tests/protocol/data/random-output/output").read_bytes()]

    # verifyproblem runs each answer file through the validator as an output
    # and wants it accepted, and junk rejected without a judge error.
    for checker in CHECKERS:
        package = project.folder(checker, "legacy")
        place(package / "problem.yaml", project.example("kattis/legacy/problem.yaml"))
        validator = package / "output_validators" / checker
        build_validator(project, validator, checker)
        work_copy = project.work / checker / "verifyproblem" / validator.name
        shutil.rmtree(work_copy.parent, ignore_errors=True)
        shutil.copytree(validator, work_copy)  # mode bits kept, as problemtools copies
        run = compile_build_run(work_copy)
        case = CORRECT_CASES[checker]
        test_in = golden_or_empty(project, checker, case, "input")
        answer = project.golden(checker, case, "output")  # a full right output
        got = validate(run, test_in, answer, answer, [], scoring=False)
        require(got == ("AC", None), f"{checker}: verifyproblem's answer-file check gives {got}")
        for output in junk:
            got = validate(run, test_in, answer, output, [], scoring=False)
            require(got[0] == "WA", f"{checker}: junk as output gives {got}")
        if checker in ("vote-judge", "perm-judge"):
            # The answer file of the original protocol holds the count or the
            # cost alone: as an output it is rejected, which the guide warns of.
            bare = project.golden(checker, case, "answer")
            got = validate(run, test_in, bare, bare, [], scoring=False)
            require(got[0] == "WA", f"{checker}: a bare answer file as output gives {got}")
    check_kattis_scoring(project)


def check_domjudge(project):
    # DOMjudge unzips the compare script, sets the bits of build and run,
    # runs ./build, then run testdata.in testdata.out feedback/ < program.out.
    executable = project.folder("compare")
    build_validator(project, executable, "seq-judge")
    run = compile_build_run(executable)
    for output, want in ((b"1 2 3\n", 42), (b"1 2 4\n", 43), (b"junk\n", 43)):
        folder = project.folder("testcase")
        place(folder / "testdata.in", b"")
        place(folder / "testdata.out", b"1 2 3\n")
        (folder / "feedback").mkdir()
        status, _, err = start([run, "testdata.in", "testdata.out", "feedback/"], folder, stdin=output)
        require(status == want, f"DOMjudge: {output!r} gives {status}, not {want}\n{err.decode()}")
        require((folder / "feedback" / "judgemessage.txt").exists(), "no judgemessage.txt")


# ---------------------------------------------------------------------------
# CMS: the manager "checker" built by the guide's command, started in the
# sandbox as ./checker input.txt correct_output.txt <output>; the outcome is
# standard output's first line, the contestant's text standard error's first
# line, which CMS refuses when it holds control characters or U+007F..U+00BF.

def cms_read(status, out, err):
    if status != 0:
        return "checker failed", None, err.decode("utf-8")
    outcome = float(out.decode("utf-8").splitlines()[0].strip())
    lines = err.decode("utf-8").splitlines()
    text = lines[0].strip()
    require(not re.search("[\x00-\x08\x0a-\x1f\x7f-\xbf]", text), f"CMS refuses the text {text!r}")
    admin = [line[len("ADMIN_MESSAGE: "):] for line in lines[1:] if line.startswith("ADMIN_MESSAGE: ")]
    require(len(admin) == len(lines) - 1, f"a line after the text is no ADMIN_MESSAGE: {lines}")
    return outcome, text, admin


def linked_statically(path):
    """True for an ELF program without an interpreter (PT_INTERP): CMS's
    sandbox shows a manager no shared library."""
    import struct
    data = path.read_bytes()
    require(data[:4] == b"\x7fELF" and data[4] == 2, f"{path} is no 64-bit ELF program")
    offset, = struct.unpack_from("<Q", data, 0x20)
    size, count = struct.unpack_from("<HH", data, 0x36)
    return all(struct.unpack_from("<I", data, offset + i * size)[0] != 3 for i in range(count))


def check_cms(project):
    managers = project.folder("managers")
    place(managers / "compile-checker", project.example("cms/compile-checker"))
    shutil.copy(project.single_file("seq-judge", "cms"), managers / "seq-judge-cms.cpp")
    compile_cpp(["/bin/sh", "compile-checker"], managers)
    require(linked_statically(managers / "checker"), "the manager is linked dynamically")
    runs = [  # output, answer, what CMS reads
        (b"1 2 3\n", b"1 2 3\n", (1.0, "Всі числа співпадають!", ["3 numbers match"])),
        (b"1 2 3\n", b"1 2 4\n", (0.0, "Різні числа на 3-ому місці!",
                                  ["number 3: the output has 3, the answer 4"])),
    ]
    for index, (output, answer, want) in enumerate(runs + [(b"1 2 3\n", b"1 2 x\n", None)]):
        sandbox = project.folder(f"sandbox-{index}")
        shutil.copy(managers / "checker", sandbox / "checker")
        place(sandbox / "input.txt", b"")
        place(sandbox / "correct_output.txt", answer)
        place(sandbox / "output.txt", output)
        got = cms_read(*start(["./checker", "input.txt", "correct_output.txt", "output.txt"], sandbox))
        if want is None:  # the jury's answer is broken: the checker fails, CMS retries and asks an admin
            require(got[0] == "checker failed" and "Помилка перевірки" in got[2], f"CMS reads {got}")
        else:
            require(got == want, f"CMS reads {got}, not {want}")


# ---------------------------------------------------------------------------
# Hydro: the checker of config.yaml compiled as Hydro compiles its language,
# started as <checker> input answer_file feedback_dir with the output on
# standard input, and read as hydrojudge's kattis checker type reads it.

HYDRO_COMPILE = {"cc.cc17o2": ["g++", "-Wall", "-std=c++17", "-o", "foo", "foo.cc", "-lm", "-O2"]}


def check_hydro(project):
    config = parse_yaml(project.example("hydro/config.yaml"))
    require(config.get("checker_type") == "kattis", "config.yaml's checker_type is not kattis")
    checker = config["checker"]
    require(checker["lang"] in HYDRO_COMPILE, f"config.yaml's checker language: {checker['lang']}")
    require(re.fullmatch(r"[a-z]+-judge-kattis\.cpp", checker["file"]), f"not a shipped source: {checker['file']}")
    testdata = project.folder("testdata")
    shutil.copy(project.single_file(checker["file"][:-len("-kattis.cpp")], "kattis"), testdata / "foo.cc")
    compile_cpp(HYDRO_COMPILE[checker["lang"]], testdata)
    runs = [  # output, answer, (status, score, message) as Hydro has them
        (b"1 2 3\n", b"1 2 3\n", ("accepted", 10, "Всі числа співпадають!\n")),
        (b"1 2 3\n", b"1 2 4\n", ("wrong answer", 0, "Різні числа на 3-ому місці!\n")),
        (b"1 2 3\n", b"1 2 x\n", ("system error", 0, None)),
    ]
    for index, (output, answer, want) in enumerate(runs):
        folder = project.folder(f"case-{index}")
        place(folder / "input", b"")
        place(folder / "answer_file", answer)
        place(folder / "feedback_dir" / "placeholder", b"")
        status, _, _ = start([testdata / "foo", "input", "answer_file", "feedback_dir"], folder, stdin=output)
        files = {name: (folder / "feedback_dir" / name).read_text(encoding="utf-8")
                 for name in ("score.txt", "judgemessage.txt", "teammessage.txt", "judgeerror.txt")
                 if (folder / "feedback_dir" / name).exists()}
        verdict = {42: "accepted", 43: "wrong answer"}.get(status, "system error")
        score = 10 if verdict == "accepted" else int(float(files.get("score.txt", "0") or 0))
        if verdict == "system error":
            message = files.get("judgeerror.txt")
            require(message and message.startswith("Помилка перевірки"), f"Hydro shows the admin: {message!r}")
            message = None
        else:
            message = files.get("teammessage.txt") or files.get("judgemessage.txt")
        require((verdict, score, message) == want, f"Hydro makes {(verdict, score, message)} of it, not {want}")


# Hydro's lemon and syzoj types: the checker of config.yaml compiled as
# above and started with the type's own files and command line, its answer
# read as hydrojudge's checkers.ts reads it.

def js_number(text):
    """JavaScript's +text: blanks around ignored, nothing is 0, anything but a
    decimal number NaN."""
    text = text.strip()
    if not text:
        return 0.0
    if re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", text):
        return float(text)
    return math.nan


def hydro_lemon(folder, full_score):
    """input usrout answer <score> score message; the points Math.floor(+score) || 0."""
    status, _, _ = start(["./foo", "input", "usrout", "answer", str(full_score), "score", "message"], folder)
    if status != 0:
        return "system error", 0, f"Checker returned with status {status}"
    read = lambda name: (folder / name).read_text(encoding="utf-8") if (folder / name).exists() else ""
    points = js_number(read("score"))
    points = 0 if math.isnan(points) else math.floor(points)
    return ("accepted" if points == full_score else "wrong answer"), points, read("message")


def hydro_syzoj(folder, full_score):
    """No arguments; +stdout out of 100, floor(score * full / 100) points."""
    status, out, err = start(["./foo"], folder)
    if status != 0:
        return "system error", 0, f"Checker returned {status}."
    score = js_number(out.decode("utf-8"))
    points = 0 if math.isnan(score) else math.floor(score * full_score / 100)
    return ("accepted" if score == 100 else "wrong answer"), points, err.decode("utf-8")


# Each type's file names, as Hydro copies the case's files in.
HYDRO_TYPES = {
    "lemon": (hydro_lemon, {"input": "input", "output": "usrout", "answer": "answer"}),
    "syzoj": (hydro_syzoj, {"input": "input", "output": "user_out", "answer": "answer", "code": "code"}),
}


def check_hydro_scoring(project, checker_type):
    config = parse_yaml(project.example(f"hydro-{checker_type}/config.yaml"))
    require(config.get("checker_type") == checker_type, f"config.yaml's checker_type is not {checker_type}")
    checker = config["checker"]
    require(checker["lang"] in HYDRO_COMPILE, f"config.yaml's checker language: {checker['lang']}")
    suffix = f"-{checker_type}.cpp"
    require(re.fullmatch(r"[a-z]+-judge" + re.escape(suffix), checker["file"]), f"not a shipped source: {checker['file']}")
    testdata = project.folder(f"testdata-{checker_type}")
    shutil.copy(project.single_file(checker["file"][:-len(suffix)], checker_type), testdata / "foo.cc")
    compile_cpp(HYDRO_COMPILE[checker["lang"]], testdata)
    (subtask,) = config["subtasks"]
    (case,) = subtask["cases"]
    require(case == {"input": "1.in", "output": "1.out"}, f"the case's files: {case}")
    judge, names = HYDRO_TYPES[checker_type]
    golden = lambda name, file: project.golden("vote-judge", name, file)
    message = lambda case: golden_message(project, "vote-judge", case)
    partial = {"lemon": message("lists-inconsistent-score-100") +
                        " (the count of delegates is right; the preference lists are not)\n",
               "syzoj": message("lists-inconsistent-score-100") + "\n"}[checker_type]
    runs = [  # input, output, answer, (status, points, message) as Hydro has them
        ("correct-score-10", "correct-score-10", ("accepted", 10, message("correct-score-10") + "\n")),
        ("correct-score-10", "lists-inconsistent-score-100", ("wrong answer", 4, partial)),
        ("vote-table-incomplete", "correct-score-10", ("system error", 0, None)),
    ]
    for index, (input_case, output_case, want) in enumerate(runs):
        folder = project.folder(f"{checker_type}-case-{index}")
        shutil.copy(testdata / "foo", folder / "foo")
        files = {"input": golden(input_case, "input"), "output": golden(output_case, "output"),
                 "answer": golden(input_case, "answer"), "code": b""}
        for role, name in names.items():
            place(folder / name, files[role])
        got = judge(folder, subtask["score"])
        if want[0] == "system error":
            got = got[:2] + (None,)
        require(got == want, f"Hydro's {checker_type} type makes {got} of it, not {want}")


def baked_source(project, checker, protocol, option, define):
    """The single-file source made with `option`, which must differ from the
    shipped one by the one line `define` alone."""
    script = project.source / "scripts" / "single-file.sh"
    baked = subprocess.run(["bash", script, checker, protocol, option], capture_output=True,
                           check=True).stdout.decode("utf-8")
    plain = project.single_file(checker, protocol).read_text(encoding="utf-8")
    line = define + "\n"
    require(baked.count(line) == 1 and baked.replace(line, "") == plain,
            f"{option} must differ from the shipped source by the one #define line alone")
    return baked


def check_hydro_jury_details(project):
    """Hydro shows the lemon type's message file to the submitter: the jury's
    details stay out of it, unless the source is made with --jury-details=on."""
    plain = project.single_file("perm-judge", "lemon").read_text(encoding="utf-8")
    baked = baked_source(project, "perm-judge", "lemon", "--jury-details=on", "#define CHECKERS_FIXED_JURY_DETAILS 1")
    shown = "Правильний розв'язок."
    details = " (Біда... the jury's answer is not optimal: the contestant's arrangement costs 5, the jury's answer 7)"
    for name, source, want in (("shipped", plain, shown + "\n"), ("details", baked, shown + details + "\n")):
        folder = project.folder(f"lemon-jury-details-{name}")
        place(folder / "foo.cc", source)
        compile_cpp(HYDRO_COMPILE["cc.cc17o2"], folder)
        for role, file in (("input", "input"), ("usrout", "output"), ("answer", "answer")):
            place(folder / role, project.golden("perm-judge", "beats-jury", file))
        got = hydro_lemon(folder, 10)
        require(got == ("accepted", 10, want), f"Hydro shows the submitter {got}, not {want!r}")


# ---------------------------------------------------------------------------
# Polygon: a testlib source with the full score fixed in, built by a GNU G++
# compiler, run as <checker> input output answer with no option at all.

def check_polygon(project):
    baked = baked_source(project, "vote-judge", "testlib", "--max-score=10", "#define CHECKERS_FIXED_MAX_SCORE 10")
    folder = project.folder("checker")
    place(folder / "check.cpp", baked)
    compile_cpp(["g++", "-O2", "-std=c++17", "-o", "check", "check.cpp"], folder)
    case = "lists-inconsistent-score-100"
    for name in ("input", "output", "answer"):
        place(folder / name, project.golden("vote-judge", case, name))
    status, _, err = start(["./check", "input", "output", "answer"], folder)
    require(status == 7 and err.startswith(b"points 4\n"), f"the fixed full score: {status} {err!r}")
    # A full score the command line gives still comes first.
    status, _, err = start(["./check", "--max-score=5", "input", "output", "answer"], folder)
    require(status == 7 and err.startswith(b"points 2\n"), f"--max-score=5 over the fixed one: {status} {err!r}")


# ---------------------------------------------------------------------------
# SIO2: the package's prog/abcchk.cpp compiled as oioioi's sandboxed compiler
# compiles it, and the static program of the guide's command; each run as
# sioworkers runs ./chk in out hint (through /bin/sh, under ulimit), its
# standard output read as sio/executors/checker.py reads it, and the points
# given as oioioi's programs/utils.py gives them.

SIO2_COMPILE = ["g++", "-std=c++17", "-static", "-O2", "-s", "-lm", "-Wall", "-Wno-unused-result", "-Werror",
                "-o", "abcchk.e", "abcchk.cpp"]


def sio2_judge(folder, test_points):
    """(result code, comment, points), or ("SE", stderr) when the job fails."""
    command = "ulimit -t 30 && ulimit -Ss unlimited && ulimit -v 262144 && './chk' 'in' 'out' 'hint'"
    status, out, err = start(["/bin/sh", "-c", command], folder)
    if status >= 2:
        return "SE", err.decode("utf-8")
    lines = (out.split(b"\n") + [b"", b"", b""])[:3]
    if lines[0] != b"OK":
        return "WA", lines[1].decode("utf-8"), 0
    percentage = lines[2].decode("utf-8")
    if not percentage:
        percentage = "100"
    require(re.match(r"[0-9]+", percentage), f"sioworkers cannot read the percentage {percentage!r}")
    return "OK", lines[1].decode("utf-8"), math.ceil(float(percentage) * test_points / 100)


def check_sio2(project):
    package = project.folder("abc", "prog")
    shutil.copy(project.single_file("vote-judge", "sio2"), package / "abcchk.cpp")
    compile_cpp(SIO2_COMPILE, package)
    require(linked_statically(package / "abcchk.e"), "oioioi's sandboxed build is linked dynamically")
    built = project.folder("built")
    shutil.copy(project.single_file("vote-judge", "sio2"), built / "vote-judge-sio2.cpp")
    compile_cpp(["/bin/sh", "-c", project.example("sio2/compile-checker")], built)
    require(linked_statically(built / "abcchk.e"), "the guide's abcchk.e is linked dynamically")
    golden = lambda case, name: project.golden("vote-judge", case, name)
    message = lambda case: golden_message(project, "vote-judge", case)
    runs = [  # input and answer, output, what oioioi makes of a 7-point test
        ("correct-score-10", "correct-score-10", ("OK", message("correct-score-10"), 7)),
        ("correct-score-10", "lists-inconsistent-score-100", ("OK", message("lists-inconsistent-score-100"), 3)),
        ("correct-score-10", "count-unreadable", ("WA", message("count-unreadable"), 0)),
        ("vote-table-incomplete", "correct-score-10", None),
    ]
    for program in (package / "abcchk.e", built / "abcchk.e"):
        for index, (jury, output, want) in enumerate(runs):
            folder = project.folder(f"sio2-{index}")
            shutil.copy(program, folder / "chk")
            (folder / "chk").chmod(0o700)
            place(folder / "in", golden(jury, "input"))
            place(folder / "hint", golden(jury, "answer"))
            place(folder / "out", golden(output, "output"))
            got = sio2_judge(folder, 7)
            if want is None:  # the jury's input is broken: the job fails, the admins see why
                require(got[0] == "SE" and "Таблиця голосів" in got[1], f"sioworkers reads {got}")
            else:
                require(got == want, f"oioioi makes {got} of it, not {want}")
    check_worked_example(project, "sio2/worked-example.txt")


# ---------------------------------------------------------------------------
# SYZOJ: judge-v3 reads data.yml (src/daemon/testData.ts), compiles the
# special judge as a source of the language it names (src/languages/), runs
# it with no arguments beside input, user_out and answer, and reads standard
# output as the score out of 100 (src/runner/judge.ts).

SYZOJ_LANGUAGES = {  # name: (file extension, the C++ options of its compile command)
    "cpp": ("cpp", ["-std=c++03", "-O2", "-fdiagnostics-color=always", "-DONLINE_JUDGE", "-mx32"]),
    "cpp11": ("cpp", ["-std=c++11", "-O2", "-fdiagnostics-color=always", "-DONLINE_JUDGE", "-mx32"]),
    "cpp17": ("cpp", ["-std=c++17", "-O2", "-fdiagnostics-color=always", "-DONLINE_JUDGE", "-mx32"]),
}


def syzoj_compile(folder, source, language, x32):
    """The judge's compile command; without x32 as SYZOJ_JUDGE_DO_NOT_USE_X32_ABI has it."""
    options = [o for o in SYZOJ_LANGUAGES[language][1] if x32 or o != "-mx32"]
    status, out, err = start(["g++", source, "-o", "a.out"] + options, folder, env=dict(os.environ))
    return status == 0, (out + err).decode("utf-8", "replace")


def syzoj_judge(program, folder, files):
    for name, content in files.items():
        place(folder / name, content)
    status, out, err = start([program], folder)
    if status != 0:
        return "Judgement Failed", 0, None
    text = out.decode("utf-8").strip()
    require(re.fullmatch(r"[0-9]+(\.[0-9]+)?", text) and 0 <= float(text) <= 100,
            f"SYZOJ reads no score in {out!r}")
    score = float(text)
    result = {100: "Accepted", 0: "Wrong Answer"}.get(score, "Partially Correct")
    return result, score, err.decode("utf-8")


def check_syzoj(project):
    config = parse_yaml(project.example("syzoj/data.yml"))
    spj = config["specialJudge"]
    require(spj["language"] in SYZOJ_LANGUAGES, f"data.yml's language is not the judge's C++: {spj['language']}")
    require(spj["fileName"] == "vote-judge-syzoj.cpp", f"data.yml names {spj['fileName']}")
    (subtask,) = config["subtasks"]
    require(subtask["type"] in ("sum", "mul", "min") and subtask["cases"] == [1, 2], f"the subtask: {subtask}")
    data = project.folder("testdata")
    golden = lambda case, name: project.golden("vote-judge", case, name)
    tests = {1: ("correct-score-10", golden("correct-score-10", "output")),
             2: ("vote-table-incomplete", golden("correct-score-10", "output"))}
    for number, (case, answer) in tests.items():
        place(data / config["inputFile"].replace("#", str(number)), golden(case, "input"))
        place(data / config["outputFile"].replace("#", str(number)), answer)
    shutil.copy(project.single_file("vote-judge", "syzoj"), data / spj["fileName"])

    # The judge's compile command, -mx32 included, must take the source; an
    # x32 program runs only where the kernel has x32 enabled.
    built = project.folder("x32")
    shutil.copy(data / spj["fileName"], built / "a.cpp")
    ok, log = syzoj_compile(built, "a.cpp", spj["language"], x32=True)
    require(ok, f"the judge's {spj['language']} compile command fails:\n{log}")
    programs = []
    try:
        start([built / "a.out"], built)
        programs.append(built / "a.out")
    except StepFailed:
        pass  # no x32 in this kernel
    plain = project.folder("plain")
    shutil.copy(data / spj["fileName"], plain / "a.cpp")
    ok, log = syzoj_compile(plain, "a.cpp", spj["language"], x32=False)
    require(ok, f"the judge's {spj['language']} compile command without -mx32 fails:\n{log}")
    programs.append(plain / "a.out")
    # Without data.yml, spj_<language>.<extension>: the C++03 one would not build.
    old = project.folder("cpp03")
    shutil.copy(data / spj["fileName"], old / "spj_cpp.cpp")
    require(not syzoj_compile(old, "spj_cpp.cpp", "cpp", x32=False)[0], "the source builds as C++03 after all")

    runs = [  # test, the contestant's output, what SYZOJ shows
        (1, golden("correct-score-10", "output"), ("Accepted", 100, "Правильна відповідь.\n")),
        (1, golden("lists-inconsistent-score-100", "output"),
         ("Partially Correct", 40, "Правильна кількість делегатів, але неправильні вподобання.\n")),
        (1, golden("count-unreadable", "output"),
         ("Wrong Answer", 0, "Не вдалося зчитати кількість делегатів.\n")),
        (2, golden("correct-score-10", "output"), ("Judgement Failed", 0, None)),
    ]
    for program in programs:
        for index, (number, output, want) in enumerate(runs):
            folder = project.folder(f"spj-{index}")
            files = {"input": (data / f"{number}.in").read_bytes(), "answer": (data / f"{number}.ans").read_bytes(),
                     "user_out": output}
            got = syzoj_judge(program, folder, files)
            require(got == want, f"SYZOJ makes {got} of it, not {want}")


# ---------------------------------------------------------------------------
# UOJ: problem.conf read as getUOJConf reads it (pairs of words), chk.cpp
# built by the g++ line of uoj-data-lib.php, started with absolute paths,
# standard input and output the null device and standard error into a file,
# whose first word is read as RunCheckerResult::from_file reads it; the exit
# status is not looked at. The test's points scaled by scale_score.

UOJ_COMPILE = ["g++", "-o", "chk", "chk.cpp", "-lm", "-O2", "-DONLINE_JUDGE"]
UOJ_GXX9_DEFAULT = "-std=gnu++14"  # what g++ 9 (UOJ's Ubuntu 20.04) takes without -std=


def uoj_conf(text):
    words = text.split()
    require(len(words) % 2 == 0, "problem.conf: a key without its value")
    conf = {}
    for key, value in zip(words[::2], words[1::2]):
        require(key not in conf, f"problem.conf names {key} twice")
        conf[key] = value
    return conf


def uoj_judge(chk, folder, files, point_score):
    for name, content in files.items():
        place(folder / name, content)
    with open(folder / "checker_error.txt", "wb") as error:
        run = subprocess.run([str(chk)] + [str((folder / name).resolve()) for name in ("input", "output", "answer")],
                             cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=error,
                             env={"PATH": "/usr/bin:/bin"}, timeout=120)
    if run.returncode < 0:
        return "Checker Runtime Error", 0, ""
    text = (folder / "checker_error.txt").read_bytes().decode("utf-8")
    words = text.split()
    if not words:
        return "Checker Judgement Failed", 0, ""
    if words[0][:20] == "ok":
        scr = 100
    elif words[0][:20] == "points":
        number = re.match(r"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?", words[1] if len(words) > 1 else "")
        if not number:
            return "Checker Judgement Failed", 0, ""
        scr = math.floor(100 * float(number.group(0)) + 0.5)
    else:
        scr = 0
    label = {100: "Accepted", 0: "Wrong Answer"}.get(scr, "Acceptable Answer")
    # file_preview: the first 100 characters and "...", or the whole of a text of up to 103.
    return label, scr * point_score // 100, text if len(text) <= 103 else text[:100] + "..."


def check_uoj(project):
    conf = uoj_conf(project.example("uoj/problem.conf"))
    require(conf.get("use_builtin_judger") == "on", "problem.conf does not use the built-in judger")
    require("use_builtin_checker" not in conf, "problem.conf names a built-in checker: chk.cpp would not be built")
    n_tests = int(conf["n_tests"])
    name = lambda kind, number: f"{conf[kind + '_pre']}{number}.{conf[kind + '_suf']}"
    golden = lambda case, file: project.golden("vote-judge", case, file)
    data = project.folder("uoj-data")
    tests = {1: "correct-score-10", 2: "vote-table-incomplete"}
    require(n_tests == len(tests), f"problem.conf has {n_tests} tests")
    for number, case in tests.items():
        place(data / name("input", number), golden(case, "input"))
        place(data / name("output", number), golden(case, "answer"))
    shutil.copy(project.single_file("vote-judge", "uoj"), data / "chk.cpp")

    # As a stock UOJ builds it: one line naming the fix, nothing else.
    status, out, err = start(UOJ_COMPILE + [UOJ_GXX9_DEFAULT], data, env=dict(os.environ))
    errors = [line for line in (out + err).decode("utf-8").splitlines() if " error: " in line]
    require(status != 0 and len(errors) == 1 and "#error" in errors[0] and "-std=c++17" in errors[0],
            f"chk.cpp as C++14 does not stop at one #error: {errors}")
    # With -std=c++17 added to the g++ line, as the guide tells the admin.
    compile_cpp(UOJ_COMPILE + ["-std=c++17"], data)

    point_score = 100 // n_tests
    runs = [  # test, the contestant's output, what UOJ shows
        (1, golden("correct-score-10", "output"), ("Accepted", 50, "ok Правильна відповідь.\n")),
        (1, golden("lists-inconsistent-score-100", "output"),
         ("Acceptable Answer", 20, "points 0.4 Правильна кількість делегатів, але неправильні вподобання. (the count of delegates is rig...")),
        (1, golden("count-unreadable", "output"),
         ("Wrong Answer", 0, "wrong answer Не вдалося зчитати кількість делегатів.\n")),
        (2, golden("correct-score-10", "output"), ("Checker Judgement Failed", 0, "")),
    ]
    for index, (number, output, want) in enumerate(runs):
        folder = project.folder(f"uoj-{index}")
        files = {"input": (data / name("input", number)).read_bytes(),
                 "answer": (data / name("output", number)).read_bytes(), "output": output}
        got = uoj_judge(data / "chk", folder, files, point_score)
        require(got == want, f"UOJ makes {got} of it, not {want}")
    # The jury's fault, rerun by hand as the guide says: the reason on standard output.
    folder = project.folder("uoj-by-hand")
    place(folder / "output", golden("correct-score-10", "output"))
    status, out, err = start([data / "chk", data / name("input", 2), "output", data / name("output", 2)], folder)
    require(status != 0 and err == b"" and out.decode("utf-8") == golden_message(project, "vote-judge",
                                                                               "vote-table-incomplete") + "\n",
            f"the jury's fault by hand: {status} {out!r} {err!r}")


# ---------------------------------------------------------------------------
# HUSTOJ: the program spj in the problem's data folder, built by the guide's
# command, started as spj <input> <answer> <output> and read by its exit
# status alone, as judge_client.cc's judge_solution reads it.

HUSTOJ_RESULTS = {0: "Accepted", 1: "Wrong Answer", 2: "Presentation Error", 3: "Runtime Error"}


def check_hustoj(project):
    data = project.folder("hustoj-data", "1000")
    place(data / "build-spj", project.example("hustoj/build-spj"))
    shutil.copy(project.single_file("vote-judge", "hustoj"), data / "vote-judge-hustoj.cpp")
    compile_cpp(["/bin/sh", "build-spj"], data)
    require(linked_statically(data / "spj"), "spj is linked dynamically")
    golden = lambda case, file: project.golden("vote-judge", case, file)
    runs = [  # the jury's files, the contestant's output, what HUSTOJ shows
        ("correct-score-10", golden("correct-score-10", "output"), "Accepted"),
        ("correct-score-10", golden("lists-inconsistent-score-100", "output"), "Wrong Answer"),
        ("correct-score-10", golden("count-unreadable", "output"), "Presentation Error"),
        ("vote-table-incomplete", golden("correct-score-10", "output"), "Runtime Error"),
    ]
    for index, (jury, output, want) in enumerate(runs):
        run = project.folder(f"hustoj-run{index}")
        place(data / "test.in", golden(jury, "input"))
        place(data / "test.out", golden(jury, "answer"))
        place(run / "user.out", output)
        status, _, err = start([data / "spj", data / "test.in", data / "test.out", run / "user.out"], run)
        got = HUSTOJ_RESULTS.get(status, "Wrong Answer")
        require(got == want, f"HUSTOJ makes {got} of it, not {want} ({err!r})")


# ---------------------------------------------------------------------------
# Lemon: the special judge built by the guide's command and started from the
# data folder with absolute paths, the score file read as one whole number,
# as src/core/judgingthread.cpp reads it.

def check_lemon(project):
    data = project.folder("data")
    shutil.copy(project.single_file("vote-judge", "lemon"), data / "vote-judge-lemon.cpp")
    compile_cpp(["/bin/sh", "-c", project.example("lemon/compile-checker")], data)
    golden = lambda case, name: project.golden("vote-judge", case, name)
    runs = [  # input and answer, output, full score, Lemon's result
        ("correct-score-10", "correct-score-10", 10, ("correct answer", 10)),
        ("correct-score-10", "lists-inconsistent-score-100", 10, ("partly correct", 4)),
        ("correct-score-10", "lists-inconsistent-score-100", 2, ("wrong answer", 0)),
        ("correct-score-10", "count-unreadable", 10, ("wrong answer", 0)),
        ("vote-table-incomplete", "correct-score-10", 10, ("special judge run time error", 0)),
    ]
    for index, (jury, output, full_score, want) in enumerate(runs):
        tests = project.folder(f"lemon-{index}", "tests")
        temp = project.folder(f"lemon-{index}", "temp")
        place(tests / "1.in", golden(jury, "input"))
        place(tests / "1.out", golden(jury, "answer"))
        place(temp / "vote", golden(output, "output"))
        status, _, _ = start([data / "vote-judge-lemon", tests / "1.in", temp / "vote", tests / "1.out",
                              full_score, f"{temp}/_score", f"{temp}/_message"], project.work)
        if status != 0:
            got = ("special judge run time error", 0)
        else:
            match = re.match(r"\s*([+-]?[0-9]+)", (temp / "_score").read_text(encoding="utf-8"))
            require(match, "Lemon cannot read the score file")
            score = int(match.group(1))
            require((temp / "_message").is_file(), "no message file")
            result = ("wrong answer" if score == 0 else "partly correct" if score < full_score
                      else "correct answer")
            got = (result, score)
        require(got == want, f"Lemon makes {got} of it, not {want}")
    # LemonLime's other mode, "Special judge mode (testlib)", which the guide
    # warns of: three arguments, standard error read for "ok" or "points",
    # the exit status not looked at. The lemon program there is every
    # contestant's wrong answer.
    folder = project.folder("lemonlime-testlib-mode")
    place(folder / "1.in", golden("correct-score-10", "input"))
    place(folder / "1.out", golden("correct-score-10", "answer"))
    place(folder / "vote", golden("correct-score-10", "output"))
    status, _, err = start([data / "vote-judge-lemon", folder / "1.in", folder / "vote", folder / "1.out"], folder)
    require(status != 0 and not err.startswith((b"ok", b"points")),
            f"the lemon program in LemonLime's testlib mode: {status} {err!r}")
    check_worked_example(project, "lemon/worked-example.txt")


# ---------------------------------------------------------------------------
# PC^2: the validator interface's command line with PC^2's placeholders
# filled in as its Executable does (the team's output estdout.pc2 and the
# result file by their relative names, in the run's execute folder); the
# result file read as its XMLResultsParser and auto judge read it: root
# "result", an "outcome" attribute, "security" equal to the result file's
# name, the outcome matched without case against the default judgements.
# The CLICS interface: the team's output on standard input, exit 42 or 43.

PC2_JUDGEMENTS = ("Yes", "No - Compilation Error", "No - Run-time Error", "No - Time Limit Exceeded",
                  "No - Wrong Answer", "No - Excessive Output", "No - Output Format Error",
                  "No - Other - Contact Staff")
PC2_HANDED_BACK = "no judgement, the run handed back"
PC2_UNDETERMINED = "Undetermined"


def pc2_judgement(folder, result_name):
    import xml.dom.minidom
    path = folder / result_name
    if not path.is_file():
        return PC2_UNDETERMINED
    try:
        root = xml.dom.minidom.parse(str(path)).documentElement
    except Exception:
        return PC2_UNDETERMINED
    if root.tagName != "result" or not root.hasAttribute("outcome"):
        return PC2_HANDED_BACK
    if root.getAttribute("security") != result_name:
        return PC2_HANDED_BACK
    outcome = root.getAttribute("outcome").strip()
    if outcome.lower() == "accepted":
        return PC2_JUDGEMENTS[0]
    for name in PC2_JUDGEMENTS:
        if name.lower() == outcome.lower():
            return name
    return PC2_JUDGEMENTS[2]


def check_pc2(project):
    data = project.folder("pc2-validator")
    shutil.copy(project.single_file("seq-judge", "pc2"), data / "seq-judge-pc2.cpp")
    compile_cpp(["/bin/sh", "-c", project.example("pc2/compile-checker")], data)
    shutil.copy(project.single_file("vote-judge", "pc2"), data / "vote-judge-pc2.cpp")
    compile_cpp(["/bin/sh", "-c", project.example("pc2/compile-checker").replace("seq-judge", "vote-judge")], data)
    command = project.example("pc2/validator-command").split()
    runs = [  # checker, the jury's case, the team's output's case, PC^2's judgement
        ("seq-judge", "all-match-score-5", "all-match-score-5", "Yes"),
        ("seq-judge", "numbers-differ", "numbers-differ", "No - Wrong Answer"),
        ("seq-judge", "unreadable-number", "unreadable-number", "No - Wrong Answer"),
        ("vote-judge", "correct-score-10", "lists-inconsistent-score-100", "No - Wrong Answer"),
        ("vote-judge", "vote-table-incomplete", "correct-score-10", PC2_HANDED_BACK),
        ("seq-judge", "answer-missing", "answer-missing", PC2_HANDED_BACK),
    ]
    for index, (checker, jury, output, want) in enumerate(runs):
        folder = project.folder(f"pc2-{index}")
        judge_files = project.source / "tests" / "golden" / checker
        for name, case in (("1.in", jury), ("1.ans", jury)):
            source = judge_files / case / ("input" if name == "1.in" else "answer")
            if source.is_file():
                place(folder / name, source.read_bytes())
        place(folder / "estdout.pc2", project.golden(checker, output, "output"))
        result_name = f"{index + 1}01XRSAM.1.txt"
        fill = {"{:validator}": data / f"{checker}-pc2", "{:infile}": folder / "1.in",
                "{:outfile}": "estdout.pc2", "{:ansfile}": folder / "1.ans", "{:resfile}": result_name}
        start([fill[word] for word in command], folder)
        got = pc2_judgement(folder, result_name)
        require(got == want, f"PC^2 makes {got!r} of {checker} on {output}, not {want!r}")
    # The CLICS interface, with the Kattis program.
    clics = project.example("pc2/clics-command").split()
    kattis = project.build / "single-file" / "seq-judge-kattis"
    if not kattis.is_file():
        kattis = project.folder("pc2-kattis") / "seq-judge-kattis"
        compile_cpp(["g++", "-O2", "-std=c++17", "-o", kattis, project.single_file("seq-judge", "kattis")],
                    kattis.parent)
    for case, want in (("all-match-score-5", "accepted"), ("numbers-differ", "Wrong Answer"),
                       ("answer-missing", PC2_UNDETERMINED)):
        folder = project.folder(f"pc2-clics-{case}")
        (folder / "feedback").mkdir()
        for name, source in (("1.in", "input"), ("1.ans", "answer")):
            path = project.source / "tests" / "golden" / "seq-judge" / case / source
            if path.is_file():
                place(folder / name, path.read_bytes())
        fill = {"{:validator}": kattis, "{:infile}": folder / "1.in", "{:ansfile}": folder / "1.ans",
                "{:feedbackdir}": str(folder / "feedback") + "/"}
        status, _, _ = start([fill[word] for word in clics], folder,
                             stdin=project.golden("seq-judge", case, "output"))
        got = {42: "accepted", 43: "Wrong Answer"}.get(status, PC2_UNDETERMINED)
        require(got == want, f"PC^2's CLICS interface makes {got!r} of {case}, not {want!r}")
    check_worked_example(project, "pc2/worked-example.txt")


# ---------------------------------------------------------------------------
# Contester: the program the Windows zip carries, built here from the same
# source, started as "checker input output answer" and read by its exit
# status alone: 0xAC accepted, 0xAB wrong answer, 0xAA presentation error,
# 0xA3 the checker's failure.

CONTESTER = {0xAC: "Accepted", 0xAB: "Wrong Answer", 0xAA: "Presentation Error", 0xA3: "Checker Failed"}


def single_program(project, checker, protocol):
    program = project.build / "single-file" / f"{checker}-{protocol}"
    if not program.is_file():
        folder = project.folder(f"{checker}-{protocol}")
        program = folder / f"{checker}-{protocol}"
        compile_cpp(["g++", "-O2", "-std=c++17", "-o", program, project.single_file(checker, protocol)], folder)
    return program


def check_contester(project):
    runs = [
        ("seq-judge", "all-match-score-5", "all-match-score-5", "Accepted"),
        ("seq-judge", "numbers-differ", "numbers-differ", "Wrong Answer"),
        ("seq-judge", "unreadable-number", "unreadable-number", "Presentation Error"),
        ("vote-judge", "correct-score-10", "lists-inconsistent-score-100", "Wrong Answer"),
        ("vote-judge", "vote-table-incomplete", "correct-score-10", "Checker Failed"),
    ]
    for index, (checker, jury, output, want) in enumerate(runs):
        folder = project.folder(f"contester-{index}")
        place(folder / "input", golden_or_empty(project, checker, jury, "input"))
        place(folder / "answer", golden_or_empty(project, checker, jury, "answer"))
        place(folder / "output", project.golden(checker, output, "output"))
        status, _, _ = start([single_program(project, checker, "contester"), "input", "output", "answer"], folder)
        got = CONTESTER.get(status, f"exit {status}, none of Contester's")
        require(got == want, f"Contester makes {got!r} of {checker} on {output}, not {want!r}")
    check_worked_example(project, "contester/worked-example.txt")


# ---------------------------------------------------------------------------
# PCMS2: the testlib program as check.exe, with the result file and -appes
# (either spelling); the XML read by its own declaration, as a Java XML
# reader reads it, its outcome the verdict.

def check_pcms2(project):
    import xml.dom.minidom
    runs = [
        ("seq-judge", "all-match-score-5", "all-match-score-5", "-appes", "accepted"),
        ("seq-judge", "numbers-differ", "numbers-differ", "-APPES", "wrong-answer"),
        ("seq-judge", "unreadable-number", "unreadable-number", "-appes", "presentation-error"),
        ("vote-judge", "correct-score-10", "lists-inconsistent-score-100", "-APPES", "wrong-answer"),
        ("vote-judge", "vote-table-incomplete", "correct-score-10", "-appes", "fail"),
    ]
    for index, (checker, jury, output, flag, want) in enumerate(runs):
        folder = project.folder(f"pcms2-{index}")
        place(folder / "input", golden_or_empty(project, checker, jury, "input"))
        place(folder / "answer", golden_or_empty(project, checker, jury, "answer"))
        place(folder / "output", project.golden(checker, output, "output"))
        start([single_program(project, checker, "testlib"), "input", "output", "answer", "result.xml", flag],
              folder)
        require((folder / "result.xml").is_file(), f"no result file for {checker} on {output}")
        root = xml.dom.minidom.parse(str(folder / "result.xml")).documentElement
        got = root.getAttribute("outcome") if root.tagName == "result" else None
        require(got == want, f"PCMS2 reads the outcome {got!r} of {checker} on {output}, not {want!r}")
        text = "".join(node.data for node in root.childNodes if node.nodeType == node.TEXT_NODE)
        if want != "fail":
            message = golden_message(project, checker, output)
            require(text.startswith(message), f"the result's text {text!r} does not hold {message!r}")
    check_worked_example(project, "pcms2/worked-example.txt")


# ---------------------------------------------------------------------------
# The guide's worked examples, each "$ " line run by a shell in an empty
# folder with the built programs on PATH, its output as shown.

def check_worked_example(project, name="worked-example.txt"):
    transcript = project.example(name)
    folder = project.folder("shell", name.replace("/", "-"))
    env = {"PATH": ":".join(str(project.program(c).parent) for c in CHECKERS) + ":/usr/bin:/bin"}
    commands = re.split(r"^\$ ", transcript, flags=re.M)[1:]
    require(commands, "the worked example has no commands")
    regenerate = os.environ.get("STEPS_REGENERATE") == "1"
    transcript_now = ""
    for item in commands:
        command, _, shown = item.partition("\n")
        result = subprocess.run(["bash", "-c", command], cwd=folder, env=env, capture_output=True)
        got = (result.stdout + result.stderr).decode("utf-8")
        transcript_now += "$ " + command + "\n" + got
        require(regenerate or got == shown, f"$ {command}\nshows:\n{got}\nnot:\n{shown}")
    if regenerate and transcript_now != transcript:
        rewrite_example(project, name, transcript, transcript_now)


# A shown file written anew: in examples/testing-systems/ and in the guide,
# where it is shown as a block indented by four blanks.
def rewrite_example(project, name, old, new):
    indent = lambda text: "".join("    " + line if line.strip() else "\n" for line in text.splitlines(True))
    guide_path = project.source / "docs" / "testing-systems.md"
    guide = guide_path.read_text(encoding="utf-8")
    require(guide.count(indent(old)) == 1, f"the guide does not show {name} once")
    guide_path.write_text(guide.replace(indent(old), indent(new)), encoding="utf-8")
    (project.examples / name).write_text(new, encoding="utf-8")
    print(f"wrote {name} anew, and the guide's copy of it")


# The message of a golden case's report: Windows-1251, after the score field
# and " - ", without the CR LF.
def golden_message(project, checker, case):
    line = project.golden(checker, case, "expected-report").decode("cp1251")
    return line.split(" - ", 1)[1].rstrip("\r\n")


def use_prebuilt_programs(project):
    """The jury's compile commands run as written, but a compile of a source
    the build has already made a program of takes that program
    (prebuilt-compiler.py), unless CHECKERS_STEPS_COMPILE=1."""
    if os.environ.get("CHECKERS_STEPS_COMPILE") == "1":
        return
    folder = project.work / "compilers"
    folder.mkdir(parents=True, exist_ok=True)
    for name in ("g++", "c++"):
        link = folder / name
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(Path(__file__).resolve().parent / "prebuilt-compiler.py")
    os.environ["CHECKERS_PREBUILT"] = str(project.build / "single-file")
    os.environ["PATH"] = f"{folder}{os.pathsep}{os.environ.get('PATH', '/usr/bin:/bin')}"


SYSTEMS = {"docs": lambda p: (check_docs(p), check_worked_example(p)), "ejudge": check_ejudge,
           "dmoj": check_dmoj, "domjudge": check_domjudge, "kattis": check_kattis, "cms": check_cms,
           "hydro": lambda p: (check_hydro(p), check_hydro_scoring(p, "lemon"), check_hydro_scoring(p, "syzoj"),
                               check_hydro_jury_details(p)),
           "polygon": check_polygon, "sio2": check_sio2, "lemon": check_lemon, "syzoj": check_syzoj,
           "pc2": check_pc2, "contester": check_contester, "pcms2": check_pcms2,
           "uoj": check_uoj, "hustoj": check_hustoj}


def main():
    if sys.argv[1:] == ["--systems"]:  # for the build, which makes a test of each
        print(";".join(SYSTEMS))
        return 0
    if len(sys.argv) != 5 or sys.argv[1] not in SYSTEMS:
        print(__doc__, file=sys.stderr)
        print("systems:", " ".join(SYSTEMS), file=sys.stderr)
        return 2
    project = Project(*sys.argv[2:5])
    use_prebuilt_programs(project)
    try:
        SYSTEMS[sys.argv[1]](project)
    except StepFailed as failure:
        print(f"{sys.argv[1]}: {failure}", file=sys.stderr)
        return 1
    print(f"{sys.argv[1]}: the guide's steps work as shown")
    return 0


if __name__ == "__main__":
    sys.exit(main())

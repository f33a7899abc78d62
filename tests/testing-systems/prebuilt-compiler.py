#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Stands for g++ and c++ in the steps tests (steps.py puts it first on PATH
under those names): a compile of one source whose bytes are those of a
single-file source the build has already made a program of (CHECKERS_PREBUILT,
the build's single-file folder) copies that program to the output instead of
compiling the same source again, when the command's options are among those
that make the same program of it (C++17 or later, optimisation, warnings,
a static link where the program is static, -Werror where it was built with
it, a macro the source never names, such as the judges' -DONLINE_JUDGE).
Anything else (another standard, another target such as -mx32, another
source) goes to the real compiler, the next one of that name on PATH, with
-O0 in place of the command's optimisation: these tests ask what a program
does, not how fast, and -O0 compiles in a third of the time
(CHECKERS_STEPS_COMPILE=1 compiles every command as written)."""
import os
import re
import shutil
import struct
import sys
from pathlib import Path


def is_static(program):
    """True for an ELF program without an interpreter (PT_INTERP)."""
    data = program.read_bytes()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return False
    offset, = struct.unpack_from("<Q", data, 0x20)
    size, count = struct.unpack_from("<HH", data, 0x36)
    return all(struct.unpack_from("<I", data, offset + i * size)[0] != 3 for i in range(count))


SAME_PROGRAM = re.compile(r"-O[0-3s]?|-std=(c|gnu)\+\+(17|1z|20|2a|23|2b)|-static|-s|-g|-lm|-pipe"
                          r"|-W(all|extra|error|no-[a-z-]+)|-fdiagnostics-color=\w+")


def unnamed_macro(option, source):
    """True for -D<name> or -D<name>=<value> where the source never names <name>."""
    match = re.fullmatch(r"-D([A-Za-z_][A-Za-z0-9_]*)(=.*)?", option)
    return bool(match) and re.search(rb"\b" + match.group(1).encode() + rb"\b", source) is None


def unoptimised(arguments):
    """The command with -O0 for its optimisation (the last -O option wins)."""
    return [a for a in arguments if not re.fullmatch(r"-O[0-3sgz]?|-Ofast", a)] + ["-O0"]


def prebuilt_for(arguments):
    sources = [a for a in arguments if a.endswith((".cpp", ".cc", ".cxx"))]
    folder = os.environ.get("CHECKERS_PREBUILT")
    if not folder or len(sources) != 1 or not Path(sources[0]).is_file():
        return None
    output = arguments.index("-o") + 1 if "-o" in arguments else None
    options = [a for i, a in enumerate(arguments) if a != sources[0] and a != "-o" and i != output]
    wanted = Path(sources[0]).read_bytes()
    if not all(SAME_PROGRAM.fullmatch(option) or unnamed_macro(option, wanted) for option in options):
        return None
    for source in Path(folder).glob("*.cpp"):
        program = source.with_suffix("")
        if (program.is_file() and program.stat().st_mtime >= source.stat().st_mtime
                and source.stat().st_size == len(wanted) and source.read_bytes() == wanted
                and ("-static" not in arguments or is_static(program))
                and ("-Werror" not in arguments or program.name.endswith("-sio2"))):
            return program
    return None


def main():
    arguments = sys.argv[1:]
    program = prebuilt_for(arguments)
    if program is not None:
        output = arguments[arguments.index("-o") + 1] if "-o" in arguments else "a.out"
        shutil.copyfile(program, output)
        os.chmod(output, 0o755)
        return 0
    name = Path(sys.argv[0]).name
    # The folder of the name, not of this file it links to.
    here = Path(os.path.abspath(sys.argv[0])).parent.resolve()
    path = os.pathsep.join(p for p in os.environ.get("PATH", "").split(os.pathsep)
                           if p and Path(p).resolve() != here)
    real = shutil.which(name, path=path)
    if real is None:
        print(f"{name}: not found", file=sys.stderr)
        return 127
    os.execv(real, [real] + unoptimised(arguments))


if __name__ == "__main__":
    sys.exit(main())

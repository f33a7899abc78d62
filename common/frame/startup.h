// SPDX-License-Identifier: MIT
// The frame every checker shares: the command line, opening the checker's
// files, the report, and the exit status.
//
// A testing system starts a checker as
//     <checker> <max_score> <input> <output> <ans>
// and reads the verdict from the file "report" in the working directory. The
// exit status carries no verdict: it is 0 when the report holds a verdict,
// and kExitCheckerFailed when the checker itself failed.
//
// The four checkers differ only in their definitions (checker_settings.h),
// which each checker's folder holds: its start-up, its --help text and the
// options it takes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/checker_settings.h"
#include "numbers/reader.h"
#include "verdicts/verdict.h"

namespace judge {

// The values of the checker's own options (CheckerDefinition::options) that
// the command line gave.
struct CheckerOptions {
    struct Value {
        std::string_view name;  // the declared name, without "--" and "="
        std::string value;
    };
    std::vector<Value> values;

    // The value given for the option of that name, or null when none was.
    const std::string* find(std::string_view name) const {
        for (const Value& given : values) {
            if (given.name == name) return &given.value;
        }
        return nullptr;
    }
};

// What the judging of a checker gets from the frame.
struct CheckerFiles {
    std::int32_t max_score = 0;
    Reader* input = nullptr;   // null when the checker does not open the file
    Reader* output = nullptr;
    Reader* answer = nullptr;
    CheckerOptions options;
};

// The judging: reads the files and returns the verdict.
using Judging = std::function<Verdict(CheckerFiles&)>;

// Runs one checker from start to end and returns the process's exit status.
// Everything, from the command line to the verdict's delivery, runs inside
// one handler, after prepare_process() (safe_files.h). In the original
// protocol the status is 0 once the report holds a verdict and
// kExitCheckerFailed when the checker itself failed; its reasons are told on
// standard error. The checker's own options come first, right after the
// program's name; the frame hands their values to the judging in
// CheckerFiles::options. A leading --protocol=<name> (protocol.h), or a
// protocol fixed by the build, hands the verdict to that testing system's
// channels instead, and the exit status is that protocol's.
int run_checker(const CheckerDefinition& checker, int argc, char** argv, const Judging& judging);

// Argument 1 as "%d" reads it: leading white space, an optional sign, digits,
// the rest ignored; no number gives 0. Values beyond 32 bits are clamped.
std::int32_t parse_full_score(const char* argument);

}  // namespace judge

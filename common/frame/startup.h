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
// The four checkers differ only in a few start-up settings
// (checker_settings.h), one row of data per checker.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/checker_settings.h"
#include "numbers/reader.h"
#include "verdicts/verdict.h"

namespace judge {

// What the judging of a checker gets from the frame.
struct CheckerFiles {
    std::int32_t max_score = 0;
    Reader* input = nullptr;   // null when the checker does not open the file
    Reader* output = nullptr;
    Reader* answer = nullptr;
};

// The judging: reads the files and returns the verdict.
using Judging = std::function<Verdict(CheckerFiles&)>;

// Runs one checker from start to end and returns the process's exit status.
// Everything, from the command line to the verdict's delivery, runs inside
// one handler, after prepare_process() (safe_files.h). In the original
// protocol the status is 0 once the report holds a verdict and
// kExitCheckerFailed when the checker itself failed; its reasons are told on
// standard error. A leading --protocol=<name> (protocol.h), or a
// protocol fixed by the build, hands the verdict to that testing system's
// channels instead, and the exit status is that protocol's.
int run_checker(const StartupSettings& settings, int argc, char** argv, const Judging& judging);

// Argument 1 as "%d" reads it: leading white space, an optional sign, digits,
// the rest ignored; no number gives 0. Values beyond 32 bits are clamped.
std::int32_t parse_full_score(const char* argument);

// The start-up rows of the four checkers.
extern const StartupSettings kSeqJudgeStartup;
extern const StartupSettings kEdgeJudgeStartup;
extern const StartupSettings kVoteJudgeStartup;
extern const StartupSettings kPermJudgeStartup;

}  // namespace judge

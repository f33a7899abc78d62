// The frame every checker shares: the command line, opening the checker's
// files, the report, and the exit status.
//
// A testing system starts a checker as
//     <checker> <max_score> <input> <output> <ans>
// and reads the verdict from the file "report" in the working directory. The
// exit status carries no verdict: it is 0 on every path that puts a report in
// place, and kExitNoReport on the one path that cannot.
//
// The four checkers differ only in a few start-up settings, kept below as one
// row of data per checker.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reader.h"
#include "verdict.h"

namespace judge {

// The file arguments; the value is the argument's position on the command line.
enum class FileRole { None = 0, Input = 2, Output = 3, Answer = 4 };

enum class StartupStep {
    None,                       // marks the end of a checker's list of steps
    ShowUsageWithoutArguments,  // no argument at all: usage on stdout, no report
    CreateReport,               // create or empty "report"
    ParseFullScore,             // argument 1, read as "%d" reads it
    OpenFiles,                  // open the checker's files, in its order
    ReportFailedOpen,           // a file that did not open ends the run with its verdict
};

struct FileToOpen {
    FileRole role = FileRole::None;
    // The verdict when the file cannot be opened or its argument is missing.
    // A "%2d" field in it is filled with the score 0.
    std::string_view open_failure;
};

struct StartupSettings {
    std::string_view program;     // names the checker where argv[0] is missing
    StartupStep steps[6];         // in order, up to the first StartupStep::None
    FileToOpen files[3];          // in opening order, up to the first FileRole::None
    bool closes_files_after_verdict;
    std::string_view usage;       // "%s" is the program's name
};

// What the judging of a checker gets from the frame.
struct CheckerFiles {
    std::int32_t max_score = 0;
    Reader* input = nullptr;   // null when the checker does not open the file
    Reader* output = nullptr;
    Reader* answer = nullptr;
};

// The judging: reads the files and returns the verdict.
using Judging = std::function<Verdict(CheckerFiles&)>;

// The exit status when no report could be put in place (a folder named
// "report", a folder the checker may not write): a failure of the checker,
// never a verdict. 3 is what checker libraries use for a checker's own
// failure, so no testing system that reads exit statuses as verdicts takes
// it for a wrong answer.
constexpr int kExitNoReport = 3;

// Runs one checker from start to end and returns the process's exit status.
// In the original protocol that is 0 once the report is in place and
// kExitNoReport when it could not be; problems no verdict can describe are
// told on standard error. A leading --protocol=<name> (protocol.h), or a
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

// SPDX-License-Identifier: MIT
// What sets the four checkers' start-ups apart, as one row of data per
// checker: the steps in their order, the files each opens and what it says
// when one cannot be opened. Both the run (startup.h) and the texts a person
// may ask for (program_info.h) read these rows.
#pragma once

#include <string_view>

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

// The exit status of the original protocol when the checker itself failed:
// no report could be put in place (a folder named "report", a folder the
// checker may not write), or the checker ran short of memory or open files,
// met an I/O error or threw, whether its " 0 - Помилка перевірки" reached the
// report or not. Never a verdict on the contestant: 3 is what checker
// libraries use for a checker's own failure, so no testing system that reads
// exit statuses as verdicts takes it for a wrong answer.
constexpr int kExitCheckerFailed = 3;

}  // namespace judge

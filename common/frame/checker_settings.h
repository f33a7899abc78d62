// SPDX-License-Identifier: MIT
// What the frame needs to know of a checker, as one definition of data that
// the checker's own folder holds (<checker>/definition.cpp) and its main
// passes to run_checker: the start-up steps in their order, the files it
// opens and what it says when one cannot be opened, what --help says of it,
// and the options it takes. Both the run (startup.h) and the texts a person
// may ask for (program_info.h) read it.
#pragma once

#include <string_view>

#include "verdicts/message.h"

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

// An option of the checker's own, "--<name>=<value>", given among the
// leading options (before --protocol=<name>, or before the full score of
// the original protocol). The frame parses it and hands the value to the
// judging (CheckerFiles::options); a checker that declares none takes none.
struct CheckerOption {
    std::string_view name;   // as in --<name>=<value>; empty ends the list
    std::string_view about;  // one line for --help: what the value sets
};

struct CheckerDefinition {
    StartupSettings startup;
    // For --help: what the checker judges (sentences, lines of at most 76
    // characters), and how the report's score field looks (indented lines).
    std::string_view judges;
    std::string_view score_field;
    CheckerOption options[4];  // up to the first with an empty name
};

// The open-failure messages that edge-judge, vote-judge and perm-judge share.
inline constexpr std::string_view kInputMissing = " 0 - Не вдалося відкрити вхідний файл!\n";
inline constexpr std::string_view kOutputMissing = " 0 - Не вдалося відкрити вихідний файл!\n";
inline constexpr std::string_view kAnswerMissing = " 0 - Не вдалося відкрити файл відповідей!\n";

// The exit status of the original protocol when the checker itself failed:
// no report could be put in place (a folder named "report", a folder the
// checker may not write), or the checker ran short of memory or open files,
// met an I/O error or threw, whether its " 0 - Помилка перевірки" reached the
// report or not. Never a verdict on the contestant: 3 is what checker
// libraries use for a checker's own failure, so no testing system that reads
// exit statuses as verdicts takes it for a wrong answer.
constexpr int kExitCheckerFailed = 3;

}  // namespace judge

// SPDX-License-Identifier: MIT
#include "definition.h"

namespace judge {

// seq-judge opens its files before it creates the report and reports a file
// that did not open in its own words (with a Latin "i" in them, kept as it
// has always been).
namespace {

constexpr std::string_view kSeqOutputMissing = "%2d - Не вдалось вiдкрити вихiдний файл!\n";
constexpr std::string_view kSeqAnswerMissing = "%2d - Не вдалось вiдкрити файл вiдповiдей!\n";

}  // namespace

constexpr CheckerDefinition kSeqJudge{
    {"seq-judge",
     {StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::CreateReport, StartupStep::ReportFailedOpen},
     {{FileRole::Output, kSeqOutputMissing}, {FileRole::Answer, kSeqAnswerMissing}},
     true,
     {}},
    "Compares the contestant's output with the jury's answer as two sequences\nof integers, number by number.",
    "  the score padded with blanks to two characters at least: \" 0\", \" 5\", \"100\".\n",
    {},
};

static_assert(cp1251::all_encodable(kSeqJudge.startup.files, &FileToOpen::open_failure));

}  // namespace judge

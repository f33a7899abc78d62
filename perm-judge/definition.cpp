// SPDX-License-Identifier: MIT
#include "definition.h"

namespace judge {

// perm-judge shows its usage when started without arguments, creates the
// report, then reads its three files; a file that does not open ends the
// run with a score-0 verdict naming it.
constexpr CheckerDefinition kPermJudge{
    {"perm-judge",
     {StartupStep::ShowUsageWithoutArguments, StartupStep::CreateReport, StartupStep::ParseFullScore,
      StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
     false,
     "usage: %s <max_score> <input> <output> <ans>\n"},
    "Checks an arrangement of servers in a row: a permutation whose cost equals\nthe claim and does not exceed the jury's.",
    "  \" 0\" for a failure, or the score at least two digits wide (\"05\", \"100\");\n"
    "  \"99\" ahead of the full-score message when the jury's cost was beaten.\n",
    {},
};

static_assert(cp1251::all_encodable(kPermJudge.startup.files, &FileToOpen::open_failure));

}  // namespace judge

// SPDX-License-Identifier: MIT
#include "definition.h"

namespace judge {

// vote-judge creates the report first, then reads its three files; a file
// that does not open ends the run with a score-0 verdict naming it.
constexpr CheckerDefinition kVoteJudge{
    {"vote-judge",
     {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
     false,
     {}},
    "Checks the number of delegates and their orders of preference against the\nvote counts of an election; the right number alone earns two fifths.",
    "  \" 0\" for a failure, or the score at least two digits wide (\"04\", \"100\").\n",
    {},
};

static_assert(cp1251::all_encodable(kVoteJudge.startup.files, &FileToOpen::open_failure));

}  // namespace judge

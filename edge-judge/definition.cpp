// SPDX-License-Identifier: MIT
#include "definition.h"

namespace judge {

// edge-judge creates the report first and never reads the answer file, so
// it does not open it either; a file that does not open ends the run with a
// score-0 verdict naming it.
constexpr CheckerDefinition kEdgeJudge{
    {"edge-judge",
     {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}},
     false,
     {}},
    "Checks the edges printed for a graph task against the adjacency lists of\nthe input graph.",
    "  \" 0\" for a failure, or the score at least two digits wide (\"05\", \"100\").\n",
    {},
};

static_assert(cp1251::all_encodable(kEdgeJudge.startup.files, &FileToOpen::open_failure));

}  // namespace judge

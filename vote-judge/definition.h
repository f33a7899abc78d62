// SPDX-License-Identifier: MIT
// What the frame knows of vote-judge: its start-up, its --help text, its options.
#pragma once

#include "frame/checker_settings.h"

namespace judge {

extern const CheckerDefinition kVoteJudge;

}  // namespace judge

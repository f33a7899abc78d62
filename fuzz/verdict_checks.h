// What every verdict value must hold, whatever the files: the report line is
// the one the original protocol writes, the share lies in 0..1 and matches
// the kind, and the message and details go into UTF-8-only channels as they
// are.
#pragma once

#include <cstdlib>
#include <string>

#include "protocol.h"
#include "verdict.h"

namespace judge {

inline void check_verdict_value(const Verdict& verdict, const std::string& report_line) {
    if (verdict.report_line != report_line) std::abort();
    if (!(verdict.share >= 0 && verdict.share <= 1)) std::abort();
    if ((verdict.kind == VerdictKind::Accepted) != (verdict.share == 1)) std::abort();
    if (verdict.kind != VerdictKind::PartialScore && verdict.kind != VerdictKind::Accepted && verdict.share != 0) {
        std::abort();
    }
    if (verdict.kind != VerdictKind::Accepted && verdict.kind != VerdictKind::PartialScore && verdict.score != 0) {
        std::abort();
    }
    // Nothing a contestant wrote may break a channel or forge a line.
    if (verdict.message.empty() || channel_text(verdict.message) != verdict.message) std::abort();
    if (channel_text(verdict.details) != verdict.details) std::abort();
}

}  // namespace judge

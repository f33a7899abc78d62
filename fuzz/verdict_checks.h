// SPDX-License-Identifier: MIT
// What every verdict value must hold, whatever the files: the report line is
// the one the original protocol writes, the share lies in 0..1 and matches
// the kind, and the message and details go into UTF-8-only channels as they
// are.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "protocols/protocol.h"
#include "verdicts/message.h"
#include "verdicts/verdict.h"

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

// Stops the run, naming what differed, when the real judging and the
// reference disagree.
inline void require_same(bool same, const char* what) {
    if (same) return;
    std::fprintf(stderr, "the judging and the reference differ: %s\n", what);
    std::abort();
}

// Whether a checker's report line must end in a line end: perm-judge has
// messages without one.
enum class LineEnd { Always, Optional };

// One judging's output: exactly one verdict line, writable in the report's
// code page, and a verdict value that agrees with it.
inline void check_judged(const std::string& line, const Verdict& verdict, LineEnd line_end) {
    const std::size_t first_end = line.find('\n');
    if (line.empty()) std::abort();
    if (line_end == LineEnd::Always && first_end != line.size() - 1) std::abort();
    if (first_end != std::string::npos && first_end != line.size() - 1) std::abort();
    if (!to_report_bytes(line)) std::abort();
    check_verdict_value(verdict, line);
}

}  // namespace judge

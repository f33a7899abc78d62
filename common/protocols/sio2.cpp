// SPDX-License-Identifier: MIT
// The protocol of SIO2's output checkers (sioworkers, run for oioioi and
// Szkopuł):
//     <checker> <input> <output> <answer>
// sioworkers names the files "in", "out" and "hint" and runs the checker
// through /bin/sh. The verdict is standard output alone, read as lines:
// line 1 exactly "OK" for a passed test (anything else fails it), line 2 the
// comment the contestant sees, line 3 after "OK" the percentage of the
// test's points (oioioi rounds the points up). Every verdict exits 0: the
// sandboxed way of running a checker (PRoot) takes any other status for a
// failure, the plain way any status from 2 up; so 2 is kept for the jury's
// own faults. SIO2 gives no full score: --max-score=N is refused.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum Sio2Exit { kSio2Judged = 0, kSio2Failed = 2 };

bool read_sio2_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    return refuse_full_score(call, "SIO2 gives no full score: the percentage on line 3 becomes the points", error) &&
           read_input_output_answer(arguments, call, error);
}

int deliver_sio2(const Verdict& verdict, const ProtocolCall&) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_error(channel_text(message_with_details(verdict)) + "\n");
        return kSio2Failed;
    }
    const bool passed = verdict.kind == VerdictKind::Accepted || verdict.kind == VerdictKind::PartialScore;
    std::string lines = passed ? "OK\n" : "WRONG\n";
    lines += channel_text(verdict.message) + "\n";
    if (passed) lines += percent_text(verdict.share) + "\n";
    // Standard output is the whole verdict: losing any of it (nobody reads
    // it, a file-size limit) is the checker's own failure.
    if (!write_verdict_output(lines, "verdict")) return kSio2Failed;
    return kSio2Judged;
}

}  // namespace

const Protocol protocols::sio2{
    "sio2", "<input> <output> <answer>",
    read_sio2_call, deliver_sio2, kSio2Failed};

}  // namespace judge

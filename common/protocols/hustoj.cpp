// SPDX-License-Identifier: MIT
// The protocol of HUSTOJ's special judges (the program "spj" in a problem's
// data folder):
//     <checker> <input> <answer> <output>
// Note the order: the jury's answer comes before the contestant's output.
// HUSTOJ takes the verdict from the exit status alone: 0 accepted, 1 wrong
// answer, 2 presentation error, 3 runtime error, anything else a wrong
// answer. It has no status for a failure of the judging, so the jury's
// faults and the checker's own exit 3: the test shows "Runtime Error", a
// status no answer judged by the checker ever gets, where the jury notices
// it. Standard error is appended to HUSTOJ's diff.out, shown beside a wrong
// answer; standard output carries the message alone, which Hydro's
// "hustoj" checker type shows. An spj exit status cannot carry a partial
// score that HUSTOJ reads, so a partial answer is a wrong answer here, and
// --max-score=N is refused.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum HustojExit { kHustojAccepted = 0, kHustojWrong = 1, kHustojFormat = 2, kHustojFailed = 3 };

bool read_hustoj_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (!refuse_full_score(call, "HUSTOJ reads no points from a special judge: no full score is given", error)) return false;
    if (arguments.size() != 3) {
        error = "expected <input> <answer> <output>";
        return false;
    }
    call.input = arguments[0];
    call.answer = arguments[1];
    call.output = arguments[2];
    return true;
}

int status_of(VerdictKind kind) {
    switch (kind) {
    case VerdictKind::Accepted: return kHustojAccepted;
    case VerdictKind::PresentationError: return kHustojFormat;
    case VerdictKind::PartialScore:
    case VerdictKind::WrongAnswer: return kHustojWrong;
    case VerdictKind::JuryFault: break;
    }
    return kHustojFailed;
}

int deliver_hustoj(const Verdict& verdict, const ProtocolCall& call) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_error(channel_text(message_with_details(verdict)) + "\n");
        return kHustojFailed;
    }
    write_error(channel_text(shown_text(verdict, call)) + "\n");
    write_output(channel_text(verdict.message) + "\n");
    return status_of(verdict.kind);
}

}  // namespace

const Protocol protocols::hustoj{
    "hustoj", "<input> <answer> <output>",
    read_hustoj_call, deliver_hustoj, kHustojFailed};

}  // namespace judge

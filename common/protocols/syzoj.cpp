// SPDX-License-Identifier: MIT
// The protocol of SYZOJ's special judges, spoken by SYZOJ's judge and
// Hydro's "syzoj" checker type. The checker takes no arguments: its files
// have fixed names in the working folder,
//     input  user_out  answer  (and "code", the contestant's source, unread)
// Standard output is the score out of 100 (the test is accepted only at
// exactly 100; the system turns the rest into its share of the points),
// standard error the message the contestant sees. A run that does not exit
// 0 is a failure of the judging, so exit 1 is kept for the jury's own
// faults. The score is always out of 100: --max-score=N is refused.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum SyzojExit { kSyzojJudged = 0, kSyzojFailed = 1 };

bool read_syzoj_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (!refuse_full_score(call, "the score is out of 100: SYZOJ gives no full score", error)) return false;
    if (!arguments.empty()) {
        error = "expected no arguments: the files are input, user_out and answer in the working folder";
        return false;
    }
    call.input = "input";
    call.output = "user_out";
    call.answer = "answer";
    return true;
}

int deliver_syzoj(const Verdict& verdict, const ProtocolCall&) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_error(channel_text(message_with_details(verdict)) + "\n");
        return kSyzojFailed;
    }
    // The score is the verdict: a standard output that takes no line of it is
    // the checker's own failure. The message only accompanies it.
    if (!write_verdict_output(percent_text(verdict.share) + "\n", "score")) return kSyzojFailed;
    write_error(channel_text(verdict.message) + "\n");
    return kSyzojJudged;
}

}  // namespace

const Protocol protocols::syzoj{
    "syzoj", "(input, user_out and answer in the working folder)",
    read_syzoj_call, deliver_syzoj, kSyzojFailed};

}  // namespace judge

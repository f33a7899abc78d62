// SPDX-License-Identifier: MIT
// The protocol of UOJ's checkers (UniversalOJ and the systems built from it):
//     <checker> <input> <output> <answer>
// UOJ reads the first word of standard error and nothing else of the run:
// "ok" is the full score, "points <d>" the share d of it (UOJ rounds 100·d
// to a whole percentage and scales the test's points by it), any other
// word no score; the rest of the text, its first 100 characters, is shown
// as the test's message. The exit status is not read at all, so the only
// way to tell UOJ that the checker itself failed, or that the jury's files
// are wrong, is an empty standard error: UOJ then marks the test "Checker
// Judgement Failed". The reason goes to standard output, which UOJ throws
// away but a person running the checker by hand reads; so do the checker's
// own messages on every other path (Protocol::failure_on_output). UOJ
// scales the share itself: --max-score=N is refused.
#include <cmath>
#include <cstdio>

#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum UojExit { kUojJudged = 0, kUojFailed = 3 };

bool read_uoj_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    return refuse_full_score(call, "UOJ scales the share itself: no full score is given", error) &&
           read_input_output_answer(arguments, call, error);
}

// The whole percentage UOJ makes of a share: 100·d rounded half up.
long uoj_percent(double share) { return static_cast<long>(std::floor(100 * share + 0.5)); }

// The share as UOJ reads it back, to six decimals without trailing zeros
// ("0.4"). A share UOJ would round to 100 is written as 0.99, which it
// rounds to 99: a partial answer is never taken for a full one.
std::string uoj_share_text(double share) {
    if (uoj_percent(share) >= 100) share = 0.99;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", share);
    std::string text(digits);
    while (text.back() == '0') text.pop_back();
    return text;
}

int deliver_uoj(const Verdict& verdict, const ProtocolCall& call) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_output(channel_text(message_with_details(verdict)) + "\n");
        return kUojFailed;
    }
    const std::string text = channel_text(shown_text(verdict, call));
    std::string first;
    if (verdict.kind == VerdictKind::Accepted) {
        first = "ok";
    } else if (verdict.kind == VerdictKind::PartialScore && uoj_percent(verdict.share) > 0) {
        first = "points " + uoj_share_text(verdict.share);
    } else {
        // A share UOJ would round to nothing is no score: said as a wrong answer.
        first = "wrong answer";
    }
    write_error(first + " " + text + "\n");
    return kUojJudged;
}

}  // namespace

const Protocol protocols::uoj{
    "uoj", "<input> <output> <answer>",
    read_uoj_call, deliver_uoj, kUojFailed, true};

}  // namespace judge

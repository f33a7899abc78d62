// SPDX-License-Identifier: MIT
// The protocol of CMS's checker managers (Batch tasks, and the batch and
// output-only halves of BatchAndOutput):
//     checker <input> <correct-output> <user-output> [batch|outputonly]
// Note the order: the jury's answer comes before the contestant's output.
// Standard output's first line is the awarded share of the full score, a
// plain decimal from 0.0 to 1.0; standard error's first line is the message
// the contestant sees, the only line CMS reads for it. The jury's details
// follow on a line of their own starting "ADMIN_MESSAGE: ", meant for admins
// only. A non-zero exit tells CMS the checker itself failed,
// which it retries and then leaves to an admin: that is kept for the jury's
// own faults.
#include <cstdio>

#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum CmsExit { kJudged = 0, kCheckerFailed = 1 };

constexpr std::string_view kAdminMessage = "ADMIN_MESSAGE: ";

bool read_cms_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (arguments.size() < 3 || arguments.size() > 4) {
        error = "expected <input> <correct-output> <user-output> [batch|outputonly]";
        return false;
    }
    call.input = arguments[0];
    call.answer = arguments[1];
    call.output = arguments[2];
    call.rest.assign(arguments.begin() + 3, arguments.end());
    return true;
}

// "1.0", "0.0", or the share to six decimals without trailing zeros ("0.4").
// The C library writes the decimal point as "." here: the checker never
// changes its locale from "C".
std::string share_text(double share) {
    if (share >= 1) return "1.0";
    if (share <= 0) return "0.0";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", share);
    std::string text(digits);
    while (text.size() > 3 && text.back() == '0') text.pop_back();
    return text;
}

int deliver_cms(const Verdict& verdict, const ProtocolCall&) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_error(channel_text(message_with_details(verdict), true) + "\n");
        return kCheckerFailed;
    }
    // The share is the verdict: a standard output that takes no line of it
    // (nobody reads it, a file-size limit) is the checker's own failure. The
    // message only accompanies it.
    if (!write_verdict_output(share_text(verdict.share) + "\n", "score")) return kCheckerFailed;
    std::string error_text = channel_text(verdict.message, true) + "\n";
    if (!verdict.details.empty()) {
        error_text += std::string(kAdminMessage) + channel_text(verdict.details, true) + "\n";
    }
    write_error(error_text);
    return kJudged;
}

}  // namespace

const Protocol protocols::cms{
    "cms", "[--max-score=N] <input> <answer> <output> [batch|outputonly]",
    read_cms_call, deliver_cms, kCheckerFailed};

}  // namespace judge

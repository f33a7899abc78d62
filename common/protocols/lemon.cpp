// SPDX-License-Identifier: MIT
// The protocol of Lemon's special judges, spoken by Lemon, LemonLime and
// Hydro's "lemon" checker type:
//     <checker> <input> <output> <answer> <full-score> <score-file> <message-file>
// The points, a whole number from 0 to the full score, go into the score
// file; the message into the message file, which Hydro shows the submitter
// and LemonLime puts into the results it exports for contestants: the jury's
// details go there only with --jury-details=on. The test is accepted only when
// the points equal the full score. Any exit status but 0 is a failure of the
// judging (Lemon's "special judge run time error", Hydro's system error), so
// it is kept for the jury's own faults, which write no file at all. The full
// score is the system's own argument: --max-score=N is refused.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum LemonExit { kLemonJudged = 0, kLemonFailed = 1 };

bool read_lemon_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (!refuse_full_score(call, "the full score is the fourth argument, not --max-score=N", error)) return false;
    if (arguments.size() != 6) {
        error = "expected <input> <output> <answer> <full-score> <score-file> <message-file>";
        return false;
    }
    call.full_score = read_full_score(arguments[3]);
    if (!call.full_score) {
        error = "the full score \"" + arguments[3] + "\" is not a whole number from 0 to 2147483647";
        return false;
    }
    call.input = arguments[0];
    call.output = arguments[1];
    call.answer = arguments[2];
    call.rest.assign(arguments.begin() + 4, arguments.end());
    return true;
}

// The points Lemon reads: the full score only for the full answer, the
// original's own points for a partial one (two fifths of the full score,
// truncated), 0 for the rest.
std::int64_t lemon_points(const Verdict& verdict, const ProtocolCall& call) {
    switch (verdict.kind) {
    case VerdictKind::Accepted: return *call.full_score;
    case VerdictKind::PartialScore: return verdict.score;
    default: return 0;
    }
}

int deliver_lemon(const Verdict& verdict, const ProtocolCall& call) {
    if (verdict.kind == VerdictKind::JuryFault) {
        write_error(channel_text(message_with_details(verdict)) + "\n");
        return kLemonFailed;
    }
    const std::string& score_file = call.rest[0];
    const std::string& message_file = call.rest[1];
    std::string error;
    if (!replace_file(score_file, std::to_string(lemon_points(verdict, call)) + "\n", error) ||
        !replace_file(message_file, channel_text(shown_text(verdict, call)) + "\n", error)) {
        write_error(channel_text(error) + "\n");
        return kLemonFailed;
    }
    return kLemonJudged;
}

}  // namespace

const Protocol protocols::lemon{
    "lemon", "<input> <output> <answer> <full-score> <score-file> <message-file>",
    read_lemon_call, deliver_lemon, kLemonFailed};

}  // namespace judge

// SPDX-License-Identifier: MIT
// The Kattis problem package protocol of output validators, spoken by
// problemtools and DOMjudge:
//     <checker> <input> <answer> <feedback-dir> [flags...] < output
// The output comes on standard input and is read as it streams. Exit 42 is
// accepted, 43 wrong answer; any other status is a judge error, so it is
// kept for the jury's own faults. The team's message goes to
// teammessage.txt and the jury's, with the details, to judgemessage.txt in
// the feedback folder; a jury's fault is also told in judgeerror.txt, which
// DOMjudge shows its jury but Hydro shows the submitter: it holds the jury's
// details only with --jury-details=on (also among the flags). Points go to score.txt only where scoring is asked
// for with --max-score=N (ahead of the arguments or among the flags), and
// only with exit 42: a pass-fail problem must not get one, and a score of 0
// is told by exit 43 instead. Other flags are accepted and ignored.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum KattisExit { kAccepted = 42, kRejected = 43, kJudgeError = 1 };

bool read_kattis_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (arguments.size() < 3) {
        error = "expected <input> <answer> <feedback-dir> [flags...] with the output on standard input";
        return false;
    }
    call.input = arguments[0];
    call.answer = arguments[1];
    call.output_on_stdin = true;
    call.rest.assign(arguments.begin() + 2, arguments.end());
    for (std::size_t i = 1; i < call.rest.size(); ++i) {
        bool valid = false;
        if (const auto score = read_max_score_option(call.rest[i], valid)) call.full_score = score;
        if (!valid) {
            error = "bad flag \"" + call.rest[i] + "\": the full score must be a whole number from 0 to 2147483647";
            return false;
        }
        if (const auto details = read_jury_details_option(call.rest[i], valid)) call.jury_details = details;
        if (!valid) {
            error = "bad flag \"" + call.rest[i] + "\": --jury-details= takes on or off";
            return false;
        }
    }
    return true;
}

// The feedback folder's file of that name; problemtools passes the folder
// with a slash at its end, DOMjudge may not.
std::string feedback_file(const ProtocolCall& call, std::string_view name) {
    std::string path = call.rest[0];
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path.push_back('/');
    return path + std::string(name);
}

// Puts one feedback file in place; a file that cannot be written is told on
// standard error and makes the run the checker's own failure.
bool write_feedback(const ProtocolCall& call, std::string_view name, std::string_view text) {
    std::string error;
    if (replace_file(feedback_file(call, name), text, error)) return true;
    write_error(channel_text(error) + "\n");
    return false;
}

int deliver_kattis(const Verdict& verdict, const ProtocolCall& call) {
    if (!write_feedback(call, "judgemessage.txt", channel_text(message_with_details(verdict)) + "\n")) {
        return kJudgeError;
    }
    if (verdict.kind == VerdictKind::JuryFault) {
        // DOMjudge appends judgeerror.txt and standard error to
        // judgemessage.txt, which already holds the jury's line: judgeerror.txt
        // says what the submitter may read (Hydro shows it), and standard
        // error stays empty. The run fails whether or not it is written.
        write_feedback(call, "judgeerror.txt", channel_text(shown_text(verdict, call)) + "\n");
        return kJudgeError;
    }
    if (!write_feedback(call, "teammessage.txt", channel_text(verdict.message) + "\n")) return kJudgeError;
    const bool full = verdict.kind == VerdictKind::Accepted;
    const bool partial = verdict.kind == VerdictKind::PartialScore;
    if (!call.full_score) return full ? kAccepted : kRejected;  // pass-fail: only the full answer passes
    // Scoring: any positive score is an accepted run with its points.
    if ((full || partial) && verdict.score > 0) {
        return write_feedback(call, "score.txt", std::to_string(verdict.score) + "\n") ? kAccepted : kJudgeError;
    }
    return full ? kAccepted : kRejected;
}

}  // namespace

const Protocol kKattisProtocol{"kattis", read_kattis_call, deliver_kattis, kJudgeError};

}  // namespace judge

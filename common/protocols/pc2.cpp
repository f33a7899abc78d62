// SPDX-License-Identifier: MIT
// The protocol of PC^2's validator interface (its "PC^2 validator"
// command, as ICPC regional contests run it):
//     <checker> <input> <output> <answer> <result-file>
// PC^2 ignores the exit status and reads an XML result file:
//     <result outcome="..." security="<result-file>">...</result>
// where security must be the result file's name exactly as PC^2 passed it.
// The outcome is matched against the contest's judgement names: "accepted"
// is a Yes, and every other answer gets "No - Wrong Answer", a name of PC^2's
// default list (ICPC has no partial score: a partial answer is a No). The
// checker's own failure, and a fault in the jury's files, write a result with
// no outcome: PC^2 then gives the run no judgement and hands it back to the
// judges with an error, rather than sending a team a "No". The message, with
// the jury's details (PC^2 shows teams the judgement alone), goes to the
// element's text and standard output, which PC^2 keeps for its judges; the
// exit status tells people: 0 accepted, 1 not, 2 the checker's failure.
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum Pc2Exit { kPc2Yes = 0, kPc2No = 1, kPc2Failed = 2 };

constexpr std::string_view kPc2Accepted = "accepted";
constexpr std::string_view kPc2WrongAnswer = "No - Wrong Answer";

bool read_pc2_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (!refuse_full_score(call, "PC^2 gives no points: --max-score=N is not for it", error)) return false;
    if (arguments.size() != 4) {
        error = "expected <input> <output> <answer> <result-file>";
        return false;
    }
    call.input = arguments[0];
    call.output = arguments[1];
    call.answer = arguments[2];
    call.rest.assign(arguments.begin() + 3, arguments.end());
    return true;
}

int deliver_pc2(const Verdict& verdict, const ProtocolCall& call) {
    const std::string& result_file = call.rest[0];
    const std::string text = channel_text(message_with_details(verdict));
    const bool failed = verdict.kind == VerdictKind::JuryFault;
    const bool accepted = verdict.kind == VerdictKind::Accepted;
    std::string result = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result";
    if (!failed) result += " outcome=\"" + std::string(accepted ? kPc2Accepted : kPc2WrongAnswer) + "\"";
    result += " security=\"" + xml_escaped(result_file) + "\">" + xml_escaped(text) + "</result>\n";
    if (failed) {
        write_error(text + "\n");
    } else {
        write_output(text + "\n");
    }
    std::string error;
    if (!replace_file(result_file, result, error)) {
        write_error(channel_text(error) + "\n");
        return kPc2Failed;
    }
    if (failed) return kPc2Failed;
    return accepted ? kPc2Yes : kPc2No;
}

}  // namespace

const Protocol protocols::pc2{
    "pc2", "<input> <output> <answer> <result-file>",
    read_pc2_call, deliver_pc2, kPc2Failed};

}  // namespace judge

// SPDX-License-Identifier: MIT
// The testlib protocol, spoken by Polygon and Codeforces, ejudge in its
// testlib mode, Yandex.Contest, DMOJ's bridged testlib checkers and PCMS2
// (with -appes):
//     <checker> <input> <output> <answer> [<result-file> [-appes]]
// The exit status is the verdict: 0 accepted, 1 wrong answer, 2 presentation
// error, 3 the checker's failure, 7 points. Standard error carries the
// outcome and the message; with exit 7 its first line is exactly
// "points N" (N absolute points), as DMOJ parses it. Standard output carries
// the message alone, which DMOJ shows as the feedback. The result file, when
// named, gets what testlib itself writes there: the message alone (for points,
// the points and then the message), or with -appes (-APPES, any case) the
// outcome as XML, with the text of standard error; any other fifth argument
// is refused, as testlib refuses it. ejudge shows standard error to contestants as
// the test's comment: the jury's details go there, and so into the result
// file, only with --jury-details=on.
#include <cctype>
#include <cstdlib>

#include "protocols/protocol.h"
#include "protocols/testlib_channels.h"
#include "files/safe_files.h"

namespace judge {

namespace {

enum TestlibExit { kOk = 0, kWrongAnswer = 1, kPresentationError = 2, kFail = 3, kPoints = 7 };

constexpr TestlibExitTable kTestlibExits{kOk, kWrongAnswer, kPresentationError, kFail, kPoints};

// ejudge gives the test's full score to scoring checkers in this variable.
constexpr const char* kEjudgeMaxScore = "EJUDGE_MAX_SCORE";

// "-appes" in any case: testlib takes -appes and -APPES, the Java testlib of
// PCMS2's authors any case.
bool is_appes(const std::string& argument) {
    constexpr std::string_view kAppes = "-appes";
    if (argument.size() != kAppes.size()) return false;
    for (std::size_t i = 0; i < kAppes.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(argument[i])) != kAppes[i]) return false;
    }
    return true;
}

bool read_testlib_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (!read_testlib_files(arguments, call, error)) return false;
    if (!call.full_score) {
        if (const char* value = std::getenv(kEjudgeMaxScore); value != nullptr) {
            call.full_score = read_full_score(value);
            if (!call.full_score) {
                error = std::string(kEjudgeMaxScore) + " is not a whole number from 0 to 2147483647";
                return false;
            }
        }
    }
    return true;
}

struct Outcome {
    int status;  // an entry of the exit table
    std::string_view word;      // testlib's word for it, ahead of the message
    std::string_view xml_name;  // the outcome attribute of the XML result
};

// A partial answer earns absolute points only where the full score is known;
// otherwise it is not accepted, so that it never gets the full score. Points
// of 0 are a wrong answer too: DMOJ counts any exit 7 as a passed test.
Outcome outcome_of(const Verdict& verdict, const ProtocolCall& call, const TestlibExitTable& exits) {
    switch (verdict.kind) {
    case VerdictKind::Accepted: return {exits.accepted, "ok", "accepted"};
    case VerdictKind::PartialScore:
        if (exits.points && call.full_score && verdict.score > 0) return {*exits.points, "points", "points"};
        return {exits.wrong_answer, "wrong answer", "wrong-answer"};
    case VerdictKind::WrongAnswer: return {exits.wrong_answer, "wrong answer", "wrong-answer"};
    case VerdictKind::PresentationError:
        return {exits.presentation_error, "wrong output format", "presentation-error"};
    case VerdictKind::JuryFault: break;
    }
    return {exits.fail, "FAIL", "fail"};
}

int deliver_testlib(const Verdict& verdict, const ProtocolCall& call) {
    return deliver_testlib_channels(verdict, call, kTestlibExits);
}

}  // namespace

bool read_testlib_files(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (arguments.size() < 3 || arguments.size() > 5) {
        error = "expected <input> <output> <answer> [<result-file> [-appes]]";
        return false;
    }
    if (arguments.size() == 5 && !is_appes(arguments[4])) {
        error = "the argument after the result file must be -appes, not \"" + arguments[4] + "\"";
        return false;
    }
    call.input = arguments[0];
    call.output = arguments[1];
    call.answer = arguments[2];
    call.rest.assign(arguments.begin() + 3, arguments.end());
    return true;
}

int deliver_testlib_channels(const Verdict& verdict, const ProtocolCall& call, const TestlibExitTable& exits) {
    const Outcome outcome = outcome_of(verdict, call, exits);
    const bool points = exits.points && outcome.status == *exits.points;
    std::string text = channel_text(shown_text(verdict, call));
    if (verdict.kind == VerdictKind::PartialScore && exits.points && !call.full_score) {
        text += " (partial score: give the full score with --max-score=N to award it)";
    }
    const std::string points_text = std::to_string(verdict.score);

    std::string error_text;
    if (points) {
        // DMOJ reads the points from a line that holds nothing else.
        error_text = "points " + points_text + "\npartially correct " + text + "\n";
    } else {
        error_text = std::string(outcome.word) + " " + text + "\n";
    }
    write_error(error_text);
    write_output(channel_text(verdict.message) + "\n");

    if (call.rest.empty()) return outcome.status;
    const bool xml = call.rest.size() > 1;  // -appes, as read_testlib_files checked
    std::string result;
    if (xml) {
        result = "<?xml version=\"1.0\" encoding=\"utf-8\"?><result outcome = \"" + std::string(outcome.xml_name) + "\"";
        if (points) result += " points = \"" + points_text + "\"";
        result += ">" + xml_escaped(text) + "</result>\n";
    } else {
        // As testlib writes it: the message, with no outcome word and no line end.
        result = (points ? points_text + " " : "") + text;
    }
    std::string error;
    if (!replace_file(call.rest[0], result, error)) {
        write_error("FAIL " + channel_text(error) + "\n");
        return exits.fail;
    }
    return outcome.status;
}

const Protocol protocols::testlib{
    "testlib", "[--max-score=N] <input> <output> <answer> [<result-file> [-appes]]",
    read_testlib_call, deliver_testlib, kFail};

}  // namespace judge

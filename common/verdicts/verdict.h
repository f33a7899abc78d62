// SPDX-License-Identifier: MIT
// The outcome of one judging, as a value: what the report line says, and what
// a testing system with other channels needs to know about it (accepted or
// not, whose fault, how many points, what the jury should read).
//
// The judging of every checker returns a Verdict; the frame renders it for
// whichever protocol started the checker. The report line is the one the
// original protocol writes, byte for byte; the other fields never change it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace judge {

enum class VerdictKind {
    Accepted,           // the full score
    PartialScore,       // some points, fewer than the full score
    WrongAnswer,        // score 0: the output says something wrong
    PresentationError,  // score 0: the output cannot be read as the task's format
    JuryFault,          // the jury's files (input or answer) or the checker itself failed
};

struct Verdict {
    VerdictKind kind = VerdictKind::JuryFault;
    std::int64_t score = 0;   // the points the report gives, out of the full score judged with
    double share = 0;         // the awarded part of the full score, 0..1
    std::string report_line;  // UTF-8; ends in "\n" where the message has a line end
    std::string message;      // the message alone: no score field, no line end
    std::string details;      // for the jury: what the judging knows beyond the message
    // The details quote the jury's answer or name the place of a fault in the
    // jury's files, so they go only where contestants never look (unless the
    // jury asks otherwise). False for details about the output alone.
    bool details_quote_jury = true;
    // A JuryFault that is the checker's own failure (memory, open files, an
    // I/O error, an exception), not a fault found in the jury's files. Every
    // protocol tells it as a jury fault; the original one also exits with
    // the status of a checker that failed.
    bool checker_failed = false;
};

// What the contestant is told where the jury's files fail the checking: the
// checker's own failure, not a judgement of the output.
// The report line, and the message alone.
inline constexpr std::string_view kCheckingFailedLine = " 0 - Помилка перевірки\n";
inline constexpr std::string_view kCheckingFailedMessage = kCheckingFailedLine.substr(5, kCheckingFailedLine.size() - 6);

// The checker's own failure: kCheckingFailedLine in the report, a jury
// fault for the other protocols, with what went wrong in the details.
Verdict checker_failure(std::string details);

// A verdict of the given kind from its report line. The message is the line's
// text after the score field and " - ", without the line end. The share is 1
// for Accepted and 0 otherwise; a PartialScore verdict sets its own.
Verdict make_verdict(VerdictKind kind, std::int64_t score, std::string report_line, std::string details = {});

// The message of a report line: its text after the score field and " - ",
// without the line end.
std::string message_of(std::string_view report_line);

// Text from a file quoted in the details, cut to a readable length: a number
// of a million digits shows its first and last digits and its length.
std::string quote_for_details(std::string_view text);

// Longer quotes are cut in the middle: their first kQuotedHead and last
// kQuotedTail characters, then the length.
constexpr std::size_t kLongestQuote = 40;
constexpr std::size_t kQuotedHead = 20;
constexpr std::size_t kQuotedTail = 10;

// The same quote of a text known only by its start `head` (at least its first
// kLongestQuote characters, or all of it), its end `tail` (at least its last
// kQuotedTail) and its length: a number too long to keep whole.
std::string quote_for_details(std::string_view head, std::string_view tail, std::uint64_t length);

// The protocol-neutral name of a kind, for the jury ("wrong answer", ...).
std::string_view kind_name(VerdictKind kind);

}  // namespace judge

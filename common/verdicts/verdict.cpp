// SPDX-License-Identifier: MIT
#include "verdicts/verdict.h"

#include <algorithm>

#include "verdicts/message.h"

namespace judge {

// checker_failure writes this line to the report, so each of its characters must have a
// Windows-1251 byte.
static_assert(cp1251::encodable(kCheckingFailedLine));

namespace {

constexpr std::string_view kFieldSeparator = " - ";

// Bytes other than printable ASCII are shown as '?': the details go into
// channels that take UTF-8 only, and a contestant's bytes are anything.
std::string printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // A multi-byte UTF-8 character becomes one '?' per byte. DEL (0x7F) is replaced as well.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) c = '?';
    }
    return shown;
}

}  // namespace

// Only the first " - " is cut, so a " - " inside the message stays. Then every trailing LF is
// dropped: " 0 - Wrong.\n" gives "Wrong.". A line without the separator is kept whole.
std::string message_of(std::string_view report_line) {
    const std::size_t separator = report_line.find(kFieldSeparator);
    if (separator != std::string_view::npos) report_line.remove_prefix(separator + kFieldSeparator.size());
    while (!report_line.empty() && report_line.back() == '\n') report_line.remove_suffix(1);
    return std::string(report_line);
}

Verdict make_verdict(VerdictKind kind, std::int64_t score, std::string report_line, std::string details) {
    Verdict verdict;
    verdict.kind = kind;
    verdict.score = score;
    verdict.share = kind == VerdictKind::Accepted ? 1.0 : 0.0;
    // The message is taken before report_line is moved from, since the moved-from string is no
    // longer usable.
    verdict.message = message_of(report_line);
    verdict.report_line = std::move(report_line);
    verdict.details = std::move(details);
    return verdict;
}

Verdict checker_failure(std::string details) {
    Verdict verdict =
        make_verdict(VerdictKind::JuryFault, 0, " 0 - " + std::string(kCheckingFailedMessage) + "\n", std::move(details));
    verdict.checker_failed = true;
    // What the checker ran short of says nothing of the jury's files.
    verdict.details_quote_jury = false;
    return verdict;
}

std::string quote_for_details(std::string_view text) {
    // The tail is the last min(size, 10) characters; it goes unused when the text is 40 characters
    // or fewer.
    return quote_for_details(text, text.substr(text.size() - std::min(text.size(), kQuotedTail)), text.size());
}

std::string quote_for_details(std::string_view head, std::string_view tail, std::uint64_t length) {
    if (length <= kLongestQuote) return printable(head.substr(0, static_cast<std::size_t>(length)));
    // A 50-digit number shows its first 20 digits, "...", its last 10 and " (50 characters)". The
    // tail must hold at least 10 characters for this substr.
    return printable(head.substr(0, kQuotedHead)) + "..." + printable(tail.substr(tail.size() - kQuotedTail)) +
           " (" + std::to_string(length) + " characters)";
}

std::string_view kind_name(VerdictKind kind) {
    switch (kind) {
    case VerdictKind::Accepted: return "accepted";
    case VerdictKind::PartialScore: return "partial score";
    case VerdictKind::WrongAnswer: return "wrong answer";
    case VerdictKind::PresentationError: return "presentation error";
    case VerdictKind::JuryFault: return "jury fault";
    }
    // Reached only for a value outside the enumerators, for example one cast from an int.
    return "jury fault";
}

}  // namespace judge

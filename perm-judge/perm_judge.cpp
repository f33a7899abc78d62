// SPDX-License-Identifier: MIT
#include "perm_judge.h"

#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "numbers/large_array.h"
#include "verdicts/message.h"

namespace judge {

namespace {

// Every verdict of perm-judge. The format texts, the "99" flag and the guard's
// text have no line end: testing systems have always received them so.
struct PermMessage {
    PermOutcome outcome;
    VerdictKind kind;  // for testing systems that tell kinds apart
    std::string_view text;
};
constexpr PermMessage kPermMessages[] = {
    {PermOutcome::InputCountsMissing, VerdictKind::JuryFault, " 0 - Не дотримано формат вхідного файлу (1)"},
    {PermOutcome::InputLinkMissing, VerdictKind::JuryFault, " 0 - Не дотримано формат вхідного файлу (2)"},
    {PermOutcome::ClaimMissing, VerdictKind::PresentationError, " 0 - Не дотримано формат вихідного файлу (1)"},
    {PermOutcome::ArrangementShort, VerdictKind::PresentationError, " 0 - Не дотримано формат вихідного файлу (2)"},
    {PermOutcome::ArrangementOutOfRange, VerdictKind::PresentationError,
     " 0 - Не дотримано формат вихідного файлу (3)"},
    {PermOutcome::NotAPermutation, VerdictKind::WrongAnswer, " 0 - Неправильна перестановка\n"},
    {PermOutcome::CostDiffersFromClaim, VerdictKind::WrongAnswer,
     " 0 - Ціна отриманої перестановки не рівна %d, а рівна %d.\n"},
    {PermOutcome::NotOptimal, VerdictKind::WrongAnswer, " 0 - Не оптимальний розв'язок. Отримано %d, хоча можна %d.\n"},
    {PermOutcome::BeatsJury, VerdictKind::Accepted, "99 - Біда..."},  // the Correct line follows on the same line
    {PermOutcome::Correct, VerdictKind::Accepted, "%02d - Правильний розв'язок.\n"},
    {PermOutcome::JudgingFailed, VerdictKind::JuryFault, kCheckingFailedLine.substr(0, kCheckingFailedLine.size() - 1)},
};

static_assert(cp1251::all_encodable(kPermMessages, &PermMessage::text),
              "every perm-judge message must be writable in Windows-1251");

const PermMessage& row_of(PermOutcome outcome) { return table_row(kPermMessages, &PermMessage::outcome, outcome); }

std::string_view text_of(PermOutcome outcome) { return row_of(outcome).text; }

// fill_message takes numbers of 64 bits, and a claimed cost may be longer:
// these fields are filled with exact decimal texts instead.
std::string fill_decimals(std::string_view format, std::initializer_list<std::string_view> decimals) {
    std::string line;
    auto next = decimals.begin();
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format.substr(at, 2) != "%d") {
            line.push_back(format[at]);
            continue;
        }
        if (next == decimals.end()) throw std::logic_error("message has more fields than values");
        line.append(*next++);
        ++at;
    }
    if (next != decimals.end()) throw std::logic_error("message has fewer fields than values");
    return line;
}

// A number of up to kWholeDigits digits is kept and shown whole; a longer
// one as its first and last kCutDigits digits around "...". Either way it
// takes the same few bytes of memory and of the report, however long it is
// in the file. A cut number has more digits than any cost, so it compares
// with a cost by its sign and length alone.
constexpr std::size_t kWholeDigits = 40;
constexpr std::size_t kCutDigits = 18;
constexpr std::string_view kCutMark = "...";

// Reads one number of any length, as "%d" finds it, into its canonical
// decimal text: no leading zeros, a minus only before a nonzero value, cut
// as above when long; and in `quote` as the jury's details quote the whole
// text (quote_for_details). Only on Scan::Number are they changed.
Scan read_decimal(Reader& reader, std::string& text, std::string& quote) {
    const Scan outcome = reader.skip_space_to_token();
    if (outcome != Scan::Number) return outcome;
    bool negative = false;
    if (is_sign(reader.peek())) {
        negative = reader.peek() == '-';
        reader.skip();
    }
    while (reader.peek() == '0') reader.skip();
    std::string head;  // the first kWholeDigits digits
    std::string tail;  // the last kCutDigits digits
    std::uint64_t digit_count = 0;
    // The digits a buffer at a time: a claim may run to many megabytes.
    while (is_digit(reader.peek())) {
        const char* digits = reader.data();
        std::size_t length = 0;
        while (length < reader.available() && is_digit(static_cast<unsigned char>(digits[length]))) ++length;
        const std::string_view chunk(digits, length);
        if (head.size() < kWholeDigits) head.append(chunk.substr(0, kWholeDigits - head.size()));
        if (length >= kCutDigits) {
            tail.assign(chunk.substr(length - kCutDigits));
        } else {
            tail.append(chunk);
            if (tail.size() > kCutDigits) tail.erase(0, tail.size() - kCutDigits);
        }
        digit_count += length;
        reader.consume(length);
    }
    const std::string sign = negative && digit_count > 0 ? "-" : "";
    if (digit_count == 0) {
        text = "0";
    } else if (digit_count <= kWholeDigits) {
        text = sign + head;
    } else {
        text = sign + head.substr(0, kCutDigits) + std::string(kCutMark) + tail;
    }
    quote = digit_count == 0 ? "0" : quote_for_details(sign + head, tail, sign.size() + digit_count);
    return Scan::Number;
}

// Compares a canonical decimal text with a cost, which is never negative:
// below zero, above zero or zero as the text is below, above or equal to it.
int compare_with_cost(const std::string& decimal, std::int64_t cost) {
    if (decimal[0] == '-') return -1;
    const std::string cost_text = std::to_string(cost);
    if (decimal.size() != cost_text.size()) return decimal.size() < cost_text.size() ? -1 : 1;
    return decimal.compare(cost_text);
}

// The numbers of a table, kept in blocks that are added as the numbers
// arrive: memory follows the numbers read, never the counts that the files
// announce (which only size the first block). A test of millions of links spends much of its time on the first
// touch of each memory page, which the blocks' huge pages cut down.
using Table = BlockArray<std::int32_t>;

// Reads a server number of a link, 1..S in the file, stored 0-based.
inline bool read_server(NumberStream& input, std::int32_t S, std::int32_t& server) {
    ScannedInt number;
    if (input.next(number) != Scan::Number || !number.fits_int32()) return false;
    const std::int32_t value = number.as_int32();
    if (value < 1 || value > S) return false;
    server = value - 1;
    return true;
}

// A verdict whose message has no values to fill.
PermVerdict without_values(PermOutcome outcome) {
    PermVerdict verdict;
    verdict.outcome = outcome;
    return verdict;
}

// How many links ahead the cost loop asks for positions.
constexpr std::size_t kLookAhead = 16;

// A server that no number of the arrangement has named yet.
constexpr std::int32_t kNoPosition = -1;

// The judging once the jury's cost is known.
PermVerdict judge_arrangement(Reader& input, Reader& output, std::string real_answer, const PermLimits& limits) {
    // S and C are 32-bit counts; an input that ends right after S has no links.
    ScannedInt number;
    if (input.read_int(number) != Scan::Number || !number.fits_int32() || number.as_int32() < 0) {
        return without_values(PermOutcome::InputCountsMissing);
    }
    const std::int32_t S = number.as_int32();
    std::int32_t C = 0;
    const Scan links_count = input.read_int(number);
    if (links_count == Scan::NoNumber || (links_count == Scan::Number && !number.fits_int32())) {
        return without_values(PermOutcome::InputCountsMissing);
    }
    if (links_count == Scan::Number) C = number.as_int32();

    // Link i joins the servers X[i] and Y[i], 0-based. A C of 0 or less: no links.
    Table X(limits.table_entries);
    Table Y(limits.table_entries);
    X.expect(static_cast<std::size_t>(std::max(C, 0)));
    Y.expect(static_cast<std::size_t>(std::max(C, 0)));
    NumberStream servers(input, C > 0 ? 2 * std::uint64_t(C) : 0);  // two per link, nothing after them
    for (std::int32_t i = 0; i < C; ++i) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!read_server(servers, S, x) || !read_server(servers, S, y)) {
            return without_values(PermOutcome::InputLinkMissing);
        }
        X.push_back(x);
        Y.push_back(y);
    }

    // The claimed cost. Where it is no number, the claim counts as 0 and the
    // text stays unread, so the arrangement below starts with no number.
    std::string claimed_res = "0";
    std::string claimed_quote = "0";
    if (read_decimal(output, claimed_res, claimed_quote) == Scan::End) {
        return without_values(PermOutcome::ClaimMissing);
    }

    // arrangement[k] is the server at position k. Each number is tested the
    // moment it is read, before the next one.
    Table arrangement(limits.table_entries);
    arrangement.expect(static_cast<std::size_t>(S));
    NumberStream places(output, static_cast<std::uint64_t>(S));
    for (std::int32_t k = 0; k < S; ++k) {
        const Scan place = places.next(number);
        if (place == Scan::End) return without_values(PermOutcome::ArrangementShort);
        if (place == Scan::NoNumber) {
            // A non-number stays unread, so no later place reads anything either.
            // In the first place that is a format fault; after a number, every
            // place left repeats the last server read, which then stands twice.
            if (k == 0) return without_values(PermOutcome::ArrangementOutOfRange);
            return without_values(PermOutcome::NotAPermutation);
        }
        if (!number.fits_int32() || number.as_int32() < 1 || number.as_int32() > S) {
            return without_values(PermOutcome::ArrangementOutOfRange);
        }
        arrangement.push_back(number.as_int32() - 1);
    }

    // S numbers, each in 1..S: a permutation exactly when none repeats.
    // perm[s] is the position of server s.
    if (static_cast<std::size_t>(S) > limits.table_entries) throw std::bad_alloc();
    FlatArray<std::int32_t> perm;  // in large pages where the system has them
    perm.resize_for_overwrite(static_cast<std::size_t>(S));
    for (std::size_t s = 0; s < perm.size(); ++s) perm[s] = kNoPosition;
    std::int32_t k = 0;
    for (std::size_t b = 0; b < arrangement.block_count(); ++b) {
        const std::int32_t* servers = arrangement.block(b);
        for (std::size_t j = 0; j < arrangement.block_size(b); ++j, ++k) {
            std::int32_t& position = perm[static_cast<std::size_t>(servers[j])];
            if (position != kNoPosition) return without_values(PermOutcome::NotAPermutation);
            position = k;
        }
    }

    // At most C * (S - 1) < 2^62: 64 bits never overflow.
    std::int64_t cost = 0;
    for (std::size_t b = 0; b < X.block_count(); ++b) {  // X and Y grow together, block for block
        const std::int32_t* x = X.block(b);
        const std::int32_t* y = Y.block(b);
        const std::size_t size = X.block_size(b);
        for (std::size_t j = 0; j < size; ++j) {
            // The positions of links a little ahead are asked for early:
            // they lie anywhere in a large array.
            if (j + kLookAhead < size) {
                prefetch(&perm[static_cast<std::size_t>(x[j + kLookAhead])]);
                prefetch(&perm[static_cast<std::size_t>(y[j + kLookAhead])]);
            }
            const std::int64_t distance =
                std::int64_t{perm[static_cast<std::size_t>(x[j])]} - perm[static_cast<std::size_t>(y[j])];
            cost += distance < 0 ? -distance : distance;
        }
    }

    PermOutcome outcome = PermOutcome::Correct;
    if (compare_with_cost(claimed_res, cost) != 0) {
        outcome = PermOutcome::CostDiffersFromClaim;
    } else if (const int against_jury = compare_with_cost(real_answer, cost); against_jury != 0) {
        outcome = against_jury < 0 ? PermOutcome::NotOptimal : PermOutcome::BeatsJury;
    }
    PermVerdict verdict;
    verdict.outcome = outcome;
    verdict.claimed_res = std::move(claimed_res);
    verdict.claimed_quote = std::move(claimed_quote);
    verdict.cost = cost;
    verdict.real_answer = std::move(real_answer);
    return verdict;
}

}  // namespace

PermVerdict judge_permutation(Reader& input, Reader& output, Reader& answer, const PermLimits& limits) {
    // The jury's cost: an answer file without a number makes it 0.
    std::string real_answer = "0";
    std::string real_answer_quote = "0";
    const bool answer_has_cost = read_decimal(answer, real_answer, real_answer_quote) == Scan::Number;
    PermVerdict verdict = judge_arrangement(input, output, std::move(real_answer), limits);
    verdict.answer_has_cost = answer_has_cost;
    verdict.real_answer_quote = std::move(real_answer_quote);
    return verdict;
}

std::string perm_report_line(const PermVerdict& verdict, std::int32_t max_score) {
    const std::string_view text = text_of(verdict.outcome);
    switch (verdict.outcome) {
    case PermOutcome::CostDiffersFromClaim:
        return fill_decimals(text, {verdict.claimed_res, std::to_string(verdict.cost)});
    case PermOutcome::NotOptimal:
        return fill_decimals(text, {std::to_string(verdict.cost), verdict.real_answer});
    case PermOutcome::BeatsJury:
        return std::string(text) + fill_message(text_of(PermOutcome::Correct), {max_score});
    case PermOutcome::Correct:
        return fill_message(text, {max_score});
    default:
        return std::string(text);
    }
}

Verdict perm_verdict(const PermVerdict& verdict, std::int32_t max_score) {
    std::string report_line = perm_report_line(verdict, max_score);
    if (!verdict.answer_has_cost) {
        // Whatever the output holds, there is no jury's cost to judge it by.
        Verdict fault = make_verdict(VerdictKind::JuryFault, 0, std::move(report_line), "the answer file holds no cost");
        fault.message = std::string(kCheckingFailedMessage);
        return fault;
    }
    // The report holds the costs exactly, at any length; the message for
    // other channels has each cost cut to a readable length.
    const std::string cost = std::to_string(verdict.cost);
    const std::string claim =
        verdict.claimed_quote.empty() ? quote_for_details(verdict.claimed_res) : verdict.claimed_quote;
    const std::string jury =
        verdict.real_answer_quote.empty() ? quote_for_details(verdict.real_answer) : verdict.real_answer_quote;
    const std::string_view text = text_of(verdict.outcome);
    std::string message_line = report_line;
    std::string details;
    switch (verdict.outcome) {
    case PermOutcome::CostDiffersFromClaim:
        message_line = fill_decimals(text, {claim, cost});
        details = "claimed " + claim + ", the arrangement costs " + cost;
        break;
    case PermOutcome::NotOptimal:
        message_line = fill_decimals(text, {cost, jury});
        details = "the arrangement costs " + cost + ", the jury's best is " + jury;
        break;
    case PermOutcome::BeatsJury:
        // The team sees the full-score message; the warning is the jury's.
        message_line = fill_message(text_of(PermOutcome::Correct), {max_score});
        details = "Біда... the jury's answer is not optimal: the contestant's arrangement costs " + cost +
                  ", the jury's answer " + jury;
        break;
    default:
        break;
    }
    const VerdictKind kind = row_of(verdict.outcome).kind;
    Verdict result = make_verdict(kind, kind == VerdictKind::Accepted ? max_score : 0, std::move(report_line),
                                  std::move(details));
    result.message = message_of(message_line);
    // The claim and the cost are the output's own; the other details quote the jury's best.
    result.details_quote_jury = verdict.outcome != PermOutcome::CostDiffersFromClaim;
    return result;
}

Verdict perm_judgement(Reader& input, Reader& output, Reader& answer, std::int32_t max_score,
                       const PermLimits& limits) {
    try {
        return perm_verdict(judge_permutation(input, output, answer, limits), max_score);
    } catch (const std::exception& error) {
        Verdict failure = make_verdict(VerdictKind::JuryFault, 0, std::string(text_of(PermOutcome::JudgingFailed)),
                                       std::string("the judging failed: ") + error.what());
        failure.checker_failed = true;
        failure.details_quote_jury = false;  // the checker's own failure, as checker_failure() tells it
        return failure;
    }
}

std::string perm_judge(Reader& input, Reader& output, Reader& answer, std::int32_t max_score,
                       const PermLimits& limits) {
    return perm_judgement(input, output, answer, max_score, limits).report_line;
}

}  // namespace judge

// SPDX-License-Identifier: MIT
#include "vote_judge.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "numbers/large_array.h"
#include "verdicts/message.h"

namespace judge {

namespace {

// Which score a message's "%02d" field takes; verdicts that always score 0
// carry the 0 in their text.
enum class Score { None, Part, Full };

// Every verdict of vote-judge: its score, its kind for testing systems that
// tell kinds apart, and its line.
struct VoteMessage {
    VoteVerdict verdict;
    Score score;
    VerdictKind kind;
    std::string_view text;
};

constexpr VoteMessage kVoteMessages[] = {
    {VoteVerdict::CountUnreadable, Score::None, VerdictKind::PresentationError,
     " 0 - Не вдалося зчитати кількість делегатів.\n"},
    {VoteVerdict::CountWrong, Score::None, VerdictKind::WrongAnswer, " 0 - Неправильна кількість делегатів.\n"},
    {VoteVerdict::ListsUnreadable, Score::Part, VerdictKind::PartialScore,
     "%02d - Правильна кількість делегатів; не вдалося зчитати вподобання.\n"},
    {VoteVerdict::ListsMalformed, Score::Part, VerdictKind::PartialScore,
     "%02d - Правильна кількість делегатів; вподобання задано некоректно.\n"},
    {VoteVerdict::ListsInconsistent, Score::Part, VerdictKind::PartialScore,
     "%02d - Правильна кількість делегатів, але неправильні вподобання.\n"},
    {VoteVerdict::Correct, Score::Full, VerdictKind::Accepted, "%02d - Правильна відповідь.\n"},
    {VoteVerdict::VoteTableIncomplete, Score::None, VerdictKind::JuryFault,
     " 0 - Таблиця голосів у вхідному файлі неповна.\n"},
};

constexpr bool all_encodable() {
    for (const VoteMessage& message : kVoteMessages) {
        if (!cp1251::encodable(message.text)) return false;
    }
    return true;
}
static_assert(all_encodable(), "every vote-judge message must be writable in Windows-1251");

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The jury's numbers are trusted and taken at their exact value; only one
// beyond the 64-bit range, which no real count reaches, is clamped to it.
std::int64_t jury_value(const ScannedInt& number) {
    if (number.fits_int64()) return number.as_int64();
    return number.negative ? kMin : kMax;
}

std::int64_t add_clamped(std::int64_t x, std::int64_t y) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(x, y, &sum)) return y > 0 ? kMax : kMin;
    return sum;
}

// The counts of two files agree only as exact values: a count beyond the
// 64-bit range matches nothing, so nothing can wrap into agreement.
bool same_count(const ScannedInt& m, const ScannedInt& ans) {
    return m.fits_int64() && ans.fits_int64() && m.as_int64() == ans.as_int64();
}

// The election of the input: n candidates and the vote table a, where a[c][s]
// is the votes of candidate c at stage s for every stage s = 0 .. n-1-c in
// which c is in the race. The rows are stored one after the other, row c
// holding n - c cells.
struct Election {
    std::int64_t n = 0;
    // Grown in place as the numbers arrive, never copied to a new home.
    FlatArray<std::int64_t> a;

    // Rows 0 .. c-1 hold n + (n-1) + ... + (n-c+1) cells. Only used once the
    // table is whole, so c * n stays far inside 64 bits.
    std::int64_t row_start(std::int64_t c) const { return c * n - c * (c - 1) / 2; }

    // The votes cast at stage s: a[c][s] over the candidates c = 0 .. n-1-s
    // still in the race; 0 when there is none.
    std::int64_t getSum(std::int64_t s) const {
        std::int64_t sum = 0;
        for (std::int64_t c = 0; c <= n - 1 - s; ++c) sum = add_clamped(sum, a[row_start(c) + s]);
        return sum;
    }
};

// Reads n and the vote table. In the file, row 0 stops before the last stage
// (its count follows from the stage before) and every later row covers all
// stages of its candidate, so the first two rows hold n-1 numbers each. The
// table grows as its numbers arrive, never ahead of them. Returns false when
// the table breaks off and there are too many candidates to fill it in.
bool read_election(Reader& input, Election& election) {
    ScannedInt number;
    if (input.read_int(number) == Scan::Number) election.n = jury_value(number);
    const std::int64_t n = election.n;
    // (n - 1) + n (n - 1) / 2 numbers, nothing after them; beyond 64 bits
    // no bound at all.
    std::uint64_t table_numbers = 0;
    if (n > 1) {
        const auto candidates = static_cast<std::uint64_t>(n);
        table_numbers = candidates <= (std::uint64_t{1} << 31)
                            ? (candidates - 1) + candidates * (candidates - 1) / 2
                            : UINT64_MAX;
    }
    // The table never grows past the cells that n calls for, a[0][n-1] included.
    if (table_numbers < SIZE_MAX) election.a.expect_at_most(static_cast<std::size_t>(table_numbers) + 1);
    NumberStream numbers(input, table_numbers);
    // A read that yields no number leaves the text unread, so once one read
    // has failed, every later one would fail too.
    bool reading = true;
    for (std::int64_t c = 0; c < n; ++c) {
        const std::int64_t numbers_in_row = c == 0 ? n - 1 : n - c;
        for (std::int64_t s = 0; s < numbers_in_row; ++s) {
            if (reading && numbers.next(number) == Scan::Number) {
                election.a.push_back(jury_value(number));
                continue;
            }
            reading = false;
            if (n > kZeroFilledCandidates) return false;
            election.a.push_back(0);
        }
        if (c == 0) election.a.push_back(0);  // a[0][n-1], the last stage, set once known
    }
    return true;
}

// Reads the m lists and replays the election over them.
//
// At each stage a delegate votes for the first candidate of its list still in
// the race. Candidates leave from the highest number down, so that candidate
// only moves further down the list: the delegate votes in turn for each
// number of its list that is lower than every number before it, each from
// the stage at which the one before it has left up to the stage at which it
// leaves itself. Noting these starts while the lists stream by leaves a
// replay over the table alone: time in proportion to the lists and the
// table, memory to the table, however many lists there are.
//
// A cell of the starts counts delegates, at most m: `Count` is 32 bits
// wide whenever m allows, which halves the table that the lists' numbers
// touch all over.
template <typename Count>
VoteVerdict judge_lists(Reader& output, const Election& election, std::int64_t m) {
    const std::int64_t n = election.n;
    if (n <= 0) return VoteVerdict::Correct;  // no candidate: empty lists, no stage

    // starts[c][s], laid out like a: how many delegates start voting for
    // candidate c at stage s.
    std::vector<Count> starts(election.a.size(), 0);
    // b[c] == p: candidate c already occurred in delegate p's list. Marking
    // with the delegate saves clearing the flags before every list.
    std::vector<std::int64_t> b(static_cast<std::size_t>(n), -1);
    bool malformed = false;  // told only once every list has been read
    const auto candidates = static_cast<std::uint64_t>(n);
    // m lists of n numbers each; nothing after them is read.
    std::uint64_t list_numbers = UINT64_MAX;
    if (m > 0 && static_cast<std::uint64_t>(m) <= UINT64_MAX / candidates) list_numbers = m * candidates;
    NumberStream numbers(output, list_numbers);
    // row_start(d) + n for every candidate d, looked up rather than worked
    // out with two multiplications for every list number: the cell of d for
    // the stage at which `best` leaves is then stage_cell[d] - best.
    std::vector<std::int64_t> stage_cell(static_cast<std::size_t>(n));
    for (std::int64_t d = 0; d < n; ++d) stage_cell[d] = election.row_start(d) + n;
    for (std::int64_t p = 0; p < m; ++p) {
        std::int64_t best = n;  // the lowest candidate in the list so far; n: none yet
        // The list number `value`, in place k of the list.
        auto take = [&](std::uint64_t value) {
            // 1..n: 0 - 1 wraps to the largest value.
            if (value - 1 >= candidates) {
                malformed = true;
                return;
            }
            const auto d = static_cast<std::int64_t>(value - 1);  // the candidate at place k
            if (b[d] == p) {
                malformed = true;
                return;
            }
            b[d] = p;
            if (d < best) {
                // The delegate votes for d from the stage at which best leaves.
                ++starts[stage_cell[d] - best];
                best = d;
            }
        };
        for (std::int64_t k = 0; k < n;) {
            // Most list numbers come in batches of plain values, taken in a
            // loop of their own; any other number by next().
            const std::uint64_t* values = nullptr;
            const auto batch = static_cast<std::int64_t>(
                std::min<std::uint64_t>(numbers.ready(values), static_cast<std::uint64_t>(n - k)));
            if (batch > 0) {
                for (std::int64_t i = 0; i < batch; ++i) take(values[i]);
                numbers.take(static_cast<std::size_t>(batch));
                k += batch;
                continue;
            }
            ScannedInt number;
            if (numbers.next(number) != Scan::Number) return VoteVerdict::ListsUnreadable;
            // A negative number, or one beyond 64 bits, is outside 1..n as
            // surely as 0 is.
            if (!number.exact || number.negative) {
                malformed = true;
            } else {
                take(number.magnitude);
            }
            ++k;
        }
    }
    if (malformed) return VoteVerdict::ListsMalformed;

    // Every stage adds the delegates that start voting for c there to the
    // ones already voting for it. Which stage fails first makes no difference
    // to the verdict, so the table is walked row by row, as it is stored.
    for (std::int64_t c = 0; c < n; ++c) {
        const std::int64_t row = election.row_start(c);
        std::int64_t v = 0;  // the votes of c at stage s
        for (std::int64_t s = 0; s <= n - 1 - c; ++s) {
            v += starts[row + s];
            if (v > election.a[row + s]) return VoteVerdict::ListsInconsistent;
        }
    }
    return VoteVerdict::Correct;
}

}  // namespace

VoteJudgement judge_election(Reader& input, Reader& answer, Reader& output) {
    Election election;
    if (!read_election(input, election)) return {VoteVerdict::VoteTableIncomplete};
    const std::int64_t n = election.n;

    ScannedInt ans;  // stays 0 when the answer holds no number
    const bool answer_has_count = answer.read_int(ans) == Scan::Number;
    const auto judged = [&](VoteVerdict verdict) { return VoteJudgement{verdict, answer_has_count}; };

    // At the last stage candidate 1 is alone and gets every vote: as many as
    // candidates 1 and 2 shared at the stage before, or, with one candidate
    // and so one stage, the jury's number of delegates. a[0][n-1] is cell
    // n-1 of row 0.
    if (n >= 2) {
        election.a[n - 1] = election.getSum(n - 2);
    } else if (n == 1) {
        election.a[0] = jury_value(ans);
    }

    ScannedInt m;
    if (output.read_int(m) != Scan::Number) return judged(VoteVerdict::CountUnreadable);
    if (!same_count(m, ans)) return judged(VoteVerdict::CountWrong);
    // A count of 0 or less has no lists to read.
    if (m.as_int64() <= std::numeric_limits<std::uint32_t>::max()) {
        return judged(judge_lists<std::uint32_t>(output, election, m.as_int64()));
    }
    return judged(judge_lists<std::int64_t>(output, election, m.as_int64()));
}

VoteVerdict judge_votes(Reader& input, Reader& answer, Reader& output) {
    return judge_election(input, answer, output).verdict;
}

std::int32_t part_score_for(std::int32_t max_score) {
    // In 64 bits, 2 * max_score cannot overflow; C++ division truncates toward zero.
    return static_cast<std::int32_t>(2 * static_cast<std::int64_t>(max_score) / 5);
}

std::string vote_report_line(VoteVerdict verdict, std::int32_t max_score) {
    const std::int32_t part_score = part_score_for(max_score);
    for (const VoteMessage& message : kVoteMessages) {
        if (message.verdict != verdict) continue;
        switch (message.score) {
        case Score::None:
            return std::string(message.text);
        case Score::Part:
            return fill_message(message.text, {part_score});
        case Score::Full:
            return fill_message(message.text, {max_score});
        }
    }
    return {};
}

Verdict vote_verdict(VoteVerdict verdict, std::int32_t max_score) {
    const VoteMessage* row = std::find_if(std::begin(kVoteMessages), std::end(kVoteMessages),
                                          [&](const VoteMessage& message) { return message.verdict == verdict; });
    if (row == std::end(kVoteMessages)) throw std::logic_error("vote-judge verdict without a message");
    const std::int64_t part_score = part_score_for(max_score);
    const std::int64_t score = row->score == Score::Full ? max_score : row->score == Score::Part ? part_score : 0;
    Verdict result = make_verdict(row->kind, score, vote_report_line(verdict, max_score));
    if (row->kind == VerdictKind::PartialScore) {
        // Two fifths of the full score, as truncated above; of an unknown or
        // empty full score, two fifths exactly.
        result.share = max_score > 0 ? static_cast<double>(part_score) / max_score : kPartShare;
        result.details = "the count of delegates is right; the preference lists are not";
        result.details_quote_jury = false;
    }
    return result;
}

Verdict vote_verdict(const VoteJudgement& judgement, std::int32_t max_score) {
    Verdict result = vote_verdict(judgement.verdict, max_score);
    if (!judgement.answer_has_count && result.kind != VerdictKind::JuryFault) {
        // Without the jury's count no output can be judged; the report keeps
        // the line it has always had.
        result.kind = VerdictKind::JuryFault;
        result.score = 0;
        result.share = 0;
        result.message = std::string(kCheckingFailedMessage);
        result.details = "the answer file holds no count of delegates";
    }
    return result;
}

}  // namespace judge

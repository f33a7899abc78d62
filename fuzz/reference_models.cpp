// SPDX-License-Identifier: MIT
#include "reference_models.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "plain_text.h"

namespace judge::reference {

namespace {

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A jury's number at its exact value, clamped to 64 bits beyond them.
std::int64_t jury_value(const plain::Number& number) {
    if (number.fits_int64()) return number.value();
    // For example, twenty nines give kInt64Max and their negation kInt64Min; zero lands in the
    // first branch, because empty digits always fit.
    return number.negative ? kInt64Min : kInt64Max;
}

}  // namespace

// One number is read from each text per position, starting at 1. The position returned is where
// the texts first part, or one past the last pair when both end together.
SeqVerdict judge_sequences(const std::string& output_text, const std::string& answer_text) {
    plain::Text output(output_text);
    plain::Text answer(answer_text);
    plain::Number x;
    plain::Number y;
    for (std::int64_t position = 1;; ++position) {
        const Scan from_output = output.read(x);
        const Scan from_answer = answer.read(y);
        if (from_output == Scan::End && from_answer == Scan::End) return {SeqOutcome::AllMatch, position};
        // End is tested before NoNumber, so output that stops while the answer still holds a
        // non-number counts as CountDiffers.
        if (from_output == Scan::End || from_answer == Scan::End) return {SeqOutcome::CountDiffers, position};
        // The output's non-number is checked first. A non-number in the answer only counts as a
        // difference, and same_value makes -0 equal 0.
        if (from_output == Scan::NoNumber) return {SeqOutcome::Unreadable, position};
        if (from_answer == Scan::NoNumber || !x.same_value(y)) return {SeqOutcome::NumbersDiffer, position};
    }
}

EdgeVerdict judge_edges(const std::string& input_text, const std::string& output_text) {
    plain::Text input(input_text);
    plain::Number number;
    std::int64_t n = 0;
    if (input.read(number) == Scan::Number) {
        // A missing or negative n leaves 0, which gives no queues and no edges; beyond 64 bits n
        // clamps to kInt64Max.
        if (!number.negative) n = number.fits_int64() ? number.value() : kInt64Max;
        // Skipping all white space after n, line ends included, means the rest of n's line and any
        // blank lines below it yield no queue.
        input.skip_space();
    }

    // One queue per line read; a word that is no vertex 1..n is kept as -1,
    // which no vertex of the output equals.
    std::vector<std::deque<std::int32_t>> queues;
    std::int64_t entries = 0;
    // A vertex must lie in 1..n and also fit 32 bits, so an n above kInt32Max still admits no
    // vertex past kInt32Max.
    const std::int64_t largest = std::min(n, kInt32Max);
    // At most n lines become queues, and lines past the nth stay unread. With fewer lines, the
    // later vertices have no queue, which has_front treats like an empty one.
    while (static_cast<std::int64_t>(queues.size()) < n && !input.at_end()) {
        std::deque<std::int32_t> queue;
        std::string word;
        auto end_word = [&] {
            if (word.empty()) return;
            plain::Number as_number;
            // Only bare digits can be a vertex: "+3" or "3x" becomes -1, while "007" counts as
            // vertex 7.
            const bool digits_only = word.find_first_not_of("0123456789") == std::string::npos;
            const bool vertex = digits_only && plain::Text(word).read(as_number) == Scan::Number &&
                                as_number.fits(1, largest);
            queue.push_back(vertex ? static_cast<std::int32_t>(as_number.value()) : -1);
            // Every word counts toward the edges, vertex or not.
            ++entries;
            word.clear();
        };
        for (int c = input.next_byte(); c != -1 && c != '\n'; c = input.next_byte()) {
            if (is_space(c)) {
                end_word();  // blanks, tabs and the CR of a CR LF
            } else {
                word += static_cast<char>(c);
            }
        }
        end_word();
        // An empty line still takes one of the n slots, as an empty queue.
        queues.push_back(queue);
    }
    // Each edge sits in two queues, so the word count is halved, rounding down: 5 words give 2
    // edges.
    const std::int64_t edges = entries / 2;

    plain::Text output(output_text);
    EdgeVerdict verdict;
    auto has_front = [&](std::int64_t vertex, std::int64_t neighbour) {
        if (vertex < 1 || vertex > static_cast<std::int64_t>(queues.size())) return false;
        const auto& queue = queues[static_cast<std::size_t>(vertex - 1)];
        return !queue.empty() && queue.front() == neighbour;
    };
    for (; verdict.accepted < edges; ++verdict.accepted) {
        plain::Number first;
        plain::Number second;
        // Running out of output or meeting a non-number before a pair is complete ends the judging
        // here.
        if (output.read(first) != Scan::Number || output.read(second) != Scan::Number) {
            verdict.outcome = EdgeOutcome::Unreadable;
            return verdict;
        }
        // Numbers beyond 32 bits become 0, so they are judged BadEdge.
        const std::int64_t u = first.fits_int32() ? first.value() : 0;
        const std::int64_t v = second.fits_int32() ? second.value() : 0;
        // Range and self-loops are checked before order, so "3 3" is BadEdge and "3 1" is
        // LargerFirst only when both lie in 1..n.
        if (u <= 0 || v <= 0 || u > n || v > n || u == v) {
            verdict.outcome = EdgeOutcome::BadEdge;
            return verdict;
        }
        if (u > v) {
            verdict.outcome = EdgeOutcome::LargerFirst;
            return verdict;
        }
        // The pair must stand at the front of both vertices' queues, so each vertex's edges must
        // come out in its line's order.
        if (!has_front(u, v) || !has_front(v, u)) {
            verdict.outcome = EdgeOutcome::WrongOrder;
            return verdict;
        }
        // Since u differs from v, two distinct queues advance, bringing each vertex's next edge to
        // the front.
        queues[static_cast<std::size_t>(u - 1)].pop_front();
        queues[static_cast<std::size_t>(v - 1)].pop_front();
    }
    plain::Number extra;
    // Only a further number gives ExtraNumbers; trailing text that is no number still leaves the
    // output Correct.
    verdict.outcome = output.read(extra) == Scan::Number ? EdgeOutcome::ExtraNumbers : EdgeOutcome::Correct;
    return verdict;
}

VoteVerdict judge_votes(const std::string& input_text, const std::string& answer_text,
                        const std::string& output_text) {
    plain::Text input(input_text);
    plain::Number number;
    std::int64_t n = 0;
    if (input.read(number) == Scan::Number) n = jury_value(number);

    // a[c][s]: row 0 lacks its last stage in the file; a table that breaks
    // off is filled with zeros up to 100 candidates.
    std::vector<std::vector<std::int64_t>> a;
    bool reading = true;
    for (std::int64_t c = 0; c < n; ++c) {
        std::vector<std::int64_t> row;
        // For n = 3 the file holds 2, 2 and 1 numbers for rows 0, 1 and 2. Once row 0 is padded,
        // row c holds n - c stages, exactly those used for c <= n-1-s.
        const std::int64_t in_file = c == 0 ? n - 1 : n - c;
        for (std::int64_t s = 0; s < in_file; ++s) {
            if (reading && input.read(number) == Scan::Number) {
                row.push_back(jury_value(number));
                continue;
            }
            // After the first failed read no more numbers are taken, so every later cell is zero.
            reading = false;
            if (n > kZeroFilledCandidates) return VoteVerdict::VoteTableIncomplete;
            row.push_back(0);
        }
        if (c == 0) row.push_back(0);
        a.push_back(row);
    }

    plain::Text answer(answer_text);
    plain::Number ans;
    // A missing answer, or one that is no number, leaves ans at zero.
    answer.read(ans);
    if (n >= 2) {
        // The last stage: candidate 1 gets what candidates 1 and 2 had at
        // the stage before (sums clamped to 64 bits).
        std::int64_t sum = 0;
        for (std::int64_t c = 0; c <= 1; ++c) {
            // On overflow the sum clamps toward the sign of the term being added.
            if (__builtin_add_overflow(sum, a[c][n - 2], &sum)) sum = a[c][n - 2] > 0 ? kInt64Max : kInt64Min;
        }
        a[0][n - 1] = sum;
    } else if (n == 1) {
        // With one candidate no stage is in the file, so its only stage takes the jury's answer.
        a[0][0] = jury_value(ans);
    }

    plain::Text output(output_text);
    plain::Number m;
    if (output.read(m) != Scan::Number) return VoteVerdict::CountUnreadable;
    // The count must equal the jury's answer as a 64-bit value; a number beyond 64 bits is a wrong
    // count even when its text matches.
    if (!m.fits_int64() || !ans.fits_int64() || m.value() != ans.value()) return VoteVerdict::CountWrong;
    if (n <= 0) return VoteVerdict::Correct;

    std::vector<std::vector<plain::Number>> lists;
    // A negative count reads no lists.
    for (std::int64_t p = 0; p < m.value(); ++p) {
        std::vector<plain::Number> list;
        for (std::int64_t k = 0; k < n; ++k) {
            if (output.read(number) != Scan::Number) return VoteVerdict::ListsUnreadable;
            list.push_back(number);
        }
        lists.push_back(list);
    }
    // d[p][t]: the candidate at place t of delegate p's list, 0-based.
    std::vector<std::vector<std::int64_t>> d;
    for (const auto& list : lists) {
        std::vector<std::int64_t> candidates;
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        for (const plain::Number& place : list) {
            // Each list has n places, each in 1..n and none repeated, so every list is a
            // permutation of the candidates.
            if (!place.fits(1, n)) return VoteVerdict::ListsMalformed;
            const std::int64_t candidate = place.value() - 1;
            if (seen[static_cast<std::size_t>(candidate)]) return VoteVerdict::ListsMalformed;
            seen[static_cast<std::size_t>(candidate)] = true;
            candidates.push_back(candidate);
        }
        d.push_back(candidates);
    }
    // Stage by stage: every delegate votes for its first candidate still in
    // the race, candidates 0 .. n-1-s.
    for (std::int64_t s = 0; s < n; ++s) {
        std::vector<std::int64_t> v(static_cast<std::size_t>(n), 0);
        for (const auto& list : d) {
            for (const std::int64_t candidate : list) {
                // Because each list is a permutation, it always holds candidate 0, so every
                // delegate casts exactly one vote per stage.
                if (candidate <= n - 1 - s) {
                    ++v[static_cast<std::size_t>(candidate)];
                    break;
                }
            }
        }
        for (std::int64_t c = 0; c <= n - 1 - s; ++c) {
            // A stage's votes need only stay within the table's value, not equal it.
            if (v[static_cast<std::size_t>(c)] > a[c][s]) return VoteVerdict::ListsInconsistent;
        }
    }
    return VoteVerdict::Correct;
}

namespace {

// Only the outcome is set; every other field keeps its default.
PermVerdict perm_outcome(PermOutcome outcome) {
    PermVerdict verdict;
    verdict.outcome = outcome;
    return verdict;
}

// -1, 0 or 1 as the canonical decimal text is below, equal to or above the
// cost, which is never negative.
int compare_decimal(const std::string& decimal, std::int64_t cost) {
    const std::string cost_text = std::to_string(cost);
    if (decimal[0] == '-') return -1;
    // This relies on canonical text without leading zeros: a longer decimal is larger, and equal
    // lengths compare as strings. For example, "123" against 45 gives 1.
    if (decimal.size() != cost_text.size()) return decimal.size() < cost_text.size() ? -1 : 1;
    return decimal < cost_text ? -1 : decimal == cost_text ? 0 : 1;
}

// A decimal as the verdict shows it: whole up to 40 digits, a longer one as
// its first and last 18 digits around "...".
std::string shown_decimal(const std::string& decimal) {
    const std::size_t sign = decimal[0] == '-' ? 1 : 0;
    if (decimal.size() - sign <= 40) return decimal;
    // For a decimal of 45 digits, the result is 18 digits, "...", then 18 digits: 39 characters,
    // with any minus sign kept in front.
    return decimal.substr(0, sign + 18) + "..." + decimal.substr(decimal.size() - 18);
}

}  // namespace

PermVerdict judge_permutation(const std::string& input_text, const std::string& output_text,
                              const std::string& answer_text) {
    plain::Number number;
    plain::Text answer(answer_text);
    std::string real_answer = "0";
    // With no number in the answer, the jury's answer counts as 0.
    if (answer.read(number) == Scan::Number) real_answer = number.text();

    plain::Text input(input_text);
    if (input.read(number) != Scan::Number || !number.fits(0, kInt32Max)) {
        return perm_outcome(PermOutcome::InputCountsMissing);
    }
    const std::int64_t S = number.value();
    std::int64_t C = 0;
    const Scan links = input.read(number);
    // A missing link count means zero links, and so does a negative one, since the loop below then
    // never runs.
    if (links == Scan::NoNumber || (links == Scan::Number && !number.fits_int32())) {
        return perm_outcome(PermOutcome::InputCountsMissing);
    }
    if (links == Scan::Number) C = number.value();

    std::vector<std::int64_t> X;
    std::vector<std::int64_t> Y;
    for (std::int64_t i = 0; i < C; ++i) {
        plain::Number x;
        plain::Number y;
        // Both ends of every link must lie in 1..S, so S = 0 turns any link into InputLinkMissing.
        if (input.read(x) != Scan::Number || !x.fits(1, S) || input.read(y) != Scan::Number || !y.fits(1, S)) {
            return perm_outcome(PermOutcome::InputLinkMissing);
        }
        X.push_back(x.value() - 1);
        Y.push_back(y.value() - 1);
    }

    plain::Text output(output_text);
    std::string claimed_res = "0";
    const Scan claim = output.read(number);
    if (claim == Scan::End) return perm_outcome(PermOutcome::ClaimMissing);
    // A claim that is no number stays unread, and the arrangement's first read then meets it.
    if (claim == Scan::Number) claimed_res = number.text();

    // arrangement[k]: the server at position k, 0-based.
    std::vector<std::int64_t> arrangement;
    for (std::int64_t k = 0; k < S; ++k) {
        const Scan place = output.read(number);
        if (place == Scan::End) return perm_outcome(PermOutcome::ArrangementShort);
        // A non-number stays unread: in the first place a format fault; later,
        // every place left repeats the last server read.
        if (place == Scan::NoNumber) {
            return perm_outcome(k == 0 ? PermOutcome::ArrangementOutOfRange : PermOutcome::NotAPermutation);
        }
        // Range is checked while reading and repeats only afterwards, so an out-of-range place
        // anywhere wins over an earlier repeat.
        if (!number.fits(1, S)) return perm_outcome(PermOutcome::ArrangementOutOfRange);
        arrangement.push_back(number.value() - 1);
    }
    // perm[s]: the position of server s; -1 for none.
    std::vector<std::int64_t> perm(static_cast<std::size_t>(S), -1);
    for (std::size_t k = 0; k < arrangement.size(); ++k) {
        std::int64_t& position = perm[static_cast<std::size_t>(arrangement[k])];
        // With S places all in 1..S, a repeated server also means some server is missing.
        if (position != -1) return perm_outcome(PermOutcome::NotAPermutation);
        position = static_cast<std::int64_t>(k);
    }

    std::int64_t cost = 0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const std::int64_t distance = perm[static_cast<std::size_t>(X[i])] - perm[static_cast<std::size_t>(Y[i])];
        // Each distance is below 2^31 and there are fewer than 2^31 links, so the cost stays below
        // 2^62.
        cost += distance < 0 ? -distance : distance;
    }
    PermOutcome outcome = PermOutcome::Correct;
    // The claim is compared first; the jury's answer is compared only when the claim matches. A
    // jury answer below the cost gives NotOptimal, one above it BeatsJury.
    if (compare_decimal(claimed_res, cost) != 0) {
        outcome = PermOutcome::CostDiffersFromClaim;
    } else if (const int against_jury = compare_decimal(real_answer, cost); against_jury != 0) {
        outcome = against_jury < 0 ? PermOutcome::NotOptimal : PermOutcome::BeatsJury;
    }
    PermVerdict verdict;
    verdict.outcome = outcome;
    // Shortening comes only after the comparisons, which use the full text.
    verdict.claimed_res = shown_decimal(claimed_res);
    verdict.cost = cost;
    verdict.real_answer = shown_decimal(real_answer);
    return verdict;
}

}  // namespace judge::reference

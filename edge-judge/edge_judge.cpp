// SPDX-License-Identifier: MIT
#include "edge_judge.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>

#include "numbers/blocks_ahead.h"
#include "numbers/large_array.h"
#include "verdicts/message.h"

namespace judge {

namespace {

// Every verdict of edge-judge, with its kind for testing systems that tell
// kinds apart. Only the full-score line has a field, the score "%02d"; the
// others carry their score 0 in the text.
struct EdgeMessage {
    EdgeOutcome outcome;
    VerdictKind kind;
    std::string_view text;
};

constexpr EdgeMessage kEdgeMessages[] = {
    {EdgeOutcome::Unreadable, VerdictKind::PresentationError, " 0 - Не вдалося зчитати потрібну кількість ребер.\n"},
    {EdgeOutcome::BadEdge, VerdictKind::WrongAnswer, " 0 - Неправильний опис ребра.\n"},
    {EdgeOutcome::LargerFirst, VerdictKind::WrongAnswer,
     " 0 - Першою в описі ребра вказано вершину з більшим номером.\n"},
    {EdgeOutcome::WrongOrder, VerdictKind::WrongAnswer, " 0 - Неправильна відповідь.\n"},
    {EdgeOutcome::ExtraNumbers, VerdictKind::PresentationError, " 0 - Зайві числа у файлі.\n"},
    {EdgeOutcome::Correct, VerdictKind::Accepted, "%02d - Правильна відповідь.\n"},
};

constexpr bool all_encodable() {
    for (const EdgeMessage& message : kEdgeMessages) {
        if (!cp1251::encodable(message.text)) return false;
    }
    return true;
}
static_assert(all_encodable(), "every edge-judge message must be writable in Windows-1251");

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Closes a line in the adjacency entries. Vertices are numbered from 1, so no
// neighbour is ever stored as 0, and an empty queue's front is this mark,
// which no vertex equals.
constexpr std::int32_t kLineEnd = 0;
// A neighbour that no contestant's vertex can equal: a number outside 1..n,
// one beyond 32 bits, or a word that is not a decimal number.
constexpr std::int32_t kNoVertex = -1;

// Splits adjacency lines into entries: each word of a line becomes its vertex
// number or kNoVertex, and each line is closed by kLineEnd. Words are
// separated by white space other than a line feed (a CR among it, so that a
// CR LF line end reads like an LF one); a line ends at its line feed or at
// the end of the file. Words and lines may be cut anywhere by the ends of the
// reader's buffers.
//
// Except with the plain kernel, the bytes are taken 64 at a time from their
// classification: in a window of digits and white space alone, the usual
// case, the words and line ends are found from bit masks, and each word's
// digits are converted eight at a time. Anything else (other bytes, a word
// of 16 digits or more, the last bytes of a buffer) goes through the byte
// loop, which is exact for every input.
class LineParser {
public:
    LineParser(FlatArray<std::int32_t>& entries, std::int64_t n, ScanKernel kernel)
        : entries_(entries),
          largest_(static_cast<std::uint64_t>(std::min(n, kInt32Max))),
          kernel_(kernel) {}

    // Reads lines until `wanted` of them are in or the file ends; returns
    // how many were read. The entries end up as the size of the array.
    std::size_t read(Reader& input, std::size_t wanted);

private:
    static constexpr std::size_t kWindow = 64;
    // A window's words are converted where they start, so the bytes of a
    // word starting at its last byte are read too: 16 digits and the byte
    // after them.
    static constexpr std::size_t kWindowReach = kWindow + 16;

    std::size_t read_windows(const char* bytes, std::size_t size, std::size_t at);
    std::size_t read_bytes(const char* bytes, std::size_t size, std::size_t at, std::size_t until);

    // The entry of a word of digits worth `value`, saturated past largest_.
    std::int32_t number_entry(std::uint64_t value) const {
        // One unsigned comparison for 1 <= value <= largest_.
        return value - 1 < largest_ ? static_cast<std::int32_t>(value) : kNoVertex;
    }

    // Room for `count` more entries. The array's size is the room made so
    // far, past the entries written: a window writes its entries without a
    // check each, and the room grows as push_back's capacity would.
    void make_room(std::size_t count) {
        if (room_ - used_ >= count) return;
        entries_.grow_to_hold(used_ + count);
        room_ = entries_.capacity();
        entries_.resize_for_overwrite(room_);
    }
    void put(std::int32_t entry) {
        make_room(1);
        entries_[used_++] = entry;
    }
    void end_word() {
        if (!in_word_) return;
        put(all_digits_ ? number_entry(value_) : kNoVertex);
        value_ = 0;
        in_word_ = false;
        all_digits_ = true;
    }
    void end_line() {
        put(kLineEnd);
        ++lines_;
    }

    FlatArray<std::int32_t>& entries_;
    std::size_t used_ = 0;  // entries written
    std::size_t room_ = 0;  // the array's size
    // Numbers above this cannot be a vertex; a word's value stops growing
    // just past it, so that arbitrarily long digit runs never overflow.
    std::uint64_t largest_;
    ScanKernel kernel_;
    std::size_t lines_ = 0;
    std::size_t wanted_ = 0;
    bool line_open_ = false;  // bytes of the current line have been read
    // The word being read by the byte loop.
    std::uint64_t value_ = 0;
    bool in_word_ = false;
    bool all_digits_ = true;
};

std::size_t LineParser::read(Reader& input, std::size_t wanted) {
    wanted_ = wanted;
    const bool windows = kernel_ != ScanKernel::Plain;
    while (lines_ < wanted_) {
        // A window's reach if the file still holds it, so that windows go
        // on across the ends of the buffer; the bytes left at its end then.
        input.fill(windows ? kWindowReach : 1);
        const std::size_t size = input.available();
        if (size == 0) break;
        const char* bytes = input.data();
        std::size_t at = 0;
        while (at < size && lines_ < wanted_) {
            if (windows) at = read_windows(bytes, size, at);
            // At least the window that could not be taken whole, then on to
            // the end of the word it leaves unfinished.
            at = read_bytes(bytes, size, at, windows ? std::min(size, at + kWindow) : size);
        }
        line_open_ = bytes[at - 1] != '\n';
        input.consume(at);
    }
    // The end of the file closes an unfinished line like a line feed.
    if (lines_ < wanted_ && line_open_) {
        end_word();
        end_line();
    }
    entries_.resize_for_overwrite(used_);
    return lines_;
}

// Takes whole windows from bytes[at] on, with no word pending, while a
// window's reach is buffered. Returns where it stopped, for the byte loop: at
// a window that holds other bytes than digits and white space, or the line
// feed of the last line wanted; at a word of 16 digits or more, or one that
// runs on past its window into other bytes; or short of a window's reach
// from the buffer's end.
std::size_t LineParser::read_windows(const char* bytes, std::size_t size, std::size_t at) {
    if (in_word_) return at;
    while (size - at >= kWindowReach) {
        const char* window = bytes + at;
        const scan::Masks64 masks = scan::classify(kernel_, window, kWindow);
        if (~(masks.space | masks.digit) != 0) return at;
        const std::uint64_t line_ends = scan::byte_mask(kernel_, window, kWindow, '\n');
        const auto line_count = static_cast<std::size_t>(scan::count_bits(line_ends));
        if (wanted_ - lines_ <= line_count) return at;

        make_room(kWindow);
        std::int32_t* const first = &entries_[used_];
        std::int32_t* out = first;
        // Each word starts with a digit after a byte that is none; no word
        // is pending, so the byte before the window is none either. Words
        // and line feeds are taken in one loop, in order, without a branch
        // between them: a line feed has no digits, and its entry is kLineEnd.
        std::uint64_t events = (masks.digit & ~(masks.digit << 1)) | line_ends;
        unsigned last_start = 0;
        unsigned last_end = 0;
        while (events != 0) {
            const auto bit = static_cast<unsigned>(__builtin_ctzll(events));
            events &= events - 1;
            const char* word = window + bit;
            // The digits from `bit` on as far as the window shows them (63 at
            // most, where all 64 bytes are digits).
            const auto length =
                static_cast<unsigned>(__builtin_ctzll(~(masks.digit >> bit) | (std::uint64_t{1} << 63)));
            if (length >= 16) {
                used_ += static_cast<std::size_t>(out - first);
                lines_ += static_cast<std::size_t>(scan::count_bits(line_ends & ((std::uint64_t{1} << bit) - 1)));
                return at + bit;
            }
            *out++ = length == 0 ? kLineEnd : number_entry(scan::digits_value16(word, length));
            last_start = bit;
            last_end = bit + length;
        }
        used_ += static_cast<std::size_t>(out - first);
        lines_ += line_count;
        if (last_end < kWindow) {
            at += kWindow;
            continue;
        }
        // The last word runs to the window's end and may go on past it: it
        // is read again, up to 16 digits, and ends there only if white space
        // follows them.
        const char* word = window + last_start;
        std::uint64_t value = 0;
        const unsigned length = scan::leading_digits16(word, value);
        if (!is_space(static_cast<unsigned char>(word[length]))) {
            --used_;
            return at + last_start;
        }
        entries_[used_ - 1] = number_entry(value);
        at += last_start + length;
    }
    return at;
}

// The byte loop: reads bytes[at] on, at least up to `until` and then to the
// end of the word being read, unless the buffer ends or the last line
// wanted is in first. Returns where it stopped.
std::size_t LineParser::read_bytes(const char* bytes, std::size_t size, std::size_t at, std::size_t until) {
    const bool words = kernel_ != ScanKernel::Plain;
    const std::uint64_t too_large = largest_ + 1;
    while (at < size && (at < until || in_word_)) {
        if (words && size - at >= 8) {
            // Up to eight digits at once; the byte after them below.
            std::uint32_t digits = 0;
            const unsigned count = scan::leading_digits8(bytes + at, digits);
            if (count > 0) {
                if (value_ < too_large) value_ = std::min(value_ * scan::power_of_ten(count) + digits, too_large);
                in_word_ = true;
                at += count;
                if (count == 8) continue;
            }
        }
        const int c = static_cast<unsigned char>(bytes[at++]);
        const unsigned digit = static_cast<unsigned>(c) - unsigned{'0'};
        if (digit <= 9) {
            if (value_ < too_large) value_ = value_ * 10 + digit;
            in_word_ = true;
        } else if (c == '\n') {
            end_word();
            end_line();
            if (lines_ == wanted_) break;
        } else if (is_space(c)) {
            // Blanks and tabs, in any number, separate; so does a CR.
            end_word();
        } else {
            in_word_ = true;
            all_digits_ = false;
        }
    }
    return at;
}

// The adjacency lines of all vertices in one flat array: each line is stored
// where the one before it ends, closed by kLineEnd.
struct AdjacencyLines {
    std::int64_t n = 0;
    std::size_t count = 0;  // lines read: vertices past them have none
    FlatArray<std::int32_t> entries;

    std::int64_t edge_count() const { return static_cast<std::int64_t>(entries.size() - count) / 2; }
};

// Reads n as "%d\n" does, then up to n adjacency lines.
void read_lines(Reader& input, AdjacencyLines& lines) {
    ScannedInt first;
    if (input.read_int(first) == Scan::Number) {
        if (!first.negative) {
            lines.n = first.fits_int64() ? first.as_int64() : std::numeric_limits<std::int64_t>::max();
        }
        input.skip_space();  // the "\n" of "%d\n": blank lines and leading blanks too
    }
    // Lines are counted as they come, never allocated ahead: n may be far
    // larger than the file, and vertices past its end simply have no line.
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(lines.n), std::numeric_limits<std::size_t>::max()));
    LineParser parser(lines.entries, lines.n, input.kernel());
    lines.count = parser.read(input, wanted);
}

// The adjacency queues: each vertex's adjacency line from its front on, the
// first entry that no pair has met yet. A pair (u, v) is accepted when v
// stands at the front of u's queue and u at the front of v's, and accepting
// it moves both fronts on, so no line is ever searched and no vertex needs a
// container of its own. `Index` is 32 bits wide wherever the entries allow
// it, which halves the array of fronts.
template <typename Index>
class AdjacencyQueues {
public:
    explicit AdjacencyQueues(const AdjacencyLines& lines);

    // Whether `neighbour` stands at the front of the queue of `vertex`.
    bool front_is(std::int64_t vertex, std::int32_t neighbour) const {
        return entries_[fronts_[slot(vertex)]] == neighbour;
    }

    // Removes the front of the queue of `vertex`; only after front_is().
    void pop(std::int64_t vertex) { ++fronts_[static_cast<std::size_t>(vertex - 1)]; }

    // Hints that front_is() will soon look at `vertex`: first where its
    // front is, then, once that has arrived, the entry there.
    void prefetch_front_index(std::int64_t vertex) const { prefetch(&fronts_[slot(vertex)]); }
    void prefetch_front(std::int64_t vertex) const { prefetch(&entries_[fronts_[slot(vertex)]]); }

private:
    // Where the front of `vertex` is kept. Every vertex number is welcome:
    // one without a line of its own (outside 1..lines, 0 and negative ones
    // included) gets the slot past the last vertex, whose front is an end
    // mark that no vertex equals, which is an empty queue. No branch: these
    // run four times a pair.
    std::size_t slot(std::int64_t vertex) const {
        return static_cast<std::size_t>(std::min(static_cast<std::uint64_t>(vertex - 1), lines_));
    }

    const FlatArray<std::int32_t>& entries_;
    std::uint64_t lines_;      // lines read; the slot of every vertex without one
    FlatArray<Index> fronts_;  // fronts_[i - 1]: the front of vertex i
};

// Each queue starts just after the end mark of the line before. The fronts
// are found in one pass once all lines are in, rather than recorded while
// reading: this array is then allocated once, at its final size. The pass
// has no branch but the loop's own: every entry writes the start of the next
// line, which the entries after it overwrite until one of them ends the
// line. The slot past the last line then gets the last end mark.
template <typename Index>
AdjacencyQueues<Index>::AdjacencyQueues(const AdjacencyLines& lines)
    : entries_(lines.entries), lines_(lines.count) {
    fronts_.resize_for_overwrite(lines.count + 1);
    fronts_[0] = 0;
    std::size_t line = 0;
    for (std::size_t i = 0; line < lines.count; ++i) {
        fronts_[line + 1] = static_cast<Index>(i + 1);
        line += entries_[i] == kLineEnd ? 1 : 0;
    }
    // Without lines there are no entries, and no pair is ever judged.
    if (lines.count > 0) fronts_[lines.count] = static_cast<Index>(entries_.size() - 1);
}

// A contestant's vertex number; one beyond 32 bits is 0, outside every range.
std::int32_t vertex_number(const ScannedInt& number) { return number.fits_int32() ? number.as_int32() : 0; }

struct Pair {
    std::int32_t u;
    std::int32_t v;
};

// A run of the output's pairs, in order, as they were read.
struct PairBlock {
    static constexpr std::size_t kCapacity = 16384;
    std::size_t count = 0;  // pairs read into `pairs`
    // The pair after them could not be read: the output ended or held
    // something else than a number there.
    bool unreadable = false;
    Pair pairs[kCapacity];
};

// Reads the next block: pairs up to the block's capacity or the `left` still
// due, whichever is less. Reads exactly as many numbers as the pairs need,
// and stops at the first that is no number.
void read_block(NumberStream& numbers, std::uint64_t left, PairBlock& block) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(PairBlock::kCapacity, left));
    block.count = 0;
    block.unreadable = false;
    for (; block.count < wanted; ++block.count) {
        ScannedInt first;
        ScannedInt second;
        if (numbers.next(first) != Scan::Number || numbers.next(second) != Scan::Number) {
            block.unreadable = true;
            return;
        }
        block.pairs[block.count] = {vertex_number(first), vertex_number(second)};
    }
}

// The output's pairs, handed to the judging a block at a time. Read by the
// judging thread itself, or by a second thread that keeps a few blocks ahead,
// so that reading the output runs beside the judging, which mostly waits for
// the queues' fronts at random places in memory. Either way the numbers are
// read in order, as many as the pairs due need, and a block says where the
// reading stopped, so the judging meets an unreadable pair exactly where
// reading in one thread would have met it. (Reading reports the end of a
// file and read errors rather than throwing; anything thrown all the same
// reaches the judging with its block, from BlocksAhead.) The second thread
// reads the output no further than that: once the judging has decided, it
// is stopped and the rest is left unread.
class PairFeed {
public:
    PairFeed(Reader& output, std::uint64_t pairs, bool second_thread)
        : numbers_(output, 2 * pairs), left_(pairs), blocks_(new PairBlock[second_thread ? kAhead : 1]) {
        if (second_thread) {
            ahead_ = std::make_unique<BlocksAhead>(kAhead, [this](std::size_t slot) { return fill(blocks_[slot]); });
        }
    }
    PairFeed(const PairFeed&) = delete;
    PairFeed& operator=(const PairFeed&) = delete;
    ~PairFeed() { stop(); }

    // The next block, valid until the next call. Called only while pairs are
    // due and the blocks before were whole.
    const PairBlock& next() {
        if (ahead_ && ahead_->running()) return blocks_[ahead_->next()];
        fill(blocks_[0]);
        return blocks_[0];
    }

    // Stops the second thread, if any, and waits for it: after this the
    // output's reader is the caller's again.
    void stop() {
        if (ahead_) ahead_->stop();
    }

private:
    // Blocks the second thread may have read and not yet handed over.
    static constexpr std::size_t kAhead = 4;

    // Reads the next block; whether another is due after it.
    bool fill(PairBlock& block) {
        read_block(numbers_, left_, block);
        left_ -= block.count;
        return left_ > 0 && !block.unreadable;
    }

    NumberStream numbers_;
    std::uint64_t left_;  // pairs due and not yet read
    std::unique_ptr<PairBlock[]> blocks_;
    std::unique_ptr<BlocksAhead> ahead_;
};

// A pair's two queue fronts lie at random places in large arrays, and
// fetching them one pair after another would take most of the judging's
// time. So they are asked for ahead: where the fronts of the pairs this far
// ahead are, and the entries at the fronts of the pairs half as far ahead,
// whose places have arrived by then. The memory then fetches many side by
// side, while the pairs are still judged one by one, in order.
constexpr std::size_t kFrontIndexAhead = 64;
constexpr std::size_t kFrontAhead = 32;

// Judges the pairs of `output` against the lines, in order.
template <typename Index>
void judge_pairs(const AdjacencyLines& lines, Reader& output, OutputReading reading, EdgeVerdict& verdict) {
    const std::int64_t n = lines.n;
    const std::int64_t edges = lines.edge_count();
    AdjacencyQueues<Index> queues(lines);
    auto decide = [&verdict](EdgeOutcome outcome) { verdict.outcome = outcome; };
    const auto pairs_due = static_cast<std::uint64_t>(edges);
    PairFeed feed(output, pairs_due, pairs_due > 0 && second_thread_for(reading, output, 2 * pairs_due));
    while (verdict.accepted < edges) {
        const PairBlock& block = feed.next();
        const Pair* const pairs = block.pairs;
        const std::size_t count = block.count;
        for (std::size_t i = 0; i < std::min(count, kFrontIndexAhead); ++i) {
            queues.prefetch_front_index(pairs[i].u);
            queues.prefetch_front_index(pairs[i].v);
        }
        for (std::size_t i = 0; i < std::min(count, kFrontAhead); ++i) {
            queues.prefetch_front(pairs[i].u);
            queues.prefetch_front(pairs[i].v);
        }
        for (std::size_t i = 0; i < count; ++i, ++verdict.accepted) {
            if (i + kFrontIndexAhead < count) {
                queues.prefetch_front_index(pairs[i + kFrontIndexAhead].u);
                queues.prefetch_front_index(pairs[i + kFrontIndexAhead].v);
            }
            if (i + kFrontAhead < count) {
                queues.prefetch_front(pairs[i + kFrontAhead].u);
                queues.prefetch_front(pairs[i + kFrontAhead].v);
            }
            const std::int32_t u = pairs[i].u;
            const std::int32_t v = pairs[i].v;
            if (u <= 0 || v <= 0 || u > n || v > n || u == v) return decide(EdgeOutcome::BadEdge);
            if (u > v) return decide(EdgeOutcome::LargerFirst);
            if (!queues.front_is(u, v) || !queues.front_is(v, u)) return decide(EdgeOutcome::WrongOrder);
            queues.pop(u);
            queues.pop(v);
        }
        // The pair after the last one judged could not be read.
        if (block.unreadable) return decide(EdgeOutcome::Unreadable);
    }
    feed.stop();
    ScannedInt extra;
    decide(output.read_int(extra) == Scan::Number ? EdgeOutcome::ExtraNumbers : EdgeOutcome::Correct);
}

}  // namespace

EdgeVerdict judge_edges(Reader& input, Reader& output, const EdgeJudging& how) {
    AdjacencyLines lines;
    read_lines(input, lines);
    EdgeVerdict verdict;
    // No front's index is past the number of entries.
    if (lines.entries.size() <= std::numeric_limits<std::uint32_t>::max() && !how.wide_indices) {
        judge_pairs<std::uint32_t>(lines, output, how.reading, verdict);
    } else {
        judge_pairs<std::size_t>(lines, output, how.reading, verdict);
    }
    return verdict;
}

std::string edge_report_line(const EdgeVerdict& verdict, std::int32_t max_score) {
    for (const EdgeMessage& message : kEdgeMessages) {
        if (message.outcome != verdict.outcome) continue;
        if (verdict.outcome == EdgeOutcome::Correct) return fill_message(message.text, {max_score});
        return fill_message(message.text, {});
    }
    return {};
}

Verdict edge_verdict(const EdgeVerdict& verdict, std::int32_t max_score) {
    VerdictKind kind = VerdictKind::JuryFault;
    for (const EdgeMessage& message : kEdgeMessages) {
        if (message.outcome == verdict.outcome) kind = message.kind;
    }
    std::string details = std::to_string(verdict.accepted) + " edges accepted";
    if (verdict.outcome != EdgeOutcome::Correct && verdict.outcome != EdgeOutcome::ExtraNumbers) {
        details += "; edge " + std::to_string(verdict.accepted + 1) + " decided";
    }
    const std::int64_t score = kind == VerdictKind::Accepted ? max_score : 0;
    Verdict result = make_verdict(kind, score, edge_report_line(verdict, max_score), std::move(details));
    // The edges counted are the output's; the answer is never read.
    result.details_quote_jury = kind == VerdictKind::JuryFault;
    return result;
}

}  // namespace judge

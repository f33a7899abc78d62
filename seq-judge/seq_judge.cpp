// SPDX-License-Identifier: MIT
#include "seq_judge.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "verdicts/message.h"

namespace judge {

namespace {

// Every verdict of seq-judge, with its kind for testing systems that tell
// kinds apart. The score field "%2d" takes the score, the second field the
// position.
struct SeqMessage {
    SeqOutcome outcome;
    VerdictKind kind;
    std::string_view text;
};

constexpr SeqMessage kSeqMessages[] = {
    {SeqOutcome::AllMatch, VerdictKind::Accepted, "%2d - Всі числа співпадають!\n"},
    {SeqOutcome::CountDiffers, VerdictKind::WrongAnswer, "%2d - Різна кількість чисел у файлах!\n"},
    {SeqOutcome::Unreadable, VerdictKind::PresentationError, "%2d - Не можна зчитати %d-те число!\n"},
    {SeqOutcome::NumbersDiffer, VerdictKind::WrongAnswer, "%2d - Різні числа на %d-ому місці!\n"},
};

constexpr bool all_encodable() {
    for (const SeqMessage& message : kSeqMessages) {
        if (!cp1251::encodable(message.text)) return false;
    }
    return true;
}
static_assert(all_encodable(), "every seq-judge message must be writable in Windows-1251");

// Takes the sign of a number token: '+', '-', or 0 for none.
int take_sign(Reader& reader) {
    const int c = reader.peek();
    if (!is_sign(c)) return 0;
    reader.skip();
    return c;
}

std::int64_t skip_leading_zeros(Reader& reader) {
    std::int64_t zeros = 0;
    for (; reader.peek() == '0'; ++zeros) reader.skip();
    return zeros;
}

// The jury's details quote a differing number by its first characters.
constexpr std::size_t kQuoted = 30;

// The quote of a token that differed, built only once it did: its sign, its
// leading zeros, the digits both tokens shared (the first of them kept in
// `shared`), and what is left of its own digits, still in the reader. Cut
// after kQuoted characters, with "..." where the token goes on.
std::string quote_token(int sign, std::int64_t zeros, std::string_view shared, std::int64_t shared_count,
                        Reader& reader) {
    std::string text;
    if (sign != 0) text.push_back(static_cast<char>(sign));
    bool cut = false;
    // `count` characters, of which `digits` holds at least the first kQuoted.
    const auto append = [&](std::int64_t count, std::string_view digits) {
        const std::int64_t room = static_cast<std::int64_t>(kQuoted - std::min(kQuoted, text.size()));
        if (count > room) cut = true;
        text.append(digits.substr(0, static_cast<std::size_t>(std::min(count, room))));
    };
    append(zeros, std::string(kQuoted, '0'));
    append(shared_count, shared);
    while (!cut && is_digit(reader.peek())) {
        if (text.size() == kQuoted) {
            cut = true;
            break;
        }
        text.push_back(static_cast<char>(reader.peek()));
        reader.skip();
    }
    if (cut) text += "...";
    return text;
}

// Reads one number token from each reader (both must be at one) and tells
// whether the two have the same value. Digits are compared as they stream by,
// so numbers of any length compare exactly in constant memory. When the
// values differ the tokens are left partly read, as the judging stops there,
// and their starts are left in the verdict for the jury.
bool same_number(Reader& output, Reader& answer, SeqVerdict& verdict) {
    const int output_sign = take_sign(output);
    const int answer_sign = take_sign(answer);
    const std::int64_t output_zeros = skip_leading_zeros(output);
    const std::int64_t answer_zeros = skip_leading_zeros(answer);
    // The digits both tokens hold alike after their zeros; the first few are
    // kept for a quote, should the tokens differ after all.
    char shared[kQuoted];
    std::int64_t shared_count = 0;
    bool same = false;
    for (;;) {
        const int a = output.peek();
        const int b = answer.peek();
        const bool a_digit = is_digit(a);
        const bool b_digit = is_digit(b);
        if (!a_digit || !b_digit) {
            // Zero has no sign: -0 equals 0.
            same = a_digit == b_digit && (shared_count == 0 || (output_sign == '-') == (answer_sign == '-'));
            break;
        }
        if (a != b) break;
        if (shared_count < static_cast<std::int64_t>(kQuoted)) shared[shared_count] = static_cast<char>(a);
        ++shared_count;
        output.skip();
        answer.skip();
    }
    if (!same) {
        const std::string_view kept(shared, static_cast<std::size_t>(std::min<std::int64_t>(shared_count, kQuoted)));
        verdict.output_number = quote_token(output_sign, output_zeros, kept, shared_count, output);
        verdict.answer_number = quote_token(answer_sign, answer_zeros, kept, shared_count, answer);
    }
    return same;
}

struct Stretch {
    std::size_t bytes = 0;         // how much of the text can be passed over
    std::int64_t numbers = 0;      // how many numbers it holds
};

// Eight bytes at a time: each mask has the high bit of a byte set where the
// byte is of that class. Bytes above 0x7F belong to no class.
namespace word {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

std::uint64_t load(const char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Bytes of `low7` (high bits cleared) within [low, high].
constexpr std::uint64_t in_range(std::uint64_t low7, unsigned low, unsigned high) {
    return (low7 + (0x80 - low) * kOnes) & ~(low7 + (0x80 - high - 1) * kOnes) & kHighs;
}

// Bytes of `low7` equal to `value`.
constexpr std::uint64_t equal_to(std::uint64_t low7, unsigned value) {
    const std::uint64_t diff = low7 ^ (value * kOnes);
    return ~((diff + 0x7F * kOnes) | diff) & kHighs;
}

struct Classes {
    std::uint64_t digit, space, sign;
};

constexpr Classes classify(std::uint64_t bytes) {
    const std::uint64_t ascii = ~bytes & kHighs;
    const std::uint64_t low7 = bytes & ~kHighs;
    return {
        in_range(low7, '0', '9') & ascii,
        (in_range(low7, '\t', '\r') | equal_to(low7, ' ')) & ascii,
        (equal_to(low7, '+') | equal_to(low7, '-')) & ascii,
    };
}

// How many bytes of a mask are set: the flags moved to the low bit of each
// byte and summed into the top byte by one multiplication.
constexpr int count(std::uint64_t mask) { return static_cast<int>((((mask >> 7) * kOnes) >> 56)); }

}  // namespace word

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the word-at-a-time scan assumes a little-endian machine"
#endif

// The longest start of `text` that ends in white space and holds only white
// space and well-formed numbers, and how many numbers that is. Where both
// files hold these same bytes, each of those steps reads equal numbers from
// both, so the steps can be counted instead of taken one by one.
// With `words` false every byte is taken one at a time.
Stretch plain_numbers(const char* text, std::size_t size, bool words) {
    Stretch stretch;
    std::int64_t numbers = 0;
    bool in_digits = false;
    std::size_t i = 0;

    // Whole words while every byte is a digit, white space or a sign that a
    // digit follows; a number starts at each digit that follows no digit.
    // Of the last word that held white space, what the stretch's end needs;
    // worked out once, after the loop.
    std::size_t space_word = SIZE_MAX;
    std::uint64_t space_mask = 0;
    std::uint64_t space_starts = 0;
    std::int64_t numbers_before_space = 0;
    word::Classes next = size >= 8 ? word::classify(word::load(text)) : word::Classes{};
    for (; words && i + 16 <= size; i += 8) {
        const word::Classes bytes = next;
        if ((bytes.digit | bytes.space | bytes.sign) != word::kHighs) break;
        next = word::classify(word::load(text + i + 8));
        const std::uint64_t digit_follows = (bytes.digit >> 8) | (next.digit << 56);
        if ((bytes.sign & ~digit_follows) != 0) break;
        const std::uint64_t starts = bytes.digit & ~((bytes.digit << 8) | (in_digits ? 0x80 : 0));
        if (bytes.space != 0) {
            space_word = i;
            space_mask = bytes.space;
            space_starts = starts;
            numbers_before_space = numbers;
        }
        numbers += word::count(starts);
        in_digits = (bytes.digit >> 63) != 0;
    }
    if (space_word != SIZE_MAX) {
        const int last_space = (63 - __builtin_clzll(space_mask)) / 8;
        const std::uint64_t up_to_space = last_space == 7 ? ~0ULL : (1ULL << (8 * last_space + 8)) - 1;
        stretch.bytes = space_word + static_cast<std::size_t>(last_space) + 1;
        stretch.numbers = numbers_before_space + word::count(space_starts & up_to_space);
    }

    // The rest byte by byte, from the same state.
    for (; i < size; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (is_space(c)) {
            stretch.bytes = i + 1;
            stretch.numbers = numbers;
            in_digits = false;
        } else if (is_digit(c)) {
            numbers += in_digits ? 0 : 1;
            in_digits = true;
        } else if (is_sign(c) && i + 1 < size && is_digit(static_cast<unsigned char>(text[i + 1]))) {
            // A sign must start a number: "5-3" is 5 and -3, but "--" is no number.
            in_digits = false;
        } else {
            break;
        }
    }
    return stretch;
}

// How many leading bytes two texts share.
std::size_t common_prefix(const char* a, const char* b, std::size_t size) {
    constexpr std::size_t kBlock = 256;
    std::size_t done = 0;
    while (done + kBlock <= size && std::memcmp(a + done, b + done, kBlock) == 0) done += kBlock;
    while (done < size && a[done] == b[done]) ++done;
    return done;
}

// Passes over the text that both files hold alike from here on, as far as it
// consists of plain numbers, and returns how many numbers that was. Both
// readers must stand between two steps.
std::int64_t skip_identical_numbers(Reader& output, Reader& answer) {
    constexpr std::size_t kWindow = std::size_t{1} << 16;
    std::int64_t numbers = 0;
    for (;;) {
        output.fill(kWindow);
        answer.fill(kWindow);
        const std::size_t size = std::min(output.available(), answer.available());
        const std::size_t same = common_prefix(output.data(), answer.data(), size);
        const Stretch stretch = plain_numbers(output.data(), same, output.kernel() != ScanKernel::Plain);
        if (stretch.bytes == 0) return numbers;
        output.consume(stretch.bytes);
        answer.consume(stretch.bytes);
        numbers += stretch.numbers;
        // Text not taken must go through the step-by-step comparison first.
        if (stretch.bytes + 64 < same || same < size) return numbers;
    }
}

// The tokens (runs of bytes that are no white space) of a window of a
// reader's buffered bytes, handed out one by one from bit masks: bit i of a
// mask word w stands for byte 64 w + i. Words are classified as the walk
// reaches them, so that a walk that stops early has classified little more
// than it walked over. The byte before the window counts as white space.
class TokenWindow {
public:
    void reset(ScanKernel kernel, const char* bytes, std::size_t size) {
        kernel_ = kernel;
        bytes_ = bytes;
        size_ = size;
        words_ = (size + 63) / 64;
        classified_ = 0;
        previous_token_byte_ = 0;
        if (starts_.size() < words_) {
            starts_.resize(words_);
            ends_.resize(words_);
            inner_non_digits_.resize(words_);
        }
        start_ = Cursor{};
        end_ = Cursor{};
        start_.bits = words_ > 0 ? word(starts_, 0) : 0;
        end_.bits = words_ > 0 ? ends_[0] : 0;  // word 0 classified just above
    }

    const char* bytes() const { return bytes_; }
    std::size_t size() const { return size_; }

    // The next token, [start, end); false when the window does not show the
    // next token whole.
    bool next(std::size_t& start, std::size_t& end) {
        start = pop(start_, starts_);
        end = pop(end_, ends_);
        return end < size_;
    }

    // Whether the token [start, end), the one next() handed out last, is a
    // number in its one canonical form: digits without a leading zero, or 0
    // alone, with no sign but a minus before a nonzero value. Two equal
    // canonical tokens are equal numbers, and a step over them reads each
    // whole; anything else (+5, 007, -0, 5-3, 1.5) goes through the
    // step-by-step comparison.
    bool canonical_number(std::size_t start, std::size_t end) {
        // No non-digit after the first byte: the mask words up to the end
        // are classified already, since the end was found in them.
        for (std::size_t w = start / 64; w * 64 < end; ++w) {
            const std::size_t low = std::max(start, w * 64) - w * 64;
            const std::size_t high = std::min(end, w * 64 + 64) - w * 64;
            const std::uint64_t range = (high == 64 ? ~0ULL : (1ULL << high) - 1) & ~((1ULL << low) - 1);
            if ((inner_non_digits_[w] & range) != 0) return false;
        }
        const std::size_t digits = start + (bytes_[start] == '-' ? 1 : 0);
        if (digits == end || !is_digit(static_cast<unsigned char>(bytes_[digits]))) return false;
        return bytes_[digits] != '0' || end - start == 1;
    }

private:
    struct Cursor {
        std::uint64_t bits = 0;  // positions not yet handed out in word `word`
        std::size_t word = 0;
    };

    const std::uint64_t& word(const std::vector<std::uint64_t>& masks, std::size_t w) {
        while (classified_ <= w) classify_next();
        return masks[w];
    }

    // The next position of a mask, or SIZE_MAX past the window.
    std::size_t pop(Cursor& cursor, const std::vector<std::uint64_t>& masks) {
        while (cursor.bits == 0) {
            if (++cursor.word >= words_) return SIZE_MAX;
            cursor.bits = word(masks, cursor.word);
        }
        const std::size_t position = cursor.word * 64 + static_cast<std::size_t>(__builtin_ctzll(cursor.bits));
        cursor.bits &= cursor.bits - 1;
        return position;
    }

    void classify_next() {
        const std::size_t w = classified_++;
        const std::size_t start = w * 64;
        const std::size_t count = std::min<std::size_t>(64, size_ - start);
        const scan::Masks64 masks = scan::classify(kernel_, bytes_ + start, count);
        // Past the window's end nothing is white space: no token ends there.
        const std::uint64_t token = ~masks.space;
        const std::uint64_t follows_token = (token << 1) | previous_token_byte_;
        starts_[w] = token & ~follows_token;
        ends_[w] = masks.space & follows_token;
        inner_non_digits_[w] = token & ~masks.digit & follows_token;
        previous_token_byte_ = token >> 63;
    }

    ScanKernel kernel_ = ScanKernel::Plain;
    const char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t words_ = 0;
    std::size_t classified_ = 0;
    std::uint64_t previous_token_byte_ = 0;
    std::vector<std::uint64_t> starts_;            // first bytes of tokens
    std::vector<std::uint64_t> ends_;              // white space right after a token
    std::vector<std::uint64_t> inner_non_digits_;  // non-digits after a token's first byte
    Cursor start_;
    Cursor end_;
};

// Whether two tokens of `length` bytes are the same: short ones, the usual
// numbers, as two words each where the windows hold 16 bytes from their start.
bool same_token(const TokenWindow& a, std::size_t a_start, const TokenWindow& b, std::size_t b_start,
                std::size_t length) {
    if (length > 16 || a_start + 16 > a.size() || b_start + 16 > b.size()) {
        return std::memcmp(a.bytes() + a_start, b.bytes() + b_start, length) == 0;
    }
    std::uint64_t x[2];
    std::uint64_t y[2];
    std::memcpy(x, a.bytes() + a_start, 16);
    std::memcpy(y, b.bytes() + b_start, 16);
    const std::uint64_t low = length >= 8 ? ~0ULL : (1ULL << (8 * length)) - 1;
    const std::uint64_t high = length <= 8 ? 0 : length == 16 ? ~0ULL : (1ULL << (8 * (length - 8))) - 1;
    return ((x[0] ^ y[0]) & low) == 0 && ((x[1] ^ y[1]) & high) == 0;
}

// Passes over the numbers that both files hold alike from here on, whatever
// the white space between them (one number per line against ten to a line,
// extra blanks, CR LF), and returns how many numbers that was. Both readers
// must stand between two steps. It stops before the first pair of tokens
// that are not the same canonical number, and before a token that the
// window does not show to its end.
class SameNumbers {
public:
    explicit SameNumbers(ScanKernel kernel) : kernel_(kernel) {}

    std::int64_t skip(Reader& output, Reader& answer) {
        constexpr std::size_t kWindow = std::size_t{1} << 16;
        std::int64_t numbers = 0;
        for (;;) {
            output.fill(kWindow);
            answer.fill(kWindow);
            out_.reset(kernel_, output.data(), std::min(output.available(), kWindow));
            ans_.reset(kernel_, answer.data(), std::min(answer.available(), kWindow));
            std::size_t out_taken = 0;
            std::size_t ans_taken = 0;
            std::int64_t taken = 0;
            bool differ = false;
            std::size_t out_start = 0;
            std::size_t out_end = 0;
            std::size_t ans_start = 0;
            std::size_t ans_end = 0;
            while (out_.next(out_start, out_end) && ans_.next(ans_start, ans_end)) {
                const std::size_t length = out_end - out_start;
                if (length != ans_end - ans_start || !same_token(out_, out_start, ans_, ans_start, length) ||
                    !out_.canonical_number(out_start, out_end)) {
                    differ = true;
                    break;
                }
                out_taken = out_end;
                ans_taken = ans_end;
                ++taken;
            }
            output.consume(out_taken);
            answer.consume(ans_taken);
            numbers += taken;
            if (differ || taken == 0) return numbers;
        }
    }

private:
    ScanKernel kernel_;
    TokenWindow out_;
    TokenWindow ans_;
};

// The same, with the white space of both texts squeezed into single blanks
// by a byte shuffle, 16 bytes at a time, and the squeezed texts compared
// whole: as far as they agree and hold canonical numbers, each followed by
// its blank, they hold the same numbers. The window starts small and grows
// while the texts agree, so that a difference close ahead costs little.
class SqueezedNumbers {
public:
    std::int64_t skip(Reader& output, Reader& answer) {
        if (out_.empty()) {
            out_.resize(kLargestWindow + kSlack);
            ans_.resize(kLargestWindow + kSlack);
            out_blocks_.resize(kLargestWindow / 16 + 1);
            ans_blocks_.resize(kLargestWindow / 16 + 1);
        }
        std::int64_t numbers = 0;
        for (std::size_t window = kFirstWindow;; window = std::min(2 * window, kLargestWindow)) {
            output.fill(window);
            answer.fill(window);
            const std::size_t out_size = std::min(output.available(), window);
            const std::size_t ans_size = std::min(answer.available(), window);
            // Both readers stand between steps: the byte before counts as white space.
            bool out_space = true;
            bool ans_space = true;
            const std::size_t out_length = scan::squeeze_space(output.data(), out_size, out_.data(), out_space, out_blocks_.data());
            const std::size_t ans_length = scan::squeeze_space(answer.data(), ans_size, ans_.data(), ans_space, ans_blocks_.data());
            const std::size_t shorter = std::min(out_length, ans_length);
            const std::size_t same = common_prefix(out_.data(), ans_.data(), shorter);
            std::int64_t count = 0;
            const std::size_t taken = scan::canonical_numbers(out_.data(), same, count);
            if (count == 0) return numbers;
            // Up to the white space that became the last blank taken.
            output.consume(scan::squeezed_source(output.data(), out_size, out_.data(), out_blocks_.data(), taken - 1));
            answer.consume(scan::squeezed_source(answer.data(), ans_size, ans_.data(), ans_blocks_.data(), taken - 1));
            numbers += count;
            // Stopped well before the window's end: a difference, or a
            // number to be read step by step.
            if (taken + 64 < shorter) return numbers;
        }
    }

private:
    static constexpr std::size_t kFirstWindow = std::size_t{1} << 7;
    static constexpr std::size_t kLargestWindow = std::size_t{1} << 15;
    // Room for the shuffle's last store and the 64-byte blocks read past the end.
    static constexpr std::size_t kSlack = 256;

    std::vector<char> out_;
    std::vector<char> ans_;
    // Where each 16 bytes of the window went in the squeezed texts.
    std::vector<std::uint32_t> out_blocks_;
    std::vector<std::uint32_t> ans_blocks_;
};

}  // namespace

SeqVerdict judge_sequences(Reader& output, Reader& answer) {
    const bool stretches = fast_paths().seq_stretches;
    const bool shuffle = fast_paths().seq_shuffle;
    SameNumbers same_numbers(output.kernel());
    SqueezedNumbers squeezed_numbers;
    // Where the stretches in another layout keep stopping after a number or
    // two (every number with a plus or a leading zero, say), trying them
    // after every step would cost more than it saves: they are then tried
    // only every so many steps, up to kLongestWait, and after every step
    // again once one pays. Identical bytes cost next to nothing to try.
    constexpr std::int64_t kPays = 32;
    constexpr std::int64_t kLongestWait = 256;
    std::int64_t wait = 1;
    std::int64_t steps_to_wait = 0;
    std::int64_t position = 0;
    for (;;) {
        if (stretches) position += skip_identical_numbers(output, answer);
        if (stretches && --steps_to_wait < 0) {
            const std::int64_t passed =
                shuffle ? squeezed_numbers.skip(output, answer) : same_numbers.skip(output, answer);
            position += passed;
            wait = passed >= kPays ? 1 : std::min(2 * wait, kLongestWait);
            steps_to_wait = wait - 1;
        }
        ++position;
        const Scan from_output = output.skip_space_to_token();
        const Scan from_answer = answer.skip_space_to_token();
        if (from_output == Scan::End && from_answer == Scan::End) return {SeqOutcome::AllMatch, position};
        if (from_output == Scan::End || from_answer == Scan::End) return {SeqOutcome::CountDiffers, position};
        SeqVerdict verdict{SeqOutcome::NumbersDiffer, position};
        verdict.answer_unreadable = from_answer == Scan::NoNumber;
        if (from_output == Scan::NoNumber) {
            verdict.outcome = SeqOutcome::Unreadable;
            return verdict;
        }
        // A number in the output against no number in the answer is a difference.
        if (verdict.answer_unreadable || !same_number(output, answer, verdict)) return verdict;
    }
}

std::string seq_report_line(const SeqVerdict& verdict, std::int32_t maxscore) {
    for (const SeqMessage& message : kSeqMessages) {
        if (message.outcome != verdict.outcome) continue;
        switch (verdict.outcome) {
        case SeqOutcome::AllMatch:
            return fill_message(message.text, {maxscore});
        case SeqOutcome::CountDiffers:
            return fill_message(message.text, {0});
        case SeqOutcome::Unreadable:
        case SeqOutcome::NumbersDiffer:
            return fill_message(message.text, {0, verdict.position});
        }
    }
    return {};
}

Verdict seq_verdict(const SeqVerdict& verdict, std::int32_t maxscore) {
    VerdictKind kind = VerdictKind::JuryFault;
    for (const SeqMessage& message : kSeqMessages) {
        if (message.outcome == verdict.outcome) kind = message.kind;
    }
    std::string details;
    if (verdict.answer_unreadable) {
        // The jury's answer is not a sequence of numbers: no output can be judged against it.
        kind = VerdictKind::JuryFault;
        details = "the answer holds something that is not a number at position " + std::to_string(verdict.position);
    } else if (verdict.outcome == SeqOutcome::NumbersDiffer) {
        details = "number " + std::to_string(verdict.position) + ": the output has " +
                  quote_for_details(verdict.output_number) + ", the answer " + quote_for_details(verdict.answer_number);
    } else if (verdict.outcome == SeqOutcome::Unreadable) {
        details = "number " + std::to_string(verdict.position) + " of the output is not a number";
    } else if (verdict.outcome == SeqOutcome::CountDiffers) {
        details = "one file ends at number " + std::to_string(verdict.position) + ", the other goes on";
    } else {
        details = std::to_string(verdict.position - 1) + " numbers match";
    }
    const std::int64_t score = kind == VerdictKind::Accepted ? maxscore : 0;
    Verdict result = make_verdict(kind, score, seq_report_line(verdict, maxscore), std::move(details));
    if (verdict.answer_unreadable) result.message = std::string(kCheckingFailedMessage);
    // Where the output is not a number, and how many numbers match, tell
    // nothing of the answer that the message does not.
    result.details_quote_jury = kind == VerdictKind::JuryFault || verdict.outcome == SeqOutcome::NumbersDiffer ||
                                verdict.outcome == SeqOutcome::CountDiffers;
    return result;
}

}  // namespace judge

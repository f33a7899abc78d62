// SPDX-License-Identifier: MIT
// Classifying bytes and turning digit runs into values a block at a time.
//
// Three ways of doing it, with the same results: the plain byte-at-a-time
// loop, which the others are checked against; SWAR, eight bytes in one
// 64-bit word, on every machine; and SSE2, sixteen bytes in one register, on
// x86 processors that have it. Which one a process uses is chosen once, at
// start-up, from what the processor offers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace judge {

enum class ScanKernel { Plain, Swar, Sse2 };

// The fast ways of reading that a process uses.
struct FastPaths {
    ScanKernel kernel = ScanKernel::Plain;
    // seq-judge passes over stretches that both files hold alike (the same
    // bytes, or the same numbers in another layout) instead of taking them
    // number by number.
    bool seq_stretches = false;
    // seq-judge squeezes white space with a byte shuffle (SSSE3) and
    // compares the squeezed texts; only with the SSE2 kernel.
    bool seq_shuffle = false;
};

// The best that this processor offers.
FastPaths best_fast_paths();

// The choice in force. The first call settles it: the best the processor
// offers, or the one named in the environment variable CHECKERS_FAST_PATHS
// (so that tests run the programs on every path), unless
// choose_fast_paths() came first.
const FastPaths& fast_paths();

constexpr const char* kFastPathsVariable = "CHECKERS_FAST_PATHS";

// The choices by name: "best"; "shuffle" and "sse2" (the SSE2 kernel with and
// without the byte shuffle, where the build has it); "swar"; "plain";
// "no-stretches" (the best kernel, seq-judge step by step). Sets `paths` and
// returns true for a name this build knows.
bool named_fast_paths(const char* name, FastPaths& paths);

// The names of every choice this build holds code for ("best" aside).
const char* const* fast_path_names(std::size_t& count);

// The name of a choice, as named_fast_paths() spells it.
const char* fast_paths_name(const FastPaths& paths);

// Settles the choice, so that the fast paths can be checked against the
// plain ones. Only before the first fast_paths(): returns whether it took
// effect.
bool choose_fast_paths(const FastPaths& choice);

const char* kernel_name(ScanKernel kernel);

namespace scan {

// Bit i of `space` is set when byte i is white space as "%d" skips it, bit i
// of `digit` when it is a decimal digit; bits at and past `size` are clear.
struct Masks64 {
    std::uint64_t space = 0;
    std::uint64_t digit = 0;
};

// Classifies bytes[0, size), size at most 64, with the given kernel.
Masks64 classify(ScanKernel kernel, const char* bytes, std::size_t size);

// Bit i is set when byte i of bytes[0, size), size at most 64, equals
// `byte` (a line feed, say, which classify() counts as white space).
std::uint64_t byte_mask(ScanKernel kernel, const char* bytes, std::size_t size, char byte);

// Copies bytes[0, size) to `out` with every run of white space turned into
// one blank; `in_space` tells whether the byte before them was white space
// (a run that goes on), and is updated. Returns how many bytes it wrote;
// `out` must have room for size + 16. `written_before[b]`, with room for
// size / 16 + 1 entries, is set to how many bytes had been written when the
// 16 bytes from 16 b on were taken, for squeezed_source(). Only where
// fast_paths().seq_shuffle.
std::size_t squeeze_space(const char* bytes, std::size_t size, char* out, bool& in_space,
                          std::uint32_t* written_before);

// For a text squeezed from bytes[0, size) by squeeze_space() with the byte
// before them taken as white space: the offset in `bytes` of the byte that
// became out[index]; size when index is past the squeezed text. A blank
// stands for the first byte of its run of white space.
std::size_t squeezed_source(const char* bytes, std::size_t size, const char* out,
                            const std::uint32_t* written_before, std::size_t index);

// For a squeezed text whose byte before `text` is a blank: the length of its
// longest start made of whole numbers in canonical form (digits without a
// leading zero or 0 alone, a minus only before a nonzero value), each
// followed by its blank, within text[0, size); `numbers` is set to how many.
// text[size] must be readable. Only where fast_paths().seq_shuffle.
std::size_t canonical_numbers(const char* text, std::size_t size, std::int64_t& numbers);

// Takes numbers written plainly (white space, then 1 to 15 digits without a
// sign) from the start of bytes[0, size), as read_int() would, up to
// `wanted` of them, into `values`; `taken` is set to the offset just past
// the last one's digits. Stops before the first number written otherwise,
// before any other byte, and where fewer than 88 bytes remain from the block
// of 64 it would look at next. The byte before `bytes` must not be a digit
// that continues the first one.
std::size_t plain_numbers(ScanKernel kernel, const char* bytes, std::size_t size, std::uint64_t* values,
                          std::size_t wanted, std::size_t& taken);

// The number spelled by the first `count` (1 to 8) bytes of a word of
// digit values, each digit's byte with '0' taken away by an exclusive or
// (the bytes after them may hold anything).
// Digit values in bytes, most significant first, joined into numbers of two
// digits in each 16-bit field, then of four in each 32-bit one. Each step is
// x * f + (x >> b) for the next field of b bits, written as one multiply:
// (x * (f << b) + x) >> b, whose low b bits of x * (f << b) are zero, so
// nothing is lost but bits that the mask drops anyway.
inline std::uint64_t join_pairs_and_quads(std::uint64_t digits) {
    digits = ((digits * ((10ULL << 8) + 1)) >> 8) & 0x00FF00FF00FF00FFULL;
    return ((digits * ((100ULL << 16) + 1)) >> 16) & 0x0000FFFF0000FFFFULL;
}

inline std::uint32_t digits_value(std::uint64_t values, unsigned count) {
    // The digits moved to the top bytes, zeros below them as leading zeros,
    // then pairs, quads and the two halves joined.
    const std::uint64_t quads = join_pairs_and_quads(values << (8 * (8 - count)));
    return static_cast<std::uint32_t>((quads * ((10000ULL << 32) + 1)) >> 32);
}

// The 8 bytes at `bytes` as one little-endian word.
inline std::uint64_t load_word(const char* bytes) {
    static_assert(sizeof(std::uint64_t) == 8, "");
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the word-at-a-time digit scan assumes a little-endian machine"
#endif
    return word;
}

constexpr std::uint64_t kZeroBytes = 0x3030303030303030ULL;

// Eight bytes at a time in one word: each mask has the high bit of a byte
// set where the byte is of that class. Bytes above 0x7F belong to no class.
namespace word {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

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

// The digits, the white space ('\t'..'\r' and ' ') and the signs of a word.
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

// The number spelt by the first `count` bytes (1 to 8) of 8 readable bytes,
// which must be digits; the bytes after them may be anything.
inline std::uint32_t digits_value8(const char* bytes, unsigned count) {
    return digits_value(load_word(bytes) ^ kZeroBytes, count);
}

// The numbers spelled by the first `first_count` digits at `first_bytes` and
// the first `second_count` at `second_bytes`, each count 1 to 4, with 8
// bytes readable at each: the two are joined in one word, each in its own
// half, and converted in two steps instead of three for each.
inline void short_pair_values(const char* first_bytes, unsigned first_count, const char* second_bytes,
                              unsigned second_count, std::uint32_t& first, std::uint32_t& second) {
    const auto first_half = static_cast<std::uint32_t>(load_word(first_bytes) ^ kZeroBytes) << (8 * (4 - first_count));
    const auto second_half = static_cast<std::uint32_t>(load_word(second_bytes) ^ kZeroBytes)
                             << (8 * (4 - second_count));
    const std::uint64_t quads = join_pairs_and_quads(first_half | (std::uint64_t{second_half} << 32));
    first = static_cast<std::uint32_t>(quads & 0xFFFF);
    second = static_cast<std::uint32_t>(quads >> 32);
}

// The digits at the start of 8 readable bytes: how many of them lead (0 to
// 8), and in `value` the number they spell.
inline unsigned leading_digits8(const char* bytes, std::uint32_t& value) {
    // With '0' taken away by an exclusive or, a byte is a digit when it is
    // at most 9: adding 0x76 to its low seven bits reaches the high bit from
    // 10 on (and never carries into the next byte), and a high bit of its
    // own is no digit either.
    const std::uint64_t values = load_word(bytes) ^ kZeroBytes;
    const std::uint64_t flags =
        (((values & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | values) & 0x8080808080808080ULL;
    const unsigned count = flags == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(flags)) / 8;
    value = count == 0 ? 0 : digits_value(values, count);
    return count;
}

// How many bits are set, without a call into the C runtime where the build's
// baseline processor has no instruction for it.
inline int count_bits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}

// 10 to the power of 0..8.
inline std::uint32_t power_of_ten(unsigned exponent) {
    static constexpr std::uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    return kPowers[exponent];
}

// The number spelt by the first `count` bytes (1 to 16) of 16 readable
// bytes, which must be digits; the bytes after them may be anything.
inline std::uint64_t digits_value16(const char* bytes, unsigned count) {
    if (count <= 8) return digits_value8(bytes, count);
    return std::uint64_t{digits_value8(bytes, 8)} * power_of_ten(count - 8) + digits_value8(bytes + 8, count - 8);
}

// The digits at the start of 16 readable bytes: how many of them lead (0 to
// 16; 16 when there may be more), and in `value` the number they spell.
inline unsigned leading_digits16(const char* bytes, std::uint64_t& value) {
    std::uint32_t high = 0;
    const unsigned high_count = leading_digits8(bytes, high);
    value = high;
    if (high_count < 8) return high_count;
    std::uint32_t low = 0;
    const unsigned low_count = leading_digits8(bytes + 8, low);
    value = value * power_of_ten(low_count) + low;
    return 8 + low_count;
}

}  // namespace scan
}  // namespace judge

/*
 * Turns a run of bytes into two 64-bit masks, bit i set where byte i is a space or a digit, so
 * size must be at most 64. Three kernels do this: a byte loop, a SWAR loop over 8-byte words and
 * an SSE2 loop over 16-byte blocks. Each SIMD kernel hands its leftover tail to the next simpler
 * one. The process settles its kernel once, through fast_paths() or choose_fast_paths(), and
 * scan::classify dispatches on it.
 */
#include "scanner.h"

#include "reader.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define JUDGE_HAS_SSE2_KERNEL 1
#endif

namespace judge {

namespace {

struct Choice {
    FastPaths paths;
    bool settled = false;
};

// The process's one choice; settled by the first fast_paths() or by
// choose_fast_paths(), never changed afterwards.
Choice& choice() {
    // Starts unsettled; whichever of fast_paths() or choose_fast_paths() runs first fixes it for
    // the rest of the process.
    static Choice the_choice;
    return the_choice;
}

scan::Masks64 classify_plain(const char* bytes, std::size_t size) {
    scan::Masks64 masks;
    for (std::size_t i = 0; i < size; ++i) {
        const int c = static_cast<unsigned char>(bytes[i]);
        if (is_space(c)) masks.space |= std::uint64_t{1} << i;
        if (is_digit(c)) masks.digit |= std::uint64_t{1} << i;
    }
    return masks;
}

namespace swar {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Bytes of `low7` (high bits cleared) within [low, high].
constexpr std::uint64_t in_range(std::uint64_t low7, unsigned low, unsigned high) {
    // For a byte b under 0x80, adding 0x80-low sets its high bit only when b >= low, and adding
    // 0x80-high-1 only when b > high; no sum passes 0xFF, so no carry crosses bytes. '5' (0x35) in
    // '0'..'9': 0x35+0x50=0x85 is set and 0x35+0x46=0x7B is clear, so it is kept.
    return (low7 + (0x80 - low) * kOnes) & ~(low7 + (0x80 - high - 1) * kOnes) & kHighs;
}

constexpr std::uint64_t equal_to(std::uint64_t low7, unsigned value) {
    const std::uint64_t diff = low7 ^ (value * kOnes);
    // diff has its high bit clear, so diff+0x7F reaches the high bit unless diff is 0; the
    // inverted high bit therefore marks exactly the bytes equal to value.
    return ~((diff + 0x7F * kOnes) | diff) & kHighs;
}

// The high bit of each of the eight bytes gathered into the low eight bits.
constexpr unsigned gather(std::uint64_t highs) { return static_cast<unsigned>(((highs >> 7) * 0x0102040810204080ULL) >> 56); }

scan::Masks64 classify(const char* bytes, std::size_t size) {
    scan::Masks64 masks;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        // low7 drops the high bit, so 0xB0 would pass as '0'; this mask keeps only bytes below
        // 0x80.
        const std::uint64_t ascii = ~word & kHighs;
        const std::uint64_t low7 = word & ~kHighs;
        const std::uint64_t digit = in_range(low7, '0', '9') & ascii;
        // Bytes 9 to 13 and 32 count as space here.
        const std::uint64_t space = (in_range(low7, '\t', '\r') | equal_to(low7, ' ')) & ascii;
        masks.digit |= std::uint64_t{gather(digit)} << i;
        masks.space |= std::uint64_t{gather(space)} << i;
    }
    // Fewer than 8 bytes remain; they are shifted to their place at i.
    if (i < size) {
        const scan::Masks64 rest = classify_plain(bytes + i, size - i);
        masks.digit |= rest.digit << i;
        masks.space |= rest.space << i;
    }
    return masks;
}

}  // namespace swar

#if defined(JUDGE_HAS_SSE2_KERNEL)
namespace sse2 {

// Compiled for SSE2 even where the build's baseline lacks it (32-bit x86);
// only called once the processor has been seen to have it.
__attribute__((target("sse2"))) scan::Masks64 classify(const char* bytes, std::size_t size) {
    scan::Masks64 masks;
    std::size_t i = 0;
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i four = _mm_set1_epi8(4);  // \t \n \v \f \r: five in a row
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // x - low <= high - low, unsigned: the minimum leaves x - low unchanged.
        const __m128i from_tab = _mm_sub_epi8(block, tab);
        // Bytes below the low end wrap to large values, so the minimum leaves them unequal. '\n'
        // gives 1 and min(1,4)=1, a space; '!' gives 24 and min(24,4)=4, not one.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, four), from_tab);
        const __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(block, blank));
        const __m128i from_zero = _mm_sub_epi8(block, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, nine), from_zero);
        masks.space |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(space))} << i;
        masks.digit |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(digit))} << i;
    }
    // The 0 to 15 remaining bytes go to the SWAR kernel, which passes its own last 0 to 7 bytes to
    // the byte loop.
    if (i < size) {
        const scan::Masks64 rest = swar::classify(bytes + i, size - i);
        masks.digit |= rest.digit << i;
        masks.space |= rest.space << i;
    }
    return masks;
}

bool available() {
#if defined(__x86_64__)
    return true;  // part of every 64-bit x86 processor
#else
    return __builtin_cpu_supports("sse2");
#endif
}

}  // namespace sse2
#endif

}  // namespace

FastPaths best_fast_paths() {
    FastPaths best;
    best.kernel = ScanKernel::Swar;
#if defined(JUDGE_HAS_SSE2_KERNEL)
    if (sse2::available()) best.kernel = ScanKernel::Sse2;
#endif
    best.seq_stretches = true;
    return best;
}

const FastPaths& fast_paths() {
    Choice& current = choice();
    if (!current.settled) {
        current.paths = best_fast_paths();
        current.settled = true;
    }
    return current.paths;
}

bool choose_fast_paths(const FastPaths& wanted) {
    Choice& current = choice();
    if (current.settled) return false;
    current.paths = wanted;
#if defined(JUDGE_HAS_SSE2_KERNEL)
    // A wanted SSE2 kernel the processor or the build cannot run becomes SWAR, and the call still
    // settles the choice and returns true.
    if (wanted.kernel == ScanKernel::Sse2 && !sse2::available()) current.paths.kernel = ScanKernel::Swar;
#else
    if (wanted.kernel == ScanKernel::Sse2) current.paths.kernel = ScanKernel::Swar;
#endif
    current.settled = true;
    return true;
}

const char* kernel_name(ScanKernel kernel) {
    switch (kernel) {
    case ScanKernel::Plain:
        return "plain";
    case ScanKernel::Swar:
        return "swar";
    case ScanKernel::Sse2:
        return "sse2";
    }
    return "?";
}

namespace scan {

Masks64 classify(ScanKernel kernel, const char* bytes, std::size_t size) {
    switch (kernel) {
    case ScanKernel::Plain:
        // Plain, and any value outside the enumeration, fall through to the byte loop.
        break;
    case ScanKernel::Swar:
        return swar::classify(bytes, size);
    case ScanKernel::Sse2:
#if defined(JUDGE_HAS_SSE2_KERNEL)
        return sse2::classify(bytes, size);
#else
        return swar::classify(bytes, size);
#endif
    }
    return classify_plain(bytes, size);
}

}  // namespace scan
}  // namespace judge

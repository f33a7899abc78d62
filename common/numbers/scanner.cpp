// SPDX-License-Identifier: MIT
#include "numbers/scanner.h"

#include "numbers/characters.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <tmmintrin.h>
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

std::uint64_t byte_mask_plain(const char* bytes, std::size_t size, char byte) {
    std::uint64_t found = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == byte) found |= std::uint64_t{1} << i;
    }
    return found;
}

namespace swar {

using scan::word::kHighs;
using scan::word::kOnes;

// The high bit of each of the eight bytes gathered into the low eight bits.
constexpr unsigned gather(std::uint64_t highs) { return static_cast<unsigned>(((highs >> 7) * 0x0102040810204080ULL) >> 56); }

scan::Masks64 classify(const char* bytes, std::size_t size) {
    scan::Masks64 masks;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const scan::word::Classes classes = scan::word::classify(scan::load_word(bytes + i));
        masks.digit |= std::uint64_t{gather(classes.digit)} << i;
        masks.space |= std::uint64_t{gather(classes.space)} << i;
    }
    if (i < size) {
        const scan::Masks64 rest = classify_plain(bytes + i, size - i);
        masks.digit |= rest.digit << i;
        masks.space |= rest.space << i;
    }
    return masks;
}

std::uint64_t byte_mask(const char* bytes, std::size_t size, char byte) {
    const std::uint64_t wanted = std::uint64_t{static_cast<unsigned char>(byte)} * kOnes;
    std::uint64_t found = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        // A byte equals `byte` when it is zero after the exclusive or: its
        // low seven bits plus 0x7F do not reach the high bit, and that bit
        // is clear too.
        const std::uint64_t diff = word ^ wanted;
        const std::uint64_t same = ~(((diff & ~kHighs) + 0x7F * kOnes) | diff) & kHighs;
        found |= std::uint64_t{gather(same)} << i;
    }
    if (i < size) found |= byte_mask_plain(bytes + i, size - i, byte) << i;
    return found;
}

}  // namespace swar

// The loop of scan::plain_numbers() over blocks classified by Classify.
template <scan::Masks64 (*Classify)(const char*, std::size_t)>
inline std::size_t take_plain_numbers(const char* bytes, std::size_t size, std::uint64_t* values, std::size_t wanted,
                                      std::size_t& taken) {
    // Blocks of 64 bytes are classified at once. A number starting in one is
    // converted from the bytes themselves, up to 16 of them past its start,
    // so a block is looked at only with that much readable after it.
    constexpr std::size_t kBlock = 64;
    constexpr std::size_t kReach = 24;
    std::size_t count = 0;
    std::size_t block = 0;
    std::size_t taken_end = 0;  // just past the last number taken
    while (count < wanted && size - block >= kBlock + kReach) {
        const scan::Masks64 masks = Classify(bytes + block, kBlock);
        const std::uint64_t other = ~(masks.space | masks.digit);
        // A digit after a non-digit starts a number. The byte before the
        // block never continues one: the block starts where reading started,
        // just after a number taken, or past a block whose numbers were all
        // taken.
        std::uint64_t starts = masks.digit & ~(masks.digit << 1);
        // From the first byte that is neither, the bytes are read_int()'s.
        if (other != 0) starts &= (std::uint64_t{1} << __builtin_ctzll(other)) - 1;
        const std::uint64_t no_digit = ~masks.digit;
        // Most numbers have at most 8 digits and end inside the block, and
        // the masks tell their length. (Bit 63 stands for a run that may go
        // on past the block: 63 digits or more, never at most 8.)
        auto digits_at = [no_digit](unsigned offset) {
            return static_cast<unsigned>(__builtin_ctzll((no_digit >> offset) | (std::uint64_t{1} << 63)));
        };
        for (; starts != 0 && count < wanted; starts &= starts - 1) {
            const unsigned offset = static_cast<unsigned>(__builtin_ctzll(starts));
            const std::size_t start = block + offset;
            const unsigned digits = digits_at(offset);
            if (digits <= 4 && wanted - count >= 2) {
                // Two short numbers in a row are converted together, each
                // in its own half of one word.
                const std::uint64_t rest = starts & (starts - 1);
                const unsigned next_offset = rest == 0 ? 0 : static_cast<unsigned>(__builtin_ctzll(rest));
                const unsigned next_digits = rest == 0 ? 64 : digits_at(next_offset);
                if (next_digits <= 4) {
                    const std::size_t next_start = block + next_offset;
                    std::uint32_t first = 0;
                    std::uint32_t second = 0;
                    scan::short_pair_values(bytes + start, digits, bytes + next_start, next_digits, first, second);
                    values[count++] = first;
                    values[count++] = second;
                    taken_end = next_start + next_digits;
                    starts = rest;  // the loop clears the second one
                    continue;
                }
            }
            if (__builtin_expect(digits <= 8, 1)) {
                values[count++] = scan::digits_value8(bytes + start, digits);
                taken_end = start + digits;
                continue;
            }
            std::uint64_t value = 0;
            const unsigned length = scan::leading_digits16(bytes + start, value);
            // 16 digits or more: read_int() watches for overflow.
            if (length == 16) {
                taken = taken_end;
                return count;
            }
            values[count++] = value;
            taken_end = start + length;
        }
        if (other != 0) break;
        block = std::max(block + kBlock, taken_end);
    }
    taken = taken_end;
    return count;
}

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
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, four), from_tab);
        const __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(block, blank));
        const __m128i from_zero = _mm_sub_epi8(block, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, nine), from_zero);
        masks.space |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(space))} << i;
        masks.digit |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(digit))} << i;
    }
    if (i < size) {
        const scan::Masks64 rest = swar::classify(bytes + i, size - i);
        masks.digit |= rest.digit << i;
        masks.space |= rest.space << i;
    }
    return masks;
}

__attribute__((target("sse2"))) std::uint64_t byte_mask(const char* bytes, std::size_t size, char byte) {
    std::uint64_t found = 0;
    std::size_t i = 0;
    const __m128i wanted = _mm_set1_epi8(byte);
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i same = _mm_cmpeq_epi8(block, wanted);
        found |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(same))} << i;
    }
    if (i < size) found |= swar::byte_mask(bytes + i, size - i, byte) << i;
    return found;
}

bool available() {
#if defined(__x86_64__)
    return true;  // part of every 64-bit x86 processor
#else
    return __builtin_cpu_supports("sse2");
#endif
}

// For each of the 256 masks of eight bytes to keep: the indices of the kept
// bytes, in order, for a byte shuffle.
struct ShuffleTable {
    std::uint8_t indices[256][8];
    std::uint8_t counts[256];
};

constexpr ShuffleTable make_shuffle_table() {
    ShuffleTable table{};
    for (int mask = 0; mask < 256; ++mask) {
        int count = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((mask >> bit) & 1) table.indices[mask][count++] = static_cast<std::uint8_t>(bit);
        }
        for (int rest = count; rest < 8; ++rest) table.indices[mask][rest] = 0x80;  // a zero byte
        table.counts[mask] = static_cast<std::uint8_t>(count);
    }
    return table;
}

constexpr ShuffleTable kShuffle = make_shuffle_table();

__attribute__((target("sse2"))) __m128i space_bytes(__m128i block) {
    const __m128i from_tab = _mm_sub_epi8(block, _mm_set1_epi8('\t'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8(4)), from_tab);
    return _mm_or_si128(control, _mm_cmpeq_epi8(block, _mm_set1_epi8(' ')));
}

__attribute__((target("ssse3"))) std::size_t squeeze(const char* bytes, std::size_t size, char* out, bool& in_space,
                                                      std::uint32_t* written_before) {
    std::size_t written = 0;
    unsigned previous = in_space ? 1 : 0;
    std::size_t i = 0;
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i eight = _mm_set1_epi8(8);
    for (; i + 16 <= size; i += 16) {
        written_before[i / 16] = static_cast<std::uint32_t>(written);
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i space = space_bytes(block);
        const unsigned spaces = static_cast<unsigned>(_mm_movemask_epi8(space));
        // Keep every byte but white space right after white space.
        const unsigned keep = ~(spaces & ((spaces << 1) | previous)) & 0xFFFF;
        previous = spaces >> 15;
        const __m128i blanked = _mm_or_si128(_mm_andnot_si128(space, block), _mm_and_si128(space, blank));
        const unsigned low = keep & 0xFF;
        const unsigned high = keep >> 8;
        const __m128i low_indices = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kShuffle.indices[low]));
        const __m128i high_indices = _mm_add_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kShuffle.indices[high])), eight);
        const __m128i packed = _mm_shuffle_epi8(blanked, _mm_unpacklo_epi64(low_indices, high_indices));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), packed);
        written += kShuffle.counts[low];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), _mm_srli_si128(packed, 8));
        written += kShuffle.counts[high];
    }
    written_before[i / 16] = static_cast<std::uint32_t>(written);
    for (; i < size; ++i) {
        const bool space = is_space(static_cast<unsigned char>(bytes[i]));
        if (space && previous != 0) continue;
        out[written++] = space ? ' ' : bytes[i];
        previous = space ? 1 : 0;
    }
    in_space = previous != 0;
    return written;
}

// Bit masks of 64 bytes of a squeezed text.
struct SqueezedMasks {
    std::uint64_t digit = 0;
    std::uint64_t nonzero_digit = 0;
    std::uint64_t blank = 0;
    std::uint64_t minus = 0;
};

// The flags of a comparison's 16 bytes, as bits 16 part .. 16 part + 15.
__attribute__((target("sse2"))) std::uint64_t block_bits(__m128i mask, int part) {
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(mask))} << (16 * part);
}

__attribute__((target("sse2"))) SqueezedMasks classify_squeezed(const char* text) {
    SqueezedMasks masks;
    for (int part = 0; part < 4; ++part) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        const __m128i from_zero = _mm_sub_epi8(block, _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero);
        const __m128i zero = _mm_cmpeq_epi8(block, _mm_set1_epi8('0'));
        masks.digit |= block_bits(digit, part);
        masks.nonzero_digit |= block_bits(_mm_andnot_si128(zero, digit), part);
        masks.blank |= block_bits(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), part);
        masks.minus |= block_bits(_mm_cmpeq_epi8(block, _mm_set1_epi8('-')), part);
    }
    return masks;
}

bool has_byte_shuffle() { return __builtin_cpu_supports("ssse3"); }

// Flattened: the classifying and converting inlined into one loop.
__attribute__((target("sse2"), flatten)) std::size_t plain_numbers(const char* bytes, std::size_t size,
                                                                     std::uint64_t* values, std::size_t wanted,
                                                                     std::size_t& taken) {
    return take_plain_numbers<classify>(bytes, size, values, wanted, taken);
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
#if defined(JUDGE_HAS_SSE2_KERNEL)
    best.seq_shuffle = best.kernel == ScanKernel::Sse2 && sse2::has_byte_shuffle();
#endif
    return best;
}

namespace {

// What the processor can do of the wanted choice.
FastPaths within_reach(const FastPaths& wanted) {
    FastPaths paths = wanted;
    const FastPaths best = best_fast_paths();
    if (wanted.kernel == ScanKernel::Sse2 && best.kernel != ScanKernel::Sse2) paths.kernel = best.kernel;
    paths.seq_shuffle = wanted.seq_shuffle && best.seq_shuffle && paths.kernel == ScanKernel::Sse2;
    return paths;
}

#if defined(JUDGE_HAS_SSE2_KERNEL)
constexpr const char* kFastPathNames[] = {"shuffle", "sse2", "swar", "plain", "no-stretches"};
#else
constexpr const char* kFastPathNames[] = {"swar", "plain", "no-stretches"};
#endif

}  // namespace

const FastPaths& fast_paths() {
    Choice& current = choice();
    if (!current.settled) {
        FastPaths wanted = best_fast_paths();
        // An unknown name leaves the best.
        if (const char* name = std::getenv(kFastPathsVariable); name != nullptr) named_fast_paths(name, wanted);
        current.paths = within_reach(wanted);
        current.settled = true;
    }
    return current.paths;
}

bool choose_fast_paths(const FastPaths& wanted) {
    Choice& current = choice();
    if (current.settled) return false;
    current.paths = within_reach(wanted);
    current.settled = true;
    return true;
}

bool named_fast_paths(const char* name, FastPaths& paths) {
    const std::string_view wanted = name;
    FastPaths named;
    named.seq_stretches = true;
    if (wanted == "best") {
        named = best_fast_paths();
#if defined(JUDGE_HAS_SSE2_KERNEL)
    } else if (wanted == "shuffle") {
        named.kernel = ScanKernel::Sse2;
        named.seq_shuffle = true;
    } else if (wanted == "sse2") {
        named.kernel = ScanKernel::Sse2;
#endif
    } else if (wanted == "swar") {
        named.kernel = ScanKernel::Swar;
    } else if (wanted == "plain") {
        named.kernel = ScanKernel::Plain;
    } else if (wanted == "no-stretches") {
        named = best_fast_paths();
        named.seq_stretches = false;
    } else {
        return false;
    }
    paths = named;
    return true;
}

const char* const* fast_path_names(std::size_t& count) {
    count = std::size(kFastPathNames);
    return kFastPathNames;
}

const char* fast_paths_name(const FastPaths& paths) {
    if (!paths.seq_stretches) return "no-stretches";
    if (paths.seq_shuffle) return "shuffle";
    return kernel_name(paths.kernel);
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

std::size_t plain_numbers(ScanKernel kernel, const char* bytes, std::size_t size, std::uint64_t* values,
                          std::size_t wanted, std::size_t& taken) {
    taken = 0;
    switch (kernel) {
    case ScanKernel::Plain:
        return 0;
    case ScanKernel::Swar:
        return take_plain_numbers<swar::classify>(bytes, size, values, wanted, taken);
    case ScanKernel::Sse2:
#if defined(JUDGE_HAS_SSE2_KERNEL)
        return sse2::plain_numbers(bytes, size, values, wanted, taken);
#else
        return take_plain_numbers<swar::classify>(bytes, size, values, wanted, taken);
#endif
    }
    return 0;
}

std::uint64_t byte_mask(ScanKernel kernel, const char* bytes, std::size_t size, char byte) {
    switch (kernel) {
    case ScanKernel::Plain:
        break;
    case ScanKernel::Swar:
        return swar::byte_mask(bytes, size, byte);
    case ScanKernel::Sse2:
#if defined(JUDGE_HAS_SSE2_KERNEL)
        return sse2::byte_mask(bytes, size, byte);
#else
        return swar::byte_mask(bytes, size, byte);
#endif
    }
    return byte_mask_plain(bytes, size, byte);
}

std::size_t squeeze_space(const char* bytes, std::size_t size, char* out, bool& in_space,
                          std::uint32_t* written_before) {
#if defined(JUDGE_HAS_SSE2_KERNEL)
    return sse2::squeeze(bytes, size, out, in_space, written_before);
#else
    (void)bytes, (void)size, (void)out, (void)in_space, (void)written_before;
    return 0;
#endif
}

std::size_t squeezed_source(const char* bytes, std::size_t size, const char* out,
                            const std::uint32_t* written_before, std::size_t index) {
    // The last block of 16 that had written at most `index` bytes before it
    // wrote out[index]; within it the squeeze is replayed byte by byte.
    const std::size_t blocks = size / 16 + 1;
    const std::size_t block =
        static_cast<std::size_t>(std::upper_bound(written_before, written_before + blocks, index) - written_before) - 1;
    std::size_t written = written_before[block];
    // A blank in the squeezed text always comes from white space.
    bool in_space = written == 0 || out[written - 1] == ' ';
    const std::size_t end = std::min(size, 16 * block + 16);
    for (std::size_t i = 16 * block; i < end; ++i) {
        const bool space = is_space(static_cast<unsigned char>(bytes[i]));
        if (space && in_space) continue;
        if (written == index) return i;
        ++written;
        in_space = space;
    }
    return size;
}

std::size_t canonical_numbers(const char* text, std::size_t size, std::int64_t& numbers) {
    numbers = 0;
#if defined(JUDGE_HAS_SSE2_KERNEL)
    // A byte is out of place when it is no digit, blank or minus; a minus
    // that does not stand after a blank and before a nonzero digit; a zero
    // that stands after a minus, or after a blank and before a digit. The
    // text is taken in blocks of 64, each with the next block's first byte.
    std::size_t end = 0;         // after the last blank before anything out of place
    std::int64_t counted = 0;
    std::uint64_t before_blank = 1;  // the byte before the text is a blank
    std::uint64_t before_minus = 0;
    std::size_t block = 0;
    std::size_t words = (size + 63) / 64;
    if (words == 0) return 0;
    sse2::SqueezedMasks current = sse2::classify_squeezed(text);
    for (; block < words; ++block) {
        const std::size_t start = block * 64;
        const std::size_t in_block = std::min<std::size_t>(64, size - start);
        const std::uint64_t valid = in_block == 64 ? ~0ULL : (1ULL << in_block) - 1;
        // The byte after the block; a blank past the block's valid bytes
        // (the text is cut there, and what the cut token holds does not count).
        sse2::SqueezedMasks next;
        if (block + 1 < words) next = sse2::classify_squeezed(text + start + 64);
        const std::uint64_t next_digit = (current.digit >> 1) | (next.digit << 63);
        const std::uint64_t next_nonzero = (current.nonzero_digit >> 1) | (next.nonzero_digit << 63);
        const std::uint64_t previous_blank = (current.blank << 1) | before_blank;
        const std::uint64_t previous_minus = (current.minus << 1) | before_minus;
        const std::uint64_t zero = current.digit & ~current.nonzero_digit;
        const std::uint64_t out_of_place = (~(current.digit | current.blank | current.minus)) |
                                           (current.minus & ~(previous_blank & next_nonzero)) |
                                           (zero & (previous_minus | (previous_blank & next_digit)));
        const std::uint64_t bad = out_of_place & valid;
        const std::uint64_t before_bad = bad == 0 ? valid : (bad & (0 - bad)) - 1;
        const std::uint64_t blanks = current.blank & before_bad;
        if (blanks != 0) {
            counted += scan::count_bits(blanks);
            end = start + 64 - static_cast<std::size_t>(__builtin_clzll(blanks));
        }
        if (bad != 0 || in_block < 64) break;
        before_blank = current.blank >> 63;
        before_minus = current.minus >> 63;
        current = next;
    }
    numbers = counted;
    return end;
#else
    (void)text, (void)size;
    return 0;
#endif
}

}  // namespace scan
}  // namespace judge

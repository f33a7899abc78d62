// SPDX-License-Identifier: MIT
#include "numbers/scanner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/characters.h"
#include "numbers/reader.h"

namespace judge {
namespace {

// The kernels besides the plain loop that this build and processor have.
std::vector<ScanKernel> fast_kernels() {
    std::vector<ScanKernel> kernels = {ScanKernel::Swar};
    if (best_fast_paths().kernel == ScanKernel::Sse2) kernels.push_back(ScanKernel::Sse2);
    return kernels;
}

// Every kernel this build has must classify exactly like the plain loop:
// every byte value, every block size, every alignment.
TEST(Scanner, EveryKernelClassifiesLikeThePlainLoop) {
    std::string all_bytes;
    for (int c = 0; c < 256; ++c) all_bytes += static_cast<char>(c);
    std::mt19937 random(7);
    std::string text = all_bytes + all_bytes;
    for (int i = 0; i < 4096; ++i) text += " \t\n\r\v\f0123456789+-x\x1a\xff\x80"[random() % 20];
    for (const ScanKernel kernel : fast_kernels()) {
        for (std::size_t start = 0; start + 64 <= text.size(); start += 7) {
            for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{15},
                                     std::size_t{16}, std::size_t{33}, std::size_t{63}, std::size_t{64}}) {
                const scan::Masks64 expected = scan::classify(ScanKernel::Plain, text.data() + start, size);
                const scan::Masks64 got = scan::classify(kernel, text.data() + start, size);
                ASSERT_EQ(got.space, expected.space) << kernel_name(kernel) << " at " << start << ", size " << size;
                ASSERT_EQ(got.digit, expected.digit) << kernel_name(kernel) << " at " << start << ", size " << size;
            }
        }
    }
}

// Every kernel finds a given byte exactly where the plain loop does, bytes
// with the high bit set and the zero byte included.
TEST(Scanner, EveryKernelFindsAByteLikeThePlainLoop) {
    std::string text;
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    std::mt19937 random(9);
    for (int i = 0; i < 2048; ++i) text += std::string("\n\n\r\x0a\x8a\x0b\x00\x80\x7f\xff 5", 12)[random() % 12];
    for (const ScanKernel kernel : fast_kernels()) {
        for (const char byte : {'\n', '\0', '\x7f', '\x80', '\x8a', '\xff'}) {
            for (std::size_t start = 0; start + 64 <= text.size(); start += 5) {
                for (std::size_t size : {std::size_t{0}, std::size_t{7}, std::size_t{16}, std::size_t{41},
                                         std::size_t{64}}) {
                    const std::uint64_t expected = scan::byte_mask(ScanKernel::Plain, text.data() + start, size, byte);
                    ASSERT_EQ(scan::byte_mask(kernel, text.data() + start, size, byte), expected)
                        << kernel_name(kernel) << " byte " << static_cast<int>(static_cast<unsigned char>(byte))
                        << " at " << start << ", size " << size;
                }
            }
        }
    }
    // The plain loop itself, on bytes whose positions are known.
    EXPECT_EQ(scan::byte_mask(ScanKernel::Plain, "a\nb\n\n", 5, '\n'), 0b11010u);
    EXPECT_EQ(scan::byte_mask(ScanKernel::Plain, "a\nb\n\n", 4, '\n'), 0b1010u);
}

// The squeeze turns each run of white space into one blank, and every byte
// of the squeezed text leads back to the byte it came from (a blank to its
// run's first byte): checked against a plain walk over texts of every size
// up to a few blocks, and all white space, runs across block boundaries.
TEST(Scanner, SqueezedBytesLeadBackToTheirSource) {
    if (!best_fast_paths().seq_shuffle) GTEST_SKIP() << "no byte shuffle on this processor";
    std::mt19937 random(11);
    std::vector<std::string> texts = {"", " ", "1", "12 34", "   7\r\n\r\n8  ", std::string(40, ' ') + "5"};
    for (int i = 0; i < 300; ++i) {
        std::string text;
        const std::size_t size = random() % 70;
        for (std::size_t at = 0; at < size; ++at) text += " \t\n\r\v\f  09-+x\x1a\xff"[random() % 15];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::string expected;
        std::vector<std::size_t> sources;
        bool in_space = true;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const bool space = is_space(static_cast<unsigned char>(text[at]));
            if (space && in_space) continue;
            expected += space ? ' ' : text[at];
            sources.push_back(at);
            in_space = space;
        }
        std::vector<char> out(text.size() + 16);
        std::vector<std::uint32_t> written_before(text.size() / 16 + 1);
        bool squeezed_in_space = true;
        const std::size_t length =
            scan::squeeze_space(text.data(), text.size(), out.data(), squeezed_in_space, written_before.data());
        ASSERT_EQ(std::string(out.data(), length), expected) << "text \"" << text << '"';
        EXPECT_EQ(squeezed_in_space, in_space) << "text \"" << text << '"';
        for (std::size_t index = 0; index <= length; ++index) {
            const std::size_t source = index < length ? sources[index] : text.size();
            EXPECT_EQ(scan::squeezed_source(text.data(), text.size(), out.data(), written_before.data(), index), source)
                << "text \"" << text << "\", squeezed byte " << index;
        }
    }
}

TEST(Scanner, LeadingDigitsOfAWord) {
    struct Case {
        std::string bytes;  // eight bytes
        unsigned count;
        std::uint32_t value;
    };
    const std::vector<Case> cases = {
        {"12345678", 8, 12345678}, {"00000001", 8, 1},       {"99999999", 8, 99999999},
        {"1234 567", 4, 1234},     {"7\n000000", 1, 7},      {"x1234567", 0, 0},
        {"0000000 ", 7, 0},        {"5/:55555", 1, 5},       {std::string("42\xfa\xff\xff\xff\xff\xff"), 2, 42},
        {std::string("9\0" "9999999", 8), 1, 9},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.bytes.size(), 8u);
        std::uint32_t value = 12345;
        EXPECT_EQ(scan::leading_digits8(c.bytes.data(), value), c.count) << c.bytes;
        EXPECT_EQ(value, c.value) << c.bytes;
    }
}

// Every byte value, in the first place and after a digit, counts as a digit
// exactly when it is one.
TEST(Scanner, LeadingDigitsOfEveryByte) {
    for (int c = 0; c < 256; ++c) {
        std::uint32_t value = 0;
        std::string first = std::string(1, static_cast<char>(c)) + "1234567";
        EXPECT_EQ(scan::leading_digits8(first.data(), value), is_digit(c) ? 8u : 0u) << c;
        std::string second = "5" + std::string(1, static_cast<char>(c)) + "000000";
        EXPECT_EQ(scan::leading_digits8(second.data(), value), is_digit(c) ? 8u : 1u) << c;
        if (!is_digit(c)) {
            EXPECT_EQ(value, 5u) << c;
        }
    }
}

// Numbers around the reader's word-at-a-time limits read exactly: 1 to 25
// digits, with signs, leading zeros and separators, where the buffer holds
// them whole and where it ends inside them.
TEST(Scanner, ReaderNumbersOfEveryLength) {
    for (std::size_t length = 1; length <= 25; ++length) {
        std::string digits;
        for (std::size_t i = 0; i < length; ++i) digits += static_cast<char>('1' + i % 9);
        for (const char* prefix_text : {"", "-", "+", "0", "   ", "\n-00"}) {
            const std::string prefix = prefix_text;
            const std::string text = prefix + digits + " 7";
            for (const std::size_t buffer : {Reader::kDefaultBufferSize, std::size_t{9}, std::size_t{24}}) {
                Reader reader = Reader::from_text(text + std::string(30, ' '), SIZE_MAX, buffer);
                ScannedInt value;
                ASSERT_EQ(reader.read_int(value), Scan::Number) << text;
                const bool negative = prefix.find('-') != std::string::npos;
                EXPECT_EQ(value.negative, negative) << text;
                if (length <= 19) {
                    EXPECT_TRUE(value.exact) << text;
                    EXPECT_EQ(value.magnitude, std::stoull(digits)) << text << ", buffer " << buffer;
                } else {
                    EXPECT_FALSE(value.fits_int64()) << text;
                }
                ASSERT_EQ(reader.read_int(value), Scan::Number) << text;
                EXPECT_EQ(value.as_int64(), 7) << text;
                EXPECT_EQ(reader.read_int(value), Scan::End) << text;
            }
        }
    }
}

// Every name comes back from the choice it makes, on this processor.
TEST(FastPaths, EveryNameIsTheChoiceItMakes) {
    std::size_t count = 0;
    const char* const* names = fast_path_names(count);
    ASSERT_GE(count, 3u);
    for (std::size_t i = 0; i < count; ++i) {
        FastPaths paths;
        ASSERT_TRUE(named_fast_paths(names[i], paths)) << names[i];
        EXPECT_STREQ(fast_paths_name(paths), names[i]);
    }
    FastPaths paths;
    EXPECT_FALSE(named_fast_paths("fastest", paths));
}

// The tests run this program once under each name in CHECKERS_FAST_PATHS:
// the one named is the one in force.
TEST(FastPaths, TheNamedChoiceIsInForce) {
    const char* name = std::getenv(kFastPathsVariable);
    if (name == nullptr) GTEST_SKIP() << kFastPathsVariable << " not set";
    FastPaths named;
    ASSERT_TRUE(named_fast_paths(name, named)) << name;
    EXPECT_STREQ(fast_paths_name(fast_paths()), fast_paths_name(named));
    EXPECT_EQ(fast_paths().kernel, named.kernel);
}

}  // namespace
}  // namespace judge

// SPDX-License-Identifier: MIT
#include "numbers/reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace judge {
namespace {

// Buffer layouts every case runs under: the source's chunk size and the
// reader's buffer size. Small ones put boundaries inside numbers and between
// CR and LF.
struct Layout {
    std::size_t chunk;
    std::size_t buffer;
};
const Layout kLayouts[] = {{SIZE_MAX, Reader::kDefaultBufferSize}, {1, 2}, {2, 3}, {3, 7}, {1, 16}, {5, 5}};

// The outcomes of "%d" reads until the end, one word each: the value, "big"
// for a number beyond 64 bits, "?" for no number. A no-number outcome is read
// twice, since it must leave the text unread.
std::string scan_all(const std::string& text, Layout layout) {
    Reader reader = Reader::from_text(text, layout.chunk, layout.buffer);
    std::string words;
    for (int guard = 0; guard < 100; ++guard) {
        ScannedInt value;
        const Scan scan = reader.read_int(value);
        if (!words.empty()) words += ' ';
        if (scan == Scan::End) return words + ".";
        if (scan == Scan::NoNumber) {
            EXPECT_EQ(reader.read_int(value), Scan::NoNumber);
            return words + "?";
        }
        if (!value.fits_int64()) {
            words += "big";
        } else {
            words += std::to_string(value.as_int64());
        }
    }
    return words + " (too many)";
}

TEST(ReaderScan, OutcomesOfPercentD) {
    const std::string long_digits(1000, '7');
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", "."},
        {" \t\r\n\v\f ", "."},
        {"42", "42 ."},
        {"  -17\r\n", "-17 ."},
        {"+5 007 -0", "5 7 0 ."},
        {"1 2\n3\r\n\r\n", "1 2 3 ."},
        {"12abc", "12 ?"},
        {"1-2+3", "1 -2 3 ."},
        {"1.5", "1 ?"},
        {"-", "?"},
        {"- 5", "?"},
        {"+x", "?"},
        {"--5", "?"},
        {"abc", "?"},
        {"\x1a" "5", "?"},
        {std::string("\0" "5", 2), "?"},
        {"\r5", "5 ."},
        {"2147483647 -2147483648", "2147483647 -2147483648 ."},
        {"4294967297", "4294967297 ."},
        {"9223372036854775807 -9223372036854775808", "9223372036854775807 -9223372036854775808 ."},
        {"9223372036854775808", "big ."},
        {"18446744073709551615 18446744073709551616", "big big ."},
        {long_digits + " 3", "big 3 ."},
        {"-000000000000000000000000000000001", "-1 ."},
    };
    for (const Layout layout : kLayouts) {
        for (const Case& c : cases) {
            EXPECT_EQ(scan_all(c.text, layout), c.expected)
                << "text \"" << c.text << "\", chunk " << layout.chunk << ", buffer " << layout.buffer;
        }
    }
}

TEST(ReaderScan, IntegerRanges) {
    struct Case {
        const char* text;
        bool fits_int32;
        bool fits_int64;
    };
    const Case cases[] = {
        {"2147483647", true, true},           {"2147483648", false, true},
        {"-2147483648", true, true},          {"-2147483649", false, true},
        {"9223372036854775807", false, true}, {"-9223372036854775808", false, true},
        {"9223372036854775808", false, false}, {"99999999999999999999999", false, false},
    };
    for (const Case& c : cases) {
        Reader reader = Reader::from_text(c.text);
        ScannedInt value;
        ASSERT_EQ(reader.read_int(value), Scan::Number) << c.text;
        EXPECT_EQ(value.fits_int32(), c.fits_int32) << c.text;
        EXPECT_EQ(value.fits_int64(), c.fits_int64) << c.text;
    }
    Reader reader = Reader::from_text("-2147483648");
    ScannedInt value;
    reader.read_int(value);
    EXPECT_EQ(value.as_int32(), INT32_MIN);
}

// The "%c" reads until the end, with CR LF folded into '\n'.
std::string chars_all(const std::string& text, Layout layout) {
    Reader reader = Reader::from_text(text, layout.chunk, layout.buffer);
    std::string out;
    for (int c = reader.read_char(); c != EOF; c = reader.read_char()) out += static_cast<char>(c);
    return out;
}

TEST(ReaderChars, CrLfArrivesAsOneNewline) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"a\r\nb", "a\nb"},
        {"a\nb\n", "a\nb\n"},
        {"\r", "\r"},
        {"a\rb", "a\rb"},
        {"\r\r\n", "\r\n"},
        {"\n\r", "\n\r"},
        {"1 2\r\n3\r\n", "1 2\n3\n"},
        {std::string("\0\x1a\xff", 3), std::string("\0\x1a\xff", 3)},
    };
    for (const Layout layout : kLayouts) {
        for (const Case& c : cases) {
            EXPECT_EQ(chars_all(c.text, layout), c.expected) << "chunk " << layout.chunk << ", buffer " << layout.buffer;
        }
    }
}

TEST(ReaderChars, CrAtTheEndOfOneBufferAndLfAtTheStartOfTheNext) {
    // A buffer of 4 bytes ends right after the CR.
    Reader reader = Reader::from_text("abc\r\nd", SIZE_MAX, 4);
    EXPECT_EQ(reader.read_char(), 'a');
    EXPECT_EQ(reader.read_char(), 'b');
    EXPECT_EQ(reader.read_char(), 'c');
    EXPECT_EQ(reader.read_char(), '\n');
    EXPECT_EQ(reader.read_char(), 'd');
    EXPECT_EQ(reader.read_char(), EOF);
}

TEST(ReaderScan, NumberSplitAcrossBuffersAndThenCharacters) {
    Reader reader = Reader::from_text("123456789 x\r\n", SIZE_MAX, 4);
    ScannedInt value;
    ASSERT_EQ(reader.read_int(value), Scan::Number);
    EXPECT_EQ(value.as_int64(), 123456789);
    EXPECT_EQ(reader.read_char(), ' ');
    EXPECT_EQ(reader.read_char(), 'x');
    EXPECT_EQ(reader.read_char(), '\n');
    EXPECT_EQ(reader.read_char(), EOF);
}

// Everything a run of reads sees: each outcome and value, then the bytes
// left, read as characters. `budget` 0 reads with read_int() alone;
// otherwise through a NumberStream with that budget, which must see the same.
std::string reads_and_rest(const std::string& text, Layout layout, std::uint64_t budget, int reads) {
    Reader reader = Reader::from_text(text, layout.chunk, layout.buffer);
    std::string seen;
    auto note = [&seen](Scan scan, const ScannedInt& value) {
        if (scan == Scan::End) seen += ". ";
        if (scan == Scan::NoNumber) seen += "? ";
        if (scan != Scan::Number) return;
        seen += value.negative ? "-" : "+";
        seen += value.exact ? std::to_string(value.magnitude) : "big";
        seen += ' ';
    };
    ScannedInt value;
    if (budget == 0) {
        for (int i = 0; i < reads; ++i) note(reader.read_int(value), value);
    } else {
        NumberStream stream(reader, budget);
        for (int i = 0; i < reads; ++i) note(stream.next(value), value);
    }
    seen += "| ";
    for (int c = reader.read_char(); c != EOF; c = reader.read_char()) seen += static_cast<char>(c);
    return seen;
}

// Texts mostly of short numbers and white space, so that batches form, with
// now and then whatever breaks one: signs, letters, 0x1A, CR LF, long digit
// runs, numbers of 15 and 16 digits.
std::string random_numbers_text(std::mt19937& random, std::size_t numbers) {
    const std::string pieces[] = {" ", " ", " ", "\n", "\t", "\r\n", "  ", "\v\f"};
    std::string text;
    auto pick = [&random](std::uint32_t below) { return random() % below; };
    for (std::size_t i = 0; i < numbers; ++i) {
        const std::uint32_t kind = pick(100);
        if (kind < 2) {
            text += pick(2) == 0 ? '-' : '+';
        } else if (kind < 3) {
            text += "x";
        } else if (kind < 4) {
            text += '\x1A';
        }
        std::size_t digits = 1 + pick(kind < 10 ? 20 : 6);
        for (std::size_t d = 0; d < digits; ++d) text += static_cast<char>('0' + pick(10));
        if (kind == 5) text += std::string(40, '9');
        text += pieces[pick(8)];
    }
    return text;
}

TEST(NumberStream, SeesWhatReadIntSees) {
    std::mt19937 random(12345);
    const Layout layouts[] = {{SIZE_MAX, Reader::kDefaultBufferSize}, {SIZE_MAX, 100}, {37, 128}, {1000, 4096}, {7, 89}};
    for (int round = 0; round < 200; ++round) {
        const std::string text = random_numbers_text(random, 1 + random() % 400);
        const int reads = static_cast<int>(random() % 450);
        for (const Layout layout : layouts) {
            const std::string expected = reads_and_rest(text, layout, 0, reads);
            for (const std::uint64_t budget : {std::uint64_t{1}, std::uint64_t{3}, std::uint64_t(reads), UINT64_MAX}) {
                if (budget == 0 || (budget != UINT64_MAX && budget < std::uint64_t(reads))) continue;
                std::string seen = reads_and_rest(text, layout, budget, reads);
                std::string wanted = expected;
                // A stream with budget to spare reads ahead, which the rest shows.
                if (budget == UINT64_MAX) {
                    seen.resize(seen.find('|'));
                    wanted.resize(wanted.find('|'));
                }
                ASSERT_EQ(seen, wanted) << "round " << round << ", buffer " << layout.buffer << ", budget " << budget;
            }
        }
    }
}

TEST(NumberStream, StopsWhereReadIntDecides) {
    struct Case {
        std::string text;
        int reads;
        std::string expected;
    };
    const std::string spaces(70, ' ');
    const std::vector<Case> cases = {
        {spaces + "1 2 3 4 5" + spaces + "6\r\n7 8x9 10", 9, "+1 +2 +3 +4 +5 +6 +7 +8 ? | x9 10"},
        {spaces + "12 -3 +4 0005 123456789012345 1234567890123456 99999999999999999999" + spaces, 8,
         "+12 -3 +4 +5 +123456789012345 +1234567890123456 +big . | "},
        {spaces + "1 2 3" + spaces + "4" + spaces, 3, "+1 +2 +3 | " + spaces + "4" + spaces},
    };
    for (const Case& test : cases) {
        for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t(test.reads), UINT64_MAX}) {
            if (budget == UINT64_MAX && test.reads == 3) continue;  // reading ahead shows in the rest
            EXPECT_EQ(reads_and_rest(test.text, {SIZE_MAX, Reader::kDefaultBufferSize}, budget, test.reads),
                      test.expected)
                << "budget " << budget;
        }
    }
}

// Only a source that can keep a reader waiting (a pipe whose writer neither
// writes nor closes) says so; a second thread reading ahead relies on it.
TEST(Reader, NeverWaitsSaysWhetherAReadCanWait) {
    EXPECT_TRUE(Reader::from_text("1 2").never_waits());

    std::FILE* regular = std::tmpfile();
    ASSERT_NE(regular, nullptr);
    EXPECT_TRUE(Reader(std::make_unique<FileSource>(regular)).never_waits());

    int ends[2];
#ifdef _WIN32
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
#else
    ASSERT_EQ(pipe(ends), 0);
#endif
    std::FILE* pipe_end = fdopen(ends[0], "rb");
    ASSERT_NE(pipe_end, nullptr);
    EXPECT_FALSE(Reader(std::make_unique<FileSource>(pipe_end)).never_waits());
    close(ends[1]);
}

}  // namespace
}  // namespace judge

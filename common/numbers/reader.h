// SPDX-License-Identifier: MIT
// Reading the checkers' files the way formatted scanning reads a text-mode
// stream on Windows, identically on every platform.
//
// Files are read in binary mode through one large buffer. A CR LF pair reaches
// "%c" reads as one '\n' (a lone CR stays CR); the byte 0x1A is an ordinary
// character. Numbers are parsed by hand: the C library's "%d" is slow and its
// handling of values beyond 32 bits differs between C libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/characters.h"
#include "numbers/scanner.h"

namespace judge {

// Where a reader's bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to `capacity` bytes into `destination`; 0 means the end.
    virtual std::size_t read(char* destination, std::size_t capacity) = 0;
    // True when the end was caused by a read error rather than the file's end.
    virtual bool failed() const { return false; }
    // The system's error number (errno) of that read error, 0 if none is known.
    virtual int error_number() const { return 0; }
    // True when a read never waits for a writer: text in memory, a regular
    // file. A pipe's read waits for as long as its writer keeps it open.
    virtual bool never_waits() const { return true; }
};

// An open file, read in binary mode; closed when the source is destroyed.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    std::size_t read(char* destination, std::size_t capacity) override;
    bool failed() const override { return failed_; }
    int error_number() const override { return error_number_; }
    bool never_waits() const override { return regular_; }

private:
    std::FILE* file_;
    bool failed_ = false;
    int error_number_ = 0;
    bool regular_;  // a regular file (on disk), not a pipe
};

// Text in memory, handed out at most `chunk` bytes at a time so that tests can
// put buffer boundaries wherever they like.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string text, std::size_t chunk = SIZE_MAX)
        : text_(std::move(text)), chunk_(chunk == 0 ? 1 : chunk) {}
    std::size_t read(char* destination, std::size_t capacity) override;

private:
    std::string text_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

// The three outcomes of a "%d" read.
enum class Scan {
    Number,    // a number was read
    NoNumber,  // the next text does not begin a number; it stays unread
    End,       // only white space, or nothing, was left
};

// An integer as written, held exactly whenever it fits 64 bits; longer numbers
// are recognised as such and never wrap.
struct ScannedInt {
    bool negative = false;
    std::uint64_t magnitude = 0;  // exact only when `exact` is true
    bool exact = true;            // false: more than 64 bits of magnitude

    bool fits_int64() const {
        const std::uint64_t limit = std::uint64_t{1} << 63;
        return exact && (negative ? magnitude <= limit : magnitude < limit);
    }
    bool fits_int32() const {
        const std::uint64_t limit = std::uint64_t{1} << 31;
        return exact && (negative ? magnitude <= limit : magnitude < limit);
    }
    // Requires fits_int64(). Negating in unsigned arithmetic keeps the most
    // negative value defined.
    std::int64_t as_int64() const {
        return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }
    std::int32_t as_int32() const { return static_cast<std::int32_t>(as_int64()); }  // requires fits_int32()
    bool is_zero() const { return exact && magnitude == 0; }
};

class Reader {
public:
    // A quarter megabyte: the buffers of two files then stay within the
    // processor's second-level cache between the read and the scan, where
    // two megabytes' worth would push each other out (seq-judge ran about a
    // tenth slower with them), and a read() still costs nothing beside the
    // copy it makes.
    static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 18;

    explicit Reader(std::unique_ptr<ByteSource> source,
                    std::size_t buffer_size = kDefaultBufferSize);

    // A reader over text in memory, for tests and in-process judging.
    static Reader from_text(std::string text, std::size_t chunk = SIZE_MAX,
                            std::size_t buffer_size = kDefaultBufferSize);

    // "%d": skips white space (line ends included), then reads an optionally
    // signed decimal integer. A sign without a digit after it is no number,
    // and like any other non-number it is left unread.
    Scan read_int(ScannedInt& value) {
        // Most numbers come after a few separators, well inside the buffer,
        // and have at most 15 digits: those are taken here a word at a time.
        if (kernel_ != ScanKernel::Plain && end_ - position_ >= 24) {
            const char* bytes = buffer_.get() + position_;
            std::size_t at = 0;
            while (at < 4 && is_space(static_cast<unsigned char>(bytes[at]))) ++at;
            const bool negative = bytes[at] == '-';
            const std::size_t digits = at + (negative || bytes[at] == '+' ? 1 : 0);
            std::uint64_t magnitude = 0;
            const unsigned count = scan::leading_digits16(bytes + digits, magnitude);
            if (count > 0 && count < 16) {
                value.negative = negative;
                value.magnitude = magnitude;
                value.exact = true;
                position_ += digits + count;
                return Scan::Number;
            }
        }
        return read_int_slowly(value);
    }

    // Reads up to `wanted` numbers that are written plainly: white space, then
    // 1 to 15 digits without a sign. Each is taken exactly as read_int()
    // would take it, and the reader then stands just after its last digit;
    // the white space after the last one taken stays unread. Stops before the
    // first number written otherwise, before any other byte, and near the
    // buffer's end, so that 0 only means that read_int() is to take the next
    // number. Always 0 with the plain kernel, the reference for the others.
    std::size_t read_plain_numbers(std::uint64_t* values, std::size_t wanted);

    // The first half of "%d": skips white space and tells what follows,
    // consuming nothing of it. On Scan::Number the next byte is a sign or digit.
    Scan skip_space_to_token();

    // Skips white space, as a blank in a scanf format or "%d\n" does.
    void skip_space();

    // "%c": the next character, with CR LF delivered as '\n'; EOF at the end.
    int read_char();

    // Raw byte access for streaming comparisons (no CR LF folding).
    int peek() {
        if (position_ < end_) return static_cast<unsigned char>(buffer_[position_]);
        return fill(1) ? static_cast<unsigned char>(buffer_[position_]) : EOF;
    }
    void skip() { ++position_; }  // only after peek() returned a byte

    // The buffered bytes not yet consumed.
    const char* data() const { return buffer_.get() + position_; }
    std::size_t available() const { return end_ - position_; }
    void consume(std::size_t count) { position_ += count; }

    // Tries to have at least `wanted` bytes buffered (at most the buffer's
    // size); returns whether that many are there.
    bool fill(std::size_t wanted);

    // True when the source ended because of a read error.
    bool failed() const { return source_->failed(); }
    // The system's error number of that read error, 0 if none is known.
    int error_number() const { return source_->error_number(); }

    // True when reading never waits for a writer (see ByteSource).
    bool never_waits() const { return source_->never_waits(); }

    // How this reader classifies and converts blocks of bytes.
    ScanKernel kernel() const { return kernel_; }

private:
    // read_int() for every case: at a buffer's end, long white space, long
    // numbers, no number.
    Scan read_int_slowly(ScannedInt& value);
    // The digits of a number a word at a time, as far as they surely fit.
    void take_leading_digits(std::uint64_t& magnitude);

    std::unique_ptr<ByteSource> source_;
    // Left uninitialised: a page of it is first touched by the read that
    // fills it, so a small file costs no more than the pages it takes.
    std::unique_ptr<char[]> buffer_;
    std::size_t buffer_size_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool source_ended_ = false;
    ScanKernel kernel_ = fast_paths().kernel;
};

// A reader's numbers one at a time, exactly as read_int() reads them, the
// plainly written ones taken from the reader in batches, which saves most of
// the work per number when a file holds millions. The stream takes at most
// `budget` numbers from the reader ahead of the ones handed out, so a caller
// that asks for exactly that many leaves the reader just after the last one,
// as read_int() would have. Numbers asked for beyond the budget are read one
// at a time.
class NumberStream {
public:
    // The batch lives on the heap: a checker's stack need stays small (a
    // sandbox may limit it to a few kilobytes) however many streams it keeps.
    NumberStream(Reader& reader, std::uint64_t budget)
        : reader_(reader), budget_(budget), values_(new std::uint64_t[kBatch]) {}
    NumberStream(const NumberStream&) = delete;
    NumberStream& operator=(const NumberStream&) = delete;

    Scan next(ScannedInt& value) {
        if (next_ < count_ || refill()) {
            value.negative = false;
            value.magnitude = values_[next_++];
            value.exact = true;
            return Scan::Number;
        }
        // Returned by value rather than written through `value`, so that a
        // caller's number can stay in registers on the path above.
        const ScannedRead read = read_one();
        value = read.value;
        return read.outcome;
    }

    // The numbers of the current batch not yet handed out, taking the next
    // batch when none are left: each the magnitude of a number that next()
    // would give, none negative or beyond 64 bits. None when the next number
    // is one for next() alone. Those taken are passed over with take(), so
    // that a loop over many numbers keeps its place in a register.
    std::size_t ready(const std::uint64_t*& values) {
        if (next_ == count_) refill();
        values = values_.get() + next_;
        return count_ - next_;
    }
    void take(std::size_t count) { next_ += count; }  // at most ready()

private:
    struct ScannedRead {
        Scan outcome;
        ScannedInt value;
    };

    // Takes the next batch; false when there is none to take.
    bool refill();
    // The next number by read_int().
    ScannedRead read_one();

    static constexpr std::size_t kBatch = 512;
    Reader& reader_;
    std::uint64_t budget_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::unique_ptr<std::uint64_t[]> values_;
};

}  // namespace judge

// SPDX-License-Identifier: MIT
#include "numbers/reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace judge {

namespace {

// True only for a file on disk; if fstat or the handle lookup fails the answer is false, so a file
// of unknown kind counts as one whose reads may wait.
bool is_regular_file(std::FILE* file) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
#else
    struct stat status;
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

}  // namespace

// A null file is never queried and counts as not regular.
FileSource::FileSource(std::FILE* file) : file_(file), regular_(file != nullptr && is_regular_file(file)) {}

FileSource::~FileSource() {
    if (file_ != nullptr) std::fclose(file_);
}

std::size_t FileSource::read(char* destination, std::size_t capacity) {
    // Cleared first so that error_number_ keeps only what this fread set; a read error is recorded
    // only on a call that returns no bytes.
    errno = 0;
    const std::size_t count = std::fread(destination, 1, capacity, file_);
    if (count == 0 && std::ferror(file_)) {
        failed_ = true;
        error_number_ = errno;
    }
    return count;
}

std::size_t TextSource::read(char* destination, std::size_t capacity) {
    // Bounded by the caller's room, the chunk and the text left; at the end this gives 0, which
    // the reader takes as the source's end. For example, ten bytes with a chunk of 4 are handed
    // out as 4, 4, 2, then 0.
    const std::size_t count = std::min({capacity, chunk_, text_.size() - position_});
    std::memcpy(destination, text_.data() + position_, count);
    position_ += count;
    return count;
}

// At least two bytes, so that fill(2) can always hold a sign together with the byte after it.
Reader::Reader(std::unique_ptr<ByteSource> source, std::size_t buffer_size)
    : source_(std::move(source)),
      buffer_(new char[std::max<std::size_t>(buffer_size, 2)]),
      buffer_size_(std::max<std::size_t>(buffer_size, 2)) {}

Reader Reader::from_text(std::string text, std::size_t chunk, std::size_t buffer_size) {
    // No need for a buffer larger than the text: in-process judging of many
    // small texts then costs no megabyte each.
    buffer_size = std::min(buffer_size, std::max<std::size_t>(text.size(), 16));
    return Reader(std::make_unique<TextSource>(std::move(text), chunk), buffer_size);
}

bool Reader::fill(std::size_t wanted) {
    // Never more than the buffer holds; once the source has ended, no further read is tried.
    wanted = std::min(wanted, buffer_size_);
    if (end_ - position_ >= wanted) return true;
    if (source_ended_) return false;
    // Keep the unconsumed bytes, moved to the front, and read after them.
    const std::size_t kept = end_ - position_;
    // The two ranges may overlap, hence memmove rather than memcpy.
    std::memmove(buffer_.get(), buffer_.get() + position_, kept);
    position_ = 0;
    end_ = kept;
    // A source may return fewer bytes than asked, so reads repeat, each offered all the free room,
    // until `wanted` bytes are there or the source ends.
    while (end_ < wanted) {
        const std::size_t count = source_->read(buffer_.get() + end_, buffer_size_ - end_);
        if (count == 0) {
            source_ended_ = true;
            break;
        }
        end_ += count;
    }
    return end_ >= wanted;
}

void Reader::skip_space() {
    for (;;) {
        while (position_ < end_) {
            // Read as unsigned char so that bytes above 127 are never passed as negative values.
            if (!is_space(static_cast<unsigned char>(buffer_[position_]))) return;
            ++position_;
        }
        if (!fill(1)) return;
    }
}

Scan Reader::skip_space_to_token() {
    skip_space();
    const int first = peek();
    if (first == EOF) return Scan::End;
    if (is_digit(first)) return Scan::Number;
    // A sign counts as a number only with a digit right after it; a sign as the file's last byte
    // is NoNumber.
    if (is_sign(first) && fill(2) && is_digit(static_cast<unsigned char>(buffer_[position_ + 1]))) {
        return Scan::Number;
    }
    return Scan::NoNumber;
}

Scan Reader::read_int_slowly(ScannedInt& value) {
    const Scan outcome = skip_space_to_token();
    if (outcome != Scan::Number) return outcome;
    value = ScannedInt{};
    const int first = peek();
    if (is_sign(first)) {
        value.negative = first == '-';
        skip();
    }
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    // The fast kernels take whole words of digits first; the loop below goes on from where they
    // stopped.
    if (kernel_ != ScanKernel::Plain) take_leading_digits(magnitude);
    bool exact = true;
    for (;;) {
        while (position_ < end_) {
            const unsigned digit = static_cast<unsigned char>(buffer_[position_]) - unsigned{'0'};
            if (digit > 9) {
                value.magnitude = magnitude;
                value.exact = exact;
                return Scan::Number;
            }
            if (exact) {
                // Same as magnitude * 10 + digit > kMax, without overflowing. With magnitude
                // 1844674407370955161, digit 5 still fits (the maximum ends in ...615), while
                // digit 6 does not.
                if (magnitude > (kMax - digit) / 10) {
                    exact = false;  // keep consuming the digits, but stop counting
                } else {
                    magnitude = magnitude * 10 + digit;
                }
            }
            ++position_;
        }
        // Digits running up to the file's end still make a number.
        if (!fill(1)) break;
    }
    value.magnitude = magnitude;
    value.exact = exact;
    return Scan::Number;
}

void Reader::take_leading_digits(std::uint64_t& magnitude) {
    // Two words of eight digits: any 16 digits fit 64 bits. Longer numbers go
    // on digit by digit, where the overflow is watched.
    for (int word = 0; word < 2; ++word) {
        // A buffer smaller than a word never holds one: fill() is not enough.
        if (end_ - position_ < 8 && (!fill(8) || end_ - position_ < 8)) return;
        std::uint32_t value = 0;
        const unsigned count = scan::leading_digits8(buffer_.get() + position_, value);
        // A word holds fewer than 10^8, so after two words the magnitude is below 10^16 and cannot
        // overflow.
        magnitude = magnitude * scan::power_of_ten(count) + value;
        position_ += count;
        // Fewer than eight digits means a non-digit was reached.
        if (count < 8) return;
    }
}

std::size_t Reader::read_plain_numbers(std::uint64_t* values, std::size_t wanted) {
    std::size_t taken = 0;
    const std::size_t count =
        scan::plain_numbers(kernel_, buffer_.get() + position_, end_ - position_, values, wanted, taken);
    // Advances by the bytes the kernel consumed; the return value counts numbers, not bytes.
    position_ += taken;
    return count;
}

bool NumberStream::refill() {
    next_ = 0;
    count_ = 0;
    if (budget_ == 0) return false;
    // A batch never exceeds the budget, so the reader never passes a number beyond the last one
    // the caller will ask for.
    count_ = reader_.read_plain_numbers(values_.get(), static_cast<std::size_t>(std::min<std::uint64_t>(budget_, kBatch)));
    budget_ -= count_;
    return count_ > 0;
}

NumberStream::ScannedRead NumberStream::read_one() {
    ScannedRead read;
    read.outcome = reader_.read_int(read.value);
    // Numbers read one at a time also count against the budget, so later batches still stop in
    // time.
    if (read.outcome == Scan::Number && budget_ > 0) --budget_;
    return read;
}

int Reader::read_char() {
    const int c = peek();
    if (c == EOF) return EOF;
    skip();
    // Only a CR directly followed by LF is folded into '\n'; a lone CR is returned unchanged.
    if (c == '\r' && peek() == '\n') {
        skip();
        return '\n';
    }
    return c;
}

}  // namespace judge

// SPDX-License-Identifier: MIT
// What both platforms share: UTF-16 and UTF-8, whose fault an error is, and
// the helpers of the platform files. The system calls are in
// safe_files_posix.cpp and safe_files_win32.cpp, of which the build takes one.
#include "files/safe_files.h"
#include "files/safe_files_shared.h"
#include "files/utf8.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace judge {

// ---------------------------------------------------------------------------
// UTF-16 and UTF-8.

namespace {

void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One code point of UTF-8 (surrogates allowed) at text[at]; advances `at`.
// A malformed sequence gives U+FFFD and skips one byte.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    const utf8::Sequence sequence = utf8::decode(text, at);
    if (!sequence.well_formed) {
        ++at;
        return 0xFFFD;
    }
    at += sequence.length;
    return sequence.value;
}

}  // namespace

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            append_utf8(out, unit);  // a lone surrogate keeps its own value
        }
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code_point = next_code_point(text, at);
        if (code_point >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code_point);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// What both platforms share.

namespace files_detail {

std::string temporary_name(const std::string& path, std::string_view separators, unsigned attempt,
                           unsigned long process_id) {
    const std::size_t slash = path.find_last_of(separators);
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%lu-%llx-%u.tmp", process_id, ticks & 0xFFFFFFFFFFull, attempt);
    return path.substr(0, name_start) + "." + path.substr(name_start) + suffix;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

std::size_t buffer_for(long long size) {
    constexpr std::size_t kSmallest = 4096;
    if (size < 0 || static_cast<unsigned long long>(size) >= Reader::kDefaultBufferSize) {
        return Reader::kDefaultBufferSize;
    }
    return std::max(kSmallest, static_cast<std::size_t>(size) + 64);
}

}  // namespace files_detail

namespace {

// Whose doing an error in opening or reading a file is. The contestant's
// program, the one thing that may have touched the working folder, can leave
// its output missing, unreadable, a folder or another kind of file, or a
// link to nowhere, to itself or to a name too long; those errors are the
// file's fault and keep the file's verdict. Every other error, one not
// listed here included, is the checker's own failure: its resources ran
// short, the system or its sandbox refused a call (EPERM, ENOSYS, EINVAL from
// a seccomp filter), the path it was given is beyond the system (too long,
// a loop among its folders), or the condition may pass (EINTR, EAGAIN). A
// verdict on the contestant needs a cause the contestant can have made.
enum class Fault {
    File,           // the file or its name
    FilePastALink,  // the file's, when the name itself stands and a link beyond it fails
};
struct ErrorFault {
    int error_number;
    Fault fault;
};
constexpr ErrorFault kFileFaults[] = {
    {ENOENT, Fault::File},  {ENOTDIR, Fault::File},          {EACCES, Fault::File},
    {EISDIR, Fault::File},  {ENXIO, Fault::File},            {ENODEV, Fault::File},
    {ELOOP, Fault::FilePastALink}, {ENAMETOOLONG, Fault::FilePastALink},
#ifdef _WIN32
    // The C runtime's word for a device name such as CON with no console behind it.
    {EBADF, Fault::File},
#endif
};

}  // namespace

bool is_own_failure(int error_number, bool name_stands) {
    if (error_number == 0) return false;  // no system error: the file's end or its content
    for (const ErrorFault& row : kFileFaults) {
        if (row.error_number == error_number) return row.fault == Fault::FilePastALink && !name_stands;
    }
    return true;
}

void files_detail::fail_with(FileError& error, int error_number, bool name_stands) {
    error.why = std::strerror(error_number);
    error.own_failure = is_own_failure(error_number, name_stands);
}

}  // namespace judge

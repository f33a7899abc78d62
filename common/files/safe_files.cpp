// SPDX-License-Identifier: MIT
#include "files/safe_files.h"
#include "files/utf8.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <signal.h>
#endif

#ifdef _WIN32
// The C runtime's own splitting of the wide command line (msvcrt.dll exports
// it; it is what builds argv for a wmain program). The ANSI argv is split by
// the same rules, so both hold the same arguments in the same places.
struct MsvcrtStartupInfo {
    int new_mode;
};
extern "C" int __cdecl __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand_wildcards,
                                      MsvcrtStartupInfo* startup_info);
#endif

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

namespace {

// A name for the temporary file beside `path`: in the same folder, hidden,
// and unique to this process and attempt. It is created exclusively, so a
// name that happens to be taken (or planted) only costs another attempt.
std::string temporary_name(const std::string& path, unsigned attempt, unsigned long process_id) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%lu-%llx-%u.tmp", process_id, ticks & 0xFFFFFFFFFFull, attempt);
    return path.substr(0, name_start) + "." + path.substr(name_start) + suffix;
}

constexpr unsigned kNameAttempts = 100;

// Why no file can be put where a folder with something in it stands. Whoever
// made it there, the checker never removes what it holds.
constexpr const char* kFolderInTheWay =
    "a directory that is not empty stands there (perhaps made by the contestant's program); "
    "the checker removes only an empty one";

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// The reader's buffer for a file of `size` bytes: a small regular file needs
// no full-size buffer, and a buffer never filled would only take address
// space. Pipes, and files of unknown size, get the full size.
std::size_t buffer_for(long long size) {
    constexpr std::size_t kSmallest = 4096;
    if (size < 0 || static_cast<unsigned long long>(size) >= Reader::kDefaultBufferSize) {
        return Reader::kDefaultBufferSize;
    }
    return std::max(kSmallest, static_cast<std::size_t>(size) + 64);
}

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

// A failed open, said with the system's text for the error number.
void fail_with(FileError& error, int error_number, bool name_stands = false) {
    error.why = std::strerror(error_number);
    error.own_failure = is_own_failure(error_number, name_stands);
}

}  // namespace

bool is_own_failure(int error_number, bool name_stands) {
    if (error_number == 0) return false;  // no system error: the file's end or its content
    for (const ErrorFault& row : kFileFaults) {
        if (row.error_number == error_number) return row.fault == Fault::FilePastALink && !name_stands;
    }
    return true;
}

// ---------------------------------------------------------------------------
#ifdef _WIN32

namespace {

std::wstring wide(std::string_view utf8) {
    const std::u16string text = utf8_to_utf16(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string narrow(const wchar_t* text) {
    std::u16string units;
    for (; *text != L'\0'; ++text) units += static_cast<char16_t>(*text);
    return utf16_to_utf8(units);
}

// The system's text for an error code, as UTF-8 without the trailing line end.
std::string system_message(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) return "error " + std::to_string(code);
    std::string message = narrow(text);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

// A read-only attribute keeps MoveFileExW and DeleteFileW from replacing a
// file, where POSIX lets the folder's owner replace it. Clears it, through a
// handle on the name itself (a link is never followed), and only on a file
// with no other hard link, whose attribute it would share.
bool clear_read_only(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    bool cleared = false;
    if (GetFileInformationByHandle(file, &information)) {
        const DWORD attributes = information.dwFileAttributes;
        const DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & refused) == 0 &&
            information.nNumberOfLinks == 1) {
            FILE_BASIC_INFO basic{};  // times of 0 stay as they are
            basic.FileAttributes = attributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
            if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            cleared = SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
        }
    }
    CloseHandle(file);
    return cleared;
}

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool write_text(FILE* stream, DWORD handle_id, std::string_view utf8_text) {
    const HANDLE handle = GetStdHandle(handle_id);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const std::wstring text = wide(utf8_text);
        DWORD written = 0;
        return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
               written == text.size();
    }
    const bool written = std::fwrite(utf8_text.data(), 1, utf8_text.size(), stream) == utf8_text.size();
    const bool flushed = std::fflush(stream) == 0;
    std::clearerr(stream);
    return written && flushed;
}

}  // namespace

std::vector<std::string> program_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** arguments = nullptr;
    wchar_t** environment = nullptr;
    MsvcrtStartupInfo startup_info{0};
    std::vector<std::string> result;
    // Only the process's own arguments are replaced (the runtime hands main
    // a copy of them); a vector made by a caller, a test say, is taken as it is.
    bool own_arguments = argv != nullptr && argc == __argc && __argv != nullptr;
    for (int i = 0; own_arguments && i < argc; ++i) {
        own_arguments = argv[i] != nullptr && __argv[i] != nullptr && std::strcmp(argv[i], __argv[i]) == 0;
    }
    if (own_arguments && __wgetmainargs(&count, &arguments, &environment, 0, &startup_info) >= 0 &&
        arguments != nullptr && count == argc) {
        for (int i = 0; i < count; ++i) result.push_back(narrow(arguments[i]));
        return result;
    }
    // Should the runtime not split the wide line, the ANSI arguments are all there is.
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) result.emplace_back(argv[i]);
    return result;
}

std::unique_ptr<Reader> open_for_reading(const char* path, FileError& error) {
    if (path == nullptr) {
        error.why = "argument missing";
        return nullptr;
    }
    const std::wstring name = wide(path);
    // Opening a pipe never waits on Windows: a pipe without a free instance
    // fails at once.
    std::FILE* file = _wfopen(name.c_str(), L"rb");
    if (file == nullptr) {
        const int error_number = errno;
        if (is_folder(name)) {
            error.why = "is a directory";
        } else {
            fail_with(error, error_number);
        }
        return nullptr;
    }
    const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
        std::fclose(file);
        error.why = type == FILE_TYPE_CHAR ? "is a device, not a file" : "is neither a file nor a pipe";
        return nullptr;
    }
    long long size = -1;
    LARGE_INTEGER file_size{};
    if (type == FILE_TYPE_DISK && GetFileSizeEx(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &file_size)) {
        size = file_size.QuadPart;
    }
    // The reader has its own buffer; a second one in the stream would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return std::make_unique<Reader>(std::make_unique<FileSource>(file), buffer_for(size));
}

bool replace_file(const std::string& path, std::string_view bytes, std::string& error) {
    const std::wstring target = wide(path);
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < kNameAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = wide(temporary_name(path, attempt, GetCurrentProcessId()));
        // CREATE_NEW: never an existing file, and never through a link.
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
                error = "cannot create a temporary file beside " + quoted(path) + ": " + system_message(code);
                return false;
            }
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot create a temporary file beside " + quoted(path) + ": every name tried is taken";
        return false;
    }
    const bool written = write_all(file, bytes);
    const DWORD write_code = GetLastError();
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed) {
        error = "cannot write beside " + quoted(path) + ": " + system_message(written ? GetLastError() : write_code);
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DWORD code = GetLastError();
        const bool retried = code == ERROR_ACCESS_DENIED && clear_read_only(target) &&
                             MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
        if (!retried) {
            if (code == ERROR_ACCESS_DENIED && is_folder(target)) {
                error = "cannot replace " + quoted(path) + ": " + kFolderInTheWay;
            } else {
                error = "cannot replace " + quoted(path) + ": " + system_message(code);
            }
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    return true;
}

bool remove_stale(const std::string& path, std::string& error) {
    const std::wstring target = wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // An empty folder goes like a planted file (a link to a folder: the
        // link itself); one with anything in it stays.
        RemoveDirectoryW(target.c_str());
        return true;
    }
    // DeleteFileW removes a link itself on Windows, but Wine deletes the
    // target of a Unix symbolic link instead. A rename onto the name replaces
    // the link itself everywhere: put an empty file of our own there first,
    // and delete that.
    if (!replace_file(path, "", error)) return false;
    if (!DeleteFileW(target.c_str())) {
        error = "cannot remove " + quoted(path) + ": " + system_message(GetLastError());
        return false;
    }
    return true;
}

namespace {

// Whether a standard descriptor stands for nothing: the C runtime gives -2
// for one with no handle behind it and -1 for one that is not open.
bool has_no_handle(int descriptor, DWORD standard_id) {
    const intptr_t handle = _get_osfhandle(descriptor);
    if (handle == -1 || handle == -2) return true;
    const HANDLE standard = GetStdHandle(standard_id);
    return standard == nullptr || standard == INVALID_HANDLE_VALUE;
}

}  // namespace

// A crash on Windows is the system's to report.
void set_crash_exit(std::string_view, int, bool) {}

bool write_error(std::string_view utf8_text) { return write_text(stderr, STD_ERROR_HANDLE, utf8_text); }

bool write_output(std::string_view utf8_text) { return write_text(stdout, STD_OUTPUT_HANDLE, utf8_text); }

StandardStreams prepare_process() {
    StandardStreams streams;
    bool* const closed[3] = {&streams.input_closed, &streams.output_closed, &streams.error_closed};
    const DWORD standard_ids[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (!has_no_handle(descriptor, standard_ids[descriptor])) continue;
        *closed[descriptor] = true;
        // Read-only even for standard output and error, as on POSIX.
        const int null_device = _open("NUL", _O_RDONLY);
        if (null_device >= 0 && null_device != descriptor) {
            _dup2(null_device, descriptor);
            _close(null_device);
        }
    }
    return streams;
}

bool write_in_place(const std::string& path, std::string_view bytes, std::string& error) {
    const std::wstring target = wide(path);
    // FILE_FLAG_OPEN_REPARSE_POINT: the link itself, never its target.
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot write into " + quoted(path) + ": " + system_message(GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & refused) != 0 || information.nNumberOfLinks != 1) {
        error = "cannot write into " + quoted(path) + ": not a regular file with a single link";
        CloseHandle(file);
        return false;
    }
    const bool written = SetEndOfFile(file) && write_all(file, bytes);
    const DWORD write_code = GetLastError();
    // Never half a verdict: a write that broke off leaves the file empty.
    if (!written && SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER) SetEndOfFile(file);
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed) {
        error = "cannot write into " + quoted(path) + ": " + system_message(written ? GetLastError() : write_code);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
#else  // POSIX

namespace {

// Only a regular file or a pipe is read.
bool readable_kind(mode_t mode, std::string& why) {
    if (S_ISREG(mode) || S_ISFIFO(mode)) return true;
    if (S_ISDIR(mode)) {
        why = "is a directory";
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        why = "is a device, not a file";
    } else if (S_ISSOCK(mode)) {
        why = "is a socket, not a file";
    } else {
        why = "is neither a file nor a pipe";
    }
    return false;
}

bool write_all(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> result;
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) result.emplace_back(argv[i]);
    return result;
}

std::unique_ptr<Reader> open_for_reading(const char* path, FileError& error) {
    if (path == nullptr) {
        error.why = "argument missing";
        return nullptr;
    }
    // Look before opening: opening a device can itself do something (a tape
    // rewinds, a terminal becomes the controlling one).
    struct stat status {};
    if (::stat(path, &status) != 0) {
        const int stat_errno = errno;
        // A loop or an overlong name met past a link that stands under the
        // name itself is the link's; in the path as given, the system's.
        struct stat link {};
        fail_with(error, stat_errno, ::lstat(path, &link) == 0 && S_ISLNK(link.st_mode));
        return nullptr;
    }
    if (!readable_kind(status.st_mode, error.why)) return nullptr;
    // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever
    // if none comes; with it, such a pipe opens at once and reads as empty.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        fail_with(error, errno);
        return nullptr;
    }
    // The name may have been swapped for something else since the look.
    if (::fstat(descriptor, &status) != 0) {
        fail_with(error, errno);
        ::close(descriptor);
        return nullptr;
    }
    if (!readable_kind(status.st_mode, error.why)) {
        ::close(descriptor);
        return nullptr;
    }
    // Reads block again, so that a pipe with a writer delivers everything.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        fail_with(error, errno);
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        fail_with(error, errno);
        ::close(descriptor);
        return nullptr;
    }
    // The reader has its own buffer; a second one in the stream would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return std::make_unique<Reader>(std::make_unique<FileSource>(file),
                                    buffer_for(S_ISREG(status.st_mode) ? static_cast<long long>(status.st_size) : -1));
}

namespace {

// The temporary file being written, which a signal that ends the run (the
// SIGTERM a sandbox sends at a time limit, before SIGKILL) removes before the
// run ends by that signal. A signal handler reaches nothing but process-wide
// state: this is the one such variable of the program, set and cleared only
// while those signals are blocked.
const char* volatile pending_temporary = nullptr;

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void remove_pending_temporary(int signal_number) {
    const char* const name = pending_temporary;
    if (name != nullptr) ::unlink(name);
    // The signal's own end: the default action, taken once this handler
    // returns and the signal, blocked while it runs, arrives again.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    ::sigaction(signal_number, &default_action, nullptr);
    ::raise(signal_number);
}

// Removes the temporary file if the run is ended by a signal while the file
// exists. Where a signal is ignored, it stays ignored. Only the creation and
// the rename run with the signals blocked, so a long write can still be cut
// short.
class TemporaryGuard {
public:
    TemporaryGuard() {
        sigemptyset(&signals_);
        for (const int signal_number : kEndingSignals) sigaddset(&signals_, signal_number);
        ::sigprocmask(SIG_BLOCK, &signals_, &old_mask_);
        struct sigaction action {};
        action.sa_handler = remove_pending_temporary;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], nullptr, &old_actions_[i]);
            if (old_actions_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;
    // With the signals blocked: the file `name` now exists (null: no longer).
    void hold(const char* name) { pending_temporary = name; }
    void unblock() { ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr); }
    void block() { ::sigprocmask(SIG_BLOCK, &signals_, nullptr); }
    ~TemporaryGuard() {
        block();
        pending_temporary = nullptr;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &old_actions_[i], nullptr);
        }
        // A signal that came meanwhile now takes its own course.
        ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    }

private:
    sigset_t signals_{};
    sigset_t old_mask_{};
    struct sigaction old_actions_[std::size(kEndingSignals)] {};
};

}  // namespace

bool replace_file(const std::string& path, std::string_view bytes, std::string& error) {
    std::string temporary;
    int file = -1;
    TemporaryGuard guard;  // signals blocked until the file is recorded
    for (unsigned attempt = 0; attempt < kNameAttempts && file < 0; ++attempt) {
        temporary = temporary_name(path, attempt, static_cast<unsigned long>(::getpid()));
        // O_EXCL: never an existing file, and never through a link. The mode
        // is that of any new file (0666 less the umask), as the report had.
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) {
            error = "cannot create a temporary file beside " + quoted(path) + ": " + std::strerror(errno);
            return false;
        }
    }
    if (file < 0) {
        error = "cannot create a temporary file beside " + quoted(path) + ": every name tried is taken";
        return false;
    }
    guard.hold(temporary.c_str());
    guard.unblock();
    // Whatever the umask, the owner may read and write the file (a umask of
    // 0777 would leave it to nobody); the rest keep what the umask gives.
    struct stat status {};
    bool written = ::fstat(file, &status) == 0 &&
                   ((status.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR) ||
                    ::fchmod(file, (status.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0);
    written = written && write_all(file, bytes);
    const int write_errno = errno;
    const bool closed = ::close(file) == 0;
    guard.block();
    if (!written || !closed) {
        error = "cannot write beside " + quoted(path) + ": " + std::strerror(written ? errno : write_errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int rename_errno = errno;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            error = "cannot replace " + quoted(path) + ": " + kFolderInTheWay;
        } else {
            error = "cannot replace " + quoted(path) + ": " + std::strerror(rename_errno);
        }
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool remove_stale(const std::string& path, std::string& error) {
    // unlink removes a link itself, never its target, and never a folder.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    const int unlink_errno = errno;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        // An empty folder goes like a planted file; one with anything in it
        // stays, and the report cannot be put in its place.
        (void)::rmdir(path.c_str());
        return true;
    }
    error = "cannot remove " + quoted(path) + ": " + std::strerror(unlink_errno);
    return false;
}

namespace {

bool write_stream(std::FILE* stream, std::string_view utf8_text) {
    const bool written = std::fwrite(utf8_text.data(), 1, utf8_text.size(), stream) == utf8_text.size();
    const bool flushed = std::fflush(stream) == 0;
    // A failed write is told once; the stream may take the next one.
    std::clearerr(stream);
    return written && flushed;
}

}  // namespace

bool write_error(std::string_view utf8_text) { return write_stream(stderr, utf8_text); }

bool write_output(std::string_view utf8_text) { return write_stream(stdout, utf8_text); }

namespace {

// What a crash of the checker (a stack that a sandbox's limit keeps too small
// to grow, a fault of any kind) says on standard error, and its exit status:
// set before anything can crash, and again once a protocol is chosen.
const char* volatile crash_program = "checker";
volatile std::size_t crash_program_length = 7;
volatile sig_atomic_t crash_status = 3;
volatile sig_atomic_t crash_descriptor = 2;

extern "C" void report_crash(int) {
    const char* const name = pending_temporary;
    if (name != nullptr) ::unlink(name);
    constexpr char kText[] = ": the checker crashed (out of stack, or a fault); no verdict was written\n";
    (void)!::write(crash_descriptor, crash_program, crash_program_length);
    (void)!::write(crash_descriptor, kText, sizeof kText - 1);
    ::_exit(crash_status);
}

// A crash is told as the checker's own failure, never as death by a signal.
// The handler runs on a stack of its own, since the crash may be that the
// stack could not grow. Without memory for that stack, nothing is changed.
void guard_against_crashes() {
    constexpr std::size_t kHandlerStack = 64 * 1024;
    // One stack for the whole process, however many runs it makes (the unit
    // tests run many checkers in one process): allocated once, kept to the end.
    static void* const handler_memory = std::malloc(kHandlerStack);
    if (handler_memory == nullptr) return;
    stack_t handler_stack{};
    handler_stack.ss_sp = handler_memory;
    handler_stack.ss_size = kHandlerStack;
    if (::sigaltstack(&handler_stack, nullptr) != 0) return;
    struct sigaction action {};
    action.sa_handler = report_crash;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGSEGV, SIGBUS}) ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void set_crash_exit(std::string_view program, int exit_status, bool on_output) {
    crash_program = program.data();
    crash_program_length = program.size();
    crash_status = exit_status;
    crash_descriptor = on_output ? 1 : 2;
}

StandardStreams prepare_process() {
    guard_against_crashes();
    std::signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    StandardStreams streams;
    bool* const closed[3] = {&streams.input_closed, &streams.output_closed, &streams.error_closed};
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        *closed[descriptor] = true;
        // open() takes the lowest free descriptor, which is this one; should
        // it not be, it is moved there.
        // Read-only even for standard output and error: a write there fails
        // as it would have on the closed descriptor, so a protocol whose
        // verdict goes there learns that it is lost.
        const int null_device = ::open("/dev/null", O_RDONLY);
        if (null_device >= 0 && null_device != descriptor) {
            ::dup2(null_device, descriptor);
            ::close(null_device);
        }
    }
    return streams;
}

bool write_in_place(const std::string& path, std::string_view bytes, std::string& error) {
    // O_NOFOLLOW: never through a link; O_NONBLOCK: a named pipe with no
    // reader fails at once instead of waiting.
    const int file = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        error = "cannot write into " + quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        error = "cannot write into " + quoted(path) + ": not a regular file with a single link";
        ::close(file);
        return false;
    }
    bool written = ::ftruncate(file, 0) == 0 && write_all(file, bytes);
    const int write_errno = errno;
    // Never half a verdict: a write that broke off leaves the file empty.
    if (!written) (void)::ftruncate(file, 0);
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        error = "cannot write into " + quoted(path) + ": " + std::strerror(written ? errno : write_errno);
        return false;
    }
    return true;
}

#endif

}  // namespace judge

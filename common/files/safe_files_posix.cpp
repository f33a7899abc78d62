// SPDX-License-Identifier: MIT
// The files layer on POSIX systems: descriptors, signals and a crash told as
// the checker's own failure. The Windows side is safe_files_win32.cpp; the
// build takes one of the two.
#include "files/safe_files.h"
#include "files/safe_files_shared.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <signal.h>

namespace judge {

namespace {

using files_detail::buffer_for;
using files_detail::fail_with;
using files_detail::kFolderInTheWay;
using files_detail::kNameAttempts;
using files_detail::quoted;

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
        temporary = files_detail::temporary_name(path, "/", attempt, static_cast<unsigned long>(::getpid()));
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

}  // namespace judge

// SPDX-License-Identifier: MIT
// Files a checker opens and writes, handled so that nothing planted in the
// working folder can misuse it.
//
// A checker usually runs in the folder where the contestant's program has
// just run, so any name there may already be taken by something the program
// left: a link to another file, a named pipe, a folder. The rules:
//
// - A file the checker writes is never written in place. The bytes go to a
//   new file in the same folder, created exclusively under a unique name, and
//   that file is then renamed over the wanted name. A link of that name is
//   replaced and its target never touched; a half-written file is never
//   visible under the wanted name.
// - A file is opened for reading without blocking, so that a named pipe with
//   no writer reads as empty instead of hanging the checker, and read
//   blocking afterwards, so that a pipe with a writer still delivers all it
//   gets. Only a regular file or a pipe is read; a device, a socket or a
//   folder counts as a file that cannot be opened.
// - Paths are UTF-8 everywhere in the program. On Windows the arguments come
//   from the wide command line and every file is opened through the wide
//   calls, so any path works whatever the code page; only this layer converts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/reader.h"

namespace judge {

// The command-line arguments as UTF-8, the program's name first. On Windows,
// when argv is the process's own, they are taken from the UTF-16 command
// line, split by the C runtime's own rules; otherwise they are argv as it is.
std::vector<std::string> program_arguments(int argc, char** argv);

// Which standard descriptors were closed when the process started.
struct StandardStreams {
    bool input_closed = false;
    bool output_closed = false;
    bool error_closed = false;
};

// Readies the process for its channels, first thing: SIGPIPE and SIGXFSZ are
// ignored, so that a write nobody reads or past a file-size limit returns
// its error instead of killing the checker; and each of the standard
// descriptors 0, 1 and 2 that is closed is opened on the null device, so that
// no file the checker opens lands on one of them and is taken for standard
// input or written as standard output. It is opened for reading only: input
// reads as empty, and a write to output or error fails as it would have on
// the closed descriptor. Says which were closed.
//
// On POSIX it also makes a crash (SIGSEGV, SIGBUS: a stack limit too small,
// say) the checker's own failure: one line on standard error (see
// set_crash_exit), the temporary
// file being written removed, and the exit status of set_crash_exit().
StandardStreams prepare_process();

// The program named and the exit status given should the checker crash:
// kExitCheckerFailed (3) until set, then the chosen protocol's own failure.
// The line goes to standard error, or with `on_output` to standard output,
// for a system that reads anything on standard error as a verdict.
// `program` must live for the whole run.
void set_crash_exit(std::string_view program, int exit_status, bool on_output = false);

// Why a file could not be opened or read, and whose fault that is.
struct FileError {
    std::string why;
    // The checker's own failure (is_own_failure): it ran short of its own
    // resources, the system failed or refused a call. Otherwise the fault
    // lies with the file or its name: missing, not a file, not readable.
    bool own_failure = false;
};

// Whether an error number (errno) of opening or reading a file is the
// checker's own failure rather than the file's. The file's are only those the
// contestant's program can cause: ENOENT, ENOTDIR, EACCES, EISDIR, ENXIO and
// ENODEV (on Windows also EBADF, a device such as CON with no console), and
// ELOOP and ENAMETOOLONG when `name_stands` (the name itself is
// a link, and the trouble lies beyond it). Every other error is the checker's
// own: EMFILE, ENFILE, ENOMEM, ENOBUFS, EIO, EPERM, ENOSYS, EINVAL, EINTR,
// EAGAIN, ... 0 (no system error) is not.
bool is_own_failure(int error_number, bool name_stands = false);

// Opens a file for reading: a regular file or a pipe, opened without
// blocking and then read blocking. Null, with `error` filled, when the path
// is null ("argument missing"), cannot be opened, or names anything else (a
// folder, a device such as /dev/zero or NUL, a socket). There is no special
// name for standard input: "-" is a file of that name, and /dev/stdin is read
// when standard input is a file or a pipe, and refused when it is a terminal.
std::unique_ptr<Reader> open_for_reading(const char* path, FileError& error);

// Puts a file holding exactly `bytes` under `path`, replacing whatever was
// there unless it is a folder, by way of a temporary file in the same folder
// that is renamed over `path`. The temporary file is removed on every path
// where it is not renamed. A read-only file of that name is replaced like any
// other. On failure returns false and says why in `error`.
bool replace_file(const std::string& path, std::string_view bytes, std::string& error);

// Writes `bytes` into the existing file `path` in place, the last resort where
// no new file can be created beside it: only a regular file with a single
// link, opened without following a link, checked to be such a file once open,
// then emptied and written. On failure returns false, says why in `error`,
// and leaves the file empty if it was opened.
bool write_in_place(const std::string& path, std::string_view bytes, std::string& error);

// Removes what stands under `path`: a file, a link (never its target) or an
// empty folder. True when nothing but possibly a folder with something in it
// is left there, an absent name included.
bool remove_stale(const std::string& path, std::string& error);

// Writes UTF-8 text on standard error. On a Windows console it is shown
// through the wide console call, so that every script shows as itself;
// anywhere else the UTF-8 bytes are written as they are. False when not
// every byte could be written (nobody reads the pipe, a file-size limit).
bool write_error(std::string_view utf8_text);

// The same for standard output.
bool write_output(std::string_view utf8_text);

// UTF-16 to UTF-8 and back. A lone surrogate, which a Windows file name may
// hold, is carried through as the three bytes of its code unit, so that any
// Windows path survives the round trip (the encoding known as WTF-8).
std::string utf16_to_utf8(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view text);

}  // namespace judge

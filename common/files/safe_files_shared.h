// SPDX-License-Identifier: MIT
// What safe_files.cpp gives the two platform files, safe_files_posix.cpp and
// safe_files_win32.cpp, of which the build takes one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/safe_files.h"

namespace judge::files_detail {

// How many names temporary_name is asked for before a write gives up.
constexpr unsigned kNameAttempts = 100;

// Why no file can be put where a folder with something in it stands. Whoever
// made it there, the checker never removes what it holds.
constexpr const char* kFolderInTheWay =
    "a directory that is not empty stands there (perhaps made by the contestant's program); "
    "the checker removes only an empty one";

// A name for the temporary file beside `path` (its folder ends at the last of
// `separators`): in the same folder, hidden, and unique to this process and
// attempt. It is created exclusively, so a name that happens to be taken (or
// planted) only costs another attempt.
std::string temporary_name(const std::string& path, std::string_view separators, unsigned attempt,
                           unsigned long process_id);

// The path in double quotes, for messages.
std::string quoted(const std::string& path);

// The reader's buffer for a file of `size` bytes: a small regular file needs
// no full-size buffer, and a buffer never filled would only take address
// space. Pipes, and files of unknown size (-1), get the full size.
std::size_t buffer_for(long long size);

// A failed open, said with the system's text for the error number.
void fail_with(FileError& error, int error_number, bool name_stands = false);

}  // namespace judge::files_detail

// SPDX-License-Identifier: MIT
// The files layer on Windows: wide paths, the console, and the C runtime's
// own command line. The POSIX side is safe_files_posix.cpp; the build takes
// one of the two.
#include "files/safe_files.h"
#include "files/safe_files_shared.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>

// The C runtime's own splitting of the wide command line (msvcrt.dll exports
// it; it is what builds argv for a wmain program). The ANSI argv is split by
// the same rules, so both hold the same arguments in the same places.
struct MsvcrtStartupInfo {
    int new_mode;
};
extern "C" int __cdecl __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand_wildcards,
                                      MsvcrtStartupInfo* startup_info);

namespace judge {

namespace {

using files_detail::buffer_for;
using files_detail::fail_with;
using files_detail::kFolderInTheWay;
using files_detail::kNameAttempts;
using files_detail::quoted;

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
        temporary = wide(files_detail::temporary_name(path, "/\\", attempt, GetCurrentProcessId()));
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

}  // namespace judge

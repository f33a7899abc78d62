// SPDX-License-Identifier: MIT
#include "files/safe_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace judge {
namespace {

namespace fs = std::filesystem;

// Names in several scripts: a Windows build must handle every one of them
// whatever its ANSI code page.
const char kCyrillic[] = u8"вихід";
const char kGeorgian[] = u8"შედეგი";
const char kCjk[] = u8"输出";

// Lone surrogates must survive utf16_to_utf8 and then utf8_to_utf16. Whatever bytes the first
// gives a lone unit, the second must turn them back into that same unit, not into U+FFFD.
TEST(Utf16, RoundTripsEveryScriptAndLoneSurrogates) {
    const std::u16string cases[] = {
        u"report", u"вихід.txt", u"შედეგი", u"输出/答案", u"\U0001F600 pair",
        std::u16string(1, char16_t{0xD800}) + u"x",  // a lone high surrogate
        u"x" + std::u16string(1, char16_t{0xDC00}),  // a lone low surrogate
    };
    for (const std::u16string& text : cases) EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(text)), text);
    // One-way check: the two-byte letter keeps its two bytes, and the surrogate pair becomes one
    // four-byte sequence, the same as the u8 literal holds.
    EXPECT_EQ(utf16_to_utf8(u"ї\U0001F600"), u8"ї\U0001F600");
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    // One bad byte gives one U+FFFD, and decoding goes on at the very next byte, so 'b' is kept.
    EXPECT_EQ(utf8_to_utf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(utf8_to_utf16("\xD0"), u"\uFFFD");             // cut short
    // Two bytes give two replacement characters. The overlong lead is refused on its own, and its
    // continuation byte then stands alone.
    EXPECT_EQ(utf8_to_utf16("\xC0\xAF"), u"\uFFFD\uFFFD");   // overlong
}

TEST(ProgramArguments, AVectorMadeByTheCallerIsTakenAsItIs) {
    char name[] = "checker";
    char path[] = u8"вихід.txt";
    char* argv[] = {name, path, nullptr};
    // This vector is not the process's own argv. The Windows code compares it with __argv string
    // by string, finds a difference, and returns these strings as they are, UTF-8 included.
    EXPECT_EQ(program_arguments(2, argv), (std::vector<std::string>{"checker", u8"вихід.txt"}));
    // A zero count with a null vector must give an empty result, not a read through the null
    // pointer.
    EXPECT_TRUE(program_arguments(0, nullptr).empty());
}

// A fresh, empty folder per test; paths in it are handed over as UTF-8.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Steady-clock ticks give each test its own folder. create_directory returns false rather
        // than throwing should the name already exist.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder_ = fs::temp_directory_path() / ("safe-files-test-" + std::to_string(stamp));
        fs::create_directory(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // Owner rights come back before removal, because one test takes write permission from the
        // folder and remove_all could not delete its entries otherwise. The error_code overloads
        // keep cleanup from throwing.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    // u8path reads the name as UTF-8, so names in other scripts never pass through a narrow code
    // page on Windows.
    fs::path at(const std::string& utf8_name) const { return folder_ / fs::u8path(utf8_name); }
    std::string utf8(const std::string& utf8_name) const { return at(utf8_name).u8string(); }

    void make_file(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is flushed and closed at the end of this statement, so the bytes are
        // on disk before the next line.
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    std::string contents(const std::string& name) const {
        std::ifstream file(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Everything in the folder, to find temporary files left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        // Hidden names beginning with '.' are listed as well, which is how a temporary file left
        // behind would show. Sorting makes the comparisons with literal vectors independent of
        // directory order.
        for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().u8string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string read_all(Reader& reader) {
        std::string text;
        // Drives the reader one byte at a time, peek then skip, until peek gives EOF.
        for (int c = reader.peek(); c != EOF; c = reader.peek()) {
            text += static_cast<char>(c);
            reader.skip();
        }
        return text;
    }

    fs::path folder_;
};

TEST_F(FilesTest, ReplaceCreatesAndReplacesWithoutLeftovers) {
    std::string error;
    ASSERT_TRUE(replace_file(utf8("report"), "first\r\n", error)) << error;
    EXPECT_EQ(contents("report"), "first\r\n");
    // An empty replacement must truncate to zero bytes and keep nothing of "first".
    ASSERT_TRUE(replace_file(utf8("report"), "", error)) << error;
    EXPECT_EQ(contents("report"), "");
    // Only the target is left, so the temporary file was renamed onto it, not left beside it.
    EXPECT_EQ(names(), std::vector<std::string>{"report"});
}

TEST_F(FilesTest, ReplaceWorksForNamesInEveryScript) {
    for (const std::string name : {kCyrillic, kGeorgian, kCjk}) {
        std::string error;
        ASSERT_TRUE(replace_file(utf8(name), name, error)) << error;
        EXPECT_EQ(contents(name), name);
    }
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(FilesTest, ReplaceReplacesAReadOnlyFile) {
    make_file("report", "100 - forged\r\n");
    // On Windows the read-only attribute blocks the rename, so replace_file clears it and retries.
    // On POSIX only the folder's write permission matters.
    fs::permissions(at("report"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    ASSERT_TRUE(replace_file(utf8("report"), " 0 - real\r\n", error)) << error;
    EXPECT_EQ(contents("report"), " 0 - real\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"report"});
}

TEST_F(FilesTest, ReplaceRefusesAFolderAndRemovesItsTemporaryFile) {
    // A rename cannot put a file over a directory. The error must name the path, the folder must
    // stay, and the temporary file must be deleted.
    fs::create_directory(at("report"));
    std::string error;
    EXPECT_FALSE(replace_file(utf8("report"), "verdict", error));
    EXPECT_NE(error.find("report"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(at("report")));
    EXPECT_EQ(names(), std::vector<std::string>{"report"});
}

TEST_F(FilesTest, ReplaceInAMissingFolderFails) {
    std::string error;
    // The temporary file cannot even be created, so nothing appears and the message quotes the
    // path that holds "missing".
    EXPECT_FALSE(replace_file(utf8("missing/report"), "verdict", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_TRUE(names().empty());
}

// An empty folder goes like a planted file; one with anything in it stays whole.
TEST_F(FilesTest, RemoveStaleRemovesFilesAndEmptyFoldersAndLeavesFull) {
    std::string error;
    // A name with nothing behind it counts as removed.
    EXPECT_TRUE(remove_stale(utf8("absent"), error)) << error;
    make_file("report", "stale");
    EXPECT_TRUE(remove_stale(utf8("report"), error)) << error;
    fs::create_directory(at("empty"));
    EXPECT_TRUE(remove_stale(utf8("empty"), error)) << error;
    fs::create_directory(at("folder"));
    make_file("folder/kept", "kept");
    // Success is reported although the full folder stays; the next replace_file is what fails.
    EXPECT_TRUE(remove_stale(utf8("folder"), error)) << error;
    EXPECT_EQ(names(), std::vector<std::string>{"folder"});
    EXPECT_EQ(contents("folder/kept"), "kept");
    // Nothing can replace it, and the reason says what stands there.
    EXPECT_FALSE(replace_file(utf8("folder"), "verdict", error));
    // The refusal carries kFolderInTheWay, whose text includes "not empty".
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
}

TEST_F(FilesTest, OpenReadsRegularFilesInEveryScript) {
    for (const std::string name : {kCyrillic, kGeorgian, kCjk}) {
        make_file(name, "1 2\r\n");
        FileError error;
        const std::unique_ptr<Reader> reader = open_for_reading(utf8(name).c_str(), error);
        ASSERT_NE(reader, nullptr) << error.why;
        EXPECT_EQ(read_all(*reader), "1 2\r\n");
    }
}

TEST_F(FilesTest, OpenRefusesWhatIsNoFile) {
    fs::create_directory(at("folder"));
    struct Case {
        std::string path;
        bool given;
        std::string why;
    };
    const Case cases[] = {
        {"", false, "argument missing"},
        {utf8("folder"), true, "is a directory"},
        {utf8("absent"), true, ""},  // the system's own words
#ifdef _WIN32
        {"NUL", true, "is a device, not a file"},
#else
        {"/dev/null", true, "is a device, not a file"},
        {"/dev/zero", true, "is a device, not a file"},
#endif
    };
    for (const Case& c : cases) {
        FileError error;
        // A case that is not given passes a null pointer, which gives "argument missing".
        EXPECT_EQ(open_for_reading(c.given ? c.path.c_str() : nullptr, error), nullptr) << c.path;
        // None of these is the checker's own failure: the name or the file is at fault.
        EXPECT_FALSE(error.own_failure) << c.path;
        if (c.why.empty()) {
            EXPECT_FALSE(error.why.empty()) << c.path;
        } else {
            EXPECT_EQ(error.why, c.why) << c.path;
        }
    }
}

#ifndef _WIN32
// Links and named pipes as a contestant's program may leave them.

TEST_F(FilesTest, ReplaceReplacesLinksAndLeavesTheirTargets) {
    make_file("target", "jury data\n");
    fs::create_symlink(at("target"), at("symbolic"));
    fs::create_symlink(at("nowhere"), at("dangling"));
    // A hard link shares the target's data. Writing through it would change "target", so only a
    // rename onto the name leaves the target alone.
    fs::create_hard_link(at("target"), at("hard"));
    for (const std::string name : {"symbolic", "dangling", "hard"}) {
        std::string error;
        ASSERT_TRUE(replace_file(utf8(name), "verdict", error)) << error;
        // The name is now a plain file. The link was replaced, not followed.
        EXPECT_FALSE(fs::is_symlink(at(name))) << name;
        EXPECT_EQ(contents(name), "verdict") << name;
    }
    EXPECT_EQ(contents("target"), "jury data\n");
    // Following the dangling link would have created "nowhere"; its absence shows it was not
    // followed.
    EXPECT_FALSE(fs::exists(at("nowhere")));
}

// The last resort: a plain file is written in place, shorter text leaving
// nothing of the old; anything else is refused and left as it was.
TEST_F(FilesTest, WriteInPlaceTakesOnlyAPlainFile) {
    make_file("report", "10 - a much longer forged verdict\r\n");
    std::string error;
    // The file is truncated before the write, so the shorter text leaves no tail of the old one.
    ASSERT_TRUE(write_in_place(utf8("report"), " 0 - no\r\n", error)) << error;
    EXPECT_EQ(contents("report"), " 0 - no\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"report"});

    make_file("target", "jury data\n");
    // A second hard link raises the link count to 2, and write_in_place refuses it because the
    // write would also change "target".
    fs::create_hard_link(at("target"), at("hard"));
    fs::create_directory(at("folder"));
#ifndef _WIN32
    fs::create_symlink(at("target"), at("symbolic"));
#endif
    for (const std::string name : {"hard", "folder", "symbolic", "absent"}) {
        if (name == "symbolic" && !fs::is_symlink(at(name))) continue;
        std::string refusal;
        // Each name is refused with a reason: a shared link, a folder, a symbolic link, and a name
        // that does not exist.
        EXPECT_FALSE(write_in_place(utf8(name), "verdict", refusal)) << name;
        EXPECT_FALSE(refusal.empty()) << name;
    }
    EXPECT_EQ(contents("target"), "jury data\n");
    // No open that creates files is used, so a missing name is never created.
    EXPECT_FALSE(fs::exists(at("absent")));
}

// Only what the contestant's program can do to a file is the file's fault;
// every other error, a refused system call included, is the checker's own.
TEST(FileErrors, OnlyWhatAContestantCanCauseIsTheFilesFault) {
    for (const int own : {EMFILE, ENFILE, ENOMEM, ENOBUFS, EIO, EPERM, ENOSYS, EINVAL, EINTR, EAGAIN, ENAMETOOLONG,
                          ELOOP}) {
        EXPECT_TRUE(is_own_failure(own)) << own;
    }
    for (const int not_own : {0, ENOENT, EACCES, EISDIR, ENOTDIR, ENXIO, ENODEV}) {
        EXPECT_FALSE(is_own_failure(not_own)) << not_own;
    }
    // Past a link that stands under the name, a loop or a name too long is the link's.
    EXPECT_FALSE(is_own_failure(ELOOP, true));
    EXPECT_FALSE(is_own_failure(ENAMETOOLONG, true));
    EXPECT_TRUE(is_own_failure(EPERM, true));
}

// A path too long for the system is the checker's own failure; a link the
// contestant may plant, to itself or to a name too long, is the file's.
TEST_F(FilesTest, OpenTellsAnOverlongPathFromAPlantedLink) {
    FileError error;
    // A single 300-byte name component is longer than the usual 255-byte limit, and no link is
    // involved, so the failure is the checker's own.
    EXPECT_EQ(open_for_reading(utf8(std::string(300, 'a')).c_str(), error), nullptr);
    EXPECT_TRUE(error.own_failure) << error.why;
    fs::create_symlink(at(std::string(300, 'b')), at("long"));
    // A link to an overlong name and a link to itself fail only once they are followed, so each is
    // the file's fault.
    fs::create_symlink(at("loop"), at("loop"));
    for (const std::string name : {"long", "loop"}) {
        FileError link_error;
        EXPECT_EQ(open_for_reading(utf8(name).c_str(), link_error), nullptr) << name;
        EXPECT_FALSE(link_error.own_failure) << name << ": " << link_error.why;
    }
}

// Whatever the umask, the owner may read the file written.
TEST_F(FilesTest, ReplaceLeavesTheOwnerAbleToReadUnderAnyUmask) {
    // A umask of 0777 would clear every permission bit at creation, so the written file must get
    // its mode in spite of the umask. The old umask is restored before any assertion can return.
    const mode_t old_umask = ::umask(0777);
    std::string error;
    const bool replaced = replace_file(utf8("report"), "verdict", error);
    ::umask(old_umask);
    ASSERT_TRUE(replaced) << error;
    struct stat status {};
    ASSERT_EQ(::stat(utf8("report").c_str(), &status), 0);
    // Exactly 0600: the owner may read and write, and no one else has any rights.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// SIGTERM, which a sandbox sends before SIGKILL, while a large file is being
// written: the temporary file goes, and the run still ends by that signal.
TEST_F(FilesTest, TerminationWhileWritingRemovesTheTemporaryFile) {
    const std::string path = utf8("report");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // 256 MiB keeps the child writing long enough for the parent to catch it in the middle.
        const std::string bytes(std::size_t{256} << 20, '7');
        replace_file(path, bytes, error);
        ::_exit(0);
    }
    bool seen = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen && std::chrono::steady_clock::now() < give_up) {
        // The temporary name starts with "." followed by the target's name and another ".". The
        // parent polls for up to 20 seconds until one appears.
        for (const std::string& name : names()) seen = seen || name.rfind(".report.", 0) == 0;
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(seen) << "no temporary file was seen";
    // A normal exit means the whole write finished before SIGTERM arrived, so the case cannot be
    // checked.
    if (WIFEXITED(status)) GTEST_SKIP() << "the write ended before the signal came";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // The child must die by SIGTERM itself, and the folder must be empty: the temporary file is
    // gone and "report" was never renamed into place.
    EXPECT_TRUE(names().empty()) << names().front();
}

TEST_F(FilesTest, RemoveStaleRemovesALinkNotItsTarget) {
    make_file("target", "jury data\n");
    fs::create_symlink(at("target"), at("report"));
    std::string error;
    // The link goes and its target is left whole.
    EXPECT_TRUE(remove_stale(utf8("report"), error)) << error;
    EXPECT_EQ(names(), std::vector<std::string>{"target"});
    EXPECT_EQ(contents("target"), "jury data\n");
}

TEST_F(FilesTest, ReplaceInAFolderItMayNotWriteFails) {
    // Root ignores permission bits, so the folder below would still be writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(replace_file(utf8("report"), "verdict", error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;
}

TEST_F(FilesTest, NamedPipeWithoutWriterReadsAsEmptyAtOnce) {
    // A FIFO with no writer: a plain blocking open for reading would wait for one. This test
    // expects open_for_reading to return at once, with EOF and no failure on the first peek.
    ASSERT_EQ(::mkfifo(utf8("pipe").c_str(), 0600), 0);
    FileError error;
    const std::unique_ptr<Reader> reader = open_for_reading(utf8("pipe").c_str(), error);
    ASSERT_NE(reader, nullptr) << error.why;
    EXPECT_EQ(reader->peek(), EOF);
    EXPECT_FALSE(reader->failed());
}

TEST_F(FilesTest, OpenRefusesASocket) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = utf8("socket");
    // The path must fit in sun_path with room left for the terminating zero; the zeroed address
    // supplies that zero.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    FileError error;
    EXPECT_EQ(open_for_reading(path.c_str(), error), nullptr);
    EXPECT_EQ(error.why, "is a socket, not a file");
    ::close(listener);
}

TEST_F(FilesTest, PipeWithWriterDeliversEverything) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // 200000 bytes is more than a usual pipe buffer, so the reader must keep reading across many
    // partial writes.
    const std::string text(200000, '7');  // more than a pipe holds at once
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ends[0]);
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t written = ::write(ends[1], text.data() + done, text.size() - done);
            // A failed write ends the child with status 1, which the check on status will catch.
            if (written <= 0) ::_exit(1);
            done += static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    FileError error;
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);
    // The parent has already closed its write end, so EOF arrives once the child exits. Opening by
    // /dev/fd gives the reader its own descriptor, so the next line closing ends[0] does not cut
    // it off.
    const std::unique_ptr<Reader> reader = open_for_reading(path.c_str(), error);
    ::close(ends[0]);
    ASSERT_NE(reader, nullptr) << error.why;
    EXPECT_EQ(read_all(*reader), text);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // A status of 0 means the child delivered every byte and exited normally.
    EXPECT_EQ(status, 0);
}
#endif

}  // namespace
}  // namespace judge

// SPDX-License-Identifier: MIT
#include "frame/program_info.h"
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "protocols/protocol.h"
#include "version.h"

namespace judge {
namespace {

// An argument vector built from text, with the null entry after the last.
class Arguments {
public:
    // The words are moved in first and never changed after, so the pointers to their data stay
    // valid while the object lives; a copy of an Arguments would still point into the original's
    // strings.
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (std::string& word : words_) pointers_.push_back(word.data());
        // A null entry after the last word, as argv[argc] is in main.
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    // Not const, because program_info_text and run_checker take char**, and the pointers reach the
    // strings' own buffers.
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Checkers for the tests, as the checkers' folders define theirs: one that
// opens its three files, one that never opens the input (and opens its files
// before it creates the report), one that never opens the answer, and one
// with an option of its own.
constexpr CheckerDefinition kAllThree{
    {"all-three",
     {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
     false,
     {}},
    "Judges three files.",
    "  \" 0\" for a failure, or the score at least two digits wide (\"07\", \"100\").\n",
    {},
};
// Opens only two files, output first, so its third slot stays FileRole::None, and it opens them
// before it creates the report.
constexpr CheckerDefinition kNoInput{
    {"no-input",
     {StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::CreateReport, StartupStep::ReportFailedOpen},
     {{FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
     true,
     {}},
    "Judges the output against the answer.",
    "  the score padded with blanks: \" 3\".\n",
    {},
};
// Never opens the answer, so its help marks the ans line "(never opened)".
constexpr CheckerDefinition kNoAnswer{
    {"no-answer",
     {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}},
     false,
     {}},
    "Judges the output against the input.",
    "  \"42\" and the like.\n",
    {},
};
// Opens no file at all, so every file line of its help is marked never opened; its one option,
// "word", is what the option test echoes.
constexpr CheckerDefinition kWithOption{
    {"with-option",
     {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
     {},
     false,
     {}},
    "Repeats the word it is given.",
    "  \"10\".\n",
    {{"word", "the word the judging repeats"}},
};

// Every test checker, for the checks that must hold for each definition.
const CheckerDefinition* const kAllCheckers[] = {&kAllThree, &kNoInput, &kNoAnswer, &kWithOption};

TEST(ProgramInfo, OnlyTheWholeFirstArgumentCounts) {
    struct Case {
        std::vector<std::string> words;
        bool handled;
    };
    // Only argument 1 spelled exactly "--version" or "--help" is handled; a later argument, an
    // empty one, blanks, a changed case, a suffix or a short form all leave the normal run in
    // charge.
    const Case cases[] = {
        {{"seq-judge", "--version"}, true},
        {{"seq-judge", "--help"}, true},
        {{"seq-judge", "--help", "in", "out", "ans"}, true},
        {{"seq-judge"}, false},
        {{"seq-judge", "10", "--help"}, false},
        {{"seq-judge", "--version "}, false},
        {{"seq-judge", " --help"}, false},
        {{"seq-judge", "--helpx"}, false},
        {{"seq-judge", "--help=1"}, false},
        {{"seq-judge", "--Help"}, false},
        {{"seq-judge", "-h"}, false},
        {{"seq-judge", "-v"}, false},
        {{"seq-judge", ""}, false},
    };
    for (const Case& c : cases) {
        Arguments arguments(c.words);
        // The failure names argument 1, or "(none)" for the case with only the program's name.
        EXPECT_EQ(program_info_text(kNoInput, arguments.argc(), arguments.argv()).has_value(), c.handled)
            << "argument 1: \"" << (c.words.size() > 1 ? c.words[1] : "(none)") << "\"";
    }
    // argc of 0 with a null argv must give nothing without argv being read.
    EXPECT_FALSE(program_info_text(kNoInput, 0, nullptr).has_value());
}

// "<major>.<minor>.<patch>", each part one or more digits.
bool is_three_part_version(std::string_view text) {
    // digits counts the current part; a dot is taken only after at least one digit, so ".1.2" and
    // "1..3" fail at a dot.
    int dots = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && digits > 0) {
            ++dots;
            digits = 0;
        } else {
            return false;
        }
    }
    return dots == 2 && digits > 0;
}

TEST(ProgramInfo, VersionNamesTheProgramAndTheProjectVersion) {
    // The helper must reject these before its acceptance of kCheckersVersion means anything.
    for (const char* bad : {"", "1.2", "1.2.3.4", "1..3", ".1.2", "1.2.", "1.2.x", "v1.2.3"}) {
        EXPECT_FALSE(is_three_part_version(bad)) << bad;
    }
    EXPECT_TRUE(is_three_part_version("10.0.12"));
    EXPECT_TRUE(is_three_part_version(kCheckersVersion)) << kCheckersVersion;
    for (const CheckerDefinition* checker : kAllCheckers) {
        // argv[0] is a path unlike any program name, so the expected text can only come from the
        // definition's name.
        Arguments arguments({"./some/path/name", "--version"});
        EXPECT_EQ(program_info_text(*checker, arguments.argc(), arguments.argv()),
                  std::string(checker->startup.program) + " (answer-checkers) " + std::string(kCheckersVersion) + "\n");
    }
}

TEST(ProgramInfo, HelpShowsTheCommandLineTheFilesOpenedAndTheReport) {
    struct Case {
        const CheckerDefinition* checker;
        const char* input_line;
        const char* answer_line;
    };
    // Each case pairs a checker with the input and ans lines its file list should give; the ans
    // line ends in a blank line because these checkers declare no options.
    const Case cases[] = {
        {&kAllThree, "  input      the test's input file\n", "  ans        the jury's answer file\n\n"},
        {&kNoInput, "  input      the test's input file (never opened)\n", "  ans        the jury's answer file\n\n"},
        {&kNoAnswer, "  input      the test's input file\n", "  ans        the jury's answer file (never opened)\n\n"},
    };
    for (const Case& c : cases) {
        const std::string program(c.checker->startup.program);
        Arguments arguments({program, "--help"});
        const std::string help = program_info_text(*c.checker, arguments.argc(), arguments.argv()).value_or("");
        // rfind at position 0 matches only at the start: the help must begin with the original
        // protocol's usage line.
        EXPECT_EQ(help.rfind("usage: " + program + " <max_score> <input> <output> <ans>\n", 0), 0u) << help;
        // The judges text stands between blank lines, after the block of usage lines.
        EXPECT_NE(help.find("\n\n" + std::string(c.checker->judges) + "\n\n"), std::string::npos) << help;
        EXPECT_NE(help.find(c.input_line), std::string::npos) << help;
        EXPECT_NE(help.find(c.answer_line), std::string::npos) << help;
        EXPECT_NE(help.find("    <score field> - <message>\n"), std::string::npos) << help;
        EXPECT_NE(help.find("where the score field is\n" + std::string(c.checker->score_field)), std::string::npos)
            << help;
        EXPECT_NE(help.find("See " + program + "(1)"), std::string::npos) << help;
    }
    // A checker's own options follow its files.
    Arguments arguments({"with-option", "--help"});
    const std::string help = program_info_text(kWithOption, arguments.argc(), arguments.argv()).value_or("");
    // For kWithOption the option line follows the ans line directly, before the blank line that
    // closes the list of arguments.
    EXPECT_NE(help.find("  ans        the jury's answer file (never opened)\n"
                        "  --word=<value>  the word the judging repeats\n\n"),
              std::string::npos)
        << help;
}

// The other testing systems' command lines, one for each protocol of the
// table with its arguments in one column, and the exit status as it is.
TEST(ProgramInfo, HelpShowsTheProtocolsAndTheExitStatus) {
    for (const CheckerDefinition* checker : kAllCheckers) {
        const std::string program(checker->startup.program);
        Arguments arguments({program, "--help"});
        const std::string help = program_info_text(*checker, arguments.argc(), arguments.argv()).value_or("");
        std::string::size_type column = std::string::npos;
        // Starts after the first usage line; the protocol lines must follow it in the order of
        // kProtocols.
        std::string::size_type at = help.find('\n') + 1;
        for (const Protocol* protocol : kProtocols) {
            const std::string start = "       " + program + " --protocol=" + std::string(protocol->name) + " ";
            // ASSERT ends the test on a missing line, since every later offset would then be
            // wrong.
            ASSERT_EQ(help.compare(at, start.size(), start), 0) << protocol->name << "\n" << help;
            const std::string::size_type end = help.find('\n', at);
            // The prefix holds one blank after the name; find_first_not_of skips any further
            // padding to where the protocol's usage starts.
            const std::string::size_type usage = help.find_first_not_of(' ', at + start.size());
            EXPECT_EQ(help.substr(usage, end - usage), protocol->usage) << help;
            // The first protocol fixes the column, measured from the start of its line; each later
            // one must match it.
            if (column == std::string::npos) column = usage - at;
            EXPECT_EQ(usage - at, column) << "arguments out of column:\n" << help;
            at = end + 1;
        }
        // The protocol lines are followed by the --help | --version line and then a blank line.
        const std::string last = "       " + program + " --help | --version\n\n";
        EXPECT_EQ(help.compare(at, last.size(), last), 0) << help;
        EXPECT_NE(help.find("it is 0 when the report holds a verdict,\nand " + std::to_string(kExitCheckerFailed) +
                            " when the checker itself failed"),
                  std::string::npos)
            << help;
        // The help must not say the status is 0 on every path, since 3 marks the checker's own
        // failure.
        EXPECT_EQ(help.find("0 on every path"), std::string::npos) << help;
        // Where the packages put the guide and the single-file sources.
        EXPECT_NE(help.find("/usr/share/doc/answer-checkers/docs/testing-systems.md"), std::string::npos) << help;
        EXPECT_NE(help.find("/usr/share/answer-checkers/single-file/" + program + "-<protocol>.cpp"),
                  std::string::npos)
            << help;
        // No path into a scripts folder may appear in the help.
        EXPECT_EQ(help.find("scripts/"), std::string::npos) << help;
        EXPECT_NE(help.find("--jury-details=on"), std::string::npos) << help;
    }
}

// Through run_checker: --help and --version print on standard output and
// leave a report from an earlier run as it was; any other argument 1 is a
// normal run that writes the report.
TEST(ProgramInfo, RunCheckerAnswersBeforeAnyReport) {
    namespace fs = std::filesystem;
    // A fresh folder under the temporary directory becomes the working directory, since the report
    // goes there; the random suffix keeps runs apart.
    const fs::path directory =
        fs::temp_directory_path() / ("program-info-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(directory));
    const fs::path previous = fs::current_path();
    fs::current_path(directory);

    const auto read_report = [] {
        std::ifstream file("report", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Its verdict would replace the report, so a report still reading "earlier" shows that --help
    // and --version stopped before any report was written.
    const Judging judging = [](CheckerFiles&) { return make_verdict(VerdictKind::Accepted, 10, "10 - judged\n"); };
    for (const char* word : {"--version", "--help"}) {
        { std::ofstream("report", std::ios::binary) << "earlier"; }
        Arguments arguments({"all-three", word});
        testing::internal::CaptureStdout();
        // Printing the program info is a success: status 0.
        EXPECT_EQ(run_checker(kAllThree, arguments.argc(), arguments.argv(), judging), 0);
        // Flushed before the capture is read, so all that was written reaches it.
        std::fflush(stdout);
        const std::string shown = testing::internal::GetCapturedStdout();
        // --version output starts with the name and the project tag, --help output with the usage
        // line.
        EXPECT_TRUE(shown.rfind("all-three (answer-checkers) ", 0) == 0 || shown.rfind("usage: all-three ", 0) == 0)
            << shown;
        EXPECT_EQ(read_report(), "earlier") << word;
    }

    // "--helpx" is a full score of 0 as before: the checker opens its files,
    // finds none, and reports the missing output.
    Arguments arguments({"no-input", "--helpx"});
    testing::internal::CaptureStdout();
    // kNoInput opens its files before it creates the report, finds no output in the empty folder
    // and reports it with score 0, the " 0 - " of kOutputMissing.
    EXPECT_EQ(run_checker(kNoInput, arguments.argc(), arguments.argv(), judging), 0);
    std::fflush(stdout);
    // A normal run prints nothing on standard output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string report = read_report();
    EXPECT_EQ(report.rfind(" 0 - ", 0), 0u) << report;

    // Back to the starting directory, then the folder and its report go.
    fs::current_path(previous);
    fs::remove_all(directory);
}

// A checker's own option reaches its judging, in the original protocol and
// in another; given twice, it is the checker's own failure.
TEST(CheckerOptions, ReachTheJudging) {
    namespace fs = std::filesystem;
    const fs::path directory =
        fs::temp_directory_path() / ("checker-options-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(directory));
    const fs::path previous = fs::current_path();
    fs::current_path(directory);

    const Judging judging = [](CheckerFiles& files) {
        // options.find gives a pointer, null when the option was not given.
        const std::string* word = files.options.find("word");
        const std::string said = word != nullptr ? *word : "(none)";
        // "%02d" pads the score to two digits: 7 gives "07", 10 gives "10"; the expected reports
        // end in "\r\n" where the message ends in "\n".
        return make_verdict(VerdictKind::Accepted, files.max_score, fill_message("%02d - %s\n", {files.max_score, std::string_view(said)}));
    };
    // Runs the checker and gives its status, a colon and the report's bytes, which are empty when
    // there is no report.
    const auto report_after = [&](std::vector<std::string> words) {
        Arguments arguments(std::move(words));
        const int status = run_checker(kWithOption, arguments.argc(), arguments.argv(), judging);
        std::ifstream file("report", std::ios::binary);
        return std::to_string(status) + ":" + std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(report_after({"with-option", "--word=hello", "10", "in", "out", "ans"}), "0:10 - hello\r\n");
    // Without the option the judging sees no word; in the next check "--word=late" stands after
    // argument 1 and takes the input file's place, so it is no option.
    EXPECT_EQ(report_after({"with-option", "7", "in", "out", "ans"}), "0:07 - (none)\r\n");
    // Only at the front, right after the program's name.
    EXPECT_EQ(report_after({"with-option", "7", "--word=late", "out", "ans"}), "0:07 - (none)\r\n");
    // Removed so that whatever follows "3:" can only come from the next run; it must be empty.
    fs::remove("report");
    // Captures the frame's complaint about the repeated option, which the check below looks for.
    testing::internal::CaptureStderr();
    EXPECT_EQ(report_after({"with-option", "--word=a", "--word=b", "10", "in", "out", "ans"}),
              std::to_string(kExitCheckerFailed) + ":");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--word= is given twice"), std::string::npos);

    // Under another protocol: the testlib message on standard output.
    Arguments arguments({"with-option", "--word=there", "--protocol=testlib", "--max-score=5", "in", "out", "ans"});
    // Under testlib the message of the verdict goes to standard output and no report file is made.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_checker(kWithOption, arguments.argc(), arguments.argv(), judging), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("there"), std::string::npos);
    // Ends the stderr capture; its text is not checked.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists("report"));

    // Back to the starting directory before the folder is removed.
    fs::current_path(previous);
    fs::remove_all(directory);
}

}  // namespace
}  // namespace judge

// SPDX-License-Identifier: MIT
#include "frame/program_info.h"
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "version.h"

namespace judge {
namespace {

// An argument vector built from text, with the null entry after the last.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

const StartupSettings* const kAllStartups[] = {&kSeqJudgeStartup, &kEdgeJudgeStartup, &kVoteJudgeStartup,
                                               &kPermJudgeStartup};

TEST(ProgramInfo, OnlyTheWholeFirstArgumentCounts) {
    struct Case {
        std::vector<std::string> words;
        bool handled;
    };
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
        EXPECT_EQ(program_info_text(kSeqJudgeStartup, arguments.argc(), arguments.argv()).has_value(), c.handled)
            << "argument 1: \"" << (c.words.size() > 1 ? c.words[1] : "(none)") << "\"";
    }
    EXPECT_FALSE(program_info_text(kSeqJudgeStartup, 0, nullptr).has_value());
}

TEST(ProgramInfo, VersionNamesTheProgramAndTheProjectVersion) {
    EXPECT_TRUE(std::regex_match(std::string(kCheckersVersion), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << kCheckersVersion;
    for (const StartupSettings* settings : kAllStartups) {
        Arguments arguments({"./some/path/name", "--version"});
        EXPECT_EQ(program_info_text(*settings, arguments.argc(), arguments.argv()),
                  std::string(settings->program) + " (answer-checkers) " + std::string(kCheckersVersion) + "\n");
    }
}

TEST(ProgramInfo, HelpShowsTheCommandLineTheFilesOpenedAndTheReport) {
    struct Case {
        const StartupSettings* settings;
        const char* input_line;
        const char* answer_line;
        const char* score_example;
    };
    const Case cases[] = {
        {&kSeqJudgeStartup, "  input      the test's input file (never opened)\n", "  ans        the jury's answer file\n",
         "\" 5\""},
        {&kEdgeJudgeStartup, "  input      the test's input file\n", "  ans        the jury's answer file (never opened)\n",
         "\"05\""},
        {&kVoteJudgeStartup, "  input      the test's input file\n", "  ans        the jury's answer file\n", "\"04\""},
        {&kPermJudgeStartup, "  input      the test's input file\n", "  ans        the jury's answer file\n", "\"99\""},
    };
    for (const Case& c : cases) {
        const std::string program(c.settings->program);
        Arguments arguments({program, "--help"});
        const std::string help = program_info_text(*c.settings, arguments.argc(), arguments.argv()).value_or("");
        EXPECT_EQ(help.rfind("usage: " + program + " <max_score> <input> <output> <ans>\n", 0), 0u) << help;
        EXPECT_NE(help.find(c.input_line), std::string::npos) << help;
        EXPECT_NE(help.find(c.answer_line), std::string::npos) << help;
        EXPECT_NE(help.find("    <score field> - <message>\n"), std::string::npos) << help;
        EXPECT_NE(help.find(c.score_example), std::string::npos) << help;
        EXPECT_NE(help.find("See " + program + "(1)"), std::string::npos) << help;
    }
}

// The other testing systems' command lines, and the exit statuses as they
// are now: 0 with a verdict in the report, kExitCheckerFailed when the checker failed.
TEST(ProgramInfo, HelpShowsTheProtocolsAndTheExitStatus) {
    for (const StartupSettings* settings : kAllStartups) {
        const std::string program(settings->program);
        Arguments arguments({program, "--help"});
        const std::string help = program_info_text(*settings, arguments.argc(), arguments.argv()).value_or("");
        const std::string usage_lines[] = {
            "usage: " + program + " <max_score> <input> <output> <ans>\n",
            "       " + program +
                " --protocol=testlib [--max-score=N] <input> <output> <answer> [<result-file> [-appes]]\n",
            "       " + program +
                " --protocol=kattis  [--max-score=N] <input> <answer> <feedback-dir> [flags...] < <output>\n",
            "       " + program + " --protocol=cms     [--max-score=N] <input> <answer> <output> [batch|outputonly]\n",
            "       " + program + " --protocol=sio2    <input> <output> <answer>\n",
            "       " + program +
                " --protocol=lemon   <input> <output> <answer> <full-score> <score-file> <message-file>\n",
            "       " + program + " --protocol=syzoj   (input, user_out and answer in the working folder)\n",
            "       " + program + " --help | --version\n\n",
        };
        std::string usage;
        for (const std::string& line : usage_lines) usage += line;
        EXPECT_EQ(help.rfind(usage, 0), 0u) << help;
        EXPECT_NE(help.find("it is 0 when the report holds a verdict,\nand 3 when the checker itself failed"),
                  std::string::npos)
            << help;
        EXPECT_EQ(kExitCheckerFailed, 3);
        EXPECT_EQ(help.find("0 on every path"), std::string::npos) << help;
        // Where the packages put the guide and the single-file sources.
        EXPECT_NE(help.find("/usr/share/doc/answer-checkers/docs/testing-systems.md"), std::string::npos) << help;
        EXPECT_NE(help.find("/usr/share/answer-checkers/single-file/" + program + "-<protocol>.cpp"),
                  std::string::npos)
            << help;
        EXPECT_EQ(help.find("scripts/"), std::string::npos) << help;
        EXPECT_NE(help.find("--jury-details=on"), std::string::npos) << help;
    }
}

// Through run_checker: --help and --version print on standard output and
// leave a report from an earlier run as it was; any other argument 1 is a
// normal run that writes the report.
TEST(ProgramInfo, RunCheckerAnswersBeforeAnyReport) {
    namespace fs = std::filesystem;
    const fs::path directory =
        fs::temp_directory_path() / ("program-info-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(directory));
    const fs::path previous = fs::current_path();
    fs::current_path(directory);

    const auto read_report = [] {
        std::ifstream file("report", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const Judging judging = [](CheckerFiles&) { return make_verdict(VerdictKind::Accepted, 10, "10 - judged\n"); };
    for (const char* word : {"--version", "--help"}) {
        { std::ofstream("report", std::ios::binary) << "earlier"; }
        Arguments arguments({"perm-judge", word});
        testing::internal::CaptureStdout();
        EXPECT_EQ(run_checker(kPermJudgeStartup, arguments.argc(), arguments.argv(), judging), 0);
        std::fflush(stdout);
        const std::string shown = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(shown.rfind("perm-judge (answer-checkers) ", 0) == 0 || shown.rfind("usage: perm-judge ", 0) == 0)
            << shown;
        EXPECT_EQ(read_report(), "earlier") << word;
    }

    // "--helpx" is a full score of 0 as before: seq-judge opens its files,
    // finds none, and reports the missing output.
    Arguments arguments({"seq-judge", "--helpx"});
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_checker(kSeqJudgeStartup, arguments.argc(), arguments.argv(), judging), 0);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string report = read_report();
    EXPECT_EQ(report.rfind(" 0 - ", 0), 0u) << report;

    fs::current_path(previous);
    fs::remove_all(directory);
}

}  // namespace
}  // namespace judge

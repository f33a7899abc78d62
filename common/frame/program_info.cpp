// SPDX-License-Identifier: MIT
#include "frame/program_info.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "version.h"

namespace judge {

namespace {

// What --help says about one checker beyond the shared text.
struct CheckerAbout {
    std::string_view program;
    std::string_view judges;       // a sentence: what the checker judges
    std::string_view score_field;  // how the score is printed in the report, indented lines
};

constexpr CheckerAbout kAbout[] = {
    {"seq-judge", "Compares the contestant's output with the jury's answer as two sequences\nof integers, number by number.",
     "  the score padded with blanks to two characters at least: \" 0\", \" 5\", \"100\".\n"},
    {"edge-judge", "Checks the edges printed for a graph task against the adjacency lists of\nthe input graph.",
     "  \" 0\" for a failure, or the score at least two digits wide (\"05\", \"100\").\n"},
    {"vote-judge", "Checks the number of delegates and their orders of preference against the\nvote counts of an election; the right number alone earns two fifths.",
     "  \" 0\" for a failure, or the score at least two digits wide (\"04\", \"100\").\n"},
    {"perm-judge", "Checks an arrangement of servers in a row: a permutation whose cost equals\nthe claim and does not exceed the jury's.",
     "  \" 0\" for a failure, or the score at least two digits wide (\"05\", \"100\");\n"
     "  \"99\" ahead of the full-score message when the jury's cost was beaten.\n"},
};

const CheckerAbout* about(std::string_view program) {
    for (const CheckerAbout& entry : kAbout) {
        if (entry.program == program) return &entry;
    }
    return nullptr;
}

bool opens(const StartupSettings& settings, FileRole role) {
    for (const FileToOpen& file : settings.files) {
        if (file.role == role) return true;
    }
    return false;
}

std::string version_text(const StartupSettings& settings) {
    return std::string(settings.program) + " (answer-checkers) " + std::string(kCheckersVersion) + "\n";
}

std::string help_text(const StartupSettings& settings) {
    const std::string program(settings.program);
    // The command lines of the original protocol and of the other testing
    // systems (protocol.h), as docs/testing-systems.md gives them.
    const std::string usage_lines[] = {
        " <max_score> <input> <output> <ans>",
        " --protocol=testlib [--max-score=N] <input> <output> <answer> [<result-file> [-appes]]",
        " --protocol=kattis  [--max-score=N] <input> <answer> <feedback-dir> [flags...] < <output>",
        " --protocol=cms     [--max-score=N] <input> <answer> <output> [batch|outputonly]",
        " --protocol=sio2    <input> <output> <answer>",
        " --protocol=lemon   <input> <output> <answer> <full-score> <score-file> <message-file>",
        " --protocol=syzoj   (input, user_out and answer in the working folder)",
        " --help | --version",
    };
    std::string text = "usage: ";
    for (const std::string& line : usage_lines) {
        if (&line != &usage_lines[0]) text += "       ";
        text += program + line + "\n";
    }
    text += "\n";
    const CheckerAbout* entry = about(settings.program);
    if (entry != nullptr) text += std::string(entry->judges) + "\n\n";

    const auto unused = [&](FileRole role) { return opens(settings, role) ? "" : " (never opened)"; };
    text += "  max_score  the full score of the test, read as \"%d\" reads it\n";
    text += std::string("  input      the test's input file") + unused(FileRole::Input) + "\n";
    text += std::string("  output     the contestant's output file") + unused(FileRole::Output) + "\n";
    text += std::string("  ans        the jury's answer file") + unused(FileRole::Answer) + "\n\n";

    text += "The verdict goes into the file \"report\" in the working directory, which\n"
            "each run replaces as a whole, never following a link of that name: one line\n\n"
            "    <score field> - <message>\n\n";
    if (entry != nullptr) text += "where the score field is\n" + std::string(entry->score_field);
    text += "The message is Ukrainian, in Windows-1251, and line ends are CR LF.\n"
            "The exit status carries no verdict: it is 0 when the report holds a verdict,\n"
            "and " + std::to_string(kExitCheckerFailed) + " when the checker itself failed (no report could be put in\n"
            "place, or it ran short of memory or open files, or could not read a file):\n"
            "then the report, where it could be written, says \" 0 - Помилка перевірки\".\n\n"
            "With --protocol= the verdict goes to that testing system's channels instead,\n"
            "no report is written, and the exit status is the protocol's: see\n"
            "/usr/share/doc/answer-checkers/docs/testing-systems.md (in the Windows zip,\n"
            "testing-systems.md beside the programs). The checker as one C++ source per\n"
            "protocol, for the systems that compile their checkers:\n"
            "/usr/share/answer-checkers/single-file/" + program + "-<protocol>.cpp (in the\n"
            "zip, single-file\\" + program + "-<protocol>.cpp).\n"
            "--jury-details=on, among the leading options like --max-score=N, also puts\n"
            "the jury's details (what quotes the jury's answer) on the channels that a\n"
            "contestant may see: testlib's standard error and result file, Kattis's\n"
            "judgeerror.txt, Lemon's message file; --jury-details=off (the default)\n"
            "keeps them to the jury's own channels.\n\n"
            "See " + program + "(1) for every verdict.\n";
    return text;
}

}  // namespace

std::optional<std::string> program_info_text(const StartupSettings& settings, int argc, char** argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "--version") return version_text(settings);
    if (first == "--help") return help_text(settings);
    return std::nullopt;
}

bool print_program_info(const StartupSettings& settings, int argc, char** argv) {
    const std::optional<std::string> text = program_info_text(settings, argc, argv);
    if (!text) return false;
    std::fwrite(text->data(), 1, text->size(), stdout);
    return true;
}

}  // namespace judge

// SPDX-License-Identifier: MIT
#include "frame/program_info.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "protocols/protocol.h"
#include "version.h"

namespace judge {

namespace {

// True when any of the three file slots names the role; empty slots hold FileRole::None, and
// help_text asks only for Input, Output and Answer, so an empty slot never matches.
bool opens(const StartupSettings& settings, FileRole role) {
    for (const FileToOpen& file : settings.files) {
        if (file.role == role) return true;
    }
    return false;
}

// Takes the name from the definition, not argv[0], so a checker started as "./some/path/name"
// still prints its own name.
std::string version_text(const StartupSettings& settings) {
    return std::string(settings.program) + " (answer-checkers) " + std::string(kCheckersVersion) + "\n";
}

std::string help_text(const CheckerDefinition& checker) {
    const StartupSettings& settings = checker.startup;
    const std::string program(settings.program);
    // The command lines of the original protocol and of the other testing
    // systems (protocols.def), as docs/testing-systems.md gives them, the
    // protocols' arguments in one column.
    std::size_t widest = 0;
    // The longest protocol name sets the padding below: each name gets widest - size + 1 blanks,
    // at least one, so every protocol's arguments start in one column; with names of 7 and 9
    // characters, 9 is the widest and they get 3 and 1 blanks.
    for (const Protocol* protocol : kProtocols) widest = std::max(widest, protocol->name.size());
    std::string text = "usage: " + program + " <max_score> <input> <output> <ans>\n";
    for (const Protocol* protocol : kProtocols) {
        text += "       " + program + " --protocol=" + std::string(protocol->name) +
                std::string(widest - protocol->name.size() + 1, ' ') + std::string(protocol->usage) + "\n";
    }
    text += "       " + program + " --help | --version\n";
    text += "\n";
    // A checker with an empty judges text gets neither the text nor its blank line.
    if (!checker.judges.empty()) text += std::string(checker.judges) + "\n\n";

    // Marks each file argument that the checker's file list never opens, such as the input of a
    // checker that judges the output against the answer alone.
    const auto unused = [&](FileRole role) { return opens(settings, role) ? "" : " (never opened)"; };
    text += "  max_score  the full score of the test, read as \"%d\" reads it\n";
    text += std::string("  input      the test's input file") + unused(FileRole::Input) + "\n";
    text += std::string("  output     the contestant's output file") + unused(FileRole::Output) + "\n";
    text += std::string("  ans        the jury's answer file") + unused(FileRole::Answer) + "\n";
    // The checker's own options, which come first, right after its name.
    for (const CheckerOption& option : checker.options) {
        // The list ends at the first empty name, so a checker that declares no option prints no
        // option lines.
        if (option.name.empty()) break;
        text += "  --" + std::string(option.name) + "=<value>  " + std::string(option.about) + "\n";
    }
    text += "\n";

    text += "The verdict goes into the file \"report\" in the working directory, which\n"
            "each run replaces as a whole, never following a link of that name: one line\n\n"
            "    <score field> - <message>\n\n";
    // The score field is appended as it stands, so it must end in its own line end for the next
    // sentence to start a line.
    if (!checker.score_field.empty()) text += "where the score field is\n" + std::string(checker.score_field);
    // The quoted checker-failure line loses its last character, so the closing quote and full stop
    // follow the message directly.
    text += "The message is Ukrainian, in Windows-1251, and line ends are CR LF.\n"
            "The exit status carries no verdict: it is 0 when the report holds a verdict,\n"
            "and " + std::to_string(kExitCheckerFailed) + " when the checker itself failed (no report could be put in\n"
            "place, or it ran short of memory or open files, or could not read a file):\n"
            "then the report, where it could be written, says \"" +
            std::string(kCheckingFailedLine.substr(0, kCheckingFailedLine.size() - 1)) + "\".\n\n"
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

std::optional<std::string> program_info_text(const CheckerDefinition& checker, int argc, char** argv) {
    const StartupSettings& settings = checker.startup;
    // No argument 1, or a null argv or argv[1], asks for nothing; the pointers are checked before
    // argv[1] is read.
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
    const std::string_view first = argv[1];
    // Only an exact match counts: "--version ", "--help=1" or "-h" fall through to nullopt and
    // keep their meaning as a full score.
    if (first == "--version") return version_text(settings);
    if (first == "--help") return help_text(checker);
    return std::nullopt;
}

bool print_program_info(const CheckerDefinition& checker, int argc, char** argv) {
    const std::optional<std::string> text = program_info_text(checker, argc, argv);
    if (!text) return false;
    // Written with fwrite rather than printf, so the literal "%d" in the help text reaches the
    // terminal unchanged.
    std::fwrite(text->data(), 1, text->size(), stdout);
    return true;
}

}  // namespace judge

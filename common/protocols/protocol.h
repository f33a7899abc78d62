// SPDX-License-Identifier: MIT
// The protocols of other testing systems: how each one names the checker's
// files on the command line, and how it wants to hear the verdict (exit
// status, standard output and error, files).
//
// The original protocol, `<checker> <max_score> <input> <output> <ans>` with
// its report file, is the frame's own (startup.h) and stays the default. A
// leading option picks another one:
//     <checker> --protocol=<name> [--max-score=N] [--jury-details=on|off] <that protocol's arguments>
// A build can also fix a protocol (CHECKERS_FIXED_PROTOCOL), for systems that
// start a checker without options, a full score (CHECKERS_FIXED_MAX_SCORE)
// and the jury's details on the channels a contestant may see
// (CHECKERS_FIXED_JURY_DETAILS). The protocols are listed once, in
// protocols.def: adding one is one more file like testlib.cpp in this folder
// and its row there.
//
// The jury's details quote the jury's answer or name the place of a fault in
// the jury's files. They go to a channel only where every system that speaks
// the protocol keeps that channel from contestants; on the others (testlib's
// standard error and result file, Kattis's judgeerror.txt, Lemon's message
// file) only when the jury asks for them: shown_text().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verdicts/verdict.h"

namespace judge {

// What a protocol's command line says.
struct ProtocolCall {
    std::string input;   // paths, as given
    std::string output;  // empty when the output comes on standard input
    std::string answer;
    bool output_on_stdin = false;
    // The full score, where the command line or the system gives it. Without
    // it no absolute points can be given for a partial answer.
    std::optional<std::int32_t> full_score;
    // The arguments after the files, for the protocol's own use.
    std::vector<std::string> rest;
    // The jury's details also on the channels a contestant may see
    // (--jury-details=on|off, or else as the build fixes it; off by default).
    std::optional<bool> jury_details;
};

struct Protocol {
    std::string_view name;   // as in --protocol=<name>
    std::string_view usage;  // its arguments after the leading options, for --help
    // Reads the arguments that follow the leading options. Returns false,
    // with the reason in `error`, when they do not fit the protocol.
    bool (*read_call)(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error);
    // Tells the verdict through the system's channels; returns the exit status.
    int (*deliver)(const Verdict& verdict, const ProtocolCall& call);
    // The exit status by which the system learns that the checker itself
    // failed: a command line it cannot use, a channel it cannot write.
    int own_failure;
    // Where the checker's own messages go (a command line it cannot use, a
    // failure): standard error, unless the system reads anything there as a
    // verdict and so must find it empty when the checker failed.
    bool failure_on_output = false;
};

// Each protocol, defined in its own file: protocols::testlib in testlib.cpp.
namespace protocols {
#define CHECKERS_PROTOCOL(name, ...) extern const Protocol name;
#include "protocols/protocols.def"
#undef CHECKERS_PROTOCOL
}  // namespace protocols

// Every protocol, in the order of protocols.def.
inline constexpr const Protocol* kProtocols[] = {
#define CHECKERS_PROTOCOL(name, ...) &protocols::name,
#include "protocols/protocols.def"
#undef CHECKERS_PROTOCOL
};

// The protocol of that name, or null.
const Protocol* find_protocol(std::string_view name);

// The names of every protocol, for messages: "testlib, kattis, cms".
std::string protocol_names();

// The protocol a build fixes, or empty for the original protocol.
std::string_view fixed_protocol_name();

// The full score a build fixes (CHECKERS_FIXED_MAX_SCORE), for systems that
// pass none and take no options; used only where neither the command line
// nor the system gives one. Nothing when the build fixes none.
std::optional<std::int32_t> fixed_full_score();

// Whether a build fixes the jury's details on (CHECKERS_FIXED_JURY_DETAILS
// defined as 1); --jury-details= given at run time comes first.
bool fixed_jury_details();

// "--jury-details=on" or "--jury-details=off", spelt exactly so. Nothing when
// the argument is not that option; `valid` false when it is, with another value.
std::optional<bool> read_jury_details_option(std::string_view argument, bool& valid);

// A full score written as a plain decimal from 0 to 2147483647, or nothing.
std::optional<std::int32_t> read_full_score(std::string_view digits);

// For a system that gives no full score of its own: false, with `why` as the
// error, when the command line gave one all the same (--max-score=N).
bool refuse_full_score(const ProtocolCall& call, const char* why, std::string& error);

// Exactly "<input> <output> <answer>", the order most systems pass the files
// in; false, with that usage as the error, for any other count.
bool read_input_output_answer(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error);

// "--max-score=N": N a plain decimal from 0 to 2147483647. Nothing when the
// argument is not that option; `valid` false when it is, with a bad N.
std::optional<std::int32_t> read_max_score_option(std::string_view argument, bool& valid);

// Text for a channel that takes UTF-8 only: bytes that are not well-formed
// UTF-8, and control characters, become '?'. With `cms_safe`, so do the
// characters U+007F..U+00BF that CMS refuses in a message.
std::string channel_text(std::string_view text, bool cms_safe = false);

// Writes a verdict that goes to standard output (CMS's share, SIO2's lines,
// SYZOJ's score). When not all of it can be written, says so on standard
// error ("cannot write the <what> on standard output") and returns false:
// the verdict is lost, which is the checker's own failure.
bool write_verdict_output(std::string_view text, std::string_view what);

// The message and the jury's details as one line.
std::string message_with_details(const Verdict& verdict);

// What goes to a channel that some system speaking the protocol shows the
// contestant: the message, and its details where they tell of the output
// alone or where the jury asked for its own (ProtocolCall::jury_details).
std::string shown_text(const Verdict& verdict, const ProtocolCall& call);

// Text for an XML element or a double-quoted attribute: & < > " escaped.
std::string xml_escaped(std::string_view text);

// A share of the full score as a percentage, for the systems that turn one
// into points themselves: "100" only for a share of 1, "40", "0", or up to
// four decimals ("28.5714"), always with a "." and without trailing zeros.
std::string percent_text(double share);

}  // namespace judge

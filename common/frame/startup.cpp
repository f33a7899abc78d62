// SPDX-License-Identifier: MIT
#include "frame/startup.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "verdicts/message.h"
#include "frame/program_info.h"
#include "protocols/protocol.h"
#include "files/safe_files.h"

namespace judge {

namespace {

// The report's fixed name, in the working directory.
constexpr const char* kReportName = "report";

// Written when the checker itself fails (memory exhausted, out of open
// files, an I/O error), so that a testing system that reads only the report
// still finds a verdict instead of an empty report.
constexpr std::string_view kJudgingFailed = kCheckingFailedLine;

// The exit status of a --protocol= option that names no protocol.
constexpr int kUnknownProtocol = 2;

// One line on standard error, naming the program. Written in pieces, so
// that it is told even where no memory is left to join them.
void tell(std::string_view program, std::string_view text) {
    write_error(program);
    write_error(": ");
    write_error(text);
    write_error("\n");
}

// Where the checker's own failure is told once a protocol is known: its
// exit status, and the channel of its messages (Protocol::failure_on_output).
struct FailureChannel {
    int status = kExitCheckerFailed;  // until a protocol is chosen
    bool on_output = false;
};

// A message of the checker's own, naming the program, on the channel the
// protocol keeps for it.
void tell_on(const FailureChannel& channel, std::string_view program, std::string_view text) {
    if (!channel.on_output) {
        tell(program, text);
        return;
    }
    write_output(program);
    write_output(": ");
    write_output(text);
    write_output("\n");
}

// The report is written as a whole, never through a link (see safe_files.h).
class ReportFile {
public:
    explicit ReportFile(std::string_view program) : program_(program) {}

    // Removes a report left by an earlier run, or planted: a run that ends
    // before its verdict (killed at a time limit, say) then leaves no report
    // at all rather than a stale one. Whatever this cannot remove is dealt
    // with when the verdict is written.
    // Where the old report cannot be removed (a working folder the checker
    // may not write), a plain one is emptied in place instead.
    void create() {
        std::string ignored;
        if (!remove_stale(kReportName, ignored)) write_in_place(kReportName, "", ignored);
    }

    // Puts the verdict in place: a new file renamed over "report", or, where
    // no new file can be made beside it, written into a plain "report" in
    // place. When both fail, no report may stay behind to be read as this
    // run's verdict: the old one is removed if it can be. False then.
    bool write(std::string_view utf8_line) {
        std::optional<std::string> bytes = to_report_bytes(utf8_line);
        if (!bytes) {
            // Only text built at run time can get here; the tables are checked when built.
            bytes = to_report_bytes(kJudgingFailed);
        }
        std::string error;
        if (replace_file(kReportName, *bytes, error)) return true;
        std::string in_place_error;
        if (write_in_place(kReportName, *bytes, in_place_error)) return true;
        tell(program_, error + "; no verdict was written");
        std::string removal_error;
        if (!remove_stale(kReportName, removal_error)) tell(program_, removal_error);
        return false;
    }

private:
    std::string_view program_;
};

// The contestant's output on standard input (the Kattis protocol), read as
// it streams, in binary mode.
std::unique_ptr<Reader> open_standard_input(FileError& error) {
#ifdef _WIN32
    if (_setmode(_fileno(stdin), _O_BINARY) == -1) {
        error.why = "standard input cannot be read in binary mode";
        return nullptr;
    }
#else
    (void)error;
#endif
    std::FILE* file = stdin;
    std::setvbuf(file, nullptr, _IONBF, 0);
    return std::make_unique<Reader>(std::make_unique<FileSource>(file));
}

// Where the judging finds the reader of a file of that role.
Reader*& slot_for(CheckerFiles& files, FileRole role) {
    switch (role) {
    case FileRole::Input: return files.input;
    case FileRole::Answer: return files.answer;
    default: return files.output;
    }
}

// The first of the readers whose file broke off with a read error, or -1.
int first_failed(const std::unique_ptr<Reader> (&readers)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (readers[i] != nullptr && readers[i]->failed()) return i;
    }
    return -1;
}

// What a read error says, and whether it is the checker's own failure.
FileError read_error_of(const Reader& reader) {
    FileError error;
    error.why = reader.error_number() != 0 ? std::strerror(reader.error_number()) : "read error";
    error.own_failure = is_own_failure(reader.error_number());
    return error;
}

const char* argument(const std::vector<std::string>& arguments, int position) {
    return position < static_cast<int>(arguments.size()) ? arguments[position].c_str() : nullptr;
}

std::string failure_verdict(std::string_view message) {
    // A "%2d" field in an open-failure message is the score, 0.
    return message.find('%') == std::string_view::npos ? std::string(message) : fill_message(message, {0});
}

}  // namespace

std::int32_t parse_full_score(const char* text) {
    if (text == nullptr) return 0;
    while (is_space(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (is_sign(*text)) {
        negative = *text == '-';
        ++text;
    }
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    for (; is_digit(*text); ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) value = limit;  // clamp, and keep the arithmetic small
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// The original protocol's run up to its exit status: the full score in
// argument 1, the files in 2 to 4, the verdict in the report. 0 once the
// report holds a verdict; kExitCheckerFailed when the checker itself failed
// (its " 0 - Помилка перевірки" written if it could be) or no report could
// be put in place.
int judge_original(const StartupSettings& settings, const std::vector<std::string>& arguments,
                   const Judging& judging, ReportFile& report) {
    const std::string_view program = settings.program;
    CheckerFiles files;
    std::unique_ptr<Reader> readers[3];
    std::string failed_open;  // the verdict of the first file that did not open
    bool own_failure = false;  // a file could not be opened for want of the checker's own resources

    const auto deliver = [&](std::string_view line, bool checker_failed) {
        // A checker that ran out of descriptors still has the report to write.
        if (checker_failed) {
            for (auto& reader : readers) reader.reset();
        }
        const bool written = report.write(line);
        return written && !checker_failed ? 0 : kExitCheckerFailed;
    };

    for (const StartupStep step : settings.steps) {
        if (step == StartupStep::None) break;
        switch (step) {
        case StartupStep::None:
            break;
        case StartupStep::ShowUsageWithoutArguments:
            if (arguments.size() <= 1) {
                // Started with no argument vector at all (Linux then hands
                // over one empty string), the usage names the checker itself.
                const char* name = argument(arguments, 0);
                const bool named = name != nullptr && *name != '\0';
                const std::string shown = named ? std::string(name) : std::string(program);
                write_output(fill_message(settings.usage, {std::string_view(shown)}));
                return 0;
            }
            break;
        case StartupStep::CreateReport:
            report.create();
            break;
        case StartupStep::ParseFullScore:
            files.max_score = parse_full_score(argument(arguments, 1));
            break;
        case StartupStep::OpenFiles:
            for (int i = 0; i < 3 && settings.files[i].role != FileRole::None; ++i) {
                const FileToOpen& wanted = settings.files[i];
                const char* path = argument(arguments, static_cast<int>(wanted.role));
                FileError error;
                readers[i] = open_for_reading(path, error);
                if (readers[i] == nullptr) {
                    tell(program, "cannot open \"" + channel_text(path != nullptr ? path : "") + "\": " + error.why);
                    own_failure = own_failure || error.own_failure;
                    if (failed_open.empty()) failed_open = failure_verdict(wanted.open_failure);
                    continue;
                }
                slot_for(files, wanted.role) = readers[i].get();
            }
            break;
        case StartupStep::ReportFailedOpen:
            if (own_failure) return deliver(kJudgingFailed, true);
            if (!failed_open.empty()) return deliver(failed_open, false);
            break;
        }
    }

    Verdict verdict = judging(files);
    if (verdict.checker_failed) tell(program, verdict.details);

    // A file that broke off with a read error was not judged whole: say
    // so rather than judge what happened to be read.
    if (const int failed = first_failed(readers); failed >= 0) {
        const FileError error = read_error_of(*readers[failed]);
        tell(program, "cannot read argument " + std::to_string(static_cast<int>(settings.files[failed].role)) +
                          ": " + error.why);
        if (error.own_failure) return deliver(kJudgingFailed, true);
        verdict.report_line = failure_verdict(settings.files[failed].open_failure);
    }
    if (settings.closes_files_after_verdict) {
        for (auto& reader : readers) reader.reset();
    }
    return deliver(verdict.report_line, verdict.checker_failed);
}

// The original protocol, with the checker's own failures caught: whatever
// is thrown ends in " 0 - Помилка перевірки" where it can be written, its
// reason on standard error, and kExitCheckerFailed.
int run_original(const StartupSettings& settings, const std::vector<std::string>& arguments, const Judging& judging) {
    ReportFile report(settings.program);
    try {
        return judge_original(settings, arguments, judging, report);
    } catch (const std::exception& error) {
        tell(settings.program, error.what());
    }
    try {
        report.write(kJudgingFailed);
    } catch (const std::exception& error) {
        tell(settings.program, error.what());
    }
    return kExitCheckerFailed;
}

// The verdict on a file that did not open or broke off: the checker's own
// failure for want of its resources; otherwise a jury's file makes it the
// jury's fault, and the contestant's output a wrong answer.
Verdict file_failure_verdict(const FileToOpen& file, const FileError& error, std::string details) {
    if (error.own_failure) return checker_failure(std::move(details));
    const VerdictKind kind = file.role == FileRole::Output ? VerdictKind::WrongAnswer : VerdictKind::JuryFault;
    Verdict verdict = make_verdict(kind, 0, failure_verdict(file.open_failure), std::move(details));
    verdict.details_quote_jury = kind == VerdictKind::JuryFault;  // the output's path is the contestant's own
    return verdict;
}

const std::string& path_for(const ProtocolCall& call, FileRole role) {
    switch (role) {
    case FileRole::Input: return call.input;
    case FileRole::Answer: return call.answer;
    default: return call.output;
    }
}

// The judging under another protocol: its command line, the same files and
// judging, and the verdict in that protocol's channels. Nothing is written
// into the working directory, and standard error belongs to the protocol.
Verdict judge_for_protocol(const StartupSettings& settings, const ProtocolCall& call, const Judging& judging,
                           const StandardStreams& streams) {
    CheckerFiles files;
    files.max_score = call.full_score.value_or(0);
    std::unique_ptr<Reader> readers[3];
    std::optional<Verdict> failed_open;
    for (int i = 0; i < 3 && settings.files[i].role != FileRole::None; ++i) {
        const FileToOpen& wanted = settings.files[i];
        FileError error;
        if (wanted.role == FileRole::Output && call.output_on_stdin) {
            // Started with standard input closed, the checker never got the
            // output at all: nothing the contestant did.
            if (streams.input_closed) {
                return checker_failure("standard input was closed: the output to judge never reached the checker");
            }
            readers[i] = open_standard_input(error);
        } else {
            readers[i] = open_for_reading(path_for(call, wanted.role).c_str(), error);
        }
        if (readers[i] == nullptr) {
            Verdict failure = file_failure_verdict(
                wanted, error, "cannot open \"" + quote_for_details(path_for(call, wanted.role)) + "\": " + error.why);
            // The checker's own failure outweighs all; a fault of the jury's
            // files outweighs a missing output.
            if (failure.checker_failed) return failure;
            if (!failed_open || failure.kind == VerdictKind::JuryFault) failed_open = std::move(failure);
            continue;
        }
        slot_for(files, wanted.role) = readers[i].get();
    }
    if (failed_open) return std::move(*failed_open);

    Verdict verdict;
    try {
        verdict = judging(files);
    } catch (const std::exception& error) {
        return checker_failure(std::string("the judging failed: ") + error.what());
    }
    if (const int failed = first_failed(readers); failed >= 0) {
        const FileError error = read_error_of(*readers[failed]);
        // Standard input is the testing system's channel, not a file the
        // contestant made: when it breaks off, the output never reached the
        // checker whole.
        if (settings.files[failed].role == FileRole::Output && call.output_on_stdin) {
            return checker_failure("standard input could not be read: " + error.why);
        }
        return file_failure_verdict(settings.files[failed], error, "cannot read: " + error.why);
    }
    return verdict;
}

// The leading options, in any order, each at most once: --max-score=N and
// --jury-details=on|off. They are taken off the front of `arguments`.
// False, with the reason in `error`, for a bad value or a repeated option.
bool read_leading_options(std::vector<std::string>& arguments, std::optional<std::int32_t>& full_score,
                          std::optional<bool>& jury_details, std::string& error) {
    while (!arguments.empty()) {
        const std::string& first = arguments.front();
        bool valid = true;
        if (const auto score = read_max_score_option(first, valid); score || !valid) {
            if (!valid) error = "the full score must be a whole number from 0 to 2147483647";
            if (valid && full_score) error = "--max-score= is given twice";
            if (!error.empty()) return false;
            full_score = score;
        } else if (const auto details = read_jury_details_option(first, valid); details || !valid) {
            if (!valid) error = "--jury-details= takes on or off";
            if (valid && jury_details) error = "--jury-details= is given twice";
            if (!error.empty()) return false;
            jury_details = details;
        } else {
            return true;
        }
        arguments.erase(arguments.begin());
    }
    return true;
}

int run_with_protocol(const Protocol& protocol, const StartupSettings& settings, std::vector<std::string> arguments,
                      const Judging& judging, const StandardStreams& streams) {
#ifdef _WIN32
    // The channels take UTF-8 with LF line ends, never the CR LF of a
    // Windows text stream.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    ProtocolCall call;
    std::string error;
    if (!read_leading_options(arguments, call.full_score, call.jury_details, error) ||
        !protocol.read_call(arguments, call, error)) {
        const FailureChannel channel{protocol.own_failure, protocol.failure_on_output};
        tell_on(channel, std::string(settings.program) + " (" + std::string(protocol.name) + " protocol)",
                channel_text(error));
        return protocol.own_failure;
    }
    if (!call.full_score) call.full_score = fixed_full_score();
    if (!call.jury_details) call.jury_details = fixed_jury_details();
    return protocol.deliver(judge_for_protocol(settings, call, judging, streams), call);
}

constexpr std::string_view kProtocolOption = "--protocol=";

// Takes the checker's own options ("--<name>=<value>", checker_settings.h)
// from the front of the arguments, after the program's name. False, with
// the reason in `error`, when one is given twice.
bool take_checker_options(const CheckerDefinition& checker, std::vector<std::string>& arguments,
                          CheckerOptions& options, std::string& error) {
    while (arguments.size() > 1) {
        const std::string& argument = arguments[1];
        const CheckerOption* declared = nullptr;
        for (const CheckerOption& option : checker.options) {
            if (option.name.empty()) break;
            const std::string start = "--" + std::string(option.name) + "=";
            if (argument.compare(0, start.size(), start) == 0) declared = &option;
        }
        if (declared == nullptr) return true;
        if (options.find(declared->name) != nullptr) {
            error = "--" + std::string(declared->name) + "= is given twice";
            return false;
        }
        options.values.push_back({declared->name, argument.substr(declared->name.size() + 3)});
        arguments.erase(arguments.begin() + 1);
    }
    return true;
}

// The protocol the arguments name (the first --protocol=), or else the one
// the build fixes; null for the original protocol or an unknown name.
const Protocol* protocol_named_in(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument.compare(0, kProtocolOption.size(), kProtocolOption) == 0) {
            return find_protocol(std::string_view(argument).substr(kProtocolOption.size()));
        }
    }
    return find_protocol(fixed_protocol_name());
}

// run_checker's work, inside its handler. `failure` is set to how the
// chosen protocol learns that the checker failed.
int run_unguarded(const CheckerDefinition& checker, int argc, char** argv, const Judging& unoptioned,
                  const StandardStreams& streams, FailureChannel& failure) {
    const StartupSettings& settings = checker.startup;
    if (print_program_info(checker, argc, argv)) return 0;
    std::vector<std::string> arguments = program_arguments(argc, argv);
    CheckerOptions options;
    std::string bad_option;
    if (!take_checker_options(checker, arguments, options, bad_option)) {
        const Protocol* named = protocol_named_in(arguments);
        FailureChannel channel = failure;
        channel.on_output = named != nullptr && named->failure_on_output;
        tell_on(channel, settings.program, channel_text(bad_option));
        return failure.status;
    }
    // The judging gets the options with its files.
    const Judging judging = [&](CheckerFiles& files) {
        files.options = options;
        return unoptioned(files);
    };
    std::string protocol_name(fixed_protocol_name());
    if (arguments.size() > 1 && arguments[1].compare(0, kProtocolOption.size(), kProtocolOption) == 0) {
        protocol_name = arguments[1].substr(kProtocolOption.size());
        arguments.erase(arguments.begin() + 1);
    } else if (protocol_name.empty()) {
        return run_original(settings, arguments, judging);
    }
    const Protocol* protocol = find_protocol(protocol_name);
    if (protocol == nullptr) {
        write_error(std::string(settings.program) + ": unknown protocol \"" + channel_text(protocol_name) +
                    "\" (known: " + protocol_names() + ")\n");
        return kUnknownProtocol;
    }
    failure = {protocol->own_failure, protocol->failure_on_output};
    set_crash_exit(settings.program, failure.status, failure.on_output);
    arguments.erase(arguments.begin());  // the program's name
    return run_with_protocol(*protocol, settings, std::move(arguments), judging, streams);
}

}  // namespace

int run_checker(const CheckerDefinition& checker, int argc, char** argv, const Judging& judging) {
    const StartupSettings& settings = checker.startup;
    const StandardStreams streams = prepare_process();
    FailureChannel failure;
    set_crash_exit(settings.program, failure.status, failure.on_output);
    try {
        return run_unguarded(checker, argc, argv, judging, streams, failure);
    } catch (const std::exception& error) {
        tell_on(failure, settings.program, error.what());
    } catch (...) {
        tell_on(failure, settings.program, "the checker failed");
    }
    return failure.status;
}

}  // namespace judge

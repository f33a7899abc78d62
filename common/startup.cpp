#include "startup.h"

#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "message.h"
#include "safe_files.h"

namespace judge {

namespace {

// The report's fixed name, in the working directory.
constexpr const char* kReportName = "report";

// Written when the judging itself fails (memory exhausted, for example), so
// that the testing system still finds a verdict instead of an empty report.
constexpr std::string_view kJudgingFailed = " 0 - Помилка перевірки\n";

// One line on standard error, naming the program.
void tell(std::string_view program, const std::string& text) {
    write_error(std::string(program) + ": " + text + "\n");
}

// The report is never written in place: the verdict replaces it as a whole
// (see safe_files.h), so a link named "report" is replaced, not followed.
class ReportFile {
public:
    explicit ReportFile(std::string_view program) : program_(program) {}

    // Removes a report left by an earlier run, or planted: a run that ends
    // before its verdict (killed at a time limit, say) then leaves no report
    // at all rather than a stale one. Whatever this cannot remove is dealt
    // with when the verdict is written.
    void create() {
        std::string ignored;
        remove_stale(kReportName, ignored);
    }

    // Puts the verdict in place. When that fails, no report may stay behind
    // to be read as this run's verdict: the old one is removed if it can be,
    // and the run ends with kExitNoReport.
    void write(std::string_view utf8_line) {
        std::optional<std::string> bytes = to_report_bytes(utf8_line);
        if (!bytes) {
            // Only text built at run time can get here; the tables are checked when built.
            bytes = to_report_bytes(kJudgingFailed);
        }
        std::string error;
        if (replace_file(kReportName, *bytes, error)) return;
        tell(program_, error + "; no verdict was written");
        std::string removal_error;
        if (!remove_stale(kReportName, removal_error)) tell(program_, removal_error);
        failed_ = true;
    }

    int exit_status() const { return failed_ ? kExitNoReport : 0; }

private:
    std::string_view program_;
    bool failed_ = false;
};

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

int run_checker(const StartupSettings& settings, int argc, char** argv, const Judging& judging) {
    const std::string_view program = settings.program;
    const std::vector<std::string> arguments = program_arguments(argc, argv);
    ReportFile report(program);
    CheckerFiles files;
    std::unique_ptr<Reader> readers[3];
    std::string failed_open;  // the verdict of the first file that did not open

    try {
        for (const StartupStep step : settings.steps) {
            if (step == StartupStep::None) break;
            switch (step) {
            case StartupStep::None:
                break;
            case StartupStep::ShowUsageWithoutArguments:
                if (arguments.size() <= 1) {
                    const char* name = argument(arguments, 0);
                    const std::string shown = name != nullptr ? std::string(name) : std::string(program);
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
                    std::string why;
                    readers[i] = open_for_reading(path, why);
                    if (readers[i] == nullptr) {
                        tell(program, "cannot open \"" + std::string(path != nullptr ? path : "") + "\": " + why);
                        if (failed_open.empty()) failed_open = failure_verdict(wanted.open_failure);
                        continue;
                    }
                    Reader* reader = readers[i].get();
                    switch (wanted.role) {
                    case FileRole::Input: files.input = reader; break;
                    case FileRole::Output: files.output = reader; break;
                    case FileRole::Answer: files.answer = reader; break;
                    case FileRole::None: break;
                    }
                }
                break;
            case StartupStep::ReportFailedOpen:
                if (!failed_open.empty()) {
                    report.write(failed_open);
                    return report.exit_status();
                }
                break;
            }
        }

        std::string verdict = judging(files);

        // A file that broke off with a read error was not judged whole: say
        // so rather than judge what happened to be read.
        for (int i = 0; i < 3; ++i) {
            if (readers[i] != nullptr && readers[i]->failed()) {
                tell(program, "read error in argument " + std::to_string(static_cast<int>(settings.files[i].role)));
                verdict = failure_verdict(settings.files[i].open_failure);
                break;
            }
        }
        if (settings.closes_files_after_verdict) {
            for (auto& reader : readers) reader.reset();
        }
        report.write(verdict);
    } catch (const std::exception& error) {
        tell(program, error.what());
        report.write(kJudgingFailed);
    }
    return report.exit_status();
}

// ---------------------------------------------------------------------------
// The start-up rows. seq-judge opens its files before it creates the report
// and reports a file that did not open in its own words (with a Latin "i" in
// them, kept as it has always been). The other three create the report first;
// they read the files listed, and a file that does not open ends the run with
// a score-0 verdict naming it.

namespace {

constexpr std::string_view kInputMissing = " 0 - Не вдалося відкрити вхідний файл!\n";
constexpr std::string_view kOutputMissing = " 0 - Не вдалося відкрити вихідний файл!\n";
constexpr std::string_view kAnswerMissing = " 0 - Не вдалося відкрити файл відповідей!\n";
constexpr std::string_view kSeqOutputMissing = "%2d - Не вдалось вiдкрити вихiдний файл!\n";
constexpr std::string_view kSeqAnswerMissing = "%2d - Не вдалось вiдкрити файл вiдповiдей!\n";

static_assert(cp1251::encodable(kInputMissing) && cp1251::encodable(kOutputMissing) &&
              cp1251::encodable(kAnswerMissing) && cp1251::encodable(kSeqOutputMissing) &&
              cp1251::encodable(kSeqAnswerMissing) && cp1251::encodable(kJudgingFailed));

}  // namespace

const StartupSettings kSeqJudgeStartup{
    "seq-judge",
    {StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::CreateReport, StartupStep::ReportFailedOpen},
    {{FileRole::Output, kSeqOutputMissing}, {FileRole::Answer, kSeqAnswerMissing}},
    true,
    {},
};

// edge-judge never reads the answer file, so it does not open it either.
const StartupSettings kEdgeJudgeStartup{
    "edge-judge",
    {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
    {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}},
    false,
    {},
};

const StartupSettings kVoteJudgeStartup{
    "vote-judge",
    {StartupStep::CreateReport, StartupStep::ParseFullScore, StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
    {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
    false,
    {},
};

const StartupSettings kPermJudgeStartup{
    "perm-judge",
    {StartupStep::ShowUsageWithoutArguments, StartupStep::CreateReport, StartupStep::ParseFullScore,
     StartupStep::OpenFiles, StartupStep::ReportFailedOpen},
    {{FileRole::Input, kInputMissing}, {FileRole::Output, kOutputMissing}, {FileRole::Answer, kAnswerMissing}},
    false,
    "usage: %s <max_score> <input> <output> <ans>\n",
};

}  // namespace judge

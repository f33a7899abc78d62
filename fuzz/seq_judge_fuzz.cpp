// Fuzz target: seq-judge's judging on arbitrary output and answer text,
// checked against the plain reference judgement.
#include <cstdlib>

#include "fast_path_choice.h"
#include "fuzz_input.h"
#include "message.h"
#include "reference_models.h"
#include "verdict_checks.h"
#include "seq_judge.h"

namespace {

bool same_verdict(const judge::SeqVerdict& a, const judge::SeqVerdict& b) {
    return a.outcome == b.outcome && a.position == b.position;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    judge::choose_fuzz_fast_paths();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const judge::FuzzCase fuzz_case = judge::split_fuzz_input(data, size);
    judge::Reader output = fuzz_case.reader(fuzz_case.output);
    judge::Reader answer = fuzz_case.reader(fuzz_case.answer);
    const judge::SeqVerdict verdict = judge::judge_sequences(output, answer);
    const std::string line = judge::seq_report_line(verdict, fuzz_case.max_score);
    // Exactly one verdict line, writable in the report's code page.
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) std::abort();
    if (!judge::to_report_bytes(line)) std::abort();
    judge::check_verdict_value(judge::seq_verdict(verdict, fuzz_case.max_score), line);

    const judge::SeqVerdict expected = judge::reference::judge_sequences(fuzz_case.output, fuzz_case.answer);
    judge::require_same(same_verdict(verdict, expected), "verdict");
    judge::require_same(line == judge::seq_report_line(expected, fuzz_case.max_score), "report line");
    return 0;
}

// SPDX-License-Identifier: MIT
// Fuzz target: seq-judge's judging on arbitrary output and answer text,
// checked against the plain reference judgement.
#include <cstdlib>

#include "fuzz_input.h"
#include "reference_models.h"
#include "verdict_checks.h"
#include "seq_judge.h"

namespace {

// Only the outcome and the position are compared; the report lines built from the two verdicts are
// compared separately below.
bool same_verdict(const judge::SeqVerdict& a, const judge::SeqVerdict& b) {
    return a.outcome == b.outcome && a.position == b.position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzz bytes become the texts and a max_score. The real judging reads those texts through
    // Readers, while the reference works on the whole strings.
    const judge::FuzzCase fuzz_case = judge::split_fuzz_input(data, size);
    judge::Reader output = fuzz_case.reader(fuzz_case.output);
    judge::Reader answer = fuzz_case.reader(fuzz_case.answer);
    const judge::SeqVerdict verdict = judge::judge_sequences(output, answer);
    const std::string line = judge::seq_report_line(verdict, fuzz_case.max_score);
    // Before any comparison, the real line and verdict must pass the checks every verdict must
    // meet: one line that ends in a line end, writable in the report's code page, with share and
    // kind agreeing.
    judge::check_judged(line, judge::seq_verdict(verdict, fuzz_case.max_score), judge::LineEnd::Always);

    const judge::SeqVerdict expected = judge::reference::judge_sequences(fuzz_case.output, fuzz_case.answer);
    judge::require_same(same_verdict(verdict, expected), "verdict");
    judge::require_same(line == judge::seq_report_line(expected, fuzz_case.max_score), "report line");
    return 0;
}

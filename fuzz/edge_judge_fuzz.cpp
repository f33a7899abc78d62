// SPDX-License-Identifier: MIT
// Fuzz target: edge-judge's judging on arbitrary input and output, checked
// against the plain reference judgement.
#include <cstdlib>

#include "edge_judge.h"
#include "fuzz_input.h"
#include "reference_models.h"
#include "verdict_checks.h"

namespace {

bool same_verdict(const judge::EdgeVerdict& a, const judge::EdgeVerdict& b) {
    return a.outcome == b.outcome && a.accepted == b.accepted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const judge::FuzzCase fuzz_case = judge::split_fuzz_input(data, size);
    judge::Reader input = fuzz_case.reader(fuzz_case.input);
    judge::Reader output = fuzz_case.reader(fuzz_case.output);
    const judge::EdgeVerdict verdict = judge::judge_edges(input, output);
    const std::string line = judge::edge_report_line(verdict, fuzz_case.max_score);
    judge::check_judged(line, judge::edge_verdict(verdict, fuzz_case.max_score), judge::LineEnd::Always);

    const judge::EdgeVerdict expected = judge::reference::judge_edges(fuzz_case.input, fuzz_case.output);
    judge::require_same(same_verdict(verdict, expected), "verdict");
    // The pairs read by a second thread, with 64-bit queue indices: the same
    // verdict.
    judge::Reader input_again = fuzz_case.reader(fuzz_case.input);
    judge::Reader output_again = fuzz_case.reader(fuzz_case.output);
    const judge::EdgeVerdict other_way =
        judge::judge_edges(input_again, output_again, {judge::OutputReading::SecondThread, true});
    judge::require_same(same_verdict(other_way, expected), "verdict with the pairs read by a second thread");
    judge::require_same(line == judge::edge_report_line(expected, fuzz_case.max_score), "report line");
    return 0;
}

// SPDX-License-Identifier: MIT
// Fuzz target: perm-judge's judging on arbitrary input, output and answer,
// checked against the plain reference judgement.
#include <cstdlib>

#include "fuzz_input.h"
#include "perm_judge.h"
#include "reference_models.h"
#include "verdict_checks.h"

namespace {

bool same_verdict(const judge::PermVerdict& a, const judge::PermVerdict& b) {
    return a.outcome == b.outcome && a.claimed_res == b.claimed_res && a.cost == b.cost &&
           a.real_answer == b.real_answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const judge::FuzzCase fuzz_case = judge::split_fuzz_input(data, size);
    judge::Reader input = fuzz_case.reader(fuzz_case.input);
    judge::Reader output = fuzz_case.reader(fuzz_case.output);
    judge::Reader answer = fuzz_case.reader(fuzz_case.answer);
    const judge::PermVerdict verdict = judge::judge_permutation(input, output, answer);
    const std::string line = judge::perm_report_line(verdict, fuzz_case.max_score);

    const judge::PermVerdict expected =
        judge::reference::judge_permutation(fuzz_case.input, fuzz_case.output, fuzz_case.answer);
    judge::require_same(same_verdict(verdict, expected), "verdict");
    judge::require_same(line == judge::perm_report_line(expected, fuzz_case.max_score), "report line");

    // The guarded judging gives the same line; its guard's text would mean it threw.
    judge::Reader input_again = fuzz_case.reader(fuzz_case.input);
    judge::Reader output_again = fuzz_case.reader(fuzz_case.output);
    judge::Reader answer_again = fuzz_case.reader(fuzz_case.answer);
    const judge::Verdict guarded = judge::perm_judgement(input_again, output_again, answer_again, fuzz_case.max_score);
    judge::require_same(guarded.report_line == line, "guarded report line");
    judge::check_judged(line, guarded, judge::LineEnd::Optional);
    // A cost of any length reaches the other channels cut short.
    if (guarded.message.size() > 400) std::abort();
    return 0;
}

// SPDX-License-Identifier: MIT
// Fuzz target: vote-judge's judging on arbitrary input, answer and output,
// checked against the plain reference judgement.
#include <cstdlib>

#include "fuzz_input.h"
#include "reference_models.h"
#include "verdict_checks.h"
#include "vote_judge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The real judging reads input, answer and output through Readers; the reference below gets
    // the same whole texts.
    const judge::FuzzCase fuzz_case = judge::split_fuzz_input(data, size);
    judge::Reader input = fuzz_case.reader(fuzz_case.input);
    judge::Reader answer = fuzz_case.reader(fuzz_case.answer);
    judge::Reader output = fuzz_case.reader(fuzz_case.output);
    const judge::VoteVerdict verdict = judge::judge_votes(input, answer, output);
    const std::string line = judge::vote_report_line(verdict, fuzz_case.max_score);
    // vote-judge's report line must end in exactly one line end.
    judge::check_judged(line, judge::vote_verdict(verdict, fuzz_case.max_score), judge::LineEnd::Always);

    const judge::VoteVerdict expected =
        judge::reference::judge_votes(fuzz_case.input, fuzz_case.answer, fuzz_case.output);
    // Unlike the seq target, the whole VoteVerdict is compared with ==, and the report line is
    // then compared separately.
    judge::require_same(verdict == expected, "verdict");
    judge::require_same(line == judge::vote_report_line(expected, fuzz_case.max_score), "report line");
    return 0;
}

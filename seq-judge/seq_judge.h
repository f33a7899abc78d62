// SPDX-License-Identifier: MIT
// seq-judge: the contestant's output and the jury's answer compared as two
// sequences of integers, number by number, in constant memory.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/reader.h"
#include "verdicts/verdict.h"

namespace judge {

enum class SeqOutcome {
    AllMatch,       // both sequences ended together, every number equal
    CountDiffers,   // one of them ended first
    Unreadable,     // the output holds something that is not a number
    NumbersDiffer,  // two numbers differ (or the answer holds a non-number)
};

struct SeqVerdict {
    SeqOutcome outcome = SeqOutcome::AllMatch;
    std::int64_t position = 0;  // 1-based position of the step that decided
    // For the jury: the answer holds something that is not a number there.
    bool answer_unreadable = false;
    // For the jury, with NumbersDiffer: the starts of the two numbers as
    // written, each cut after a few dozen characters ("..." marks a cut).
    std::string output_number{};
    std::string answer_number{};
};

// Compares the two files from their current position to the first difference.
SeqVerdict judge_sequences(Reader& output, Reader& answer);

// The verdict line for the report, as UTF-8 text.
std::string seq_report_line(const SeqVerdict& verdict, std::int32_t maxscore);

// The whole verdict: the report line, its kind and the jury's details.
Verdict seq_verdict(const SeqVerdict& verdict, std::int32_t maxscore);

}  // namespace judge

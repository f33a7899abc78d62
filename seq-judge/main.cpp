// SPDX-License-Identifier: MIT
#include "seq_judge.h"
#include "definition.h"
#include "frame/startup.h"

int main(int argc, char** argv) {
    return judge::run_checker(judge::kSeqJudge, argc, argv, [](judge::CheckerFiles& files) {
        // Compares both files number by number, stopping at the first difference or where either
        // file ends.
        const judge::SeqVerdict verdict = judge::judge_sequences(*files.output, *files.answer);
        // Full score goes only to an Accepted verdict; every other kind scores zero.
        return judge::seq_verdict(verdict, files.max_score);
    });
}

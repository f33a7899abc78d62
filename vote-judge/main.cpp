// SPDX-License-Identifier: MIT
#include "frame/startup.h"
#include "vote_judge.h"

int main(int argc, char** argv) {
    return judge::run_checker(judge::kVoteJudgeStartup, argc, argv, [](judge::CheckerFiles& files) {
        // judge_election takes the answer before the output, unlike the order in which the files
        // are opened.
        const judge::VoteJudgement judgement = judge::judge_election(*files.input, *files.answer, *files.output);
        // Without a count in the answer, any verdict becomes a jury fault scoring 0.
        return judge::vote_verdict(judgement, files.max_score);
    });
}

// SPDX-License-Identifier: MIT
#include "definition.h"
#include "frame/startup.h"
#include "vote_judge.h"

int main(int argc, char** argv) {
    return judge::run_checker(judge::kVoteJudge, argc, argv, [](judge::CheckerFiles& files) {
        const judge::VoteVerdict verdict = judge::judge_votes(*files.input, *files.answer, *files.output);
        return judge::vote_verdict(verdict, files.max_score);
    });
}

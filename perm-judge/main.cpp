// SPDX-License-Identifier: MIT
#include "perm_judge.h"
#include "definition.h"
#include "frame/startup.h"

int main(int argc, char** argv) {
    // run_checker handles usage, the report and file opening as kPermJudge orders them;
    // perm_judgement turns any exception into a verdict.
    return judge::run_checker(judge::kPermJudge, argc, argv, [](judge::CheckerFiles& files) {
        return judge::perm_judgement(*files.input, *files.output, *files.answer, files.max_score);
    });
}

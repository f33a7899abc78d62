// SPDX-License-Identifier: MIT
#include "edge_judge.h"
#include "definition.h"
#include "frame/startup.h"

int main(int argc, char** argv) {
    return judge::run_checker(judge::kEdgeJudge, argc, argv, [](judge::CheckerFiles& files) {
        // Judges from the input and output files only; edge_verdict then turns the verdict and the
        // full score into the checker's result.
        const judge::EdgeVerdict verdict = judge::judge_edges(*files.input, *files.output);
        return judge::edge_verdict(verdict, files.max_score);
    });
}

// SPDX-License-Identifier: MIT
// Reference judgements: each checker's verdict worked out the straightforward
// way from the whole texts, step by step as the checker's rules read, with
// no fast path, no batching, no clever replay. The fuzz targets check the
// real judging against them.
#pragma once

#include <string>

#include "edge_judge.h"
#include "perm_judge.h"
#include "seq_judge.h"
#include "vote_judge.h"

namespace judge::reference {

SeqVerdict judge_sequences(const std::string& output, const std::string& answer);
EdgeVerdict judge_edges(const std::string& input, const std::string& output);
VoteVerdict judge_votes(const std::string& input, const std::string& answer, const std::string& output);
PermVerdict judge_permutation(const std::string& input, const std::string& output, const std::string& answer);

}  // namespace judge::reference

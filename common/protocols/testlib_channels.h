// SPDX-License-Identifier: MIT
// The channels of the testlib protocol (standard error and output, the
// result file, -appes XML), shared by the protocols that read the same
// command line and differ only in their exit statuses: testlib's own 0, 1,
// 2, 3, 7 and Contester's 0xAC, 0xAB, 0xAA, 0xA3.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocols/protocol.h"

namespace judge {

struct TestlibExitTable {
    int accepted;
    int wrong_answer;
    int presentation_error;
    int fail;
    // The status for absolute points; none where the system has no such
    // status, and a partial answer is then a wrong answer.
    std::optional<int> points;
};

// Reads <input> <output> <answer> [<result-file> [-appes]]. The fifth
// argument, when given, is -appes in any case (testlib takes -appes and
// -APPES); anything else is refused, as testlib refuses it.
bool read_testlib_files(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error);

// Tells the verdict on the testlib channels; returns its status in `exits`.
int deliver_testlib_channels(const Verdict& verdict, const ProtocolCall& call, const TestlibExitTable& exits);

}  // namespace judge

// SPDX-License-Identifier: MIT
// The protocol of Contester, the Windows testing system that runs testlib
// checkers built for it (testlib's CONTESTER mode):
//     <checker> <input> <output> <answer> [<result-file> [-appes]]
// The channels are testlib's (testlib_channels.h); only the exit statuses
// differ: 0xAC accepted, 0xAB wrong answer, 0xAA presentation error, 0xA3
// the checker's failure. Contester has no status for points, so a partial
// answer is a wrong answer, and --max-score=N is refused.
#include "protocols/protocol.h"
#include "protocols/testlib_channels.h"

namespace judge {

namespace {

enum ContesterExit { kContesterAccepted = 0xAC, kContesterWrong = 0xAB, kContesterFormat = 0xAA, kContesterFailed = 0xA3 };

constexpr TestlibExitTable kContesterExits{kContesterAccepted, kContesterWrong, kContesterFormat, kContesterFailed,
                                           std::nullopt};

bool read_contester_call(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    return refuse_full_score(call, "Contester has no exit status for points: --max-score=N is not for it", error) &&
           read_testlib_files(arguments, call, error);
}

int deliver_contester(const Verdict& verdict, const ProtocolCall& call) {
    return deliver_testlib_channels(verdict, call, kContesterExits);
}

}  // namespace

const Protocol protocols::contester{
    "contester", "<input> <output> <answer> [<result-file> [-appes]]",
    read_contester_call, deliver_contester, kContesterFailed};

}  // namespace judge

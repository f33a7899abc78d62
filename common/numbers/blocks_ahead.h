// SPDX-License-Identifier: MIT
// Blocks of a file's contents made ready by a second thread ahead of the
// thread that uses them, so that reading one file and judging what was read
// share two processors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "numbers/reader.h"

namespace judge {

// Which thread reads a large output: a second one beside the judging, or the
// judging's own. The verdict is the same either way; tests hold each way to
// that.
enum class OutputReading {
    Automatic,     // a second thread for an output of many numbers on a machine of several processors
    SameThread,    // the judging's own thread
    SecondThread,  // a second thread whatever the size (the judging's own if none can start)
};

// Whether `reading` has `numbers` numbers of `output` read by a second
// thread. Automatically only from a source that never waits for a writer:
// once the judging has decided, it waits for the second thread to finish
// the block in hand, and a pipe whose writer neither writes nor closes
// would hold it there.
bool second_thread_for(OutputReading reading, const Reader& output, std::uint64_t numbers);

// A ring of `slots` slots that a second thread fills, one block after
// another, while the judging takes them in the same order. `fill(slot)`
// fills the slot with the next block and says whether another one follows;
// it runs on the second thread and only there, so what it reads and writes
// belongs to that thread until stop().
//
// Starting the thread may fail (no threads left, a sandbox that allows
// none), and a build with CHECKERS_SINGLE_THREAD defined never starts one;
// running() then says false and the caller fills its blocks itself.
class BlocksAhead {
public:
    BlocksAhead(std::size_t slots, std::function<bool(std::size_t)> fill);
    ~BlocksAhead();
    BlocksAhead(const BlocksAhead&) = delete;
    BlocksAhead& operator=(const BlocksAhead&) = delete;

    // Whether this process may run on more than one processor, so that a
    // second thread would run beside the first rather than take turns.
    static bool second_processor();

    // Whether a second thread fills the blocks.
    bool running() const { return state_ != nullptr; }

    // Waits for the next block and returns its slot, which stays the
    // caller's until the next call. Only while running() and while another
    // block follows the last one taken. An exception thrown by `fill` is
    // thrown here, in place of the block it was filling.
    std::size_t next();

    // Stops the second thread once it has finished the block in hand, and
    // waits for it. Afterwards everything `fill` used is the caller's again.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace judge

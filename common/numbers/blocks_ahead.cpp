// SPDX-License-Identifier: MIT
#include "numbers/blocks_ahead.h"

#include <exception>
#include <utility>

#ifndef CHECKERS_SINGLE_THREAD
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif
#endif

namespace judge {

namespace {

// Below this many numbers a second thread costs about what it saves.
constexpr std::uint64_t kNumbersForSecondThread = 131072;

}  // namespace

bool second_thread_for(OutputReading reading, const Reader& output, std::uint64_t numbers) {
    switch (reading) {
    case OutputReading::SameThread: return false;
    case OutputReading::SecondThread: return true;
    case OutputReading::Automatic: break;
    }
    return numbers >= kNumbersForSecondThread && output.never_waits() && BlocksAhead::second_processor();
}

#ifdef CHECKERS_SINGLE_THREAD

struct BlocksAhead::State {};

bool BlocksAhead::second_processor() { return false; }

BlocksAhead::BlocksAhead(std::size_t, std::function<bool(std::size_t)>) {}
BlocksAhead::~BlocksAhead() = default;
std::size_t BlocksAhead::next() { return 0; }
void BlocksAhead::stop() {}

#else

struct BlocksAhead::State {
    State(std::size_t slot_count, std::function<bool(std::size_t)> filler)
        : slots(slot_count), fill(std::move(filler)) {}

    const std::size_t slots;
    const std::function<bool(std::size_t)> fill;
    std::mutex mutex;
    std::condition_variable filled;  // a block is ready
    std::condition_variable freed;   // a slot was handed back, or stop
    std::size_t ready = 0;           // blocks filled
    std::size_t taken = 0;           // blocks handed back by the caller
    bool holding = false;            // the caller holds block `taken`
    bool stopping = false;
    std::exception_ptr failure;      // thrown by fill in place of block `ready`
    std::thread thread;              // last: started once the rest is set

    void run() {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                freed.wait(lock, [this] { return stopping || ready - taken < slots; });
                if (stopping) return;
                slot = ready % slots;
            }
            bool more = false;
            std::exception_ptr thrown;
            try {
                more = fill(slot);
            } catch (...) {
                thrown = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (thrown) {
                    failure = std::move(thrown);
                } else {
                    ++ready;
                }
            }
            filled.notify_one();
            if (!more || failure) return;
        }
    }
};

bool BlocksAhead::second_processor() {
#if defined(__linux__)
    // The processors this process may use, which a testing system may have
    // narrowed to one.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed) > 1;
#endif
    return std::thread::hardware_concurrency() != 1;  // 0: unknown
}

BlocksAhead::BlocksAhead(std::size_t slots, std::function<bool(std::size_t)> fill)
    : state_(new State(slots, std::move(fill))) {
    try {
        state_->thread = std::thread([state = state_.get()] { state->run(); });
    } catch (const std::system_error&) {
        state_.reset();  // no thread to be had: the caller fills its blocks
    }
}

BlocksAhead::~BlocksAhead() { stop(); }

std::size_t BlocksAhead::next() {
    State& state = *state_;
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.holding) {
        ++state.taken;
        state.holding = false;
        state.freed.notify_one();
    }
    state.filled.wait(lock, [&state] { return state.ready > state.taken || state.failure; });
    if (state.ready == state.taken) std::rethrow_exception(state.failure);
    state.holding = true;
    return state.taken % state.slots;
}

void BlocksAhead::stop() {
    if (!state_ || !state_->thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->freed.notify_one();
    state_->thread.join();
}

#endif

}  // namespace judge

/*
 * Tests the repeating keep-awake request with a callback that records each on or off state in
 * place of a call to the system, on a thread pool of four. The recorder is held by shared pointer
 * and locked, because rounds can arrive from other threads while the test reads. Tests wait for a
 * number of recorded calls, not for a fixed time, and then check the order of the states and that
 * nothing runs after destruction.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "gui/mac/KeepAwake.h"

namespace keep_awake_test {

using lumo::gui::KeepAwake;

// What the keep-awake asked for, in order.
struct Recorder {
    // Guards `states`, which the callback appends to while the test thread reads it.
    std::mutex mutex;
    std::vector<bool> states;

    void add(bool on) {
        std::lock_guard<std::mutex> lock(mutex);
        states.push_back(on);
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return states.size();
    }
    // Returns a snapshot, so a test can walk through the states while further ones may still
    // arrive.
    std::vector<bool> copy() {
        std::lock_guard<std::mutex> lock(mutex);
        return states;
    }
};

// The 20 second deadline turns a schedule that has stopped into a failed assertion instead of a
// test that hangs. The condition is tried before the clock, so one that already holds succeeds at
// once.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

class KeepAwakeTest : public ::testing::Test {
protected:
    void SetUp() override { lumo::testkit::usePool(4); }
};

TEST_F(KeepAwakeTest, DisabledDoesNothingEnabledRepeatsUntilCleared) {
    auto recorder = std::make_shared<Recorder>();
    {
        KeepAwake awake([recorder](bool on) { recorder->add(on); }, 0.01);
        awake.setEnabled(false);
        // Disabling something that was never enabled still reports false once. That call is
        // states[0] in the checks below.
        EXPECT_EQ(recorder->copy(), std::vector<bool>({false}));
        awake.setEnabled(true);  // at once, then every period
        // No wait is needed here: setEnabled(true) makes its first call before it returns, so
        // index 1 already exists.
        EXPECT_GE(recorder->count(), 2u);
        EXPECT_TRUE(recorder->copy()[1]);
        ASSERT_TRUE(waitUntil([&] { return recorder->count() >= 5; }));
        awake.setEnabled(false);
        const std::vector<bool> states = recorder->copy();
        EXPECT_FALSE(states.back());
        // Leaves out the first and the last state, which are both false. For false, true, true,
        // true, false it checks indices 1 to 3.
        for (size_t i = 1; i + 1 < states.size(); ++i) {
            EXPECT_TRUE(states[i]) << i;
        }
    }
    // The destructor lifts the suspension last.
    EXPECT_FALSE(recorder->copy().back());
}

TEST_F(KeepAwakeTest, DestroyedWhileEnabledRunsNoMoreRounds) {
    auto recorder = std::make_shared<Recorder>();
    // Atomic because the callback may read the flag on another thread while the test sets it. Both
    // are declared before the keep-awake and so outlive it.
    std::atomic<bool> destroyed{false};
    std::atomic<int> roundsAfterDestruction{0};
    {
        KeepAwake awake(
            [recorder, &destroyed, &roundsAfterDestruction](bool on) {
                if (destroyed.load()) {
                    ++roundsAfterDestruction;
                }
                recorder->add(on);
            },
            0.001);
        awake.setEnabled(true);
        ASSERT_TRUE(waitUntil([&] { return recorder->count() >= 3; }));
    }
    // Set only after the inner scope has ended, so the destructor's own closing call isn't counted
    // as a late round.
    destroyed = true;
    // A round that outlived the destructor would reach the freed keep-awake (the address
    // sanitizer reports it) and count here; the pool is drained to let it show.
    lumo::testkit::usePool(4);
    EXPECT_EQ(roundsAfterDestruction.load(), 0);
}

}  // namespace keep_awake_test

/*
 * Tests on which thread and at what moment signal slots run, depending on the signal's mode and
 * the emitting thread. The fixture makes the test thread the GUI thread. Queued emissions stay
 * pending until a test drains the main-thread caller or pumps the run loop, so the tests can check
 * the state before and after delivery.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/AutoSignal.h"
#include "gui/testing/TestApplication.h"

namespace auto_signal_test {

using lumo::gui::AutoSignal;
using lumo::gui::CoalescingAutoSignal;
using lumo::util::Signal0;
using lumo::util::Signal1;

class AutoSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        lumo::eos::mainThreadCaller();
    }
    void TearDown() override {
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }

    template <class Predicate>
    bool pumpUntil(Predicate done) {
        return lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), done);
    }

    // Runs queued jobs directly, without turning the run loop, so a test controls exactly when
    // delivery happens.
    void drain() { lumo::eos::mainThreadCaller()->processJobs(); }
};

TEST_F(AutoSignalTest, EachModeRunsItsSlotsDirectlyOrLater) {
    struct Case {
        int mode;
        bool directOnGuiThread;
    };
    // On the GUI thread modes 0 and 2 call the slot inside emit, while mode 1 leaves it for the
    // drain. The second check also catches a direct call that is delivered again later.
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        AutoSignal<Signal1<int>> signal(c.mode);
        std::vector<int> received;
        signal.connect([&](const int& value) { received.push_back(value); });
        signal.emit(7);
        EXPECT_EQ(received.size(), c.directOnGuiThread ? 1u : 0u) << "mode " << c.mode;
        drain();
        EXPECT_EQ(received, std::vector<int>({7})) << "mode " << c.mode;
    }
}

TEST_F(AutoSignalTest, AnEmissionFromAnotherThreadRunsItsSlotsOnTheGuiThread) {
    for (int mode : {0, 1, 2}) {
        AutoSignal<Signal0> signal(mode);
        std::atomic<bool> onGuiThread{false};
        std::atomic<int> calls{0};
        signal.connect([&] {
            onGuiThread = lumo::gui::application()->isGuiThread();
            ++calls;
        });
        std::thread worker([&] { signal.emit(); });
        // The GUI thread waits for the emitter: a blocking hand-over would never return here.
        worker.join();
        // The GUI thread has not served its queue yet, so a nonzero count would mean that the slot
        // ran on the worker, whatever the mode.
        EXPECT_EQ(calls.load(), 0) << "mode " << mode;
        EXPECT_TRUE(pumpUntil([&] { return calls.load() == 1; })) << "mode " << mode;
        EXPECT_TRUE(onGuiThread) << "mode " << mode;
    }
}

TEST_F(AutoSignalTest, AnEmissionQueuedForADestroyedSignalIsDropped) {
    int calls = 0;
    {
        AutoSignal<Signal0> signal(1);
        signal.connect([&] { ++calls; });
        signal.emit();
    }
    // The job is still queued when the signal dies, so running it must neither call the slot nor
    // touch the destroyed signal.
    drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(AutoSignalTest, NotificationsCoalesceUntilTheSlotRuns) {
    CoalescingAutoSignal<Signal0> signal(1);
    int calls = 0;
    signal.connectCoalesced([&] {
        ++calls;
        // Without this condition the slot would notify again on every run, and the last drain
        // would find a further call.
        if (calls == 1) {
            signal.notify();  // after the slot started: a further emission
        }
    });
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back([&] { signal.notify(); });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    drain();
    // Three notifications gave one call. The one sent from inside the slot stays queued, because
    // this drain doesn't serve jobs added while it runs.
    EXPECT_EQ(calls, 1);
    drain();
    EXPECT_EQ(calls, 2);
    drain();
    EXPECT_EQ(calls, 2);
}

// No fixture installs an application here, so even mode 1, which queues on a GUI thread, calls its
// slot inside emit.
TEST(AutoSignalWithoutApplicationTest, EmitsDirectlyWhenThereIsNoGuiThread) {
    AutoSignal<Signal0> signal(1);
    int calls = 0;
    signal.connect([&] { ++calls; });
    signal.emit();
    EXPECT_EQ(calls, 1);
}

}  // namespace auto_signal_test

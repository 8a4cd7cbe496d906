/*
 * Exercises ViewportTimers with a hand-driven clock and a queue that plays the GUI thread, so that
 * due times and the hand-over can be checked without real delays. A callable that falls due is
 * posted to the GuiQueue and runs when the test calls runAll. The posting comes from another
 * thread, so the tests wait with awaitPosted before they run the queue. The last test goes through
 * the main thread caller and a pumped run loop instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/ViewportTimers.h"
#include "gui/testing/ManualTimerClock.h"
#include "gui/testing/TestApplication.h"

namespace viewport_timers_test {

using lumo::gui::TimerClock;
using lumo::gui::ViewportTimers;
using lumo::gui::testing::ManualClock;
using lumo::util::Function0;

// Bounds a failing wait; a passing test waits no longer than the posting takes.
constexpr auto kPatience = std::chrono::seconds(30);

// Stands for the GUI thread: the timers hand their callables to it, the test runs them.
class GuiQueue {
public:
    void post(const Function0<void>& f) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(f);
        _posted.notify_all();
    }
    // Counts what is queued now, not what was ever posted: once runAll has emptied the queue,
    // awaitPosted(1) waits for a new post. A timeout gives false, so a lost post fails the test
    // instead of hanging it.
    bool awaitPosted(size_t count) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _posted.wait_for(lock, kPatience, [&] { return _queue.size() >= count; });
    }
    void runAll() {
        std::vector<Function0<void>> queue;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Taking the queue out under the lock and running it unlocked lets the timer thread
            // post while a callable runs. What arrives meanwhile stays for the next runAll.
            queue.swap(_queue);
        }
        for (const Function0<void>& f : queue) {
            f();
        }
    }
    // The poster keeps a pointer to this queue, so the queue must outlive the timers that use it.
    ViewportTimers::Poster poster() {
        return [this](const Function0<void>& f) { post(f); };
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::vector<Function0<void>> _queue;
};

class ViewportTimersTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000000);
    GuiQueue gui;
};

TEST_F(ViewportTimersTest, AZeroDelayTimerRunsOnceOnTheGuiThread) {
    ViewportTimers timers(gui.poster(), clock);
    int runs = 0;
    ViewportTimers::Handle handle = timers.startTimer([&] { ++runs; }, 0);
    EXPECT_TRUE(timers.isTimerActive(handle));
    ASSERT_TRUE(gui.awaitPosted(1));
    EXPECT_EQ(runs, 0);
    gui.runAll();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timers.isTimerActive(handle));
    EXPECT_EQ(handle->id(), -1);
    gui.runAll();
    EXPECT_EQ(runs, 1);
}

TEST_F(ViewportTimersTest, DueTimesCountInWholeMillisecondsOfTheClock) {
    ViewportTimers timers(gui.poster(), clock);
    std::vector<int> order;
    timers.startTimer([&] { order.push_back(1); }, 0.0015);
    timers.startTimer([&] { order.push_back(2); }, 0.001);
    // 1.5 ms is cut to 1 ms, so both timers are due at 1000001 and run in the order they were
    // started. With the fraction kept, the second one would come first.
    EXPECT_EQ(clock->awaitSleeps(1), 1);
    clock->advance(1);
    ASSERT_TRUE(gui.awaitPosted(2));
    gui.runAll();
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(ViewportTimersTest, ATimerStoppedBeforeOrAfterItWasHandedOverNeverRuns) {
    ViewportTimers timers(gui.poster(), clock);
    int runs = 0;
    ViewportTimers::Handle early = timers.startTimer([&] { ++runs; }, 5);
    timers.stopTimer(early);
    EXPECT_FALSE(timers.isTimerActive(early));
    ViewportTimers::Handle late = timers.startTimer([&] { ++runs; }, 0);
    ASSERT_TRUE(gui.awaitPosted(1));
    // The callable is already in the queue, so the cancellation has to take effect when runAll
    // calls it.
    late->cancel();
    EXPECT_FALSE(late->isActive());
    clock->advance(5000);
    gui.runAll();
    EXPECT_EQ(runs, 0);
    timers.stopTimer(late);
    timers.stopTimer(ViewportTimers::Handle());
}

TEST_F(ViewportTimersTest, AHandedOverTimerLetsTheThreadSleepInsteadOfPolling) {
    ViewportTimers timers(gui.poster(), clock);
    timers.startTimer([] {}, 0);
    ASSERT_TRUE(gui.awaitPosted(1));
    EXPECT_EQ(clock->awaitSleeps(1), 10000);
    // The first timer still waits for the GUI thread; the next sleep is the new timer's 2 s,
    // not a zero that would make the thread spin until the GUI thread came.
    size_t sleeps = clock->sleeps();
    timers.startTimer([] {}, 2);
    EXPECT_EQ(clock->awaitSleeps(sleeps + 1), 2000);
}

TEST_F(ViewportTimersTest, ACallableMayStartAndStopTimers) {
    ViewportTimers timers(gui.poster(), clock);
    std::vector<std::string> ran;
    ViewportTimers::Handle victim = timers.startTimer([&] { ran.push_back("victim"); }, 10);
    timers.startTimer(
        [&] {
            ran.push_back("first");
            timers.stopTimer(victim);
            timers.startTimer([&] { ran.push_back("second"); }, 0);
        },
        0);
    ASSERT_TRUE(gui.awaitPosted(1));
    gui.runAll();
    // The clock has not moved and the victim is due after 10 s, so this post is the second
    // timer's.
    ASSERT_TRUE(gui.awaitPosted(1));
    clock->advance(10000);
    gui.runAll();
    EXPECT_EQ(ran, std::vector<std::string>({"first", "second"}));
}

TEST_F(ViewportTimersTest, DestroyingTheTimersEndsTheThreadAndSilencesHandedOverCallables) {
    int runs = 0;
    ViewportTimers::Handle pending;
    {
        ViewportTimers timers(gui.poster(), clock);
        timers.startTimer([&] { ++runs; }, 0);
        pending = timers.startTimer([&] { ++runs; }, 60);
        ASSERT_TRUE(gui.awaitPosted(1));
    }
    // The handle outlives the timers and must still answer, and accept a cancel, after they are
    // gone.
    EXPECT_FALSE(pending->isActive());
    pending->cancel();
    gui.runAll();
    EXPECT_EQ(runs, 0);
}

TEST(ViewportTimersOnTheApplicationTest, TimersRunThroughTheMainThreadCaller) {
    lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
    // The caller is set up before the timers exist and released after their block has ended; the
    // application goes last.
    lumo::eos::mainThreadCaller();
    {
        ViewportTimers timers;
        bool ran = false;
        timers.startTimer([&] { ran = true; }, 0);
        EXPECT_TRUE(
            lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] { return ran; }));
    }
    lumo::eos::releaseMainThreadCaller();
    lumo::gui::releaseApplication();
}

}  // namespace viewport_timers_test

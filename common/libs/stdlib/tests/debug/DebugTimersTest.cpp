/*
 * Tests the lap stopwatch, the timers kept per thread, and the unit that relays thread pool tasks
 * and reports to observers. The stopwatch tests swap in a clock that moves only by hand, so they
 * need no sleeping. The relay test connects an Events object to the unit's signals and waits for a
 * number of events before it looks at them. The clock and the unit are shared by the process, so
 * each test puts them away again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/LapStopwatch.h"
#include "common/libs/stdlib/debug/ThreadDebugUnit.h"
#include "common/libs/stdlib/debug/ThreadTimers.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace {

// A clock that advances only when the test says so, in ticks of 3/2 nanoseconds.
std::atomic<uint64_t> s_ticks{0};
uint64_t testTicks() {
    return s_ticks.load();
}

class InjectedClock {
public:
    // The clock's 3 and 2 are the nanoseconds per tick as a fraction: 2 ticks make 3 nanoseconds.
    InjectedClock() { LapStopwatch::setClock(TickClock{&testTicks, 3, 2}); }
    // Takes the test clock out again so that later tests do not run on it.
    ~InjectedClock() { LapStopwatch::setClock(TickClock{nullptr, 0, 0}); }
    // Advances by `ms` milliseconds.
    void advance(uint64_t ms) { s_ticks += ms * 1000000 * 2 / 3; }
};

// What a connected observer saw, with a wait for a number of events.
class Events {
public:
    // Signals may arrive on pool threads, so the list is changed only under the lock.
    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(_mutex);
        _events.push_back(event);
        _changed.notify_all();
    }
    // Returns a copy of all events so far. After 60 seconds it returns even with fewer than asked
    // for, so callers check the size before they index.
    std::vector<std::string> waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(60), [&] { return _events.size() >= count; });
        return _events;
    }
    void started(int worker, ThreadDebugUnit::String name) {
        // The text is built from pointer and length, so it does not depend on a terminator.
        add("start " + std::to_string(worker) + " " + std::string(name.data(), name.length()));
    }
    void finished(int worker, ThreadDebugUnit::String name) {
        add("end " + std::to_string(worker) + " " + std::string(name.data(), name.length()));
    }
    void value(ThreadDebugUnit::String name, double v) {
        add(std::string(name.data(), name.length()) + "=" + std::to_string(v));
    }
    void text(ThreadDebugUnit::String t) { add(std::string(t.data(), t.length())); }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _events;
};

void noWork() {}

// Hands out the address of the calling thread's timer, which the test only compares and never
// follows, as that thread has ended by then.
void startOnThisThread(LapStopwatch** out) {
    *out = startThreadTimer();
}

}  // namespace

TEST(LapStopwatch, KeepsTheLastLapAndTheTotal) {
    InjectedClock clock;
    LapStopwatch watch;
    EXPECT_EQ(watch.totalMs(), 0.0);
    watch.start();
    // 30 ms are 30,000,000 ns, which is 20,000,000 ticks.
    clock.advance(30);
    watch.stop();
    watch.start();
    clock.advance(12);
    watch.stop();
    EXPECT_NEAR(watch.lastLapMs(), 12.0, 1e-3);
    // The last lap holds 12 ms alone, while the total adds both laps: 30 + 12 = 42.
    EXPECT_NEAR(watch.totalMs(), 42.0, 1e-3);
    EXPECT_EQ(LapStopwatch::seconds(2500000000u), 2.5);
}

TEST(LapStopwatch, ThreadTimersAreOnePerThread) {
    InjectedClock clock;
    EXPECT_EQ(stopThreadTimer(), 0.0);  // never started on this thread
    LapStopwatch* first = startThreadTimer();
    // A second start on the same thread reuses the timer.
    EXPECT_EQ(startThreadTimer(), first);
    clock.advance(5);
    // 5 ms is not a whole number of ticks: 3,333,333 ticks give 4,999,999.5 ns, which the
    // tolerance allows for.
    EXPECT_NEAR(stopThreadTimer(), 5.0, 1e-3);
    LapStopwatch* other = nullptr;
    lumo::thread::Thread thread(
        lumo::util::Function0<void>(lumo::util::bind(&startOnThisThread, &other)));
    // Joining first makes the other thread's write visible before the pointer is read.
    thread.join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, first);
}

TEST(ThreadDebugUnit, RelaysThePoolsTasksAndReports) {
    LogCapture log;
    ThreadDebugUnit::create();
    ThreadDebugUnit* unit = ThreadDebugUnit::instance();
    ASSERT_NE(unit, nullptr);
    // A second create keeps the existing unit and logs an error, the one line captured so far.
    ThreadDebugUnit::create();
    EXPECT_EQ(ThreadDebugUnit::instance(), unit);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "ThreadDebugUnit already created.");
    EXPECT_EQ(log.lines[0].level, lumo::debug::ERROR);

    Events events;
    // The unit now refers to a local object, so it must be destroyed before this test returns.
    unit->_taskStartedSignal.connect(lumo::util::Function2<void, int, ThreadDebugUnit::String>(
        lumo::util::bind(&Events::started, &events)));
    unit->_taskFinishedSignal.connect(lumo::util::Function2<void, int, ThreadDebugUnit::String>(
        lumo::util::bind(&Events::finished, &events)));
    const auto pool = lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    const auto task =
        pool->addTask(lumo::util::Function0<void>(lumo::util::bind(&noWork)), 0, false, "resample");
    ASSERT_TRUE(pool->waitTask(task, 60));
    // The finish signal may come after waitTask returns, so the test waits for both events.
    std::vector<std::string> seen = events.waitFor(2);
    ASSERT_EQ(seen.size(), 2u);
    // Cuts the worker number out of the first event: in "start 3 resample" it begins at 6 and the
    // last space is at 7, which leaves "3".
    const std::string worker = seen[0].substr(6, seen[0].rfind(' ') - 6);
    EXPECT_EQ(seen[0], "start " + worker + " resample");
    EXPECT_EQ(seen[1], "end " + worker + " resample");

    const auto unnamed =
        pool->addTask(lumo::util::Function0<void>(lumo::util::bind(&noWork)), 0, false, nullptr);
    ASSERT_TRUE(pool->waitTask(unnamed, 60));
    seen = events.waitFor(4);
    ASSERT_EQ(seen.size(), 4u);
    // A null task name arrives as empty text, so the event ends with the space before it.
    EXPECT_EQ(seen[2].rfind(' '), seen[2].size() - 1) << seen[2];

    unit->_valueSignal.connect(lumo::util::Function2<void, ThreadDebugUnit::String, double>(
        lumo::util::bind(&Events::value, &events)));
    unit->_textSignal2.connect(lumo::util::Function1<void, ThreadDebugUnit::String>(
        lumo::util::bind(&Events::text, &events)));
    unit->reportValue(ThreadDebugUnit::String("fps"), 2.5);
    // No observer is connected to this signal, so the report must pass without adding an event.
    unit->reportText1(ThreadDebugUnit::String("nobody listens"));
    unit->reportText2(ThreadDebugUnit::String("hello"));
    seen = events.waitFor(6);
    // std::to_string prints six decimals.
    EXPECT_EQ(seen[4], "fps=2.500000");
    EXPECT_EQ(seen[5], "hello");

    ThreadDebugUnit::destroy();
    EXPECT_EQ(ThreadDebugUnit::instance(), nullptr);
    lumo::thread::freeDefaultThreadPool();
}

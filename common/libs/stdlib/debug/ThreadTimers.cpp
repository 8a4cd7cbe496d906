#include "common/libs/stdlib/debug/ThreadTimers.h"

#include <map>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"

namespace {

struct TimerEntry {
    int depth = 0;
    LapStopwatch* stopwatch = nullptr;
};

lumo::thread::Mutex& timersMutex() {
    // Never destroyed: pool workers that outlive the static objects at exit may still take it.
    static lumo::thread::Mutex* const s_mutex = new lumo::thread::Mutex();
    return *s_mutex;
}

// By thread number; the stopwatches live as long as the process.
std::map<int, TimerEntry>& timers() {
    static std::map<int, TimerEntry>* s_timers = new std::map<int, TimerEntry>;
    return *s_timers;
}

}  // namespace

LapStopwatch* startThreadTimer() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(timersMutex());
    TimerEntry& entry = timers()[lumo::thread::getThreadId()];
    if (!entry.stopwatch) {
        entry.stopwatch = new LapStopwatch;
    }
    ++entry.depth;
    entry.stopwatch->start();
    return entry.stopwatch;
}

double stopThreadTimer() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(timersMutex());
    const auto found = timers().find(lumo::thread::getThreadId());
    if (found == timers().end()) {
        return 0.0;
    }
    --found->second.depth;
    found->second.stopwatch->stop();
    return found->second.stopwatch->lastLapMs();
}

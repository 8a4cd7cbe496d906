#pragma once

#include <atomic>
#include <memory>

#include "common/libs/stdlib-classic/exception/Exception.h"
#include "common/libs/stdlib-classic/util/Function.h"

namespace boost {
class thread;
}

namespace lumo {
namespace thread {

class ThreadInterruptedException : public CloneableException<ThreadInterruptedException> {};

enum ThreadPriority {
    PRIORITY_LOW = 0,
    PRIORITY_MEDIUM = 1,
    PRIORITY_HIGH = 2,
};

// A worker thread, running from construction. Destroying it without a join
// leaves the thread running detached.
class Thread {
public:
    explicit Thread(const util::Function0<void>& func);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void join();
    // Asks the thread to stop at its next interruption point (such as sleep).
    void interrupt();
    // Sleeps whole milliseconds; an interruption point that throws
    // ThreadInterruptedException when the thread is interrupted.
    static void sleep(double seconds);

    // The identifier the thread recorded for itself, -1 until it has started.
    int threadId() const;

private:
    static void threadFunc(const util::Function0<void>& usercallback,
                           const std::shared_ptr<std::atomic<int>>& threadId);

    boost::thread* _intThread;
    // Shared with the running thread, which may outlive this object.
    std::shared_ptr<std::atomic<int>> _threadId;
};

// Small positive identifiers in order of a thread's first call, never reused.
int getThreadId();
// Seconds since 1970-01-01 00:00:00 UTC, microsecond resolution.
double getTimeStamp();
void setCurrentThreadPriority(ThreadPriority priority);
// Thread names are not applied in this build.
void setThreadName(const char* name);

// Not interruption points.
void sleepMs(int milliseconds);
void sleepMu(int microseconds);
// Sleeps 10 milliseconds.
void yield();

int getNumberOfProcessorsMac();
int getNumberOfProcessors();

struct MutexCallbacks {
    void* lock;
    void* unlock;
};
MutexCallbacks mutexCallbacks();

}  // namespace thread
}  // namespace lumo

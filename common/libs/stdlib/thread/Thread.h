#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace boost {
class thread;
}

namespace lumo::thread {

// Scheduling levels within the time-sharing policy, lowest first.
enum ThreadPriority { ThreadPriorityLow = 0, ThreadPriorityNormal = 1, ThreadPriorityHigh = 2 };

// A thread running a callable; it starts in the constructor. Destroying the object of a running
// thread detaches it (the destructor never joins).
class Thread {
public:
    explicit Thread(const util::Function0<void>& func);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits for the thread to end; reports and returns when it is not joinable any more.
    void join();

    // Asks the thread to stop at its next interruption point (Thread::sleep).
    void interrupt();

    // The thread's getThreadId(), or -1 until it has begun to run.
    int threadId() const;

    // Sleeps whole milliseconds; throws ThreadInterruptedException when interrupted.
    static void sleep(double seconds);

private:
    // Shared with the running thread, which may outlive this object: its id and the callable
    // until the thread has taken it.
    struct State;

    static void threadFunc(const util::SharedPtr<State>& state);

    boost::thread* _intThread;
    util::SharedPtr<State> _state;
};

// Small integer id of the calling thread: 101 for the first thread that asks, then 102, ...;
// never reused.
int getThreadId();
int getProcessId();
// Wall-clock time in seconds.
double getTimeStamp();
void sleepMs(int ms);
void sleepMu(int us);
void setThreadName(const char* name);
int getNumberOfProcessors();
void setCurrentThreadPriority(ThreadPriority level);

}  // namespace lumo::thread

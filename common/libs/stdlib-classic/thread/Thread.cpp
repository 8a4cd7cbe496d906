/*
 * Wraps boost threads and adds small timing, priority and processor helpers over the system calls.
 * A new thread first records its own id in a shared atomic, then runs the callback, so the owner
 * can read the id at any time. Interruption works only through boost's interruption points, which
 * is why Thread::sleep uses boost while sleepMs and sleepMu use the standard library.
 */
#include "common/libs/stdlib-classic/thread/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <thread>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/thread/ScratchPad.h"

namespace lumo {
namespace thread {

Thread::Thread(const util::Function0<void>& func)
    : _intThread(nullptr), _threadId(std::make_shared<std::atomic<int>>(-1)) {
    LUMO_ASSERT(func);
    // A local copy is captured instead of this, because the Thread object may be gone while the
    // thread still runs.
    std::shared_ptr<std::atomic<int>> threadId = _threadId;
    _intThread = new boost::thread([func, threadId] { threadFunc(func, threadId); });
}

Thread::~Thread() {
    int id = threadId();
    if (id != -1) {
        // An id other than -1 means the thread has started and may own a scratch slot.
        globalScratchPad()->notifyThreadShutdown(id);
    }
    delete _intThread;
}

void Thread::threadFunc(const util::Function0<void>& usercallback,
                        const std::shared_ptr<std::atomic<int>>& threadId) {
    LUMO_ASSERT(usercallback);
    threadId->store(getThreadId());
    if (usercallback) {
        usercallback();
    }
}

int Thread::threadId() const {
    return _threadId->load();
}

void Thread::join() {
    // False after an earlier join, as a boost thread can be joined only once.
    if (!_intThread->joinable()) {
        LUMO_ASSERT(_intThread->joinable());
        return;
    }
    _intThread->join();
}

void Thread::interrupt() {
    _intThread->interrupt();
}

void Thread::sleep(double seconds) {
    // The fraction is cut off, so 0.0019 seconds sleeps 1 millisecond.
    long milliseconds = static_cast<long>(seconds * 1000.0);
    try {
        boost::this_thread::sleep_for(boost::chrono::milliseconds(milliseconds));
    } catch (const boost::thread_interrupted&) {
        throw ThreadInterruptedException();
    }
}

int getThreadId() {
    static std::atomic<int> s_lastId(0);
    thread_local int t_id = 0;
    if (t_id == 0) {
        // Counting starts at 1, which keeps 0 free to mean no id yet here and a free slot in
        // ScratchPad.
        t_id = ++s_lastId;
    }
    return t_id;
}

double getTimeStamp() {
    timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) * 1e-6;
}

void setCurrentThreadPriority(ThreadPriority priority) {
    const int policy = SCHED_OTHER;
    const int lowest = sched_get_priority_min(policy);
    const int highest = sched_get_priority_max(policy);
    sched_param parameters{};
    switch (priority) {
        case PRIORITY_LOW:
            parameters.sched_priority = lowest;
            break;
        case PRIORITY_MEDIUM:
            // A range of 15 to 47 gives 31; where both ends are 0, as on Linux, the three levels
            // come out equal.
            parameters.sched_priority = lowest + (highest - lowest) / 2;
            break;
        case PRIORITY_HIGH:
            parameters.sched_priority = highest;
            break;
        default:
            parameters.sched_priority = 0;
            break;
    }
    int err = pthread_setschedparam(pthread_self(), policy, &parameters);
    LUMO_ASSERT(!err);
}

void sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void sleepMu(int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void setThreadName(const char*) {}

void yield() {
    sleepMs(10);
}

int getNumberOfProcessorsMac() {
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; one processor is then assumed.
    return count > 0 ? static_cast<int>(count) : 1;
}

int getNumberOfProcessors() {
    return getNumberOfProcessorsMac();
}

MutexCallbacks mutexCallbacks() {
    return MutexCallbacks{nullptr, nullptr};
}

}  // namespace thread
}  // namespace lumo

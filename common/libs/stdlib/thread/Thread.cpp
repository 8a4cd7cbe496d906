#include "common/libs/stdlib/thread/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/thread.hpp>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Atomic.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/thread/ThreadInterruptedException.h"
#include "common/libs/stdlib/util/Bind.h"

namespace lumo::thread {

// What the object and its running thread share. The callable runs where it lies, so that it
// stays reachable from the heap while the thread lives: a leak checker that cannot read some
// thread's stack when the process ends (one it fails to match in its own records) would
// otherwise take an idle worker's binding for lost. The threading library's record of the
// thread is only ever freed where a race detector can see that the thread is done with it: by a
// join once the body has ended, or on the thread itself, which detaches and deletes an object
// given up while its body still ran.
struct Thread::State {
    explicit State(const util::Function0<void>& f) : func(f) {}

    std::atomic<int> threadId{-1};
    std::mutex mutex;
    util::Function0<void> func;  // written before the thread starts, cleared by it when done
    bool finished = false;       // the body has ended
    boost::thread* orphan = nullptr;
};

Thread::Thread(const util::Function0<void>& func) : _intThread(nullptr), _state(new State(func)) {
    LUMO_ASSERT(func);
    _intThread = new boost::thread(util::Function0<void>(util::bind(&Thread::threadFunc, _state)));
}

Thread::~Thread() {
    const int id = threadId();
    if (id != -1) {
        notifyScratchPadOfThreadShutdown(id);
    }
    if (_intThread->joinable()) {
        std::unique_lock<std::mutex> lock(_state->mutex);
        if (!_state->finished) {
            // Still running: the thread lets itself go when its body ends.
            _state->orphan = _intThread;
            return;
        }
        lock.unlock();
        // The body has ended; only the library's few last steps are left.
        _intThread->join();
    }
    delete _intThread;
}

void Thread::threadFunc(const util::SharedPtr<State>& state) {
    const util::SharedPtr<State> own(state);
    own->threadId.store(getThreadId(), std::memory_order_seq_cst);
    LUMO_ASSERT(own->func);
    try {
        own->func();
    } catch (const ThreadInterruptedException&) {
        // An interrupted body that does not catch the interruption just ends its thread.
    }
    // Only this thread touches the callable once it runs; its bound objects go before the
    // thread counts as finished.
    own->func = util::Function0<void>();
    boost::thread* orphan;
    {
        std::lock_guard<std::mutex> lock(own->mutex);
        own->finished = true;
        orphan = own->orphan;
    }
    if (orphan) {
        orphan->detach();
        delete orphan;
    }
}

void Thread::join() {
    if (!_intThread->joinable()) {
        LUMO_ASSERT(_intThread->joinable());
        return;
    }
    _intThread->join();
}

void Thread::interrupt() {
    _intThread->interrupt();
}

int Thread::threadId() const {
    return _state->threadId.load(std::memory_order_seq_cst);
}

void Thread::sleep(double seconds) {
    // Cut to about 30 years, which keeps the millisecond count within range.
    const double ms = seconds > 0 ? (seconds < 1e9 ? seconds * 1000.0 : 1e12) : 0.0;
    try {
        boost::this_thread::sleep_until(boost::chrono::steady_clock::now() +
                                        boost::chrono::milliseconds(static_cast<long long>(ms)));
    } catch (const boost::thread_interrupted&) {
        throw ThreadInterruptedException();
    }
}

namespace {

pthread_key_t s_threadIdKey;
pthread_once_t s_threadIdKeyOnce = PTHREAD_ONCE_INIT;
volatile int s_lastThreadId = 100;

void createThreadIdKey() {
    pthread_key_create(&s_threadIdKey, nullptr);
}

void sleepFor(long long nanoseconds) {
    timespec remaining{static_cast<time_t>(nanoseconds / 1000000000),
                       static_cast<long>(nanoseconds % 1000000000)};
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

}  // namespace

int getThreadId() {
    pthread_once(&s_threadIdKeyOnce, &createThreadIdKey);
    if (void* stored = pthread_getspecific(s_threadIdKey)) {
        return static_cast<int>(reinterpret_cast<intptr_t>(stored));
    }
    const int id = atomicIncrementAcquire(&s_lastThreadId);
    pthread_setspecific(s_threadIdKey, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    return id;
}

int getProcessId() {
    return static_cast<int>(getpid());
}

double getTimeStamp() {
    timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec / 1e6;
}

void sleepMs(int ms) {
    sleepFor(ms > 0 ? ms * 1000000LL : 0);
}

void sleepMu(int us) {
    sleepFor(us > 0 ? us * 1000LL : 0);
}

void setThreadName(const char*) {}

int getNumberOfProcessors() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

void setCurrentThreadPriority(ThreadPriority level) {
    const int lowest = sched_get_priority_min(SCHED_OTHER);
    const int highest = sched_get_priority_max(SCHED_OTHER);
    sched_param param{};
    param.sched_priority = lowest + (highest - lowest) * static_cast<int>(level) / 2;
    const int err = pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
    LUMO_ASSERT(!err);
}

}  // namespace lumo::thread

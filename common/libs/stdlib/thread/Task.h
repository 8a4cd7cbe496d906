#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Atomic.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::thread {

// One piece of work of a thread pool, shared as SharedPtr<Task>. Its pool changes the status
// under the pool's lock; any thread may read it at any time.
class Task {
public:
    enum Status { Deferred = 0, Queued = 1, Running = 2, Cancelled = 3, Failed = 4, Finished = 5 };

    static constexpr int PriorityMin = -50;
    static constexpr int PriorityMax = 50;
    // Runs on the pool's out-of-band workers, never behind normal work.
    static constexpr int OOB = 51;

    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // A task is done when its status is past Running.
    virtual int status() const = 0;

    int priority() const { return _priority; }
    const text::FastString<char>& name() const { return _name; }
    // getThreadId() of the thread that ran the task; 0 until it started.
    int threadId() const { return atomicLoad(&_threadId); }

    // Runs the work once and releases it, so that bound objects do not live as long as the
    // handle. Exceptions are logged and make the result Failed; nothing propagates.
    Status run();

protected:
    Task(const util::Function0<void>& function, int priority, const char* name);

    volatile int _status;
    util::Function0<void> _function;
    int _priority;
    text::FastString<char> _name;
    volatile int _threadId = 0;
};

}  // namespace lumo::thread

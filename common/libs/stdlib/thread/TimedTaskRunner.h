#pragma once

#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// Runs work on a pool and waits for it only for a while. When the work ends in time the caller
// gets an empty handle; otherwise it gets the task's handle and `onLate` runs on the worker once
// the work has ended (also when it threw), exactly once. The runner must outlive its runs.
class TimedTaskRunner {
public:
    // The pool is not owned.
    explicit TimedTaskRunner(IThreadPool* pool) : _pool(pool) {}
    TimedTaskRunner(const TimedTaskRunner&) = delete;
    TimedTaskRunner& operator=(const TimedTaskRunner&) = delete;

    // `seconds` of 0 or less does not wait. `onLate` runs with the runner's lock held: it must
    // not call this runner.
    util::SharedPtr<Task> runWithTimeout(int priority, const util::Function0<void>& work,
                                         const util::Function0<void>& onLate, double seconds);

private:
    // 0 while undecided, 1 once the caller stopped waiting, -1 once the work has ended.
    using HandOver = util::SharedPtr<int>;

    void finishOnWorker(const util::Function0<void>& onLate, const HandOver& handOver);

    IThreadPool* _pool;
    Mutex _mutex;
};

}  // namespace lumo::thread

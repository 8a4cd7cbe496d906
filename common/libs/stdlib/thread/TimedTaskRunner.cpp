/*
 * Settles a race between a pool task and a caller with limited patience. After the wait, both
 * sides look at a shared integer under the runner's mutex, and whichever locks first decides
 * whether the caller gets an empty handle or the worker calls onLate.
 */
#include "common/libs/stdlib/thread/TimedTaskRunner.h"

namespace lumo::thread {

util::SharedPtr<Task> TimedTaskRunner::runWithTimeout(int priority,
                                                      const util::Function0<void>& work,
                                                      const util::Function0<void>& onLate,
                                                      double seconds) {
    const HandOver handOver(new int(0));
    // The lambda holds its own reference to handOver, which must outlive this call when the work
    // runs late.
    const util::SharedPtr<Task> task = _pool->addTask(
        [this, work, onLate, handOver] {
            // A caller that stopped waiting is told also when the work failed.
            try {
                work();
            } catch (...) {
                finishOnWorker(onLate, handOver);
                throw;
            }
            finishOnWorker(onLate, handOver);
        },
        priority, false, nullptr);
    if (seconds > 0) {
        _pool->waitTask(task, seconds);
    }
    ScopedLock<Mutex> lock(_mutex);
    // Work that ended before this lock counts as in time, even if seconds was 0 and nothing
    // waited.
    if (*handOver == -1) {
        return util::SharedPtr<Task>();
    }
    *handOver = 1;
    return task;
}

void TimedTaskRunner::finishOnWorker(const util::Function0<void>& onLate,
                                     const HandOver& handOver) {
    ScopedLock<Mutex> lock(_mutex);
    if (*handOver == 1) {
        onLate();
    } else {
        *handOver = -1;
    }
}

}  // namespace lumo::thread

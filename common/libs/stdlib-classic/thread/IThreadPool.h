#pragma once

#include "common/libs/stdlib-classic/thread/Task.h"
#include "common/libs/stdlib-classic/util/Function.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace thread {

// What callers of a task pool use.
class IThreadPool {
public:
    virtual ~IThreadPool() = default;
    // A new task holding a copy of the function; queued at once unless deferred.
    virtual util::SharedPtr<Task> addTask(const util::Function0<void>& function, int priority,
                                          bool deferred, const char* name) = 0;
    // Queues a deferred task: true when it is now or was already queued, false when it runs
    // or has ended.
    virtual bool runTask(const util::SharedPtr<Task>& task) = 0;
    // Cancels a deferred or queued task; a running or ended one is left.
    virtual void cancelTask(const util::SharedPtr<Task>& task) = 0;
    // True once the task has ended; with seconds above 0, false when that time passed first.
    virtual bool waitTask(const util::SharedPtr<Task>& task, double seconds) = 0;
    // Cancels and waits without a time-out; a running task is waited for, not stopped.
    virtual bool interruptTask(const util::SharedPtr<Task>& task) = 0;
};

}  // namespace thread
}  // namespace lumo

#pragma once

#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// What the rest of the system sees of a thread pool. Priorities run from Task::PriorityMin to
// Task::PriorityMax; Task::OOB sends a task to the out-of-band workers. Time-outs are seconds;
// 0 or less waits without limit.
class IThreadPool {
public:
    virtual ~IThreadPool() = default;

    // Creates a task and queues it unless `deferred`; `name` may be null.
    virtual util::SharedPtr<Task> addTask(const util::Function0<void>& func, int priority,
                                          bool deferred, const char* name) = 0;
    virtual util::SharedPtr<Task> emptyTask() = 0;
    // Queues a Deferred task; true when it is queued now or was already, false once it runs.
    virtual bool runTask(const util::SharedPtr<Task>& task) = 0;
    // Queues a Deferred task once `delayMs` milliseconds have passed.
    virtual void runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) = 0;
    // Keeps a task that has not started from running; running work is never preempted.
    virtual void cancelTask(const util::SharedPtr<Task>& task) = 0;
    // True when the task is done, false on time-out.
    virtual bool waitTask(const util::SharedPtr<Task>& task, double seconds) = 0;
    // cancelTask, then waitTask without limit.
    virtual bool interruptTask(const util::SharedPtr<Task>& task) = 0;
};

}  // namespace lumo::thread

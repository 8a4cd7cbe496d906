#pragma once

#include <atomic>
#include <utility>

#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// The link of a waiting task in its priority level's list; the list's own stub is one too.
struct TaskQueueLink {
    std::atomic<TaskQueueLink*> next{nullptr};
};

// Every task handed out by ClientThreadPool. Its status moves by compare-and-exchange, so that
// of a worker starting it and a thread cancelling it exactly one wins; the winner alone touches
// the work. While it waits in the pool's queue the task is its own list node and holds the
// queue's reference to itself in `_queued`, so queueing allocates nothing.
class ClientThreadPoolTask : public Task, public TaskQueueLink {
public:
    ClientThreadPoolTask(const util::Function0<void>& function, int priority, const char* name)
        : Task(function, priority, name) {}

    int status() const override { return atomicLoad(&_status); }
    void setStatus(int status) { atomicExchange(&_status, status); }
    // Moves the status from `from` to `to` unless another thread moved it first.
    bool transition(int from, int to) {
        return atomicCompareAndExchange(&_status, from, to) == from;
    }
    util::Function0<void> takeFunction() { return std::move(_function); }

    // The queue's reference, set by the queue as it links the task and taken back as it
    // unlinks it; a task enters the queue at most once.
    util::SharedPtr<Task> _queued;
};

inline ClientThreadPoolTask* poolTask(const util::SharedPtr<Task>& task) {
    return static_cast<ClientThreadPoolTask*>(task.get());
}

}  // namespace lumo::thread

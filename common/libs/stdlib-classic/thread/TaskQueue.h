#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "common/libs/stdlib-classic/thread/Task.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace thread {

// A normal task in the heap: higher priority first, and among equal priorities the one
// pushed first.
struct QueueEntry {
    int32_t priority;
    uint64_t sequence;
    util::SharedPtr<Task> task;

    bool operator<(const QueueEntry& other) const {
        return priority < other.priority ||
               (priority == other.priority && sequence > other.sequence);
    }
};

// The pool's queue: a heap of normal tasks and a first-in, first-out list of out-of-band
// tasks. Cancelled tasks stay until the queue next looks at them. Not locked itself: the
// pool holds its lock around every call.
class TaskQueue {
public:
    TaskQueue() : _sequence(0) {}
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    void push(int priority, const util::SharedPtr<Task>& task);
    // The next task that is not cancelled; empty when none is left.
    util::SharedPtr<Task> pop();
    util::SharedPtr<Task> popOOB();
    // Drops cancelled tasks from the fronts first.
    bool empty();
    bool hasNormalJobs();
    bool hasOobJobs();
    // Cancelled entries included.
    size_t numberOfOOBJobs() const { return _oobTasks.size(); }
    // Every task still held, cancelled ones included, in no particular order; the queue is
    // empty afterwards.
    std::vector<util::SharedPtr<Task>> takeAll();

private:
    void dropCancelled();

    std::vector<QueueEntry> _heap;
    uint64_t _sequence;
    std::deque<util::SharedPtr<Task>> _oobTasks;
};

}  // namespace thread
}  // namespace lumo

#pragma once

#include <cstdint>
#include <deque>
#include <queue>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"

namespace lumo::thread {

struct QueueEntry {
    int priority;
    uint64_t sequence;
    util::SharedPtr<Task> task;

    // The heap's top is the highest priority and, among equal ones, the earliest submitted.
    bool operator<(const QueueEntry& other) const {
        return priority < other.priority ||
               (priority == other.priority && sequence > other.sequence);
    }
};

// The pool's waiting tasks: a heap of normal tasks and a first-in-first-out list of
// out-of-band ones. Cancelled tasks stay until they reach a head, where they are dropped.
// Not synchronised: the pool's lock guards it.
class ClientThreadPool::TaskQueue {
public:
    TaskQueue() = default;
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    void push(int priority, const util::SharedPtr<Task>& task);
    // The next task that is not cancelled, or an empty handle.
    util::SharedPtr<Task> pop();
    util::SharedPtr<Task> popOOB();
    // Drops the cancelled tasks at both heads first.
    bool empty();
    bool hasNormalJobs();
    bool hasOobJobs();
    size_t numberOfOOBJobs() const { return _oobTasks.size(); }
    size_t numberOfNormalJobs() const { return _heap.size(); }

private:
    std::priority_queue<QueueEntry, std::vector<QueueEntry>> _heap;
    uint64_t _sequence = 0;
    std::deque<util::SharedPtr<Task>> _oobTasks;
};

}  // namespace lumo::thread

/*
 * Orders tasks for the pool: normal ones through a binary heap, out-of-band ones through a deque.
 * Cancelling only changes a task's status, so entries are weeded out later, when they reach a
 * front or are popped. The emptiness checks do this weeding first, which lets the pool rely on a
 * pop after a positive check.
 */
#include "common/libs/stdlib-classic/thread/TaskQueue.h"

#include <algorithm>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace thread {

TaskQueue::~TaskQueue() {
    LUMO_ASSERT(empty());
}

void TaskQueue::push(int priority, const util::SharedPtr<Task>& task) {
    if (priority == Task::OOB) {
        // Added at the front and taken from the back, which gives first in, first out.
        _oobTasks.push_front(task);
        return;
    }
    _heap.push_back(QueueEntry{priority, _sequence++, task});
    // Pushing A and B at priority 5, then C at 7, pops C, A, B.
    std::push_heap(_heap.begin(), _heap.end());
}

util::SharedPtr<Task> TaskQueue::pop() {
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end());
        util::SharedPtr<Task> task = _heap.back().task;
        _heap.pop_back();
        if (task->status() != Task::Cancelled) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

util::SharedPtr<Task> TaskQueue::popOOB() {
    while (!_oobTasks.empty()) {
        util::SharedPtr<Task> task = _oobTasks.back();
        _oobTasks.pop_back();
        if (task->status() != Task::Cancelled) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

void TaskQueue::dropCancelled() {
    while (!_oobTasks.empty() && _oobTasks.back()->status() == Task::Cancelled) {
        _oobTasks.pop_back();
    }
    while (!_heap.empty() && _heap.front().task->status() == Task::Cancelled) {
        std::pop_heap(_heap.begin(), _heap.end());
        _heap.pop_back();
    }
}

bool TaskQueue::empty() {
    dropCancelled();
    return _heap.empty() && _oobTasks.empty();
}

bool TaskQueue::hasNormalJobs() {
    // empty() is called for its clean-up too: afterwards a heap that is not empty has a live task
    // on top.
    return !empty() && !_heap.empty();
}

bool TaskQueue::hasOobJobs() {
    return !empty() && !_oobTasks.empty();
}

std::vector<util::SharedPtr<Task>> TaskQueue::takeAll() {
    std::vector<util::SharedPtr<Task>> all;
    for (QueueEntry& entry : _heap) {
        all.push_back(entry.task);
    }
    all.insert(all.end(), _oobTasks.begin(), _oobTasks.end());
    _heap.clear();
    _oobTasks.clear();
    return all;
}

}  // namespace thread
}  // namespace lumo

#include "common/libs/stdlib/thread/TaskQueue.h"

#include <utility>

namespace lumo::thread {

namespace {

bool isCancelled(const util::SharedPtr<Task>& task) {
    return task->status() == Task::Cancelled;
}

}  // namespace

ClientThreadPool::TaskQueue::~TaskQueue() {
    LUMO_ASSERT(empty());
}

void ClientThreadPool::TaskQueue::push(int priority, const util::SharedPtr<Task>& task) {
    if (priority == Task::OOB) {
        _oobTasks.push_back(task);
        return;
    }
    _heap.push(QueueEntry{priority, _sequence++, task});
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::pop() {
    while (!_heap.empty()) {
        // The top is moved out before the pop; the heap only reorders what remains.
        util::SharedPtr<Task> task = std::move(const_cast<QueueEntry&>(_heap.top()).task);
        _heap.pop();
        if (!isCancelled(task)) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::popOOB() {
    while (!_oobTasks.empty()) {
        util::SharedPtr<Task> task = std::move(_oobTasks.front());
        _oobTasks.pop_front();
        if (!isCancelled(task)) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

bool ClientThreadPool::TaskQueue::empty() {
    while (!_oobTasks.empty() && isCancelled(_oobTasks.front())) {
        _oobTasks.pop_front();
    }
    while (!_heap.empty() && isCancelled(_heap.top().task)) {
        _heap.pop();
    }
    return _oobTasks.empty() && _heap.empty();
}

bool ClientThreadPool::TaskQueue::hasNormalJobs() {
    return !empty() && !_heap.empty();
}

bool ClientThreadPool::TaskQueue::hasOobJobs() {
    return !empty() && !_oobTasks.empty();
}

}  // namespace lumo::thread

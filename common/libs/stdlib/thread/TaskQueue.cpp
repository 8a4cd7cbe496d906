#include "common/libs/stdlib/thread/TaskQueue.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>

namespace lumo::thread {

namespace {

constexpr size_t kFirstRing = 16;

bool isCancelled(const util::SharedPtr<Task>& task) {
    return task->status() == Task::Cancelled;
}

}  // namespace

ClientThreadPool::TaskQueue::TaskQueue(std::atomic<int>& working) : _working(working) {}

ClientThreadPool::TaskQueue::~TaskQueue() {
    LUMO_ASSERT(empty());
}

void ClientThreadPool::TaskQueue::pushNormal(const util::SharedPtr<Task>& task) {
    // A priority out of range (reported when the task was made) waits at the nearest end.
    const int index =
        std::min(std::max(task->priority(), int(Task::PriorityMin)), int(Task::PriorityMax)) -
        Task::PriorityMin;
    Level& level = _levels[index];
    std::lock_guard<SpinLock> guard(_lock);
    if (level.size == level.ring.size()) {
        // Doubles the ring, the waiting tasks moved to its start in their order.
        std::vector<util::SharedPtr<Task>> grown(std::max(kFirstRing, level.ring.size() * 2));
        for (size_t i = 0; i < level.size; ++i) {
            grown[i] = std::move(level.ring[(level.head + i) % level.ring.size()]);
        }
        level.ring.swap(grown);
        level.head = 0;
    }
    level.ring[(level.head + level.size) % level.ring.size()] = task;
    ++level.size;
    ++_entries;
    _occupied[index / 64] |= uint64_t(1) << (index % 64);
    _normalCount.fetch_add(1, std::memory_order_seq_cst);
}

int ClientThreadPool::TaskQueue::highestLevelUnlocked() const {
    for (int word = int(std::size(_occupied)); word-- > 0;) {
        if (_occupied[word] != 0) {
            return word * 64 + 63 - __builtin_clzll(_occupied[word]);
        }
    }
    return -1;
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::takeHeadUnlocked(int index) {
    Level& level = _levels[index];
    util::SharedPtr<Task> task = std::move(level.ring[level.head]);
    level.head = (level.head + 1) % level.ring.size();
    --_entries;
    if (--level.size == 0) {
        level.head = 0;
        _occupied[index / 64] &= ~(uint64_t(1) << (index % 64));
    }
    return task;
}

bool ClientThreadPool::TaskQueue::claim() {
    size_t unclaimed = _normalCount.load(std::memory_order_seq_cst);
    while (unclaimed != 0) {
        if (_normalCount.compare_exchange_weak(unclaimed, unclaimed - 1,
                                               std::memory_order_seq_cst)) {
            return true;
        }
    }
    return false;
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::popNormal() {
    // Only a thread that claimed a task goes for the lock, so that one push draws one taker
    // and not every idle worker. Dropped tasks were cancelled, so their work is gone already:
    // releasing them here runs no destructor of the caller's.
    while (claim()) {
        std::lock_guard<SpinLock> guard(_lock);
        util::SharedPtr<Task> task = takeHeadUnlocked(highestLevelUnlocked());
        if (!isCancelled(task)) {
            _working.fetch_add(1, std::memory_order_seq_cst);
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

void ClientThreadPool::TaskQueue::dropCancelledNormalUnlocked() {
    for (int index = highestLevelUnlocked(); index >= 0;) {
        const Level& level = _levels[index];
        // Cancelled tasks behind a live one stay until they come to the head; one that another
        // thread claimed is that thread's to drop.
        if (!isCancelled(level.ring[level.head]) || !claim()) {
            return;
        }
        takeHeadUnlocked(index);
        index = highestLevelUnlocked();
    }
}

void ClientThreadPool::TaskQueue::pushOOB(const util::SharedPtr<Task>& task) {
    _oobTasks.push_back(task);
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

bool ClientThreadPool::TaskQueue::hasOobJobs() {
    while (!_oobTasks.empty() && isCancelled(_oobTasks.front())) {
        _oobTasks.pop_front();
    }
    return !_oobTasks.empty();
}

bool ClientThreadPool::TaskQueue::empty() {
    return noneLeft(false);
}

bool ClientThreadPool::TaskQueue::idle() {
    return noneLeft(true);
}

bool ClientThreadPool::TaskQueue::noneLeft(bool orWorking) {
    if (hasOobJobs()) {
        return false;
    }
    std::lock_guard<SpinLock> guard(_lock);
    dropCancelledNormalUnlocked();
    return _entries == 0 && (!orWorking || _working.load(std::memory_order_seq_cst) == 0);
}

}  // namespace lumo::thread

#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/SpinLock.h"

namespace lumo::thread {

// The pool's waiting tasks. Normal tasks wait in one first-in-first-out ring per priority
// level, with a bitmap of the levels that hold any, behind a spin lock of the queue's own: a
// push or a pop is a few dozen instructions, so submitters and workers never sleep on each
// other. Out-of-band tasks wait in a list that the pool's lock guards. Cancelled tasks stay
// until they reach a head, where they are dropped.
class ClientThreadPool::TaskQueue {
public:
    // `working` counts the tasks handed out and not yet ended; a normal task is counted into it
    // as it leaves the queue, under the queue's lock, so that an empty queue and a zero count
    // seen together mean that nothing is left to do.
    explicit TaskQueue(std::atomic<int>& working);
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Normal tasks; any thread, no lock needed.
    void pushNormal(const util::SharedPtr<Task>& task);
    // The next normal task that is not cancelled, counted as working, or an empty handle.
    util::SharedPtr<Task> popNormal();
    // Normal tasks waiting that no thread has claimed, cancelled ones included until they are
    // dropped.
    size_t numberOfNormalJobs() const { return _normalCount.load(std::memory_order_seq_cst); }
    bool hasNormalJobs() const { return numberOfNormalJobs() != 0; }

    // Out-of-band tasks; the caller holds the pool's lock.
    void pushOOB(const util::SharedPtr<Task>& task);
    util::SharedPtr<Task> popOOB();
    bool hasOobJobs();
    size_t numberOfOOBJobs() const { return _oobTasks.size(); }

    // Nothing waits and nothing handed out runs; drops the cancelled tasks at the heads first.
    // The caller holds the pool's lock.
    bool idle();
    // Nothing waits; the caller holds the pool's lock.
    bool empty();

private:
    static constexpr int kLevels = Task::PriorityMax - Task::PriorityMin + 1;

    // A growable ring of the tasks of one priority.
    struct Level {
        std::vector<util::SharedPtr<Task>> ring;
        size_t head = 0;
        size_t size = 0;
    };

    // Takes _lock; the caller holds the pool's lock.
    bool noneLeft(bool orWorking);
    // Caller holds _lock.
    void dropCancelledNormalUnlocked();
    int highestLevelUnlocked() const;
    // Takes one of the unclaimed tasks for the caller, which then takes a head under the lock:
    // there is one for every claim.
    bool claim();
    util::SharedPtr<Task> takeHeadUnlocked(int level);

    std::atomic<int>& _working;
    SpinLock _lock;
    Level _levels[kLevels];
    // Bit i of word i / 64: level i holds a task.
    uint64_t _occupied[(kLevels + 63) / 64] = {};
    // The tasks in the rings, and those of them that no thread has claimed.
    size_t _entries = 0;
    std::atomic<size_t> _normalCount{0};
    std::deque<util::SharedPtr<Task>> _oobTasks;
};

}  // namespace lumo::thread

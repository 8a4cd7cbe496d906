#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/ClientThreadPoolTask.h"
#include "common/libs/stdlib/thread/SpinLock.h"

namespace lumo::thread {

// The pool's waiting tasks. Normal tasks wait in one first-in-first-out list per priority
// level, with a bitmap of the levels that may hold any. The tasks are the lists' nodes. A push
// is one exchange and one store and takes no lock, so submitters never wait for workers or for
// each other; takers go one at a time behind a spin lock of the queue's own, and only a thread
// that has claimed a task goes for it. Out-of-band tasks wait in a list that the pool's lock
// guards. Cancelled tasks stay until they reach a head, where they are dropped.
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
    static constexpr int kWords = (kLevels + 63) / 64;

    // The tasks of one priority, linked from the oldest to the newest behind a stub of its
    // own. Submitters append at `tail`; the taker holding the lock unlinks at `head`. The two
    // ends sit on cache lines of their own, so that submitters and takers do not slow each
    // other.
    struct Level {
        Level() : tail(&stub), head(&stub) {}
        alignas(64) std::atomic<TaskQueueLink*> tail;
        alignas(64) TaskQueueLink* head;
        TaskQueueLink stub;
    };

    // Takes _lock; the caller holds the pool's lock.
    bool noneLeft(bool orWorking);
    // Caller holds _lock.
    void dropCancelledNormalUnlocked();
    // The highest level whose bit is set and that holds a task, clearing the bits of levels
    // found empty; -1 when none. Caller holds _lock.
    int highestLevelUnlocked();
    // The oldest task of a level, null when there is none; caller holds _lock.
    ClientThreadPoolTask* frontUnlocked(Level& level);
    // Unlinks the oldest task of a non-empty level; null while the submitter of the next task
    // is halfway through its push and the task cannot be unlinked yet. Caller holds _lock.
    ClientThreadPoolTask* unlinkUnlocked(Level& level);
    // Unlinks the oldest task of the highest level that holds one, for a caller that claimed a
    // task: waits out a submitter halfway through its push (a few instructions). Caller holds
    // _lock.
    ClientThreadPoolTask* takeClaimedUnlocked();
    // Hands the queue's reference of an unlinked task to the caller.
    util::SharedPtr<Task> release(ClientThreadPoolTask* task);
    static void link(Level& level, TaskQueueLink* node);
    // Takes one of the unclaimed tasks for the caller, which then takes a head under the lock:
    // there is one for every claim.
    bool claim();

    std::atomic<int>& _working;
    SpinLock _lock;
    Level _levels[kLevels];
    // Bit i of word i / 64: level i may hold a task. A submitter sets the bit after it linked
    // its task; a taker clears it only after it found the level empty, then looks again. On a
    // line of its own: it changes seldom, and takers read it while they hold the lock.
    alignas(64) std::atomic<uint64_t> _occupied[kWords] = {};
    // The tasks in the lists (counted just before they are linked), and those of them that no
    // thread has claimed (counted once they are linked).
    alignas(64) std::atomic<size_t> _entries{0};
    std::atomic<size_t> _normalCount{0};
    std::deque<util::SharedPtr<Task>> _oobTasks;
};

}  // namespace lumo::thread

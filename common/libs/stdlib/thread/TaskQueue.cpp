#include "common/libs/stdlib/thread/TaskQueue.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace lumo::thread {

namespace {

bool isCancelled(const Task& task) {
    return task.status() == Task::Cancelled;
}

ClientThreadPoolTask* asTask(TaskQueueLink* link) {
    return static_cast<ClientThreadPoolTask*>(link);
}

// One round of waiting for another thread's few instructions; yields now and then so that a
// thread that was preempted in between gets its processor back.
void relax(unsigned& spins) {
    if (++spins % 128 == 0) {
        std::this_thread::yield();
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

ClientThreadPool::TaskQueue::TaskQueue(std::atomic<int>& working) : _working(working) {}

ClientThreadPool::TaskQueue::~TaskQueue() {
    LUMO_ASSERT(empty());
    // Tasks still waiting give back the references the lists held.
    for (Level& level : _levels) {
        for (TaskQueueLink* node = level.head; node;) {
            TaskQueueLink* next = node->next.load(std::memory_order_acquire);
            if (node != &level.stub) {
                release(asTask(node));
            }
            node = next;
        }
    }
}

void ClientThreadPool::TaskQueue::link(Level& level, TaskQueueLink* node) {
    node->next.store(nullptr, std::memory_order_relaxed);
    TaskQueueLink* previous = level.tail.exchange(node, std::memory_order_acq_rel);
    previous->next.store(node, std::memory_order_seq_cst);
}

void ClientThreadPool::TaskQueue::pushNormal(const util::SharedPtr<Task>& task) {
    // A priority out of range (reported when the task was made) waits at the nearest end.
    const int index =
        std::min(std::max(task->priority(), int(Task::PriorityMin)), int(Task::PriorityMax)) -
        Task::PriorityMin;
    ClientThreadPoolTask* node = poolTask(task);
    node->_queued = task;
    // Counted before it is linked, so that the count never falls short of the lists, even when
    // a taker unlinks this task before its claim count arrives.
    _entries.fetch_add(1, std::memory_order_seq_cst);
    link(_levels[index], node);
    // Set after the link: a taker that cleared the bit looks at the level again afterwards, so
    // either it sees this task or this load sees the bit cleared.
    std::atomic<uint64_t>& word = _occupied[index / 64];
    const uint64_t bit = uint64_t(1) << (index % 64);
    if ((word.load(std::memory_order_seq_cst) & bit) == 0) {
        word.fetch_or(bit, std::memory_order_seq_cst);
    }
    _normalCount.fetch_add(1, std::memory_order_seq_cst);
}

ClientThreadPoolTask* ClientThreadPool::TaskQueue::frontUnlocked(Level& level) {
    TaskQueueLink* head = level.head;
    if (head == &level.stub) {
        head = level.stub.next.load(std::memory_order_seq_cst);
    }
    return head ? asTask(head) : nullptr;
}

int ClientThreadPool::TaskQueue::highestLevelUnlocked() {
    for (int word = kWords; word-- > 0;) {
        for (uint64_t bits = _occupied[word].load(std::memory_order_seq_cst); bits != 0;) {
            const int bit = 63 - __builtin_clzll(bits);
            const uint64_t mask = uint64_t(1) << bit;
            const int index = word * 64 + bit;
            if (frontUnlocked(_levels[index])) {
                return index;
            }
            _occupied[word].fetch_and(~mask, std::memory_order_seq_cst);
            if (frontUnlocked(_levels[index])) {
                _occupied[word].fetch_or(mask, std::memory_order_seq_cst);
                return index;
            }
            bits &= ~mask;
        }
    }
    return -1;
}

ClientThreadPoolTask* ClientThreadPool::TaskQueue::unlinkUnlocked(Level& level) {
    TaskQueueLink* head = level.head;
    TaskQueueLink* next = head->next.load(std::memory_order_acquire);
    if (head == &level.stub) {
        if (!next) {
            return nullptr;
        }
        level.head = next;
        head = next;
        next = next->next.load(std::memory_order_acquire);
    }
    if (next) {
        level.head = next;
        return asTask(head);
    }
    if (head != level.tail.load(std::memory_order_acquire)) {
        return nullptr;
    }
    // The last task: the stub goes behind it, so that the list never runs empty under a
    // submitter's hands.
    link(level, &level.stub);
    next = head->next.load(std::memory_order_acquire);
    if (next) {
        level.head = next;
        return asTask(head);
    }
    return nullptr;
}

ClientThreadPoolTask* ClientThreadPool::TaskQueue::takeClaimedUnlocked() {
    for (unsigned spins = 0;; relax(spins)) {
        const int index = highestLevelUnlocked();
        if (index < 0) {
            continue;
        }
        if (ClientThreadPoolTask* task = unlinkUnlocked(_levels[index])) {
            return task;
        }
    }
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::release(ClientThreadPoolTask* task) {
    return std::move(task->_queued);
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
    // and not every idle worker; it holds the lock only to unlink. A task leaves the list count
    // only once it is counted as working, so that the two never read zero while it is on its
    // way. Dropped tasks were cancelled, so their work is gone already: releasing them runs no
    // destructor of the caller's.
    while (claim()) {
        ClientThreadPoolTask* taken;
        {
            std::lock_guard<SpinLock> guard(_lock);
            taken = takeClaimedUnlocked();
        }
        util::SharedPtr<Task> task = release(taken);
        const bool live = !isCancelled(*task);
        if (live) {
            _working.fetch_add(1, std::memory_order_seq_cst);
        }
        _entries.fetch_sub(1, std::memory_order_seq_cst);
        if (live) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

void ClientThreadPool::TaskQueue::dropCancelledNormalUnlocked() {
    for (;;) {
        const int index = highestLevelUnlocked();
        // Cancelled tasks behind a live one stay until they come to the head; one that another
        // thread claimed is that thread's to drop.
        if (index < 0 || !isCancelled(*frontUnlocked(_levels[index])) || !claim()) {
            return;
        }
        // The claim may have been for a task that arrived meanwhile at a higher level: that one
        // waits for the next taker's claim, and this one goes now.
        ClientThreadPoolTask* dropped = nullptr;
        for (unsigned spins = 0; !(dropped = unlinkUnlocked(_levels[index])); relax(spins)) {
        }
        _entries.fetch_sub(1, std::memory_order_seq_cst);
        release(dropped);
    }
}

void ClientThreadPool::TaskQueue::pushOOB(const util::SharedPtr<Task>& task) {
    _oobTasks.push_back(task);
}

util::SharedPtr<Task> ClientThreadPool::TaskQueue::popOOB() {
    while (!_oobTasks.empty()) {
        util::SharedPtr<Task> task = std::move(_oobTasks.front());
        _oobTasks.pop_front();
        if (!isCancelled(*task)) {
            return task;
        }
    }
    return util::SharedPtr<Task>();
}

bool ClientThreadPool::TaskQueue::hasOobJobs() {
    while (!_oobTasks.empty() && isCancelled(*_oobTasks.front())) {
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
    return _entries.load(std::memory_order_seq_cst) == 0 &&
           (!orWorking || _working.load(std::memory_order_seq_cst) == 0);
}

}  // namespace lumo::thread

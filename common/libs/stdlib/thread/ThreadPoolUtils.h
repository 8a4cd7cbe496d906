#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/SpinLock.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// The registration of one task of a TaskGroup, shared with the task's own work.
struct TaskWrap {
    util::SharedPtr<Task> task;
    // Where the group keeps it while it is registered.
    size_t slot = 0;
};

// A pool that forwards to another pool and remembers every task submitted through it until the
// task is done, so that its owner can cancel, wait for or count them all. Exceptions from the
// work are logged, so a group task always ends Finished. The destructor waits for every task:
// start or cancel deferred ones first.
class TaskGroup : public IThreadPool {
public:
    // An empty handle means the default pool.
    explicit TaskGroup(const util::SharedPtr<IThreadPool>& pool);
    ~TaskGroup() override;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    util::SharedPtr<Task> addTask(const util::Function0<void>& func, int priority, bool deferred,
                                  const char* name) override;
    util::SharedPtr<Task> emptyTask() override;
    bool runTask(const util::SharedPtr<Task>& task) override;
    void runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) override;
    void cancelTask(const util::SharedPtr<Task>& task) override;
    bool waitTask(const util::SharedPtr<Task>& task, double seconds) override;
    bool interruptTask(const util::SharedPtr<Task>& task) override;

    void cancelAll();
    void waitAll();
    void interruptAll();
    // Registered tasks that are Deferred, Queued or Running.
    int getActiveTaskCount();
    util::SharedPtr<TaskWrap> findTaskWrap(const util::SharedPtr<Task>& task);

private:
    void runWrapped(const util::Function0<void>& func, const util::SharedPtr<TaskWrap>& wrap);
    void checkRegistered(const util::SharedPtr<Task>& task);
    // A cancelled or failed task never runs its wrapper, which would have forgotten it.
    void forgetIfEnded(const util::SharedPtr<Task>& task);
    // Caller holds _lock; a wrap no longer registered (taken by takeAll) is left alone.
    void unregisterUnlocked(const util::SharedPtr<TaskWrap>& wrap);
    std::vector<util::SharedPtr<TaskWrap>> takeAll();

    // Held for a few instructions by the submitter and by every task as it ends, so waiting
    // for it costs no system call.
    SpinLock _lock;
    util::SharedPtr<IThreadPool> _pool;
    // The registered tasks in no order; a wrap knows its slot, so that leaving costs no search.
    std::vector<util::SharedPtr<TaskWrap>> _tasks;
};

// Runs the tasks given to it one at a time, in submission order, on a pool. Each task is
// started from the end of the previous one's work. Exceptions from the work are logged. The
// destructor waits for every task (`waitOnDestroy`) or cancels the waiting ones and waits only
// for the one that runs.
class Sequentializer {
public:
    // An empty handle means the default pool.
    Sequentializer(const util::SharedPtr<IThreadPool>& pool, bool waitOnDestroy);
    ~Sequentializer();
    Sequentializer(const Sequentializer&) = delete;
    Sequentializer& operator=(const Sequentializer&) = delete;

    util::SharedPtr<Task> addTask(const util::Function0<void>& func, int priority);
    void cancelTask(const util::SharedPtr<Task>& task);
    bool waitTask(const util::SharedPtr<Task>& task, double seconds);
    void cancelAll();
    void waitAll();

private:
    void runWrapped(const util::Function0<void>& func);
    // Caller holds _mutex and _activeTask is empty.
    void startNextUnlocked();

    util::SharedPtr<IThreadPool> _pool;
    std::list<util::SharedPtr<Task>> _queue;  // all Deferred, waiting their turn
    util::SharedPtr<Task> _activeTask;        // empty exactly when idle
    Mutex _mutex;
    bool _waitOnDestroy;
};

}  // namespace lumo::thread

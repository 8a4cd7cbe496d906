#pragma once

#include <atomic>
#include <string>

#include "common/libs/stdlib-classic/util/Function.h"

namespace lumo {
namespace thread {

class ThreadPool;

// One work item of the pool. The pool changes the state under its lock; the state can be
// read at any time.
class Task {
public:
    enum State {
        Deferred = 0,
        Queued = 1,
        Running = 2,
        Cancelled = 3,
        Failed = 4,
        Finished = 5,
    };
    enum Priority {
        PriorityMin = -50,
        PriorityMax = 50,
        OOB = 51,
    };

    // The name is not kept.
    Task(const util::Function0<void>& function, int priority, const char* name = nullptr);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Runs the function on the calling thread and returns the final state (Finished, or
    // Failed when the function threw; the exception is logged). The function is destroyed.
    int run();

    int status() const { return _status.load(std::memory_order_acquire); }
    bool ended() const { return status() > Running; }
    int priority() const { return _priority; }
    const std::string& name() const { return _name; }
    // The thread that ran the task; 0 until one did.
    int threadId() const { return _threadId.load(std::memory_order_acquire); }
    bool hasFunction() const { return static_cast<bool>(_function); }

private:
    friend class ThreadPool;

    void setStatus(int status) { _status.store(status, std::memory_order_release); }

    std::atomic<int> _status;
    util::Function0<void> _function;
    int _priority;
    std::string _name;
    std::atomic<int> _threadId;
};

}  // namespace thread
}  // namespace lumo

/*
 * Runs a task's function on the calling thread and turns the outcome into a returned status;
 * `_status` starts as Queued and is not touched by the run.
 */
#include "common/libs/stdlib/thread/Task.h"

#include <exception>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Thread.h"

namespace lumo::thread {

Task::Task(const util::Function0<void>& function, int priority, const char* name)
    : _status(Queued),
      _function(function),
      _priority(priority),
      _name(name ? text::FastString<char>(name, text::MrmCopy) : text::FastString<char>()) {}

Task::Status Task::run() {
    atomicExchange(&_threadId, getThreadId());
    // Held in a local, so that the bound objects go when run() returns, after an exception too,
    // and not with the task.
    const util::Function0<void> work(std::move(_function));
    if (!work) {
        return Finished;
    }
    try {
        work();
    } catch (const std::exception& e) {
        LUMO_LOGF(CRITICAL, "Uncaught exception: %*") % e.what();
        return Failed;
    } catch (...) {
        LUMO_LOGF(CRITICAL, "Unknown uncaught exception!");
        return Failed;
    }
    return Finished;
}

}  // namespace lumo::thread

/*
 * Runs a task's function on the calling thread and turns its outcome into a final state for the
 * caller to store; an interruption thrown inside the function counts as Failed.
 */
#include "common/libs/stdlib-classic/thread/Task.h"

#include <exception>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

namespace lumo {
namespace thread {

Task::Task(const util::Function0<void>& function, int priority, const char*)
    : _status(Queued), _function(function), _priority(priority), _threadId(0) {}

int Task::run() {
    _threadId.store(getThreadId(), std::memory_order_release);
    int result = Finished;
    if (_function) {
        try {
            _function();
        } catch (const std::exception& e) {
            LUMO_LOG(debug::LOG_CRITICAL, "Uncaught exception: %*") % e.what();
            result = Failed;
        } catch (...) {
            LUMO_LOG(debug::LOG_CRITICAL, "Unknown uncaught exception!");
            result = Failed;
        }
    }
    // Releases what the function captured now, since others may hold the task object long after.
    _function = util::Function0<void>();
    return result;
}

}  // namespace thread
}  // namespace lumo

/*
 * Forwards task events from the default thread pool, and values and texts reported by code, to the
 * signals of a single unit. The constructor hooks one relay to each pool signal; the relay swaps
 * the task for its name and emits under the same mutex as the report methods. Since observers run
 * with that mutex held, a slow one delays the other events.
 */
#include "common/libs/stdlib/debug/ThreadDebugUnit.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

using lumo::thread::ScopedLock;

namespace {

// Null before create() and after destroy(), so callers of instance() must check for it.
ThreadDebugUnit* s_unit = nullptr;

}  // namespace

void ThreadDebugUnit::create() {
    if (s_unit) {
        LUMO_LOGF(ERROR, "ThreadDebugUnit already created.");
        return;
    }
    s_unit = new ThreadDebugUnit;
}

ThreadDebugUnit* ThreadDebugUnit::instance() {
    return s_unit;
}

void ThreadDebugUnit::destroy() {
    delete s_unit;
    // Lets create() build a new unit later; pointers taken from instance() before are no longer
    // valid.
    s_unit = nullptr;
}

ThreadDebugUnit::ThreadDebugUnit() {
    const lumo::util::SharedPtr<lumo::thread::ClientThreadPool> pool =
        lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal)
            .dynamic_cast_to<lumo::thread::ClientThreadPool>();
    // Without a pool of this type the unit still passes on reported values and texts, but no task
    // events.
    if (!pool) {
        return;
    }
    // The connections go with the unit, unless the pool and its signals have gone first.
    const lumo::util::WeakSharedPtr<lumo::thread::ClientThreadPool> owner(pool);
    _taskStartedConnection = connectRelay(pool->_taskStarted, &_taskStartedSignal, owner);
    _taskFinishedConnection = connectRelay(pool->_taskFinished, &_taskFinishedSignal, owner);
}

// The slot holds a plain `this`, so the connection must not outlive the unit; keeping it in a
// member ties the two together.
lumo::util::SharedPtr<lumo::util::Connection> ThreadDebugUnit::connectRelay(
    lumo::util::Signal2<int, lumo::util::SharedPtr<lumo::thread::Task>>& source, TaskSignal* target,
    const lumo::util::WeakSharedPtr<lumo::thread::ClientThreadPool>& pool) {
    typedef lumo::util::Function2<void, int, lumo::util::SharedPtr<lumo::thread::Task>> Slot;
    return lumo::util::makeSharedConnection(
        source.connect(Slot(lumo::util::bind(&ThreadDebugUnit::relay, this, target))), pool);
}

void ThreadDebugUnit::relay(TaskSignal* signal, int worker,
                            lumo::util::SharedPtr<lumo::thread::Task> task) {
    ScopedLock<lumo::thread::Mutex> lock(_unitMutex);
    // A null task is still announced, with an empty name.
    signal->emit(worker, task ? task->name() : String());
}

void ThreadDebugUnit::reportValue(const String& name, double value) {
    ScopedLock<lumo::thread::Mutex> lock(_unitMutex);
    _valueSignal.emit(name, value);
}

void ThreadDebugUnit::reportText1(const String& text) {
    ScopedLock<lumo::thread::Mutex> lock(_unitMutex);
    _textSignal1.emit(text);
}

void ThreadDebugUnit::reportText2(const String& text) {
    ScopedLock<lumo::thread::Mutex> lock(_unitMutex);
    _textSignal2.emit(text);
}

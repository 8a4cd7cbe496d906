#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"

// A process-wide hub for developer tools: it relays the default thread pool's task starts and
// ends (worker number and task name) and values and texts that code reports. Every emission
// runs under one mutex, so observers see one event at a time.
class ThreadDebugUnit {
public:
    typedef lumo::text::FastString<char> String;

    // Creates the unit and connects it to the default pool; a second call logs an ERROR and
    // keeps the first unit.
    static void create();
    static ThreadDebugUnit* instance();
    static void destroy();

    void reportValue(const String& name, double value);
    void reportText1(const String& text);
    void reportText2(const String& text);

    lumo::util::Signal2<String, double> _valueSignal;
    lumo::util::Signal1<String> _textSignal1;
    lumo::util::Signal1<String> _textSignal2;
    lumo::util::Signal2<int, String> _taskStartedSignal;
    lumo::util::Signal2<int, String> _taskFinishedSignal;

private:
    ThreadDebugUnit();
    ~ThreadDebugUnit() = default;

    typedef lumo::util::Signal2<int, String> TaskSignal;

    // Emits `signal` with the worker and the task's name.
    void relay(TaskSignal* signal, int worker, lumo::util::SharedPtr<lumo::thread::Task> task);
    lumo::util::SharedPtr<lumo::util::Connection> connectRelay(
        lumo::util::Signal2<int, lumo::util::SharedPtr<lumo::thread::Task>>& source,
        TaskSignal* target, const lumo::util::WeakSharedPtr<lumo::thread::ClientThreadPool>& pool);

    lumo::thread::Mutex _unitMutex;
    lumo::util::SharedPtr<lumo::util::Connection> _taskStartedConnection;
    lumo::util::SharedPtr<lumo::util::Connection> _taskFinishedConnection;
};

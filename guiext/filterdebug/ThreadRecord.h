#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::guiext {

// What the threads of the process do over time, for the developers: time-stamped marks per
// thread with a kind, a nesting step and a text. Any thread records through one mutex that
// guards only the pending list; `update` folds the pending events into the thread table and
// the flat list on the GUI thread, where every reader of them runs too. Every list is a ring
// of at most `kMaxEvents` events, the oldest giving way, and the record listens to the pool
// and the job dispatcher only while a `listen` token exists. One record per process, never
// destroyed.
class ThreadRecord {
public:
    typedef lumo::text::FastString<char> String;
    typedef lumo::time::Timestamp Timestamp;

    static constexpr size_t kMaxEvents = 65536;

    struct Event {
        int32_t thread = 0;
        Timestamp time;
        int32_t kind = 0;
        // 1 enters a nesting level, -1 leaves one, 0 and 101 keep it, 100 resets it.
        int32_t step = 100;
        String text;
    };

    struct ThreadData {
        int32_t id = 0;
        String name = String("unknown");
        std::deque<Event> events;
        // The nesting level after each event.
        std::deque<int32_t> levels;

        void append(const Event& event);
        Timestamp firstTime() const;
        // The end of a thread that has ended, else the current time.
        Timestamp lastTime() const;
        bool hasEnded() const;
        int32_t levelAt(size_t index) const { return levels[index]; }
        // The events to draw for [from, to], with one neighbour beyond each edge; false for
        // none.
        bool eventRange(Timestamp from, Timestamp to, size_t& first, size_t& end) const;
        bool indexBefore(Timestamp t, size_t& index) const;
        bool indexAfter(Timestamp t, size_t& index) const;
        // A halving search over [low, high] of times taken as non-decreasing.
        size_t findTime(Timestamp key, size_t low, size_t high, bool upper) const;
    };
    typedef std::map<int32_t, ThreadData> ThreadTable;

    // Keeps the record connected to the pool and the dispatcher while it lives.
    class Listening;

    static ThreadRecord& instance();
    static void updateInstance();

    ThreadRecord(const ThreadRecord&) = delete;
    ThreadRecord& operator=(const ThreadRecord&) = delete;

    void update();
    lumo::util::SharedPtr<ThreadTable> threads() const { return _threads; }
    const std::deque<Event>& events() const { return _events; }
    lumo::util::SharedPtr<Listening> listen();

    void mainThreadStarted();
    void threadStarted(int32_t thread, const char* name);
    void threadFinished();
    void threadFinished(int32_t thread);
    void threadRenamed(int32_t thread, const String& name);
    // A thread number of 0 means the calling thread.
    void note(const String& text, int32_t thread);
    void sleeping(int32_t thread, double seconds);
    void sleepFinished(int32_t thread);
    void sleepInterrupted(int32_t thread);
    void joining(int32_t thread);
    void joinFinished(int32_t thread);

    void onTaskBegin(int worker, const lumo::util::SharedPtr<lumo::thread::Task>& task);
    void onTaskEnd(int worker, const lumo::util::SharedPtr<lumo::thread::Task>& task);
    void onThreadPoolIdle();
    void onJobStarted(int type);
    void onJobFinished(int type);
    void onOpenGLProcessingRequired();

    static std::set<int32_t> activeThreads(const ThreadTable& table, Timestamp from, Timestamp to);
    static lumo::util::SharedPtr<ThreadTable> buildThreadTable(const std::vector<Event>& events);

private:
    ThreadRecord();
    void addEvent(int32_t thread, int32_t kind, int32_t step, const String& text);
    static void fold(ThreadTable& table, const Event& event);
    void connectSignals();
    void disconnectSignals();

    lumo::thread::Mutex _mutex;
    std::deque<Event> _pending;
    std::deque<Event> _events;
    lumo::util::SharedPtr<ThreadTable> _threads;
    // GUI thread only.
    int _listeners = 0;
    std::vector<lumo::util::Connection> _connections;
    lumo::util::SharedPtr<lumo::thread::ClientThreadPool> _pool;
    lumo::util::SharedPtr<lumo::thread::JobDispatcher> _dispatcher;
};

}  // namespace lumo::guiext

/*
 * Records what threads do and answers questions about it by time. The reporting methods and signal
 * handlers turn each occurrence into an event with a kind and a step, which `addEvent` stamps and
 * queues under the mutex. Nothing shows up for readers until `update` moves the queue into the
 * per-thread table and the flat list. The table's rows then find events by a halving search that
 * relies on their times being in order. Signals of the pool and the dispatcher are connected with
 * the first `listen` token and disconnected with the last, while direct reports are recorded
 * regardless.
 */
#include "guiext/filterdebug/ThreadRecord.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo::guiext {

namespace {

typedef ThreadRecord::String String;
typedef ThreadRecord::Timestamp Timestamp;

// Makes room before adding, so a full list stays at `kMaxEvents` and loses its front element.
template <class T>
void pushBounded(std::deque<T>& ring, const T& value) {
    if (ring.size() >= ThreadRecord::kMaxEvents) {
        ring.pop_front();
    }
    ring.push_back(value);
}

int32_t callingThread() {
    return lumo::thread::getThreadId();
}

}  // namespace

// Counts itself in the record: going from 0 to 1 connects the signals, going back to 0 disconnects
// them. The count has no lock, so tokens must be created and released on the GUI thread.
class ThreadRecord::Listening {
public:
    explicit Listening(ThreadRecord& record) : _record(record) {
        if (_record._listeners++ == 0) {
            _record.connectSignals();
        }
    }
    ~Listening() {
        if (--_record._listeners == 0) {
            _record.disconnectSignals();
        }
    }
    // A copy would lower the count on destruction without having raised it, and disconnect the
    // signals while another token still lives.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    ThreadRecord& _record;
};

// Derives the level after the event from the level before it, starting at 0. Steps 100, 1, 1, -1
// give levels 0, 1, 2, 1. Nothing clamps the result, so a -1 that arrives first gives -1, as when
// listening begins in the middle of a task.
void ThreadRecord::ThreadData::append(const Event& event) {
    const int32_t level = levels.empty() ? 0 : levels.back();
    int32_t next = level;
    switch (event.step) {
        case 1:
            next = level + 1;
            break;
        case -1:
            next = level - 1;
            break;
        case 100:
            next = 0;
            break;
        case 0:
        case 101:
            break;
        default:
            LUMO_FAIL("0");
            break;
    }
    // Only a rename sets the row's name. The text of a start event stays in that event.
    if (event.kind == 3) {
        name = event.text;
    }
    // Both lists grow and drop their front together, so an index means the same event in each.
    // Levels are stored as absolute values, so losing old entries does not shift the later ones.
    pushBounded(levels, next);
    pushBounded(events, event);
}

// The oldest event still held, which is later than the thread's first one once the ring has
// overflowed.
Timestamp ThreadRecord::ThreadData::firstTime() const {
    return events.empty() ? Timestamp() : events.front().time;
}

// Looks at the newest event only, so a further event under the same number makes the thread count
// as running again.
bool ThreadRecord::ThreadData::hasEnded() const {
    return !events.empty() && events.back().kind == 2;
}

Timestamp ThreadRecord::ThreadData::lastTime() const {
    return hasEnded() ? events.back().time : Timestamp::now();
}

// Needs valid indexes with low <= high, and a key within their times. For times 10, 20, 30, 40 and
// key 25 the range narrows to indexes 1 and 2, and `upper` picks 2, otherwise 1. With equal times
// an exact key finds the last of them when `upper` is set and the first when not: for 10, 20, 20,
// 30 and key 20 that is 2 or 1.
size_t ThreadRecord::ThreadData::findTime(Timestamp key, size_t low, size_t high,
                                          bool upper) const {
    if (low == high) {
        return high;
    }
    while (high - low > 1) {
        const size_t mid = low + (high - low) / 2;
        const bool right = upper ? key >= events[mid].time : !(events[mid].time >= key);
        if (right) {
            low = mid;
        } else {
            high = mid;
        }
    }
    if (events[low].time == events[high].time) {
        return upper ? high : low;
    }
    if (key == events[low].time) {
        return low;
    }
    if (key == events[high].time) {
        return high;
    }
    return upper ? high : low;
}

// `end` is one past the last event, and both outputs are set only when the result is true. For
// times 10, 20, 30, 40 and the range 22 to 28 it gives first = 1 and end = 3, the events at 20 and
// 30. An edge exactly on an event selects that event and no neighbour beyond it.
bool ThreadRecord::ThreadData::eventRange(Timestamp from, Timestamp to, size_t& first,
                                          size_t& end) const {
    if (events.empty()) {
        return false;
    }
    const Timestamp start = firstTime();
    // Read once, because for a running thread each call returns a newer current time.
    const Timestamp last = lastTime();
    if (last < from || to < start) {
        return false;
    }
    const size_t lastIndex = events.size() - 1;
    first = findTime(from > start ? from : start, 0, lastIndex, false);
    end = findTime(to < last ? to : last, first, lastIndex, true) + 1;
    return true;
}

bool ThreadRecord::ThreadData::indexBefore(Timestamp t, size_t& index) const {
    if (events.empty() || events.front().time >= t) {
        return false;
    }
    index = findTime(t, 0, events.size() - 1, false);
    // On an exact hit the search gives the first event of that time, so one step back reaches an
    // earlier time. For 10, 20, 20, 30 and t = 20 it goes from 1 to 0.
    if (events[index].time == t) {
        if (index == 0) {
            return false;
        }
        --index;
    }
    return true;
}

bool ThreadRecord::ThreadData::indexAfter(Timestamp t, size_t& index) const {
    if (events.empty() || t >= lastTime()) {
        return false;
    }
    index = findTime(t, 0, events.size() - 1, true);
    // On an exact hit the search gives the last event of that time, so the next one is later. A
    // running thread can get here with t on its newest event, which has no successor.
    if (events[index].time == t) {
        if (index + 1 == events.size()) {
            return false;
        }
        ++index;
    }
    return true;
}

ThreadRecord& ThreadRecord::instance() {
    // Made once, thread-safely, and never destroyed: reporting threads may outlive any owner.
    static ThreadRecord* const record = new ThreadRecord();
    return *record;
}

void ThreadRecord::updateInstance() {
    instance().update();
}

ThreadRecord::ThreadRecord() : _threads(new ThreadTable) {}

lumo::util::SharedPtr<ThreadRecord::Listening> ThreadRecord::listen() {
    return lumo::util::SharedPtr<Listening>(new Listening(*this));
}

void ThreadRecord::connectSignals() {
    _pool = lumo::util::dynamicPointerCast<lumo::thread::ClientThreadPool>(
        lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityLow));
    // The cast gives null when the default pool is of another type. The record then listens to the
    // dispatcher alone.
    if (_pool) {
        _connections.push_back(_pool->_taskStarted.connect(
            lumo::util::Function2<void, int, lumo::util::SharedPtr<lumo::thread::Task>>(
                [this](int worker, const lumo::util::SharedPtr<lumo::thread::Task>& task) {
                    onTaskBegin(worker, task);
                })));
        _connections.push_back(_pool->_taskFinished.connect(
            lumo::util::Function2<void, int, lumo::util::SharedPtr<lumo::thread::Task>>(
                [this](int worker, const lumo::util::SharedPtr<lumo::thread::Task>& task) {
                    onTaskEnd(worker, task);
                })));
        _connections.push_back(
            _pool->_idle.connect(lumo::util::Function0<void>([this] { onThreadPoolIdle(); })));
    }
    _dispatcher = lumo::thread::JobDispatcher::getDefault();
    _connections.push_back(_dispatcher->jobStarted.connect(
        lumo::util::Function1<void, int>([this](int type) { onJobStarted(type); })));
    _connections.push_back(_dispatcher->jobFinished.connect(
        lumo::util::Function1<void, int>([this](int type) { onJobFinished(type); })));
    _connections.push_back(_dispatcher->glJobsPending.connect(
        lumo::util::Function0<void>([this] { onOpenGLProcessingRequired(); })));
}

// Cuts the connections before giving up the pool and the dispatcher. Events already recorded stay.
void ThreadRecord::disconnectSignals() {
    for (lumo::util::Connection& c : _connections) {
        c.disconnect();
    }
    _connections.clear();
    _pool = lumo::util::SharedPtr<lumo::thread::ClientThreadPool>();
    _dispatcher = lumo::util::SharedPtr<lumo::thread::JobDispatcher>();
}

// The event is filled in before the lock is taken, so its time is that of the report, not of
// getting the mutex, and the lock covers just the push. If `update` does not run for more than
// `kMaxEvents` reports, the oldest pending ones are lost.
void ThreadRecord::addEvent(int32_t thread, int32_t kind, int32_t step, const String& text) {
    Event event;
    event.thread = thread;
    event.time = Timestamp::now();
    event.kind = kind;
    event.step = step;
    event.text = text;
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    pushBounded(_pending, event);
}

// Creates the row on a thread's first event and appends at once, so a row in the table always has
// an event.
void ThreadRecord::fold(ThreadTable& table, const Event& event) {
    auto it = table.find(event.thread);
    if (it == table.end()) {
        it = table.emplace(event.thread, ThreadData()).first;
        it->second.id = event.thread;
    }
    it->second.append(event);
}

// Holds the mutex for the whole transfer, so reporting threads wait meanwhile. The table is
// changed in place, and a pointer obtained from `threads` sees the new events. The flat list
// shares one limit among the threads while each row has its own, so a row can still hold events
// the flat list has dropped.
void ThreadRecord::update() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    for (const Event& event : _pending) {
        fold(*_threads, event);
        pushBounded(_events, event);
    }
    _pending.clear();
}

// Must be called on the main thread itself, since the event is filed under the calling thread.
void ThreadRecord::mainThreadStarted() {
    addEvent(callingThread(), 1, 100, String("main"));
}

// A null name is recorded as an empty text.
void ThreadRecord::threadStarted(int32_t thread, const char* name) {
    addEvent(thread, 1, 100, String(name ? name : "", lumo::text::MrmCopy));
}

void ThreadRecord::threadFinished() {
    threadFinished(callingThread());
}

void ThreadRecord::threadFinished(int32_t thread) {
    // Step 100 brings the level back to 0 even if a sleep, join or task was still open.
    addEvent(thread, 2, 100, String());
}

void ThreadRecord::threadRenamed(int32_t thread, const String& name) {
    addEvent(thread, 3, 101, name);
}

void ThreadRecord::note(const String& text, int32_t thread) {
    addEvent(thread == 0 ? callingThread() : thread, 4, 101, text);
}

// Enters a level that either `sleepFinished` or `sleepInterrupted` must leave, once for each
// sleep.
void ThreadRecord::sleeping(int32_t thread, double seconds) {
    addEvent(thread, 5, 1,
             String("sleeping ") + lumo::text::dtostr(seconds, lumo::text::LsCLocale));
}

void ThreadRecord::sleepFinished(int32_t thread) {
    addEvent(thread, 6, -1, String("sleep finished"));
}

void ThreadRecord::sleepInterrupted(int32_t thread) {
    addEvent(thread, 7, -1, String("sleep interrupted"));
}

void ThreadRecord::joining(int32_t thread) {
    addEvent(thread, 8, 1, String("joining"));
}

void ThreadRecord::joinFinished(int32_t thread) {
    addEvent(thread, 9, -1, String("join finished"));
}

// The worker number is ignored: the event goes to the thread that runs this handler. A missing
// task leaves just the prefix as text.
void ThreadRecord::onTaskBegin(int, const lumo::util::SharedPtr<lumo::thread::Task>& task) {
    addEvent(callingThread(), 10, 1, String("Task begin: ") + (task ? task->name() : String()));
}

void ThreadRecord::onTaskEnd(int, const lumo::util::SharedPtr<lumo::thread::Task>& task) {
    addEvent(callingThread(), 11, -1, String("Task end: ") + (task ? task->name() : String()));
}

void ThreadRecord::onThreadPoolIdle() {
    addEvent(callingThread(), 12, 101, String("ThreadPool idle"));
}

// Each job type has its own pair of kinds, the finish being the start plus one: 17 and 18 for type
// 0, 13 and 14 for type 1, 15 and 16 for type 2. An unknown type records nothing.
void ThreadRecord::onJobStarted(int type) {
    switch (type) {
        case 2:
            addEvent(callingThread(), 15, 1, String("Async Job started"));
            break;
        case 1:
            addEvent(callingThread(), 13, 1, String("OpenGL Job started"));
            break;
        case 0:
            addEvent(callingThread(), 17, 1, String("Sync Job started"));
            break;
        default:
            LUMO_FAIL("0");
            break;
    }
}

void ThreadRecord::onJobFinished(int type) {
    switch (type) {
        case 2:
            addEvent(callingThread(), 16, -1, String("Async Job finished"));
            break;
        case 1:
            addEvent(callingThread(), 14, -1, String("OpenGL Job finished"));
            break;
        case 0:
            addEvent(callingThread(), 18, -1, String("Sync Job finished"));
            break;
        default:
            LUMO_FAIL("0");
            break;
    }
}

void ThreadRecord::onOpenGLProcessingRequired() {
    addEvent(callingThread(), 19, 101, String("OpenGL processing required"));
}

// Both ends count: a thread with events from 10 to 20 is active in a window that starts at 20. A
// thread that has not ended reaches up to the current time.
std::set<int32_t> ThreadRecord::activeThreads(const ThreadTable& table, Timestamp from,
                                              Timestamp to) {
    std::set<int32_t> active;
    for (const auto& entry : table) {
        if (entry.second.lastTime() >= from && entry.second.firstTime() <= to) {
            active.insert(entry.first);
        }
    }
    return active;
}

// Replays the events in the given order through the same `fold` as `update`, so names, levels and
// limits come out by the same rules. The table is a new one, independent of the record, and needs
// no lock.
lumo::util::SharedPtr<ThreadRecord::ThreadTable> ThreadRecord::buildThreadTable(
    const std::vector<Event>& events) {
    lumo::util::SharedPtr<ThreadTable> table(new ThreadTable);
    for (const Event& event : events) {
        fold(*table, event);
    }
    return table;
}

}  // namespace lumo::guiext

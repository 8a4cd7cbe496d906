#include "memorymanager/Event.h"

namespace lumo::memorymanager {

// A value the flag already holds changes nothing and wakes nobody (a waiter waits only while the
// flag is false), so it is not stored: every freed object sets the flag.
void nmEvent::set(bool value) {
    if (_flag.load() == value) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    _flag.store(value);
    if (value) {
        _condition.notify_all();
    }
}

bool nmEvent::get() {
    return _flag.load();
}

bool nmEvent::timedWait(double seconds) {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    if (!_flag.load()) {
        _condition.timedWait(guard, seconds);
    }
    return _flag.load();
}

}  // namespace lumo::memorymanager

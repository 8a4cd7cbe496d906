#include "memorymanager/Event.h"

namespace lumo::memorymanager {

void nmEvent::set(bool value) {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    _flag = value;
    if (value) {
        _condition.notify_all();
    }
}

bool nmEvent::get() {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    return _flag;
}

bool nmEvent::timedWait(double seconds) {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    if (!_flag) {
        _condition.timedWait(guard, seconds);
    }
    return _flag;
}

}  // namespace lumo::memorymanager

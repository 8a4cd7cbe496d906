#pragma once

#include <atomic>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::memorymanager {

// A boolean that threads can wait for to become true.
class nmEvent {
public:
    // Stores the value; true wakes every waiter.
    void set(bool value);
    bool get();
    // Waits once, at most `seconds`, unless the flag is already true; returns the flag.
    bool timedWait(double seconds);

private:
    thread::Mutex _mutex;
    thread::ConditionVariable _condition;
    std::atomic<bool> _flag{false};
};

}  // namespace lumo::memorymanager

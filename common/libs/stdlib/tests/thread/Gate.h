#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A one-way barrier for tests: threads wait until it is opened; counts arrivals so a test can
// wait until a number of tasks stand at the gate.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

    void pass() {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
    }

    // True once `count` threads have arrived; false after ten seconds.
    bool awaitArrivals(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _arrived >= count; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _arrived = 0;
};

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lumo {
namespace imaging {
namespace testing {

// Holds the threads that pass() until open(), and lets the test wait until `n` arrived.
class Gate {
public:
    void pass() {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    bool awaitArrivals(int n) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _arrived >= n; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _arrived = 0;
    bool _open = false;
};

}  // namespace testing
}  // namespace imaging
}  // namespace lumo

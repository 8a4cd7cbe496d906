#pragma once

#include <atomic>
#include <thread>

#include "plugin/rinmoor/filter/FilterTile.h"

// One part of a host tile, filtered on a thread of its own. The status word
// goes 0 (created), 1 (running), 2 (done), 3 (failed); the last value is stored
// with release order after the part's last write, so a reader that acquires it
// sees the whole part.
class Rinmoor2FilterThread {
public:
    enum Status { kCreated = 0, kRunning = 1, kDone = 2, kFailed = 3 };

    Rinmoor2FilterThread(std::atomic<int>* status, const TileSettings& settings,
                         const HostBlock& in, const HostBlock& out);
    ~Rinmoor2FilterThread();
    Rinmoor2FilterThread(const Rinmoor2FilterThread&) = delete;
    Rinmoor2FilterThread& operator=(const Rinmoor2FilterThread&) = delete;

    // False when the system gives no thread; the part is then not filtered.
    bool Run();
    // Waits until the thread has ended.
    void Wait();

private:
    void Entry();

    std::atomic<int>* _status;
    TileSettings _settings;
    HostBlock _in;
    HostBlock _out;
    std::thread _thread;
};

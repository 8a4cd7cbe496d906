/*
 * Filters one tile part on its own thread, publishing progress through a status word that the
 * caller owns and must keep alive until the thread ends.
 */
#include "plugin/rinmoor/filter/Rinmoor2FilterThread.h"

#include <system_error>

Rinmoor2FilterThread::Rinmoor2FilterThread(std::atomic<int>* status, const TileSettings& settings,
                                           const HostBlock& in, const HostBlock& out)
    : _status(status), _settings(settings), _in(in), _out(out) {
    _status->store(kCreated, std::memory_order_relaxed);
}

Rinmoor2FilterThread::~Rinmoor2FilterThread() {
    // Destroying a std::thread that is still joinable would terminate the program.
    Wait();
}

bool Rinmoor2FilterThread::Run() {
    try {
        _thread = std::thread(&Rinmoor2FilterThread::Entry, this);
        return true;
    } catch (const std::system_error&) {
        // Entry never ran, so the status stays 0.
        return false;
    }
}

void Rinmoor2FilterThread::Wait() {
    if (_thread.joinable()) {
        _thread.join();
    }
}

void Rinmoor2FilterThread::Entry() {
    _status->store(kRunning, std::memory_order_relaxed);
    const bool done = filterTile(_settings, _in, _out);
    _status->store(done ? kDone : kFailed, std::memory_order_release);
}

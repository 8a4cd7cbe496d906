#include "plugin/rinmoor/filter/Rinmoor2FilterThread.h"

Rinmoor2FilterThread::Rinmoor2FilterThread(std::atomic<int>* status, const TileSettings& settings,
                                           const HostBlock& in, const HostBlock& out)
    : wxThread(wxTHREAD_DETACHED), _status(status), _settings(settings), _in(in), _out(out) {
    _status->store(kCreated, std::memory_order_relaxed);
}

wxThread::ExitCode Rinmoor2FilterThread::Entry() {
    _status->store(kRunning, std::memory_order_relaxed);
    const bool done = filterTile(_settings, _in, _out);
    _status->store(done ? kDone : kFailed, std::memory_order_release);
    return nullptr;
}

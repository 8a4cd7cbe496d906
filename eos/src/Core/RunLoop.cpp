/*
 * Drives one event loop per thread. signal, requestIdle and stop raise an atomic flag and post a
 * wake-up; a pass sleeps only when no flag is up, then runs the signalled sources and, if none is
 * pending, the idle handler. The mutex covers the source list and the idle handler but is free
 * while call-backs run, so these can call back into the loop.
 */
#include "eos/src/Core/RunLoop.h"

#include <algorithm>

#include "eos/src/Core/ConditionRunLoop.h"

namespace lumo::eos {

namespace {
using Lock = thread::ScopedLock<thread::Mutex>;

std::unique_ptr<RunLoop>& threadLoop() {
    thread_local std::unique_ptr<RunLoop> loop;
    return loop;
}
}  // namespace

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::current() {
    std::unique_ptr<RunLoop>& loop = threadLoop();
    if (!loop) {
        loop = std::make_unique<ConditionRunLoop>();
    }
    return *loop;
}

void RunLoop::setCurrent(std::unique_ptr<RunLoop> loop) {
    // The loop installed before is destroyed here, so references to it from `current` end.
    threadLoop() = std::move(loop);
}

RunLoop::SourceRef RunLoop::addSource(const util::Function0<void>& perform) {
    SourceRef source(new Source(perform));
    Lock lock(_mutex);
    _sources.push_back(source);
    return source;
}

void RunLoop::removeSource(const SourceRef& source) {
    Lock lock(_mutex);
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

// Only the signal that raises the flag wakes the loop: until the loop takes the flag down, the
// wake-up already posted stands for every later signal.
void RunLoop::signal(const SourceRef& source) {
    if (!source->_signalled.exchange(true, std::memory_order_acq_rel)) {
        postWakeUp();
    }
}

void RunLoop::setIdleHandler(const util::Function0<void>& handler) {
    Lock lock(_mutex);
    _idleHandler = handler;
}

void RunLoop::requestIdle() {
    if (!_idleRequested.exchange(true, std::memory_order_acq_rel)) {
        postWakeUp();
    }
}

void RunLoop::stop() {
    _stopRequested.store(true, std::memory_order_release);
    postWakeUp();
}

bool RunLoop::hasSignalledSource() {
    Lock lock(_mutex);
    return std::any_of(_sources.begin(), _sources.end(), [](const SourceRef& source) {
        return source->_signalled.load(std::memory_order_acquire);
    });
}

void RunLoop::performSignalledSources() {
    std::vector<SourceRef> sources;
    {
        Lock lock(_mutex);
        // A copy lets call-backs add and remove sources; one removed during the pass may still run
        // in it.
        sources = _sources;
    }
    for (const SourceRef& source : sources) {
        // Taken down before the call-back runs, so a signal from within it counts anew.
        if (source->_signalled.exchange(false, std::memory_order_acq_rel)) {
            source->_perform();
        }
    }
}

void RunLoop::runOnce(double timeoutSeconds) {
    // A flag raised after this check posts a wake-up of its own, which ends the wait.
    if (!hasSignalledSource() && !_idleRequested.load(std::memory_order_acquire) &&
        !_stopRequested.load(std::memory_order_acquire)) {
        waitForEvents(timeoutSeconds);
    }
    performSignalledSources();
    // While a source is pending, the request stays up for a later pass.
    if (!hasSignalledSource() && _idleRequested.exchange(false, std::memory_order_acq_rel)) {
        util::Function0<void> idle;
        {
            Lock lock(_mutex);
            idle = _idleHandler;
        }
        idle();
    }
}

void RunLoop::run() {
    // A stop made before `run` starts ends it without a single pass.
    while (!_stopRequested.exchange(false, std::memory_order_acq_rel)) {
        runOnce(-1);
    }
}

}  // namespace lumo::eos

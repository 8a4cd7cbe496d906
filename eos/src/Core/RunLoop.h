#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::eos {

// The event loop of one thread. Other threads signal sources and request idle processing; the
// loop's thread runs the signalled sources' call-backs, then, once none is pending, the idle
// handler (once for any number of requests), then sleeps in the platform's wait until woken or
// until the time-out. Call-backs may run nested loops (`runOnce` from inside a call-back):
// sources are served there too.
class RunLoop {
public:
    class Source;
    using SourceRef = util::SharedPtr<Source>;

    virtual ~RunLoop();

    // The loop of the calling thread: the one installed with `setCurrent`, else a loop on a
    // condition variable made on first use.
    static RunLoop& current();
    // Installs `loop` for the calling thread (null: back to the default on next use).
    static void setCurrent(std::unique_ptr<RunLoop> loop);

    SourceRef addSource(const util::Function0<void>& perform);
    void removeSource(const SourceRef& source);
    // Any thread: the source's call-back runs soon on the loop's thread. A signal raised while
    // the call-back runs makes it run again.
    void signal(const SourceRef& source);

    void setIdleHandler(const util::Function0<void>& handler);
    // Any thread: requests made before the loop gets idle give one call of the idle handler.
    void requestIdle();

    // Any thread: makes a waiting loop return from its wait.
    void wakeUp() { postWakeUp(); }
    // Any thread: ends `run` after the current pass.
    void stop();

    // One pass: a wait of at most `timeoutSeconds` (negative: until woken) when nothing is
    // pending, then the signalled sources, then the idle handler when no source is pending.
    void runOnce(double timeoutSeconds);
    // Passes until `stop`; returns the pending stop and clears it.
    void run();

protected:
    // Sleeps until `postWakeUp` or the time-out; may return early. Serves the platform's own
    // events where there are any.
    virtual void waitForEvents(double timeoutSeconds) = 0;
    virtual void postWakeUp() = 0;

private:
    bool hasSignalledSource();
    void performSignalledSources();

    thread::Mutex _mutex;
    std::vector<SourceRef> _sources;
    util::Function0<void> _idleHandler;
    std::atomic<bool> _idleRequested{false};
    std::atomic<bool> _stopRequested{false};
};

class RunLoop::Source {
public:
    explicit Source(const util::Function0<void>& perform) : _perform(perform) {}

private:
    friend class RunLoop;
    util::Function0<void> _perform;
    std::atomic<bool> _signalled{false};
};

}  // namespace lumo::eos

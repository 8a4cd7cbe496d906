#pragma once

#include "eos/src/Core/JobBasedMainThreadCaller.h"
#include "eos/src/Core/RunLoop.h"

namespace lumo::eos {

// The main-thread caller of this platform: a source on the run loop of the thread that made it,
// whose call-back is the processing pass. Signals from any thread reach it, also while a
// call-back runs a nested loop.
class MainThreadCallerRunLoop : public JobBasedMainThreadCaller {
public:
    MainThreadCallerRunLoop();
    ~MainThreadCallerRunLoop() override;

    void notifyMainThread() override;

private:
    RunLoop& runLoop;
    RunLoop::SourceRef source;
};

// The process-wide caller, made on the first call; the calling thread becomes the main thread.
// The first call must come from that thread before any other thread uses it.
JobBasedMainThreadCaller* mainThreadCaller();
// Refuses further posts, withdraws the queued calls and destroys the caller; a later
// `mainThreadCaller` makes a new one.
void releaseMainThreadCaller();

}  // namespace lumo::eos

#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::eos {

// A call handed to the main thread, as seen by the thread that handed it over.
class CallHandle {
public:
    // True once the call has run (or was cancelled) and the caller has let go of it.
    virtual bool isFinished() = 0;
    // Returns once the call has run or was cancelled. On the main thread a call that has not
    // run yet is run at once, ahead of the calls queued before it.
    virtual void wait() = 0;
    // Withdraws a call that has not started; a call already running is left to finish.
    virtual void cancel() = 0;
    virtual ~CallHandle() = default;
};

// Runs code on the main (GUI) thread for any other thread, synchronously or not.
class MainThreadCaller {
public:
    util::Signal0 jobQueued;

    // Always queues, also on the main thread; the handle may be dropped.
    virtual util::SharedPtr<CallHandle> callAsync(const util::Function0<void>& f) = 0;
    // Returns after `f` has run on the main thread; its exception is raised here. Raises an
    // exception without running `f` when the call was cancelled or refused at shutdown.
    virtual void call(const util::Function0<void>& f) = 0;
    virtual ~MainThreadCaller() = default;
    // Runs the calls queued when the pass starts; main thread only.
    virtual void processJobs() = 0;
    virtual void cancelAllJobs() = 0;
};

}  // namespace lumo::eos

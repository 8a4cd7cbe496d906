/*
 * Keeps one lazily made caller for the process and turns its notifications into signals on a
 * run-loop source, so that queued jobs run on the thread that made it.
 */
#include "eos/src/Mac/MainThreadCallerRunLoop.h"

#include "common/libs/stdlib/thread/Thread.h"

namespace lumo::eos {

namespace {
JobBasedMainThreadCaller* s_caller = nullptr;
}  // namespace

MainThreadCallerRunLoop::MainThreadCallerRunLoop()
    : runLoop(RunLoop::current()), source(runLoop.addSource([this] { processJobs(); })) {}

MainThreadCallerRunLoop::~MainThreadCallerRunLoop() {
    runLoop.removeSource(source);
}

void MainThreadCallerRunLoop::notifyMainThread() {
    runLoop.signal(source);
}

JobBasedMainThreadCaller* mainThreadCaller() {
    if (!s_caller) {
        s_caller = new MainThreadCallerRunLoop;
        s_caller->setMainThreadId(thread::getThreadId());
    }
    return s_caller;
}

void releaseMainThreadCaller() {
    if (!s_caller) {
        return;
    }
    // Posts are refused before the queue is cancelled, so no job can slip in between and be left
    // at the delete.
    s_caller->stopRunning();
    s_caller->cancelAllJobs();
    delete s_caller;
    s_caller = nullptr;
}

}  // namespace lumo::eos

#pragma once

#include <list>
#include <memory>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "eos/src/Core/MainThreadCaller.h"

namespace lumo::eos {

// The platform-neutral queue behind the main-thread caller: bookkeeping, locking, waiting and
// the transport of exceptions. A back end only supplies `notifyMainThread`, which must make the
// main thread call `processJobs` soon and must not take the caller's mutex.
//
// The mutex and the condition live in a block that every job shares, so that a thread woken
// in `call` or `wait` while the caller is being destroyed still finds them.
class JobBasedMainThreadCaller : public MainThreadCaller {
public:
    JobBasedMainThreadCaller();
    ~JobBasedMainThreadCaller() override;

    util::SharedPtr<CallHandle> callAsync(const util::Function0<void>& f) override;
    void call(const util::Function0<void>& f) override;
    void processJobs() override;
    void cancelAllJobs() override;
    virtual void notifyMainThread() = 0;

    bool isMainThread() const;
    void setMainThreadId(int threadId) { mainThreadId = threadId; }
    // From now on posts are refused and a pass under way stops before its next job.
    void stopRunning();

private:
    class JobHandle;
    struct Sync {
        thread::Mutex mutex;
        thread::ConditionVariable jobFinished;
    };
    struct Job;
    using JobList = std::list<util::SharedPtr<Job>>;
    using Lock = thread::ScopedLock<thread::Mutex>;

    // Queues a job, or answers null (with a log line) once the caller stopped running. The
    // lock is held on return either way.
    util::SharedPtr<Job> post(const util::Function0<void>& f, Lock& lock);
    void unqueue(Job& job);
    static void invoke(Job& job);

    bool running = true;
    int mainThreadId = 0;
    util::SharedPtr<Sync> _sync;
    JobList _executionJobs;
};

}  // namespace lumo::eos

/*
 * Carries functions from other threads to the main thread and the outcome back. A post queues a
 * job under the shared mutex and notifies the back end; a pass on the main thread takes jobs from
 * the front, runs them with the mutex free, marks them done and wakes the waiters. A handle waited
 * for on the main thread can run its queued job out of turn, and cancelling takes a job out before
 * it starts. Shutdown needs stopRunning before cancelAllJobs, or new jobs could still get in
 * behind the cancellation.
 */
#include "eos/src/Core/JobBasedMainThreadCaller.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "eos/src/Core/CallCancelledException.h"

namespace lumo::eos {

namespace {
constexpr size_t kPendingWarning = 10000;
}

// One posted call. The mutex in `sync` guards the flags and the position; cancelled is set
// together with done, so a waiter only has to watch done and then ask why.
struct JobBasedMainThreadCaller::Job {
    Job(const util::Function0<void>& f, const util::SharedPtr<Sync>& s, JobList::iterator end)
        : function(f), sync(s), position(end) {}

    util::Function0<void> function;
    util::SharedPtr<Sync> sync;
    bool done = false;
    bool cancelled = false;
    bool started = false;
    std::unique_ptr<Exception> exception;
    JobList::iterator position;
    bool queued = false;
};

// Holds the job weakly: once the queue, the pass and any waiter have let go, the handle reads as
// finished.
class JobBasedMainThreadCaller::JobHandle : public CallHandle {
public:
    JobHandle(const util::SharedPtr<Job>& job, JobBasedMainThreadCaller* caller)
        : _job(job), _caller(caller) {}

    bool isFinished() override { return _job.lock().isNull(); }

    void wait() override {
        util::SharedPtr<Job> job = _job.lock();
        if (job.isNull()) {
            return;
        }
        Sync& sync = *job->sync;
        Lock lock(sync.mutex);
        if (!isCallerMainThread(*job)) {
            while (!job->done) {
                sync.jobFinished.wait(lock);
            }
            return;
        }
        // A job already running on this thread sits further up the stack: waiting for it here
        // could never end.
        if (job->done || job->cancelled || job->started) {
            return;
        }
        // Taken out of the queue first, so that no later pass runs it a second time.
        _caller->unqueue(*job);
        job->started = true;
        lock.unlock();
        try {
            job->function();
        } catch (...) {
            finish(*job);
            throw;
        }
        finish(*job);
    }

    void cancel() override {
        util::SharedPtr<Job> job = _job.lock();
        if (job.isNull()) {
            return;
        }
        Sync& sync = *job->sync;
        {
            Lock lock(sync.mutex);
            if (job->started || job->done) {
                return;
            }
            job->cancelled = true;
            job->done = true;
            _caller->unqueue(*job);
        }
        sync.jobFinished.notify_all();
    }

private:
    // The caller outlives every job it still holds, and a job that is neither done nor started
    // is still held by it.
    bool isCallerMainThread(const Job& job) const {
        return !job.done && !job.started && _caller->isMainThread();
    }

    static void finish(Job& job) {
        {
            Lock lock(job.sync->mutex);
            job.done = true;
        }
        job.sync->jobFinished.notify_all();
    }

    util::WeakSharedPtr<Job> _job;
    JobBasedMainThreadCaller* _caller;
};

JobBasedMainThreadCaller::JobBasedMainThreadCaller() : _sync(new Sync) {}

// Jobs still queued are withdrawn, so that no waiter is left behind.
JobBasedMainThreadCaller::~JobBasedMainThreadCaller() {
    JobBasedMainThreadCaller::cancelAllJobs();
}

bool JobBasedMainThreadCaller::isMainThread() const {
    return thread::getThreadId() == mainThreadId;
}

// Leaves queued jobs where they are; their waiters are released by cancelAllJobs.
void JobBasedMainThreadCaller::stopRunning() {
    Lock lock(_sync->mutex);
    running = false;
}

util::SharedPtr<JobBasedMainThreadCaller::Job> JobBasedMainThreadCaller::post(
    const util::Function0<void>& f, Lock& lock) {
    util::SharedPtr<Job> job(new Job(f, _sync, _executionJobs.end()));
    lock.lock();
    if (!running) {
        debug::log(__FILE__, __LINE__, debug::WARNING,
                   "Main-thread call refused: the caller is shutting down");
        return util::SharedPtr<Job>();
    }
    // A report only: with 10000 jobs waiting, the next one is reported and still queued.
    if (_executionJobs.size() >= kPendingWarning) {
        LUMO_FAIL("_executionJobs.size() < 10000");
    }
    job->position = _executionJobs.insert(_executionJobs.end(), job);
    job->queued = true;
    notifyMainThread();
    return job;
}

// The mutex must be held, and the caller needs its own reference to the job, as erasing drops the
// queue's.
void JobBasedMainThreadCaller::unqueue(Job& job) {
    if (job.queued) {
        _executionJobs.erase(job.position);
        job.position = _executionJobs.end();
        job.queued = false;
    }
}

util::SharedPtr<CallHandle> JobBasedMainThreadCaller::callAsync(const util::Function0<void>& f) {
    Lock lock(_sync->mutex, false);
    util::SharedPtr<Job> job = post(f, lock);
    return util::SharedPtr<CallHandle>(new JobHandle(job, this));
}

void JobBasedMainThreadCaller::call(const util::Function0<void>& f) {
    // Queuing here would make the main thread wait for itself.
    if (isMainThread()) {
        f();
        return;
    }
    Lock lock(_sync->mutex, false);
    util::SharedPtr<Job> job = post(f, lock);
    if (job.isNull()) {
        throw CallCancelledException("main-thread call refused at shutdown");
    }
    util::SharedPtr<Sync> sync = _sync;
    // The condition is shared by all jobs, so a wake-up may be for another one.
    while (!job->done) {
        sync->jobFinished.wait(lock);
    }
    if (job->cancelled) {
        throw CallCancelledException("main-thread call cancelled");
    }
    if (job->exception) {
        std::unique_ptr<Exception> exception = std::move(job->exception);
        lock.unlock();
        exception->throwThis();
    }
}

void JobBasedMainThreadCaller::invoke(Job& job) {
    try {
        job.function();
    } catch (...) {
        // Written without the mutex: `call` reads it only after seeing done, which is set later
        // under the mutex. For callAsync it is dropped with the job.
        job.exception.reset(cloneCurrentException());
    }
}

void JobBasedMainThreadCaller::processJobs() {
    if (!isMainThread()) {
        LUMO_FAIL("isMainThread()");
        return;
    }
    size_t n;
    {
        Lock lock(_sync->mutex);
        // Bounds the pass: with 3 jobs queued, one that the first of them posts waits for the next
        // pass.
        n = _executionJobs.size();
    }
    for (size_t i = 0; i < n; ++i) {
        util::SharedPtr<Job> job;
        {
            Lock lock(_sync->mutex);
            // Cancelling, a nested pass or a handle's wait can empty the queue before n jobs are
            // taken.
            if (!running || _executionJobs.empty()) {
                return;
            }
            job = _executionJobs.front();
            unqueue(*job);
            if (job->cancelled) {
                continue;
            }
            // Set under the same lock that takes the job off the queue, so cancel finds it either
            // queued or started.
            job->started = true;
        }
        invoke(*job);
        {
            Lock lock(_sync->mutex);
            job->done = true;
        }
        _sync->jobFinished.notify_all();
    }
}

void JobBasedMainThreadCaller::cancelAllJobs() {
    {
        Lock lock(_sync->mutex);
        for (const util::SharedPtr<Job>& job : _executionJobs) {
            job->cancelled = true;
            job->done = true;
            // With this down, a later unqueue leaves the cleared list alone.
            job->queued = false;
            job->position = _executionJobs.end();
        }
        _executionJobs.clear();
    }
    _sync->jobFinished.notify_all();
}

}  // namespace lumo::eos

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/thread/JobGraphSchedule.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::thread {

class JobDispatcher;

// Runs one graph of dependent jobs: starts, in score order, every job whose dependencies are
// finished, hands it to the job dispatcher (pool or OpenGL thread) or runs it at once when it
// is trivial or has nothing to do, counts executed and cancelled jobs and reports each
// finished job through a callback. At most the default pool's worker count + 1 jobs of one
// graph are with the dispatcher at a time, so that several graphs share the pool.
//
// A dispatched job is kept alive by the task that runs it. Whatever leaves execute() (an
// exception from the callback above all) first cancels the graph and waits until none of its
// jobs runs any more. A job whose precondition throws is not run: it finishes with status
// Failed, counts as executed and reaches the callback, and so does every job that needs it.
//
// All operations are thread-safe; cancel(), getStatistics(), isFinished() and isCancelled()
// may come from any thread while execute() runs. The lock is recursive because the callback,
// which runs with it held, may call getStatistics(). Lock order: this executor, then the
// dispatcher.
class DependentJobExecutor {
public:
    typedef util::Function2<void, util::SharedPtr<DependentJob>, DependentJobExecutor*>
        JobDoneCallback;

    DependentJobExecutor();
    DependentJobExecutor(const DependentJobExecutor&) = delete;
    DependentJobExecutor& operator=(const DependentJobExecutor&) = delete;

    // `jobs` holds the final jobs of a graph; the score function adds every Deferred job below
    // them. Returns when the graph has run or was cancelled and none of its jobs is with the
    // dispatcher any more; `jobs` is emptied.
    void execute(const util::SharedPtr<JobScoreFunction>& scoreFunction, DependentJobList& jobs,
                 const JobDoneCallback& jobDone);

    // Jobs not yet started are not started; those queued with the dispatcher are withdrawn
    // (and count as executed); running jobs run to their end.
    void cancel();

    void getStatistics(size_t& total, size_t& executed, size_t& cancelled) const;
    // True once every job of a non-empty graph was executed or cancelled.
    bool isFinished() const;
    bool isCancelled() const;

private:
    // True when the job is done without the dispatcher.
    bool startJob(const util::SharedPtr<DependentJob>& job);
    // Counts the job into `counter`, gives it its final status, reports it when `notify` and
    // drops its dependencies.
    void finishJob(const util::SharedPtr<DependentJob>& job, Task::Status status, size_t& counter,
                   bool notify);
    void runTrivialJob(DependentJob& job);
    bool precondition(DependentJob& job, DependentJob::RunMode& mode);
    size_t collectFinishedJobs(bool notify);
    void withdrawQueuedJobs();
    // Busy-waits a moment for a dispatched pool job to end after `seen` were counted; true when
    // one did, so that a short job is collected without a sleep and wake-up on either side.
    bool spinForEndedJob(uint64_t seen) const;
    // The end of execute(): drains a cancelled graph and lets go of the dispatcher.
    void finish(JobGraphSchedule& schedule, JobDispatcher& dispatcher);
    // Counts the jobs never started as cancelled and waits for the dispatched ones to leave.
    void drain(JobGraphSchedule& schedule, JobDispatcher& dispatcher);

    JobDoneCallback _jobDone;
    size_t _totalJobs = 0;
    size_t _executedJobs = 0;
    size_t _cancelledJobs = 0;
    mutable std::recursive_mutex _mutex;
    bool _cancelled = false;
    std::map<util::SharedPtr<DependentJob>, int> _runningJobs;
    // Dispatched jobs that ended or were withdrawn, handed over by the dispatcher's completion
    // call (with the dispatcher's lock held, hence a lock of their own that nothing is taken
    // under), and their count.
    std::mutex _endedMutex;
    std::vector<const DependentJob*> _endedJobList;
    std::atomic<uint64_t> _endedJobs{0};
    // The dispatcher of the running execute(), for cancel() from other threads.
    util::SharedPtr<JobDispatcher> _dispatcher;
    // The jobs of the running execute() not yet started; every ended job is counted into it.
    JobGraphSchedule* _schedule = nullptr;
};

}  // namespace lumo::thread

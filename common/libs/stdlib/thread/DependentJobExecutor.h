#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/thread/JobGraphSchedule.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "common/libs/stdlib/thread/SpinLock.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::thread {

class JobDispatcher;

// Runs one graph of dependent jobs: starts, in score order, every job whose dependencies are
// finished, hands it to the job dispatcher (pool or OpenGL thread) or runs it at once on the
// executing thread when it is trivial or has nothing to do, counts executed and cancelled jobs
// and reports each finished job through a callback on the executing thread. At most the
// default pool's worker count + 1 jobs of one graph are with the dispatcher at a time, so that
// several graphs share the pool.
//
// A pool job handed to the dispatcher is a worker of the graph: when its job has run it counts
// the jobs that need it down itself and goes on with the best-scored job that became ready,
// handing further ready jobs to new workers while there is room; so the executing thread only
// runs the callback, trivial jobs and, on the OpenGL thread, OpenGL jobs. A job whose
// performComputation() answers false (a failed job) releases the jobs that need it only after
// its callback has returned, so that a callback that throws stops the graph before anything
// uses the failed result.
//
// Whatever leaves execute() (an exception from the callback above all) first cancels the graph
// and waits until none of its jobs runs any more. A job whose precondition throws is not run:
// it finishes with status Failed, counts as executed and reaches the callback, and so does
// every job that needs it.
//
// All operations are thread-safe; cancel(), getStatistics(), isFinished() and isCancelled()
// may come from any thread while execute() runs. The lock is recursive because the callback,
// which runs with it held, may call getStatistics() or cancel(). Lock order: this executor,
// then the dispatcher, then the schedule's lock, which nothing else is taken under but the
// executing thread's wake-up.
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
    // What a worker or the dispatcher hands to the executing thread.
    enum HandOver {
        Report,     // ended: count it, call the callback, drop its dependencies
        Release,    // failed: as Report, then let the jobs that need it start
        RunInline,  // a trivial pool job to run here
        Withdrawn,  // dispatched, never started: counts as executed
    };
    struct HandedJob {
        util::SharedPtr<DependentJob> job;
        HandOver what;
    };
    // A job with the dispatcher; whichever comes first, the job's start or the dispatcher's
    // completion call for a withdrawn job, claims it.
    struct DispatchSlot;
    // Where a job is started from: the executing thread, a worker that may keep a pool job
    // for itself, or the OpenGL thread after an OpenGL job.
    enum Origin { Executing, Worker, OpenGLThread };

    // What became of a job taken from the schedule.
    enum Started { Kept, ToWorker, ToOpenGL, Freed };
    // A job taken from the schedule; `reservesWorker`: a place for a new worker was taken for it.
    struct Taken {
        ScoredJob entry;
        bool inputFailed = false;
        bool reservesWorker = false;
    };
    // How a job that ends without running is counted.
    enum Counted { AsReported, AsExecuted, AsCancelled };

    // Takes ready jobs while there is room and starts them. A worker gets back the pool job it
    // keeps for itself.
    util::SharedPtr<DependentJob> startReady(Origin origin);
    // Caller holds the schedule's lock: takes ready jobs into `taken`, each taking a place: with
    // `own` the first for the calling worker, the others for new workers while no idle worker
    // is left for them.
    // With `stolen`, a worker's own job may instead be one handed to a worker not yet started.
    size_t takeReadyUnlocked(Taken* taken, bool own, util::SharedPtr<DependentJob>* stolen);
    // Caller holds the schedule's lock: lets idle workers look again.
    void signalReadyUnlocked();
    // `mayKeep`: the caller is a worker without a job and keeps the first pool job.
    util::SharedPtr<DependentJob> startTaken(Taken* taken, size_t count, bool mayKeep);
    // Runs the precondition and hands the job on (a job with a failed input fails at once);
    // `keep`: a pool job stays with the caller, `toWorker`: otherwise it goes to a new worker.
    Started startJob(util::SharedPtr<DependentJob>& job, bool inputFailed, bool keep,
                     bool toWorker);
    void dispatch(const util::SharedPtr<DependentJob>& job, bool openGL);
    // The end of a job that ran on a worker or the OpenGL thread; a worker gets its next job.
    util::SharedPtr<DependentJob> jobRan(util::SharedPtr<DependentJob>& job, bool succeeded,
                                         Origin origin);
    // The end of a job that was taken but not run (nothing to do, failed input or
    // precondition, cancelled); `holdsPlace`: its place among the jobs in flight is freed.
    void endUnrun(util::SharedPtr<DependentJob>& job, Task::Status status, Counted counted,
                  bool holdsPlace);
    void runWorker(const util::SharedPtr<DispatchSlot>& slot);
    // A worker without a job watches a moment for one to become ready; null when it leaves.
    util::SharedPtr<DependentJob> awaitReady();
    void runOpenGLJob(const util::SharedPtr<DispatchSlot>& slot);
    void dispatchedJobDone(const util::SharedPtr<DispatchSlot>& slot);

    // The executing thread's side.
    void runGraph(JobDispatcher& dispatcher);
    void process(std::vector<HandedJob>& batch, size_t& next);
    void report(const util::SharedPtr<DependentJob>& job);
    void runTrivialJob(DependentJob& job);
    bool precondition(DependentJob& job, DependentJob::RunMode& mode);
    // Waits until something was handed over, the graph ended or `timeout` passed; events are
    // counted, so that one after `seen` ends the wait at once.
    void sleep(uint64_t seen, std::chrono::milliseconds timeout);
    // Caller holds the schedule's lock: counts an event and wakes the executing thread.
    void wakeUnlocked();
    void handOverUnlocked(util::SharedPtr<DependentJob>&& job, HandOver what);
    void withdrawQueuedJobs();
    // The end of execute(): drains a cancelled graph and lets go of the dispatcher.
    void finish(JobDispatcher& dispatcher);
    void drain(JobDispatcher& dispatcher);

    JobDoneCallback _jobDone;
    size_t _totalJobs = 0;
    // Counted by whichever thread ends a job, read together under the lock.
    std::atomic<size_t> _executedJobs{0};
    std::atomic<size_t> _cancelledJobs{0};
    mutable std::recursive_mutex _mutex;
    bool _cancelled = false;

    // The running graph, shared with its workers under _scheduleLock.
    std::atomic<bool> _stopping{false};
    bool _notify = false;
    size_t _limit = 0;
    SpinLock _scheduleLock;
    JobGraphSchedule* _schedule = nullptr;
    // Jobs taken from the schedule and not yet ended or handed over; at most _limit.
    size_t _inFlight = 0;
    // Workers of the graph with the dispatcher (at most _limit), of them those without a job,
    // which watch _readyEpoch for ready jobs.
    size_t _workers = 0;
    size_t _idleWorkers = 0;
    std::atomic<uint64_t> _readyEpoch{0};
    // Dispatcher jobs whose completion call has not come yet, of them OpenGL jobs.
    size_t _outstanding = 0;
    size_t _openGLOutstanding = 0;
    std::vector<int> _dispatchedIds;
    // Pool jobs handed to workers that may not have started yet.
    std::vector<util::SharedPtr<DispatchSlot>> _unclaimed;
    std::vector<HandedJob> _handedOver;
    // The executing thread sleeps on _wake (made only for it) and is woken only when it sleeps.
    std::atomic<uint64_t> _events{0};
    std::atomic<bool> _sleeping{false};
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    // The dispatcher of the running execute(), for workers and cancel() from other threads.
    util::SharedPtr<JobDispatcher> _dispatcher;
};

}  // namespace lumo::thread

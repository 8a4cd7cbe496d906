/*
 * Runs a graph of jobs to its end, or winds it down after a cancellation. execute scores the jobs
 * into a schedule; ready ones pass their precondition and then go to pool workers, to the OpenGL
 * thread or, when trivial, back to the executing thread. A worker that finishes a job takes the
 * next one itself, while the executing thread in runGraph handles what is handed over to it, such
 * as callbacks. The schedule and its counts are shared under _scheduleLock, and all dispatched
 * items must have ended before execute returns, because the schedule lives on its stack.
 */
#include "common/libs/stdlib/thread/DependentJobExecutor.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/SharedPtrRegistry.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::thread {

namespace {

// Recursive because the job callback runs under it and may call back into the executor, for
// instance to cancel. Where both locks are needed, this one is taken before the schedule's spin
// lock; the reverse order could deadlock.
typedef std::lock_guard<std::recursive_mutex> Lock;
typedef std::lock_guard<SpinLock> ScheduleLock;

// How long the executing thread watches for work before it goes to sleep.
constexpr std::chrono::microseconds kSpinTime(30);
// How often it looks again at jobs that wait for another graph, and at all otherwise.
constexpr std::chrono::milliseconds kPollOtherGraphs(2);
constexpr std::chrono::milliseconds kPoll(20);
// How long a worker without a job watches for one before it leaves.
constexpr std::chrono::microseconds kIdleTime(50);
// Ready jobs taken from the schedule in one go.
constexpr size_t kTakeAtOnce = 8;

// The jobs of a graph, watched without keeping them, for the uniqueness check at its end.
class GraphWatch {
public:
    explicit GraphWatch(const JobHeap& heap) {
        _jobs.reserve(heap.size());
        for (const ScoredJob& entry : heap) {
            _jobs.push_back(Watched{entry.score, entry.job});
        }
    }

    // The jobs someone outside the executor still holds, in the order the heap yields them.
    std::vector<util::SharedPtr<DependentJob>> held() const {
        JobHeap alive;
        for (const Watched& watched : _jobs) {
            const util::SharedPtr<DependentJob> job = watched.job.lock();
            if (job) {
                alive.push_back(ScoredJob{watched.score, job});
            }
        }
        std::sort(alive.begin(), alive.end(),
                  [](const ScoredJob& a, const ScoredJob& b) { return b < a; });
        std::vector<util::SharedPtr<DependentJob>> jobs;
        for (const ScoredJob& entry : alive) {
            jobs.push_back(entry.job);
        }
        return jobs;
    }
    size_t size() const { return _jobs.size(); }

private:
    struct Watched {
        int32_t score;
        util::WeakSharedPtr<DependentJob> job;
    };
    std::vector<Watched> _jobs;
};

}  // namespace

// Carries one job to the dispatcher. Its own worker, another worker short of work and the done
// callback may all try to claim it; the atomic exchange lets one of them have the job and the
// others get null.
struct DependentJobExecutor::DispatchSlot {
    util::SharedPtr<DependentJob> job;
    std::atomic<bool> claimed{false};
    bool openGL = false;

    // The job, unless it was claimed already.
    util::SharedPtr<DependentJob> claim() {
        util::SharedPtr<DependentJob> taken;
        if (!claimed.exchange(true, std::memory_order_acq_rel)) {
            taken.swap(job);
        }
        return taken;
    }
};

DependentJobExecutor::DependentJobExecutor() = default;

void DependentJobExecutor::execute(const util::SharedPtr<JobScoreFunction>& scoreFunction,
                                   DependentJobList& jobs, const JobDoneCallback& jobDone) {
    {
        Lock lock(_mutex);
        _jobDone = jobDone;
    }
    JobHeap heap;
    scoreFunction->score(jobs, heap);
    // The caller's list would otherwise keep the jobs alive and make them look shared in the check
    // at the end.
    jobs.clear();
    const GraphWatch graph(heap);

    const util::SharedPtr<JobDispatcher> dispatcher = JobDispatcher::getDefault();
    JobGraphSchedule schedule(heap);
    {
        Lock lock(_mutex);
        _totalJobs = heap.size();
        _dispatcher = dispatcher;
        ScheduleLock scheduleLock(_scheduleLock);
        _notify = bool(_jobDone);
        // One more than the pool's threads: 7 threads give 8, and a count of 0 or below still
        // gives 1, so that the graph can move on.
        _limit = size_t(std::max(defaultThreadPoolThreadCount(), 0)) + 1;
        // Taken from the lasting flag, so a cancellation that came before this call stops the
        // graph as well.
        _stopping.store(_cancelled, std::memory_order_release);
        _schedule = &schedule;
        _inFlight = 0;
        _workers = 0;
        _idleWorkers = 0;
        _outstanding = 0;
        _openGLOutstanding = 0;
        _dispatchedIds.clear();
        _unclaimed.clear();
        _handedOver.clear();
    }
    // From here on the schedule holds the jobs, so that each goes once it is done with.
    heap = JobHeap();

    try {
        runGraph(*dispatcher);
    } catch (...) {
        // Nothing of this graph may run on once the exception has left.
        cancel();
        finish(*dispatcher);
        throw;
    }

    // Whatever is still alive now has an owner outside the executor, since the schedule lets go of
    // jobs as they end. After a cancellation unstarted jobs may be alive too, hence the test
    // below.
    const std::vector<util::SharedPtr<DependentJob>> held = graph.held();
    for (const util::SharedPtr<DependentJob>& job : held) {
        util::print_shared_pointer(job.get());
    }
    if (!held.empty() && !isCancelled()) {
        LUMO_LOGF(DEBUG, "%* of %* are not unique.") % uint64_t(held.size()) %
            uint64_t(graph.size());
    }
    finish(*dispatcher);
}

void DependentJobExecutor::runGraph(JobDispatcher& dispatcher) {
    startReady(Executing);
    std::vector<HandedJob> batch;
    for (;;) {
        // Read before the queues are looked at: anything handed over after the look changes the
        // count, and sleep then returns at once instead of missing it.
        const uint64_t seen = _events.load(std::memory_order_seq_cst);
        bool ended, waiting, openGL;
        {
            ScheduleLock lock(_scheduleLock);
            batch.swap(_handedOver);
            // An empty schedule is not enough. Dispatched items still call back into this object
            // after their job has run, so the outstanding ones must be gone too.
            ended = _schedule->done() && _inFlight == 0 && _outstanding == 0;
            waiting = _schedule->waitsForOtherGraphs();
            openGL = _openGLOutstanding != 0;
        }
        if (!batch.empty()) {
            size_t next = 0;
            try {
                process(batch, next);
            } catch (...) {
                // What was not processed yet is drained with the rest.
                ScheduleLock lock(_scheduleLock);
                // `next` already points past the job whose callback threw, so that one is not
                // processed a second time.
                _handedOver.insert(_handedOver.begin(), batch.begin() + long(next), batch.end());
                throw;
            }
            batch.clear();
            startReady(Executing);
            continue;
        }
        if (_stopping.load(std::memory_order_acquire) || ended) {
            return;
        }
        if (waiting) {
            startReady(Executing);
        }
        // The OpenGL jobs may need this very thread, so it turns to the dispatcher instead of
        // sleeping while they wait for it.
        if (openGL && dispatcher.onGLThread()) {
            dispatcher.waitForJobs();
            continue;
        }
        sleep(seen, waiting ? kPollOtherGraphs : kPoll);
    }
}

void DependentJobExecutor::process(std::vector<HandedJob>& batch, size_t& next) {
    while (next < batch.size()) {
        HandedJob& item = batch[next++];
        util::SharedPtr<DependentJob> job;
        job.swap(item.job);
        switch (item.what) {
            case RunInline:
                if (_stopping.load(std::memory_order_acquire)) {
                    // startJob gave up the job's place when it handed it over, so none is returned
                    // here; doing so would count _inFlight down twice.
                    endUnrun(job, Task::Finished, AsCancelled, false);
                    break;
                }
                runTrivialJob(*job);
                job->setStatus(Task::Finished);
                report(job);
                {
                    ScheduleLock lock(_scheduleLock);
                    _schedule->ended(job.get());
                }
                break;
            case Report:
                report(job);
                break;
            // A failed job whose dependants were held back: the schedule hears of its end after
            // the callback, in contrast to Report, where it was told before.
            case Release:
                report(job);
                {
                    ScheduleLock lock(_scheduleLock);
                    _schedule->ended(job.get());
                }
                break;
            case Withdrawn:
                ++_executedJobs;
                job->setStatus(Task::Finished);
                job->_dependencies.clear();
                break;
        }
    }
}

void DependentJobExecutor::report(const util::SharedPtr<DependentJob>& job) {
    {
        Lock lock(_mutex);
        // Counted before the callback, so that statistics read inside it include this job.
        ++_executedJobs;
        if (_notify && !_cancelled && _jobDone) {
            _jobDone(job, this);
        }
    }
    // Cleared after the callback, which can still look at the inputs; this may drop the last
    // references to them and free their results.
    job->_dependencies.clear();
}

util::SharedPtr<DependentJob> DependentJobExecutor::startReady(Origin origin) {
    Taken taken[kTakeAtOnce];
    size_t count;
    {
        ScheduleLock lock(_scheduleLock);
        count = takeReadyUnlocked(taken, false, nullptr);
    }
    return startTaken(taken, count, false);
}

// Fills `taken` with up to kTakeAtOnce ready jobs and returns their number; the caller holds
// _scheduleLock and starts them after releasing it. With `own` the caller is a worker that wants
// one job for itself: either a stolen one, which already counts as in flight, or the first one
// taken.
size_t DependentJobExecutor::takeReadyUnlocked(Taken* taken, bool own,
                                               util::SharedPtr<DependentJob>* stolen) {
    // A job handed to a worker that has not started yet goes first: it was the best one when
    // it was taken, and its worker may wait long for a pool thread.
    while (own && stolen && !_unclaimed.empty()) {
        *stolen = _unclaimed.back()->claim();
        _unclaimed.pop_back();
        if (*stolen) {
            // The worker has its job now, so whatever is taken below must go to new workers.
            own = false;
        }
    }
    size_t count = 0;
    while (count < kTakeAtOnce && _inFlight < _limit &&
           !_stopping.load(std::memory_order_relaxed)) {
        const bool forOwn = own && count == 0;
        // The others go to new workers while there is room for one and no idle worker left to
        // take them.
        if (!forOwn && (_workers >= _limit || _schedule->readyCount() <= _idleWorkers)) {
            break;
        }
        if (!_schedule->next(taken[count].entry, taken[count].inputFailed)) {
            break;
        }
        taken[count].reservesWorker = !forOwn;
        // Reserved under the lock, before the job is dispatched, so that threads taking jobs at
        // the same time cannot exceed the limit together. startTaken returns the reservation if
        // the job goes elsewhere.
        _workers += forOwn ? 0 : 1;
        ++_inFlight;
        ++count;
    }
    signalReadyUnlocked();
    return count;
}

void DependentJobExecutor::signalReadyUnlocked() {
    if (_idleWorkers != 0 && (_schedule->readyCount() != 0 || !_unclaimed.empty())) {
        _readyEpoch.fetch_add(1, std::memory_order_release);
    }
}

// Starts the taken jobs outside the spin lock, because their preconditions are arbitrary code.
// With `mayKeep` one pool job is returned for the calling worker to run; the rest are dispatched,
// handed over or ended.
util::SharedPtr<DependentJob> DependentJobExecutor::startTaken(Taken* taken, size_t count,
                                                               bool mayKeep) {
    util::SharedPtr<DependentJob> kept;
    size_t unusedWorkers = 0;
    // A job that ends without running may make others ready, and a full batch of 8 may have left
    // some behind, so both lead to another round. The loop replaces recursion along chains of jobs
    // that need no run.
    while (count != 0) {
        // Another look is due when a taken job left its place or more may be ready.
        bool again = count == kTakeAtOnce;
        for (size_t i = 0; i < count; ++i) {
            util::SharedPtr<DependentJob> job;
            job.swap(taken[i].entry.job);
            const Started started =
                startJob(job, taken[i].inputFailed, mayKeep && !kept, taken[i].reservesWorker);
            if (started == Kept) {
                kept.swap(job);
            }
            if (started != ToWorker && taken[i].reservesWorker) {
                ++unusedWorkers;
            }
            again = again || started == Freed;
        }
        if (!again && unusedWorkers == 0) {
            break;
        }
        ScheduleLock lock(_scheduleLock);
        _workers -= unusedWorkers;
        unusedWorkers = 0;
        // A job stolen here lands in `kept` directly. It passed startJob when it was first taken
        // and is already marked as running.
        count = again ? takeReadyUnlocked(taken, mayKeep && !kept, &kept) : 0;
    }
    return kept;
}

// Decides what becomes of one taken job. The checks go from cheapest to last: cancellation, failed
// input, precondition, run mode. Freed means that the job no longer takes up a place in flight, so
// the caller looks for more work.
DependentJobExecutor::Started DependentJobExecutor::startJob(util::SharedPtr<DependentJob>& job,
                                                             bool inputFailed, bool keep,
                                                             bool toWorker) {
    if (_stopping.load(std::memory_order_acquire)) {
        endUnrun(job, Task::Finished, AsCancelled, true);
        return Freed;
    }
    if (inputFailed) {
        endUnrun(job, Task::Failed, AsReported, true);
        return Freed;
    }
    DependentJob::RunMode mode;
    if (!precondition(*job, mode)) {
        endUnrun(job, Task::Failed, AsReported, true);
        return Freed;
    }
    job->_runMode = mode;
    if (mode == DependentJob::NoRun) {
        endUnrun(job, Task::Finished, AsReported, true);
        return Freed;
    }
    // A mode outside the enumeration is reported and the job goes the OpenGL way; _runMode keeps
    // the value the job answered.
    if (mode != DependentJob::OpenGL && mode != DependentJob::ThreadPool) {
        LUMO_FAIL("0");
        mode = DependentJob::OpenGL;
    }
    job->setStatus(Task::Running);
    if (mode == DependentJob::ThreadPool && job->isTrivial()) {
        ScheduleLock lock(_scheduleLock);
        // Given up under the same lock as the handover. In between, drain could otherwise see
        // nothing in flight and an empty queue, and stop too early.
        --_inFlight;
        handOverUnlocked(std::move(job), RunInline);
        return Freed;
    }
    if (mode == DependentJob::ThreadPool && keep) {
        return Kept;
    }
    LUMO_ASSERT(mode == DependentJob::OpenGL || toWorker);
    dispatch(job, mode == DependentJob::OpenGL);
    return mode == DependentJob::OpenGL ? ToOpenGL : ToWorker;
}

void DependentJobExecutor::dispatch(const util::SharedPtr<DependentJob>& job, bool openGL) {
    const util::SharedPtr<DispatchSlot> slot(new DispatchSlot);
    slot->job = job;
    slot->openGL = openGL;
    {
        ScheduleLock lock(_scheduleLock);
        // Counted before the dispatcher gets the item, since its done callback may run on another
        // thread before the add call returns.
        ++_outstanding;
        _openGLOutstanding += openGL ? 1 : 0;
    }
    const util::Function0<void> done([this, slot] { dispatchedJobDone(slot); });
    const int id = openGL ? _dispatcher->addJob([this, slot] { runOpenGLJob(slot); },
                                                JobDispatcher::OpenGLJob, done)
                          : _dispatcher->addPoolWorker([this, slot] { runWorker(slot); }, done);
    ScheduleLock lock(_scheduleLock);
    // A cancellation arriving just before this line does not find the id; the item then starts
    // normally, sees _stopping and ends its job unrun.
    _dispatchedIds.push_back(id);
    if (openGL) {
        // The executing thread may be the OpenGL thread.
        wakeUnlocked();
    } else {
        _unclaimed.push_back(slot);
        signalReadyUnlocked();
    }
}

// The life of one pool worker: it runs its slot's job, then whatever jobRan or awaitReady yields,
// and leaves when awaitReady returns null. Staying on saves a trip through the dispatcher for each
// job.
void DependentJobExecutor::runWorker(const util::SharedPtr<DispatchSlot>& slot) {
    // Another worker may have taken the job meanwhile; this one then looks for work.
    util::SharedPtr<DependentJob> job = slot->claim();
    if (!job) {
        job = awaitReady();
    }
    while (job) {
        if (_stopping.load(std::memory_order_acquire)) {
            // Started after the cancellation: as if withdrawn.
            endUnrun(job, Task::Finished, AsExecuted, true);
        } else {
            bool succeeded = true;
            const auto unit = [&] { succeeded = job->performComputation(); };
            _dispatcher->runUnit(unit, JobDispatcher::PoolJob);
            job = jobRan(job, succeeded, Worker);
        }
        if (!job) {
            job = awaitReady();
        }
    }
}

util::SharedPtr<DependentJob> DependentJobExecutor::awaitReady() {
    {
        ScheduleLock lock(_scheduleLock);
        // Registered before the epoch is read, because signalReadyUnlocked moves the epoch only
        // while someone is idle. A signal falling between the two is not noticed as a change, but
        // the look at the deadline still finds the job.
        ++_idleWorkers;
    }
    uint64_t seen = _readyEpoch.load(std::memory_order_acquire);
    const auto deadline = std::chrono::steady_clock::now() + kIdleTime;
    for (unsigned i = 1;; ++i) {
        const bool stop = _stopping.load(std::memory_order_acquire);
        // The clock is read in every 64th round to keep the spinning cheap.
        const bool late = i % 64 == 0 && std::chrono::steady_clock::now() >= deadline;
        const uint64_t epoch = _readyEpoch.load(std::memory_order_acquire);
        if (stop || late || epoch != seen) {
            seen = epoch;
            Taken taken[kTakeAtOnce];
            size_t count = 0;
            util::SharedPtr<DependentJob> stolen;
            {
                ScheduleLock lock(_scheduleLock);
                if (!stop) {
                    count = takeReadyUnlocked(taken, true, &stolen);
                }
                const bool found = count != 0 || stolen;
                if (found || stop || late) {
                    // Leaving and the last look share one locked section, so a job that becomes
                    // ready afterwards no longer counts on this worker and can get a new one.
                    --_idleWorkers;
                    // The worker leaves.
                    _workers -= found ? 0 : 1;
                }
            }
            if (count == 0 && !stolen && (stop || late)) {
                return util::SharedPtr<DependentJob>();
            }
            if (count != 0 || stolen) {
                util::SharedPtr<DependentJob> kept = startTaken(taken, count, !stolen);
                if (stolen) {
                    return stolen;
                }
                if (kept) {
                    return kept;
                }
                // Everything taken ended unrun or went elsewhere, so the worker is idle again and
                // goes on watching.
                ScheduleLock lock(_scheduleLock);
                ++_idleWorkers;
            }
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

void DependentJobExecutor::runOpenGLJob(const util::SharedPtr<DispatchSlot>& slot) {
    util::SharedPtr<DependentJob> job = slot->claim();
    if (!job) {
        return;
    }
    if (_stopping.load(std::memory_order_acquire)) {
        endUnrun(job, Task::Finished, AsExecuted, true);
        return;
    }
    // The job ends for the graph also when it throws, which the dispatcher reports.
    struct Ending {
        DependentJobExecutor& executor;
        util::SharedPtr<DependentJob>& job;
        bool succeeded = true;
        // Also runs during unwinding. Without it a throwing job would stay in flight, and runGraph
        // would wait for it without end.
        ~Ending() { executor.jobRan(job, succeeded, OpenGLThread); }
    } ending{*this, job};
    ending.succeeded = job->performComputation();
}

// Ends a job that has run and takes the next ones in the same locked section, so a worker can go
// straight on to a dependant it has just released. `job` is empty afterwards; the result is the
// worker's next job or null, and for the OpenGL thread it is null.
util::SharedPtr<DependentJob> DependentJobExecutor::jobRan(util::SharedPtr<DependentJob>& job,
                                                           bool succeeded, Origin origin) {
    job->setStatus(Task::Finished);
    // With a callback, report counts the job on the executing thread instead.
    if (!_notify) {
        ++_executedJobs;
    }
    Taken taken[kTakeAtOnce];
    size_t count;
    util::SharedPtr<DependentJob> stolen;
    {
        ScheduleLock lock(_scheduleLock);
        // A failed job's dependants wait for its callback.
        const bool release = succeeded || !_notify;
        if (release) {
            _schedule->ended(job.get());
        }
        --_inFlight;
        if (_notify) {
            handOverUnlocked(std::move(job), release ? Report : Release);
        }
        count = takeReadyUnlocked(taken, origin == Worker, &stolen);
    }
    // Still set if the job was not handed over. It is let go outside the spin lock, as this may
    // destroy it and its inputs.
    if (job) {
        job->_dependencies.clear();
        job = util::SharedPtr<DependentJob>();
    }
    if (stolen) {
        startTaken(taken, count, false);
        return stolen;
    }
    return startTaken(taken, count, origin == Worker);
}

// Ends a job without running it and tells the schedule. `counted` picks the counter: AsCancelled
// the cancelled one, otherwise the executed one, which report raises later if a callback is due.
// `holdsPlace` says whether the job still counts as in flight.
void DependentJobExecutor::endUnrun(util::SharedPtr<DependentJob>& job, Task::Status status,
                                    Counted counted, bool holdsPlace) {
    // Set before the schedule hears of the end, so that a dependant started by another thread
    // finds its input's final status.
    job->setStatus(status);
    const bool reported = counted == AsReported && _notify;
    if (!reported) {
        ++(counted == AsCancelled ? _cancelledJobs : _executedJobs);
    }
    {
        ScheduleLock lock(_scheduleLock);
        _schedule->ended(job.get());
        _inFlight -= holdsPlace ? 1 : 0;
        if (reported) {
            handOverUnlocked(std::move(job), Report);
        } else if (_inFlight == 0) {
            wakeUnlocked();
        }
    }
    if (job) {
        job->_dependencies.clear();
        job = util::SharedPtr<DependentJob>();
    }
}

void DependentJobExecutor::dispatchedJobDone(const util::SharedPtr<DispatchSlot>& slot) {
    // Getting the job here means that nobody ran or stole it: the item was withdrawn. Its place in
    // flight and its reserved worker are then returned on its behalf.
    util::SharedPtr<DependentJob> withdrawn = slot->claim();
    ScheduleLock lock(_scheduleLock);
    if (withdrawn) {
        --_inFlight;
        _workers -= slot->openGL ? 0 : 1;
        _handedOver.push_back(HandedJob{std::move(withdrawn), Withdrawn});
    }
    --_outstanding;
    _openGLOutstanding -= slot->openGL ? 1 : 0;
    // The last one may end the graph; the executing thread must not sleep through it.
    if (withdrawn || _outstanding == 0) {
        wakeUnlocked();
    }
}

void DependentJobExecutor::handOverUnlocked(util::SharedPtr<DependentJob>&& job, HandOver what) {
    _handedOver.push_back(HandedJob{std::move(job), what});
    wakeUnlocked();
}

void DependentJobExecutor::wakeUnlocked() {
    // The counter moves before _sleeping is read, while sleep sets _sleeping before it reads the
    // counter. With sequential consistency at least one side sees the other, so no wake-up is
    // lost.
    _events.fetch_add(1, std::memory_order_seq_cst);
    if (_sleeping.load(std::memory_order_seq_cst)) {
        // The sleeper holds this mutex from its last check until it waits, so the notification
        // cannot fall between the two.
        std::lock_guard<std::mutex> lock(_wakeMutex);
        _wake.notify_one();
    }
}

// Waits until the event count differs from `seen` or the time is up, spinning briefly first
// because a handover often follows soon. A spurious wake-up just sends the caller's loop round
// once more.
void DependentJobExecutor::sleep(uint64_t seen, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
    for (unsigned i = 1;; ++i) {
        if (_events.load(std::memory_order_acquire) != seen) {
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    std::unique_lock<std::mutex> lock(_wakeMutex);
    _sleeping.store(true, std::memory_order_seq_cst);
    if (_events.load(std::memory_order_seq_cst) == seen) {
        _wake.wait_for(lock, timeout);
    }
    _sleeping.store(false, std::memory_order_relaxed);
}

// Returns false when the job threw; `mode` is then unset and startJob ends the job as failed
// without reading it.
bool DependentJobExecutor::precondition(DependentJob& job, DependentJob::RunMode& mode) {
    try {
        mode = job.precondition();
        return true;
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "DependentJobExecutor: job threw an execption from precondition: %*") %
            e.what();
    } catch (...) {
        LUMO_LOGF(ERROR, "DependentJobExecutor: job threw an execption from precondition: %*") %
            "unknown exception";
    }
    LUMO_FAIL("false");
    return false;
}

// Catches what the job throws, because it runs on the executing thread: an escaping exception
// would pass through runGraph and make execute cancel the whole graph.
void DependentJobExecutor::runTrivialJob(DependentJob& job) {
    std::string text;
    try {
        job.performComputation();
        return;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown exception";
    }
    LUMO_LOGF(ERROR,
              "DependentJobExecutor: trivial job threw an execption from performComputation: %*") %
        text.c_str();
    LUMO_FAIL("false");
}

void DependentJobExecutor::finish(JobDispatcher& dispatcher) {
    if (isCancelled()) {
        drain(dispatcher);
    }
    dispatcher.releaseGLThread();
    // Both locks are held while the pointers are cleared, so a later cancel finds no dispatcher
    // and withdraws nothing, and no pointer to execute's local schedule remains.
    Lock lock(_mutex);
    _dispatcher = util::SharedPtr<JobDispatcher>();
    ScheduleLock scheduleLock(_scheduleLock);
    _schedule = nullptr;
}

// Waits after a cancellation until nothing is in flight or outstanding, since callbacks still on
// their way use this object and the schedule.
void DependentJobExecutor::drain(JobDispatcher& dispatcher) {
    // Nothing starts any more; what was dispatched ends or is withdrawn.
    std::vector<HandedJob> batch;
    for (;;) {
        const uint64_t seen = _events.load(std::memory_order_seq_cst);
        bool idle, openGL;
        {
            ScheduleLock lock(_scheduleLock);
            batch.swap(_handedOver);
            idle = _inFlight == 0 && _outstanding == 0;
            openGL = _openGLOutstanding != 0;
        }
        if (!batch.empty()) {
            // Cancelled: no callback runs, so nothing here throws.
            size_t next = 0;
            process(batch, next);
            batch.clear();
            continue;
        }
        if (idle) {
            break;
        }
        if (openGL && dispatcher.onGLThread()) {
            dispatcher.waitForJobs();
        } else {
            sleep(seen, kPoll);
        }
    }
    JobHeap unstarted;
    {
        ScheduleLock lock(_scheduleLock);
        unstarted = _schedule->unstarted();
    }
    for (const ScoredJob& entry : unstarted) {
        // Finished jobs were counted when they ended; the others become cancelled ones here, so
        // that both counts together can reach the total isFinished compares them with.
        if (entry.job->status() != Task::Finished) {
            ++_cancelledJobs;
        }
    }
}

void DependentJobExecutor::cancel() {
    Lock lock(_mutex);
    _cancelled = true;
    // Raised before the withdrawal, so that an item starting in the meantime already sees it and
    // ends its job unrun.
    _stopping.store(true, std::memory_order_release);
    withdrawQueuedJobs();
    ScheduleLock scheduleLock(_scheduleLock);
    wakeUnlocked();
}

void DependentJobExecutor::withdrawQueuedJobs() {
    if (!_dispatcher) {
        return;
    }
    _dispatcher->cancelJobs([this](const std::set<int>& notStarted, std::vector<int>& withdrawn) {
        ScheduleLock lock(_scheduleLock);
        // The dispatcher is shared, so this graph's own ids alone are withdrawn: with 4, 5 and 7
        // dispatched and 5, 7 and 9 not started, the result is 5 and 7.
        for (const int id : _dispatchedIds) {
            if (notStarted.count(id) != 0) {
                withdrawn.push_back(id);
            }
        }
    });
}

void DependentJobExecutor::getStatistics(size_t& total, size_t& executed, size_t& cancelled) const {
    Lock lock(_mutex);
    total = _totalJobs;
    // Workers count without holding _mutex, so during a run the two numbers may stem from slightly
    // different moments.
    executed = _executedJobs.load();
    cancelled = _cancelledJobs.load();
}

bool DependentJobExecutor::isFinished() const {
    Lock lock(_mutex);
    const size_t ended = _executedJobs.load() + _cancelledJobs.load();
    LUMO_ASSERT(_totalJobs >= _executedJobs + _cancelledJobs);
    // With 5 jobs, 3 executed and 2 cancelled make it true. A total of 0, as in an empty graph,
    // gives false.
    return _totalJobs != 0 && _totalJobs == ended;
}

bool DependentJobExecutor::isCancelled() const {
    Lock lock(_mutex);
    return _cancelled;
}

}  // namespace lumo::thread

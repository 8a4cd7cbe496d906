#include "common/libs/stdlib/thread/DependentJobExecutor.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/SharedPtrRegistry.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::thread {

namespace {

typedef std::lock_guard<std::recursive_mutex> Lock;

// How long the executor watches for a job to end before it goes to sleep in the dispatcher.
constexpr std::chrono::microseconds kSpinTime(20);

enum Readiness { Ready, Blocked, InputFailed };

Readiness readiness(const DependentJob& job) {
    Readiness result = Ready;
    for (const util::SharedPtr<DependentJob>& dependency : job.dependencies()) {
        const Task::Status status = dependency->status();
        if (status == Task::Failed) {
            return InputFailed;
        }
        if (status != Task::Finished) {
            result = Blocked;
        }
    }
    return result;
}

// The jobs of the graph in the order the heap yields them, for the uniqueness check.
std::vector<util::WeakSharedPtr<DependentJob>> popOrder(JobHeap heap) {
    std::vector<util::WeakSharedPtr<DependentJob>> jobs;
    jobs.reserve(heap.size());
    while (!heap.empty()) {
        jobs.push_back(popScoredJob(heap).job);
    }
    return jobs;
}

}  // namespace

DependentJobExecutor::DependentJobExecutor() = default;

void DependentJobExecutor::execute(const util::SharedPtr<JobScoreFunction>& scoreFunction,
                                   DependentJobList& jobs, const JobDoneCallback& jobDone) {
    {
        Lock lock(_mutex);
        _jobDone = jobDone;
    }
    JobHeap heap;
    scoreFunction->score(jobs, heap);
    jobs.clear();
    const std::vector<util::WeakSharedPtr<DependentJob>> graph = popOrder(heap);

    const util::SharedPtr<JobDispatcher> dispatcher = JobDispatcher::getDefault();
    const size_t limit = size_t(std::max(defaultThreadPoolThreadCount(), 0)) + 1;
    {
        Lock lock(_mutex);
        _totalJobs = heap.size();
        _dispatcher = dispatcher;
    }

    JobGraphSchedule schedule(heap);
    {
        Lock lock(_mutex);
        _schedule = &schedule;
    }
    try {
        for (;;) {
            {
                Lock lock(_mutex);
                if (_cancelled || (schedule.done() && _runningJobs.empty())) {
                    break;
                }
                size_t running = _runningJobs.size();
                ScoredJob entry;
                while (running < limit && schedule.next(entry)) {
                    if (readiness(*entry.job) == InputFailed) {
                        finishJob(entry.job, Task::Failed, _executedJobs, true);
                    } else if (!startJob(entry.job)) {
                        ++running;
                    }
                }
            }
            const uint64_t seen = _endedJobs.load(std::memory_order_acquire);
            if (collectFinishedJobs(true) == 0) {
                if (!spinForEndedJob(seen)) {
                    dispatcher->waitForJobs();
                }
                collectFinishedJobs(true);
            }
        }
    } catch (...) {
        // Nothing of this graph may run on once the exception has left.
        cancel();
        finish(schedule, *dispatcher);
        throw;
    }

    size_t notUnique = 0;
    for (const util::WeakSharedPtr<DependentJob>& weak : graph) {
        const util::SharedPtr<DependentJob> job = weak.lock();
        if (job) {
            ++notUnique;
            util::print_shared_pointer(job.get());
        }
    }
    if (notUnique != 0 && !isCancelled()) {
        LUMO_LOGF(DEBUG, "%* of %* are not unique.") % uint64_t(notUnique) % uint64_t(graph.size());
    }
    finish(schedule, *dispatcher);
}

bool DependentJobExecutor::spinForEndedJob(uint64_t seen) const {
    {
        // OpenGL jobs end only when their thread gets to them, which may be this one.
        Lock lock(_mutex);
        if (std::none_of(_runningJobs.begin(), _runningJobs.end(), [](const auto& running) {
                return running.first->runMode() == DependentJob::ThreadPool;
            })) {
            return false;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
    for (unsigned i = 1;; ++i) {
        if (_endedJobs.load(std::memory_order_acquire) != seen) {
            return true;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
}

void DependentJobExecutor::finish(JobGraphSchedule& schedule, JobDispatcher& dispatcher) {
    if (isCancelled()) {
        drain(schedule, dispatcher);
    }
    dispatcher.releaseGLThread();
    Lock lock(_mutex);
    _dispatcher = util::SharedPtr<JobDispatcher>();
    _schedule = nullptr;
}

void DependentJobExecutor::drain(JobGraphSchedule& schedule, JobDispatcher& dispatcher) {
    {
        Lock lock(_mutex);
        JobHeap heap = schedule.unstarted();
        while (!heap.empty()) {
            if (popScoredJob(heap).job->status() != Task::Finished) {
                ++_cancelledJobs;
            }
        }
    }
    for (;;) {
        {
            Lock lock(_mutex);
            if (_runningJobs.empty()) {
                return;
            }
        }
        dispatcher.waitForJobs();
        collectFinishedJobs(false);
    }
}

bool DependentJobExecutor::startJob(const util::SharedPtr<DependentJob>& job) {
    if (_cancelled) {
        finishJob(job, Task::Finished, _cancelledJobs, false);
        return true;
    }
    DependentJob::RunMode mode;
    if (!precondition(*job, mode)) {
        finishJob(job, Task::Failed, _executedJobs, true);
        return true;
    }
    job->_runMode = mode;
    if (mode == DependentJob::NoRun) {
        finishJob(job, Task::Finished, _executedJobs, true);
        return true;
    }
    if (mode != DependentJob::OpenGL && mode != DependentJob::ThreadPool) {
        LUMO_FAIL("0");
        mode = DependentJob::OpenGL;
    }
    job->setStatus(Task::Running);
    if (job->isTrivial() && mode == DependentJob::ThreadPool) {
        runTrivialJob(*job);
        finishJob(job, Task::Finished, _executedJobs, true);
        return true;
    }
    // The task holds its own reference: the job lives as long as it may still run.
    const util::SharedPtr<DependentJob> held = job;
    const int id = _dispatcher->addJob(
        util::Function0<void>([held] { held->performComputation(); }),
        mode == DependentJob::OpenGL ? JobDispatcher::OpenGLJob : JobDispatcher::PoolJob,
        util::Function0<void>([this, ended = job.get()] {
            std::lock_guard<std::mutex> guard(_endedMutex);
            _endedJobList.push_back(ended);
            _endedJobs.fetch_add(1, std::memory_order_release);
        }));
    _runningJobs.emplace(job, id);
    return false;
}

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

void DependentJobExecutor::finishJob(const util::SharedPtr<DependentJob>& job, Task::Status status,
                                     size_t& counter, bool notify) {
    ++counter;
    job->setStatus(status);
    if (_schedule) {
        _schedule->ended(job.get());
    }
    if (notify && _jobDone) {
        _jobDone(job, this);
    }
    job->_dependencies.clear();
}

size_t DependentJobExecutor::collectFinishedJobs(bool notify) {
    Lock lock(_mutex);
    size_t collected = 0;
    for (;;) {
        const DependentJob* ended;
        {
            std::lock_guard<std::mutex> guard(_endedMutex);
            if (_endedJobList.empty()) {
                break;
            }
            ended = _endedJobList.back();
            _endedJobList.pop_back();
        }
        const auto it =
            std::find_if(_runningJobs.begin(), _runningJobs.end(),
                         [&](const auto& running) { return running.first.get() == ended; });
        if (it == _runningJobs.end()) {
            LUMO_FAIL("it != _runningJobs.end()");
            continue;
        }
        // Out of the map before the callback, which may throw.
        const util::SharedPtr<DependentJob> job = it->first;
        _runningJobs.erase(it);
        ++collected;
        LUMO_ASSERT(job->status() != Task::Deferred);
        finishJob(job, Task::Finished, _executedJobs, notify && !_cancelled);
    }
    return collected;
}

void DependentJobExecutor::cancel() {
    Lock lock(_mutex);
    _cancelled = true;
    withdrawQueuedJobs();
}

void DependentJobExecutor::withdrawQueuedJobs() {
    if (!_dispatcher || _runningJobs.empty()) {
        return;
    }
    _dispatcher->cancelJobs([this](const std::set<int>& notStarted, std::vector<int>& withdrawn) {
        for (const auto& running : _runningJobs) {
            if (notStarted.count(running.second) != 0) {
                withdrawn.push_back(running.second);
            }
        }
    });
}

void DependentJobExecutor::getStatistics(size_t& total, size_t& executed, size_t& cancelled) const {
    Lock lock(_mutex);
    total = _totalJobs;
    executed = _executedJobs;
    cancelled = _cancelledJobs;
}

bool DependentJobExecutor::isFinished() const {
    Lock lock(_mutex);
    LUMO_ASSERT(_totalJobs >= _executedJobs + _cancelledJobs);
    return _totalJobs != 0 && _totalJobs == _executedJobs + _cancelledJobs;
}

bool DependentJobExecutor::isCancelled() const {
    Lock lock(_mutex);
    return _cancelled;
}

}  // namespace lumo::thread

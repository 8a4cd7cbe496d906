/*
 * Runs pool jobs through a task group and queues OpenGL jobs for the one registered thread, which
 * works them off in processGLJobs(). A job is active while _activeJobs holds its record: starting
 * marks the record running, finishing or withdrawing the job calls its onDone and erases the
 * record. _mutex guards the records, the OpenGL queue and the notification state, and is released
 * while a job runs.
 */
#include "common/libs/stdlib/thread/JobDispatcher.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/time/Duration.h"

namespace lumo::thread {

namespace {

// The default dispatcher and its lock are never destroyed: pool workers may still ask for the
// default while the process's statics are being destroyed at exit.
struct DefaultDispatcher {
    Mutex mutex;
    util::SharedPtr<JobDispatcher> dispatcher;
};

DefaultDispatcher& defaultDispatcher() {
    static DefaultDispatcher* const state = new DefaultDispatcher;
    return *state;
}

}  // namespace

// Creates the dispatcher on first use, and again after releaseDefault(); the lock spans check and
// creation, so two first callers get the same one.
util::SharedPtr<JobDispatcher> JobDispatcher::getDefault() {
    DefaultDispatcher& state = defaultDispatcher();
    ScopedLock<Mutex> lock(state.mutex);
    if (!state.dispatcher) {
        state.dispatcher = util::SharedPtr<JobDispatcher>(new JobDispatcher);
    }
    return state.dispatcher;
}

void JobDispatcher::releaseDefault() {
    // Destroyed after the lock: destruction waits for jobs, which may ask for the default.
    util::SharedPtr<JobDispatcher> released;
    DefaultDispatcher& state = defaultDispatcher();
    ScopedLock<Mutex> lock(state.mutex);
    if (!state.dispatcher) {
        return;
    }
    // The assertion's text names the default as it always has.
    util::SharedPtr<JobDispatcher>& s_defaultJobDispatcher = state.dispatcher;
    LUMO_ASSERT(s_defaultJobDispatcher.unique());
    released.swap(s_defaultJobDispatcher);
}

JobDispatcher::JobDispatcher()
    : _taskGroup(util::SharedPtr<IThreadPool>()), _shutdown(new std::atomic<bool>(false)) {}

JobDispatcher::~JobDispatcher() {
    // Set before the waiting starts, so that tasks yet to start return without running their job.
    // Each task shares the flag and can read it without touching the dispatcher.
    _shutdown->store(true);
    LUMO_ASSERT(!_taskGroup.getActiveTaskCount());
    _taskGroup.cancelAll();
    _taskGroup.waitAll();
    // Locked after waitAll(), because a running pool job needs _mutex to finish; holding it
    // earlier would deadlock.
    ScopedLock<Mutex> lock(_mutex);
    if (!_openglJobs.empty()) {
        LUMO_ASSERT(_openglJobs.size() == _activeJobs.size());
    }
    _openglJobs.clear();
    _activeJobs.clear();
}

int JobDispatcher::addJob(const util::Function0<void>& job, int type,
                          const util::Function0<void>& onDone) {
    if (type == PoolJob) {
        return addPoolJob(job, onDone, true);
    }
    const util::SharedPtr<JobRecord> record(new JobRecord);
    record->_onDone = onDone;
    ScopedLock<Mutex> lock(_mutex);
    const int id = nextIdUnlocked();
    if (type != OpenGLJob) {
        LUMO_FAIL("false");
    }
    const ShutdownFlag shutdown = _shutdown;
    record->_job = [job, shutdown] { runGuardedGLJob(job, shutdown); };
    _activeJobs[id] = record;
    const bool wasEmpty = _openglJobs.empty();
    _openglJobs.push_back(id);
    // Just the step from empty to non-empty is announced; processGLJobs() goes on through later
    // additions or announces what it leaves behind.
    if (wasEmpty) {
        notifyGLThread();
    }
    return id;
}

// Caller holds _mutex. Counting in unsigned lets the id wrap from INT_MAX to INT_MIN without
// signed overflow, and -1 is followed by 1, so 0 is never handed out.
int JobDispatcher::nextIdUnlocked() {
    _lastJobId = _lastJobId == -1 ? 1 : int(unsigned(_lastJobId) + 1u);
    return _lastJobId;
}

int JobDispatcher::addPoolWorker(const util::Function0<void>& work,
                                 const util::Function0<void>& onDone) {
    return addPoolJob(work, onDone, false);
}

int JobDispatcher::addPoolJob(const util::Function0<void>& job, const util::Function0<void>& onDone,
                              bool announced) {
    const util::SharedPtr<JobRecord> record(new JobRecord);
    record->_onDone = onDone;
    ScopedLock<Mutex> lock(_mutex);
    const int id = nextIdUnlocked();
    _activeJobs[id] = record;
    const ShutdownFlag shutdown = _shutdown;
    // Queued without the lock, which every worker needs to start and end a job. A job
    // withdrawn meanwhile finds no record when it runs. The task group holds the task; the
    // record, which a worker may already be finishing, is not touched again here.
    lock.unlock();
    // The task holds a bare `this`; the destructor's waitAll() keeps the dispatcher in place until
    // the group's tasks have ended.
    _taskGroup.addTask(
        [this, job, id, shutdown, announced] { runPoolJob(this, job, id, shutdown, announced); },
        Task::PriorityMax, false, nullptr);
    return id;
}

void JobDispatcher::runGuardedGLJob(const util::Function0<void>& job,
                                    const ShutdownFlag& shutdown) {
    if (shutdown->load()) {
        LUMO_LOGF(INFO, "Ignore job due to shutdown!");
        return;
    }
    job();
}

// Claims the record under the lock, runs the job without it and finishes under it again. A job
// dropped because of shutdown gets no completion call. Announced jobs go through runUnit(), graph
// workers are called directly.
void JobDispatcher::runPoolJob(JobDispatcher* dispatcher, const util::Function0<void>& job, int id,
                               const ShutdownFlag& shutdown, bool announced) {
    if (shutdown->load()) {
        LUMO_LOGF(INFO, "Ignore job due to shutdown!");
        return;
    }
    util::SharedPtr<JobRecord> record;
    {
        ScopedLock<Mutex> lock(dispatcher->_mutex);
        auto it = dispatcher->_activeJobs.find(id);
        if (it == dispatcher->_activeJobs.end()) {
            return;  // withdrawn
        }
        if (!it->second) {
            LUMO_FAIL("false");
            dispatcher->_activeJobs.erase(it);
            return;
        }
        record = it->second;
        record->_running = true;
    }
    if (shutdown->load()) {
        LUMO_LOGF(INFO, "Ignore job due to shutdown 2!");
        return;
    }
    if (announced) {
        dispatcher->runUnit(job, PoolJob);
    } else {
        job();
    }
    ScopedLock<Mutex> lock(dispatcher->_mutex);
    dispatcher->finishJobUnlocked(id, record);
}

void JobDispatcher::reportFailure(int type, const char* what) {
    if (type == OpenGLJob) {
        LUMO_LOGF(ERROR, "JobDispatcher: OpenGL-Job trew an exeption: %*") % what;
    } else {
        LUMO_LOGF(ERROR, "JobDispatcher: Job trew an exeption: %*") % what;
    }
    LUMO_FAIL("false");
}

// Caller holds _mutex. onDone runs before the record is erased, so whoever sees the id gone knows
// the callback has returned. As it runs under the lock, it may take only locks ordered after the
// dispatcher's, such as the schedule's.
void JobDispatcher::finishJobUnlocked(int id, const util::SharedPtr<JobRecord>& record) {
    record->_running = false;
    record->_onDone();
    _activeJobs.erase(id);
    record->_doneCondition.notify_all();
    _jobEnded.notify_all();
}

bool JobDispatcher::isJobActive(int id) {
    ScopedLock<Mutex> lock(_mutex);
    return _activeJobs.count(id) != 0;
}

bool JobDispatcher::onGLThread() const {
    const int glThread = atomicLoad(&_glThread);
    return glThread != -1 && glThread == getThreadId();
}

// Caller holds _mutex. A set _glNotifyTime means a notice is still pending, so repeats are dropped
// until processGLJobs() clears it.
void JobDispatcher::notifyGLThread() {
    if (_glNotifyTime == time::Timestamp()) {
        _glNotifyTime = time::Timestamp::now();
        _glJobQueued.notify_all();
        glJobsPending.emit();
    }
}

// One bounded step, to be called in a loop: it may return with jobs still active. The OpenGL
// thread spends it running jobs, other threads sleep.
void JobDispatcher::waitForJobs() {
    if (onGLThread()) {
        processGLJobs(20);
        return;
    }
    ScopedLock<Mutex> lock(_mutex);
    if (_activeJobs.empty()) {
        return;
    }
    _jobEnded.timedWait(lock, 0.02);
    if (!_openglJobs.empty()) {
        notifyGLThread();
    }
}

void JobDispatcher::waitForJob(int id) {
    // The awaited job may be an OpenGL job that no other thread can run, so the OpenGL thread
    // works off its queue before it sleeps.
    if (onGLThread()) {
        processGLJobs(0);
    }
    ScopedLock<Mutex> lock(_mutex);
    auto it = _activeJobs.find(id);
    if (it == _activeJobs.end()) {
        return;
    }
    const util::SharedPtr<JobRecord> record = it->second;
    while (_activeJobs.count(id)) {
        record->_doneCondition.wait(lock);
    }
}

// The selector runs with _mutex held and must choose from the ids it is given, as _running is not
// checked again below. Ids that are unknown or listed twice are skipped, so onDone is called once
// per withdrawn job.
void JobDispatcher::cancelJobs(
    const util::Function2<void, std::set<int>, std::vector<int>&>& selector) {
    ScopedLock<Mutex> lock(_mutex);
    std::set<int> waiting;
    for (const auto& entry : _activeJobs) {
        if (!entry.second) {
            LUMO_FAIL("it->second");
            continue;
        }
        if (!entry.second->_running) {
            waiting.insert(entry.first);
        }
    }
    std::vector<int> withdrawn;
    selector(waiting, withdrawn);
    for (const int id : withdrawn) {
        auto it = _activeJobs.find(id);
        if (it == _activeJobs.end()) {
            continue;
        }
        // A withdrawn pool job's task stays queued and finds no record when it runs.
        const util::SharedPtr<JobRecord> record = it->second;
        _activeJobs.erase(it);
        auto queued = std::find(_openglJobs.begin(), _openglJobs.end(), id);
        if (queued != _openglJobs.end()) {
            _openglJobs.erase(queued);
        }
        if (record) {
            record->_onDone();
            record->_doneCondition.notify_all();
        }
    }
}

void JobDispatcher::registerGLThread() {
    ScopedLock<Mutex> lock(_mutex);
    if (_glThread == -1) {
        atomicExchange(&_glThread, getThreadId());
        return;
    }
    LUMO_ASSERT_MSG(_glThread == thread::getThreadId(),
                    "Trying to reset the main thread, this is not possible.");
}

// Ends the wait for more jobs in processGLJobs(); the registration stays and queued jobs are not
// dropped. The flag is cleared when processGLJobs() next starts with work, so an earlier release
// does not carry over.
void JobDispatcher::releaseGLThread() {
    {
        ScopedLock<Mutex> lock(_mutex);
        _stopGLWait = true;
    }
    _glJobQueued.notify_all();
}

// A limit of 0 means none: jobs run until the queue stays empty through a short wait. Otherwise
// the limit is checked after each job, so the last may overrun: with 20 and jobs of 15 ms, it goes
// on at 0.015 s and stops at 0.030 s.
void JobDispatcher::processGLJobs(int maxMilliseconds) {
    if (!onGLThread()) {
        LUMO_FAIL_MSG("false", "Calling processGLJobs from a thread not marked as the GL thread.");
        return;
    }
    ScopedLock<Mutex> lock(_mutex);
    _glNotifyTime = time::Timestamp();
    if (_openglJobs.empty()) {
        return;
    }
    _stopGLWait = false;
    lock.unlock();
    const time::Stopwatch stopwatch(true);
    const double budget = maxMilliseconds * 0.001;
    for (;;) {
        lock.lock();
        if (_openglJobs.empty()) {
            if (_stopGLWait) {
                return;
            }
            // A notice left from a job queued during this call would make notifyGLThread() skip
            // _glJobQueued, and the wait would not be woken by a new job.
            _glNotifyTime = time::Timestamp();
            _glJobQueued.timedWait(lock, 0.01);
            if (_openglJobs.empty()) {
                return;
            }
        }
        const int id = _openglJobs.front();
        _openglJobs.pop_front();
        auto it = _activeJobs.find(id);
        if (it == _activeJobs.end() || !it->second) {
            LUMO_FAIL("false");
            lock.unlock();
        } else {
            const util::SharedPtr<JobRecord> record = it->second;
            record->_running = true;
            lock.unlock();
            runUnit(record->_job, OpenGLJob);
            lock.lock();
            finishJobUnlocked(id, record);
            lock.unlock();
        }
        if (maxMilliseconds != 0 && stopwatch.seconds() >= budget) {
            lock.lock();
            if (!_openglJobs.empty()) {
                // Emitted directly, because addJob() announces nothing while the queue is
                // non-empty and the leftovers might get no further notice.
                glJobsPending.emit();
            }
            return;
        }
    }
}

}  // namespace lumo::thread

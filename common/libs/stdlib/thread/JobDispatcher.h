#pragma once

#include <atomic>
#include <exception>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::thread {

// The hand-over point for work that runs either on the default thread pool or on the one thread
// that owns the OpenGL context. Pool jobs run at the highest normal priority in a task group;
// OpenGL jobs wait, first in first out, until the registered OpenGL thread calls processGLJobs,
// which glJobsPending asks it to do. Every job has an id that can be polled, awaited or
// withdrawn until the job starts. Once the dispatcher is destroyed, work still queued in the
// pool only logs "Ignore job due to shutdown!".
//
// The selector of cancelJobs, the completion callables and the slots of glJobsPending run with
// the dispatcher's lock held and must not call back into it; jobs and the slots of jobStarted
// and jobFinished run without it.
class JobDispatcher {
public:
    enum JobType { OpenGLJob = 1, PoolJob = 2 };

    JobDispatcher();
    ~JobDispatcher();
    JobDispatcher(const JobDispatcher&) = delete;
    JobDispatcher& operator=(const JobDispatcher&) = delete;

    // The process-wide dispatcher, created on the first call.
    static util::SharedPtr<JobDispatcher> getDefault();
    // Drops the process-wide reference; the dispatcher goes with the last one.
    static void releaseDefault();

    // `onDone` is called when the job has run or was withdrawn. Ids count up from 1 and skip 0.
    int addJob(const util::Function0<void>& job, int type, const util::Function0<void>& onDone);
    // A pool job that runs several units of work one after another: it emits no jobStarted or
    // jobFinished itself; `work` runs each of its units through runUnit. Otherwise like addJob.
    int addPoolWorker(const util::Function0<void>& work, const util::Function0<void>& onDone);
    // Runs one unit of work of `type` between jobStarted and jobFinished; what it throws is
    // logged and reported as an assertion, as for a job.
    template <class Unit>
    void runUnit(Unit& unit, int type) {
        jobStarted.emit(type);
        try {
            unit();
        } catch (const std::exception& e) {
            reportFailure(type, e.what());
        } catch (...) {
            // Ended like any other job, so that its waiters are released.
            reportFailure(type, "unknown exception");
        }
        jobFinished.emit(type);
    }
    bool isJobActive(int id);
    // Returns once the job has ended or was withdrawn; on the OpenGL thread it first runs the
    // queued OpenGL jobs.
    void waitForJob(int id);
    // Waits a little for any job to end (for polling loops); on the OpenGL thread it runs
    // OpenGL jobs for up to 20 ms instead.
    void waitForJobs();
    // Offers the ids of the jobs that have not started; those the selector puts into the vector
    // are withdrawn.
    void cancelJobs(const util::Function2<void, std::set<int>, std::vector<int>&>& selector);

    // The calling thread becomes the OpenGL thread, for good.
    void registerGLThread();
    // Runs queued OpenGL jobs on the OpenGL thread, for about `maxMilliseconds` (0: until the
    // queue stays empty); asks to be called again when jobs remain.
    void processGLJobs(int maxMilliseconds);
    // Lets an OpenGL thread that waits for more jobs return at once.
    void releaseGLThread();
    // The calling thread is the registered OpenGL thread.
    bool onGLThread() const;

    util::Signal0 glJobsPending;
    util::Signal1<int> jobStarted;
    util::Signal1<int> jobFinished;

private:
    struct JobRecord {
        util::Function0<void> _job;  // an OpenGL job; a pool job travels in its task
        util::Function0<void> _onDone;
        ConditionVariable _doneCondition;
        bool _running = false;
    };
    using ShutdownFlag = util::SharedPtr<std::atomic<bool>>;

    // The next id; 0 is never handed out. Caller holds _mutex.
    int nextIdUnlocked();
    int addPoolJob(const util::Function0<void>& job, const util::Function0<void>& onDone,
                   bool announced);
    // `announced`: the job is run between jobStarted and jobFinished.
    static void runPoolJob(JobDispatcher* dispatcher, const util::Function0<void>& job, int id,
                           const ShutdownFlag& shutdown, bool announced);
    static void runGuardedGLJob(const util::Function0<void>& job, const ShutdownFlag& shutdown);
    static void reportFailure(int type, const char* what);
    // Caller holds _mutex.
    void finishJobUnlocked(int id, const util::SharedPtr<JobRecord>& record);
    void notifyGLThread();

    Mutex _mutex;
    ConditionVariable _jobEnded;
    ConditionVariable _glJobQueued;
    bool _stopGLWait = true;
    TaskGroup _taskGroup;
    std::map<int, util::SharedPtr<JobRecord>> _activeJobs;
    std::list<int> _openglJobs;
    int _lastJobId = 0;
    volatile int _glThread = -1;
    time::Timestamp _glNotifyTime;
    ShutdownFlag _shutdown;
};

}  // namespace lumo::thread

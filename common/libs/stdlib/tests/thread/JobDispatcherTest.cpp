/*
 * Exercises JobDispatcher directly: pool jobs, the OpenGL queue and its time budget, cancellation,
 * throwing jobs, destruction with work queued, and the shared default instance. A job enters
 * through addJob() with a completion callable, is announced by signals, and is waited for by its
 * id. Because the fixture's pool has a single worker, one job held at a Gate keeps later pool jobs
 * queued, and pool jobs run in the order they were added. OpenGL jobs run when the registered
 * thread calls processGLJobs() or one of the wait functions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Gate.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

using namespace lumo::thread;
using lumo::util::Function0;
using lumo::util::SharedPtr;

namespace {

// Dispatchers run on a default pool of one normal worker, so that queued work stays queued
// while that worker is held at a gate.
class JobDispatcherTest : public testing::Test {
protected:
    // A default pool left over from elsewhere is freed first, so that dispatchers created in the
    // test use `_pool`.
    void SetUp() override {
        freeDefaultThreadPool();
        setDefaultThreadPool(&_pool, 1);
    }
    // Runs before the members are destroyed, so the default pool no longer refers to `_pool` when
    // that goes away.
    void TearDown() override { freeDefaultThreadPool(); }

    ClientThreadPool _pool{1, ThreadPriorityNormal};
};

// Counts calls of the completion callables, per job.
class Completions {
public:
    // The returned callable keeps a pointer to this object, so a test declares its Completions
    // before the dispatcher and thereby destroys it afterwards. The lock is needed because a
    // completion can run on a worker or on the thread that cancels.
    Function0<void> of(int tag) {
        return [this, tag] {
            std::lock_guard<std::mutex> lock(_mutex);
            _tags.push_back(tag);
        };
    }
    std::vector<int> tags() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _tags;
    }

private:
    std::mutex _mutex;
    std::vector<int> _tags;
};

}  // namespace

TEST_F(JobDispatcherTest, PoolJobsRunAndEnd) {
    Completions done;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    JobDispatcher dispatcher;
    dispatcher.jobStarted.connect([&](int type) { started += type; });
    dispatcher.jobFinished.connect([&](int type) { finished += type; });
    std::atomic<int> ran{0};
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(dispatcher.addJob([&ran] { ++ran; }, JobDispatcher::PoolJob, done.of(i)));
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const int id : ids) {
        // Returning from the wait has to mean more than that the job's function has ended: the
        // completion and the jobFinished signal must be through as well, or the checks after this
        // loop would race with the worker.
        dispatcher.waitForJob(id);
        EXPECT_FALSE(dispatcher.isJobActive(id));
    }
    EXPECT_EQ(ran, 5);
    EXPECT_EQ(done.tags(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The signals pass the job type and the handlers add it up, so five jobs give five times the
    // PoolJob value.
    EXPECT_EQ(started, 5 * JobDispatcher::PoolJob);
    EXPECT_EQ(finished, 5 * JobDispatcher::PoolJob);
    dispatcher.waitForJob(12345);  // not active: returns at once
    dispatcher.waitForJobs();
}

TEST_F(JobDispatcherTest, OpenGLJobsRunOnTheRegisteredThreadInOrder) {
    Completions done;
    JobDispatcher dispatcher;
    int pending = 0;
    dispatcher.glJobsPending.connect([&pending] { ++pending; });
    // No atomics or locks are needed here, since the OpenGL jobs and their completions run on the
    // test thread.
    std::vector<int> ranOn;
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(dispatcher.addJob([&ranOn] { ranOn.push_back(getThreadId()); },
                                        JobDispatcher::OpenGLJob, done.of(i)));
    }
    EXPECT_EQ(pending, 1);  // woken once per batch
    EXPECT_TRUE(dispatcher.isJobActive(ids[0]));

    dispatcher.registerGLThread();
    dispatcher.releaseGLThread();
    // A budget of 0 sets no limit, so the three jobs run in one call. The preceding
    // releaseGLThread() does not undo the registration: this thread may still process the queue.
    dispatcher.processGLJobs(0);
    EXPECT_EQ(ranOn, std::vector<int>(3, getThreadId()));
    EXPECT_EQ(done.tags(), (std::vector<int>{0, 1, 2}));
    for (const int id : ids) {
        EXPECT_FALSE(dispatcher.isJobActive(id));
    }
    dispatcher.processGLJobs(0);  // empty queue: returns at once

    // Processing reset the wake-up: the next batch wakes the thread again.
    const int next = dispatcher.addJob([] {}, JobDispatcher::OpenGLJob, Function0<void>());
    EXPECT_EQ(pending, 2);
    // No other thread serves the queue, so waiting on the OpenGL thread must itself run the job;
    // merely blocking would hang.
    dispatcher.waitForJob(next);
    EXPECT_FALSE(dispatcher.isJobActive(next));
}

TEST_F(JobDispatcherTest, OpenGLBudgetStopsAfterTheJobThatEndsPastIt) {
    JobDispatcher dispatcher;
    dispatcher.registerGLThread();
    int pending = 0;
    dispatcher.glJobsPending.connect([&pending] { ++pending; });
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(
            dispatcher.addJob([] { sleepMs(25); }, JobDispatcher::OpenGLJob, Function0<void>()));
    }
    // The budget is looked at between jobs and does not interrupt one: the first job takes 25 ms,
    // which is past 20, so the other three stay queued.
    dispatcher.processGLJobs(20);
    EXPECT_FALSE(dispatcher.isJobActive(ids[0]));
    EXPECT_TRUE(dispatcher.isJobActive(ids[1]));
    // One signal came from the first addJob() and the second from processGLJobs() leaving work
    // behind.
    EXPECT_EQ(pending, 2);  // asks to be called again
    dispatcher.releaseGLThread();
    dispatcher.processGLJobs(0);
    EXPECT_FALSE(dispatcher.isJobActive(ids[3]));
}

TEST_F(JobDispatcherTest, OnlyTheRegisteredThreadProcessesOpenGLJobs) {
    LogCapture log;
    JobDispatcher dispatcher;
    const int id = dispatcher.addJob([] {}, JobDispatcher::OpenGLJob, Function0<void>());
    dispatcher.processGLJobs(0);  // no OpenGL thread yet
    EXPECT_EQ(log.count("Calling processGLJobs from a thread not marked as the GL thread."), 1);
    dispatcher.registerGLThread();
    // Registering the same thread again is allowed and logs nothing; it is the attempt from the
    // other thread below that is reported.
    dispatcher.registerGLThread();
    std::thread other([&] {
        dispatcher.registerGLThread();
        dispatcher.processGLJobs(0);
    });
    other.join();
    EXPECT_EQ(log.count("\"_glThread == thread::getThreadId()\" Trying to reset the main thread, "
                        "this is not possible."),
              1);
    // The first report came from the call made before a thread was registered, the second from the
    // other thread, whose registration was refused. The job was left in the queue both times.
    EXPECT_EQ(log.count("Calling processGLJobs from a thread not marked as the GL thread."), 2);
    EXPECT_TRUE(dispatcher.isJobActive(id));
    dispatcher.waitForJobs();  // on the OpenGL thread: runs the queue
    EXPECT_FALSE(dispatcher.isJobActive(id));
}

TEST_F(JobDispatcherTest, UnknownTypeIsReportedAndRunsAsOpenGLJob) {
    LogCapture log;
    JobDispatcher dispatcher;
    dispatcher.registerGLThread();
    std::atomic<int> ranOn{0};
    const int id = dispatcher.addJob([&] { ranOn = getThreadId(); }, 7, Function0<void>());
    EXPECT_EQ(log.count("\"false\""), 1);
    // The wait comes from the OpenGL thread and therefore runs the job here, which `ranOn`
    // confirms.
    dispatcher.waitForJob(id);
    EXPECT_EQ(ranOn, getThreadId());
}

TEST_F(JobDispatcherTest, CancelJobsWithdrawsOnlyJobsThatHaveNotStarted) {
    Completions done;
    Gate gate;
    JobDispatcher dispatcher;
    const int running =
        dispatcher.addJob([&gate] { gate.pass(); }, JobDispatcher::PoolJob, done.of(1));
    // The single worker is now occupied, so the pool jobs added from here on are certain to be
    // still waiting when cancelJobs() is called.
    ASSERT_TRUE(gate.awaitArrivals(1));
    std::atomic<int> ran{0};
    const int queued = dispatcher.addJob([&ran] { ++ran; }, JobDispatcher::PoolJob, done.of(2));
    const int gl = dispatcher.addJob([&ran] { ++ran; }, JobDispatcher::OpenGLJob, done.of(3));
    const int kept = dispatcher.addJob([&ran] { ++ran; }, JobDispatcher::PoolJob, done.of(4));

    std::set<int> offered;
    dispatcher.cancelJobs([&](const std::set<int>& ids, std::vector<int>& withdraw) {
        offered = ids;
        // The callable is offered the ids that have not started and writes its choice to
        // `withdraw`. 999 is no active job and must be ignored.
        withdraw = {queued, gl, 999};
    });
    EXPECT_EQ(offered, (std::set<int>{queued, gl, kept}));
    EXPECT_FALSE(dispatcher.isJobActive(queued));
    EXPECT_FALSE(dispatcher.isJobActive(gl));
    EXPECT_TRUE(dispatcher.isJobActive(running));
    // Withdrawn jobs still get their completion, before cancelJobs() returns, although their
    // function is not run. That is why 2 and 3 come ahead of job 1, which is still at the gate.
    EXPECT_EQ(done.tags(), (std::vector<int>{2, 3}));
    dispatcher.waitForJob(queued);

    gate.open();
    dispatcher.waitForJob(running);
    dispatcher.waitForJob(kept);
    // Of the three jobs that count, just `kept` ran.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(done.tags(), (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(JobDispatcherTest, ThrowingJobsAreLoggedAndEndNormally) {
    LogCapture log;
    Completions done;
    JobDispatcher dispatcher;
    dispatcher.registerGLThread();
    const int a = dispatcher.addJob([] { throw std::runtime_error("lost context"); },
                                    JobDispatcher::PoolJob, done.of(1));
    const int b = dispatcher.addJob([] { throw 5; }, JobDispatcher::PoolJob, done.of(2));
    const int c = dispatcher.addJob([] { throw std::runtime_error("bad texture"); },
                                    JobDispatcher::OpenGLJob, done.of(3));
    const int d = dispatcher.addJob([] { throw 6; }, JobDispatcher::OpenGLJob, done.of(4));
    for (const int id : {a, b, c, d}) {
        dispatcher.waitForJob(id);
        EXPECT_FALSE(dispatcher.isJobActive(id));
    }
    EXPECT_EQ(done.tags().size(), 4u);
    EXPECT_EQ(log.count("JobDispatcher: Job trew an exeption: lost context", lumo::debug::ERROR),
              1);
    EXPECT_EQ(
        log.count("JobDispatcher: OpenGL-Job trew an exeption: bad texture", lumo::debug::ERROR),
        1);
    // A search for the common prefix finds two lines per kind: one with the text of the
    // std::runtime_error and one for the thrown int, which has no text. Each of the four also logs
    // a failed assertion.
    EXPECT_EQ(log.count("JobDispatcher: Job trew an exeption: ", lumo::debug::ERROR), 2);
    EXPECT_EQ(log.count("JobDispatcher: OpenGL-Job trew an exeption: ", lumo::debug::ERROR), 2);
    EXPECT_EQ(log.count("\"false\""), 4);
}

// A pool worker runs several units: each is announced, the worker itself is not, and a unit
// that throws is logged like a job while the worker goes on with the next.
TEST_F(JobDispatcherTest, PoolWorkersAnnounceEachOfTheirUnits) {
    LogCapture log;
    Completions done;
    JobDispatcher dispatcher;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    dispatcher.jobStarted.connect([&](int type) { started += type; });
    dispatcher.jobFinished.connect([&](int type) { finished += type; });
    // A plain int is enough: a single worker thread changes it, and waitForJob() returns after
    // that worker has ended.
    int units = 0;
    const int id = dispatcher.addPoolWorker(
        [&] {
            for (int i = 0; i < 3; ++i) {
                const auto unit = [&units, i] {
                    ++units;
                    if (i == 1) {
                        throw std::runtime_error("unit failed");
                    }
                };
                dispatcher.runUnit(unit, JobDispatcher::PoolJob);
            }
        },
        done.of(1));
    dispatcher.waitForJob(id);
    EXPECT_FALSE(dispatcher.isJobActive(id));
    EXPECT_EQ(3, units);
    // Three announcements for three units, the throwing one included. Had the worker itself been
    // announced, the sum would be four times PoolJob.
    EXPECT_EQ(3 * JobDispatcher::PoolJob, started.load());
    EXPECT_EQ(3 * JobDispatcher::PoolJob, finished.load());
    EXPECT_EQ(done.tags(), (std::vector<int>{1}));
    EXPECT_EQ(log.count("JobDispatcher: Job trew an exeption: unit failed", lumo::debug::ERROR), 1);
}

// The dispatcher is destroyed while a pool job has been taken by a worker but not yet begun:
// the job only logs; queued OpenGL jobs are dropped. No job and no completion callable runs.
TEST_F(JobDispatcherTest, DestructionWithWorkStillQueued) {
    LogCapture log;
    Completions done;
    std::atomic<bool> held{false};
    Gate taken;
    // Runs on the worker after it has taken a task and before the job begins. The first call lets
    // the test go on and then holds the worker until the destructor logs its assertion about
    // active tasks, so destruction is certain to meet a job in that state. `held` lets a later
    // task pass without blocking.
    _pool._taskStarted.connect([&](int, const SharedPtr<Task>&) {
        if (!held.exchange(true)) {
            taken.open();
            EXPECT_TRUE(log.awaitLine("\"!_taskGroup.getActiveTaskCount()\""));
        }
    });
    std::atomic<int> ran{0};
    auto dispatcher = std::make_unique<JobDispatcher>();
    dispatcher->addJob([&ran] { ++ran; }, JobDispatcher::PoolJob, done.of(1));
    dispatcher->addJob([&ran] { ++ran; }, JobDispatcher::PoolJob, done.of(2));
    dispatcher->addJob([&ran] { ++ran; }, JobDispatcher::OpenGLJob, done.of(3));
    // The gate is used the other way round here: the worker opens it and the test thread waits.
    taken.pass();  // the worker holds the first job's task
    dispatcher.reset();
    // The second pool job is cancelled, unless the worker takes it first: then it only logs too.
    const int ignored = log.count("Ignore job due to shutdown!", lumo::debug::INFO);
    EXPECT_GE(ignored, 1);
    EXPECT_LE(ignored, 2);
    EXPECT_EQ(log.count("\"_openglJobs.size() == _activeJobs.size()\""), 1);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(done.tags().empty());
    EXPECT_TRUE(_pool.isIdle());
}

TEST_F(JobDispatcherTest, ManyThreadsAddWaitAndWithdraw) {
    JobDispatcher dispatcher;
    dispatcher.registerGLThread();
    std::atomic<int> ran{0};
    std::atomic<int> completed{0};
    std::atomic<int> submittersLeft{4};
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                const int type =
                    (i + t) % 3 == 0 ? JobDispatcher::OpenGLJob : JobDispatcher::PoolJob;
                const int id =
                    dispatcher.addJob([&ran] { ++ran; }, type, [&completed] { ++completed; });
                if (i % 9 == 0) {
                    dispatcher.cancelJobs([id](const std::set<int>& ids, std::vector<int>& out) {
                        // The job may have started or ended since it was added, so it is withdrawn
                        // only if it is still on offer.
                        if (ids.count(id)) {
                            out.push_back(id);
                        }
                    });
                }
                // Submitters wait just for pool jobs. An OpenGL job depends on the test thread to
                // serve it.
                if (type == JobDispatcher::PoolJob && i % 4 == 0) {
                    dispatcher.waitForJob(id);
                    EXPECT_FALSE(dispatcher.isJobActive(id));
                }
            }
            --submittersLeft;
        });
    }
    // The test thread is the OpenGL thread: it serves OpenGL jobs until everything has ended.
    while (submittersLeft > 0 || completed < 400) {
        dispatcher.waitForJobs();
    }
    for (std::thread& t : submitters) {
        t.join();
    }
    // Withdrawn jobs are completed too, which makes 4 * 100 completions certain, while the number
    // that ran depends on how many were withdrawn in time.
    EXPECT_EQ(completed, 400);
    EXPECT_LE(ran, 400);
}

TEST_F(JobDispatcherTest, DefaultDispatcher) {
    LogCapture log;
    SharedPtr<JobDispatcher> first = JobDispatcher::getDefault();
    EXPECT_EQ(JobDispatcher::getDefault(), first);
    JobDispatcher::releaseDefault();  // `first` still holds it
    EXPECT_EQ(log.count("\"s_defaultJobDispatcher.unique()\""), 1);
    // There is no default dispatcher left at this point; releasing again does nothing and logs
    // nothing.
    JobDispatcher::releaseDefault();
    EXPECT_EQ(log.count("\"s_defaultJobDispatcher.unique()\""), 1);
    // `first` is still alive, so the new dispatcher cannot have been given the same address by
    // chance.
    EXPECT_NE(JobDispatcher::getDefault(), first);
    JobDispatcher::releaseDefault();
    EXPECT_EQ(log.count("\"s_defaultJobDispatcher.unique()\""), 1);
}

// The GUI application's start-up and shutdown order around the default pool and dispatcher.
TEST(ApplicationLifecycle, StartAndShutDownInOrder) {
    LogCapture log;
    freeDefaultThreadPool();
    globalScratchPad();
    defaultThreadPool(0, ThreadPriorityLow);
    {
        // The block ends this reference before releaseDefault(), which would otherwise log an
        // assertion and fail the last check.
        const SharedPtr<JobDispatcher> dispatcher = JobDispatcher::getDefault();
        std::atomic<int> woken{0};
        dispatcher->glJobsPending.connect([&woken] { ++woken; });
        dispatcher->registerGLThread();

        // A pool job hands its second half to the OpenGL thread.
        std::atomic<int> glId{0};
        std::atomic<bool> glRan{false};
        const int poolId = dispatcher->addJob(
            [&] {
                glId = dispatcher->addJob([&glRan] { glRan = true; }, JobDispatcher::OpenGLJob,
                                          Function0<void>());
            },
            JobDispatcher::PoolJob, Function0<void>());
        // `glId` is written inside the pool job, so that job has to end before the id can be used
        // for the second wait.
        dispatcher->waitForJob(poolId);
        EXPECT_GE(woken, 1);
        dispatcher->waitForJob(glId);
        EXPECT_TRUE(glRan);
    }
    JobDispatcher::releaseDefault();
    freeDefaultThreadPool();
    freeGlobalScratchPad();
    EXPECT_EQ(log.count("assertion failed"), 0);
}

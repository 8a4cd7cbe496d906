/*
 * Drives graphs of TestJobs through a DependentJobExecutor on the real default pool and
 * dispatcher, then checks run counts, job states, callback order and the executor's statistics.
 * The fixture's run() executes a graph on the calling thread; a test that must act while the graph
 * is under way calls it from a second thread and parks jobs at a Gate. That gate has to open
 * before the thread is joined, because execute() waits for the parked jobs. In the statistics,
 * "executed" also takes in failed jobs and jobs withdrawn from the dispatcher's queue.
 */
#include "common/libs/stdlib/thread/DependentJobExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/tests/thread/Gate.h"
#include "common/libs/stdlib/tests/thread/TestJobs.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

using namespace lumo::thread;
using lumo::util::SharedPtr;

namespace {

typedef std::vector<TestJob::Ptr> Jobs;

// The process set-up of the application: the default pool and the default dispatcher, both
// released again after the test.
class DependentJobExecutorTest : public testing::Test {
protected:
    // The default dispatcher runs its pool jobs on the default pool, so the pool is set up first.
    void SetUp() override {
        defaultThreadPool(0, ThreadPriorityNormal);
        dispatcher = JobDispatcher::getDefault();
    }
    // The fixture's own reference goes first, since releaseDefault() logs an assertion while
    // somebody else still holds the default dispatcher. The pool goes last because the
    // dispatcher's jobs run on it.
    void TearDown() override {
        dispatcher = SharedPtr<JobDispatcher>();
        JobDispatcher::releaseDefault();
        freeDefaultThreadPool();
    }

    // Runs the graph below `finals` on this thread; returns the jobs in callback order.
    Jobs run(const DependentJobList& finals,
             const SharedPtr<JobScoreFunction>& score =
                 SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction())) {
        Jobs done;
        // execute() empties the list it is given, so it gets a copy and the caller's `finals`
        // stays intact.
        DependentJobList jobs = finals;
        executor.execute(score, jobs,
                         [&done](const SharedPtr<DependentJob>& job, DependentJobExecutor*) {
                             // No lock guards `done`: this relies on the callbacks coming one at a
                             // time, even though the jobs themselves run on several threads.
                             done.push_back(job);
                         });
        EXPECT_TRUE(jobs.empty());
        return done;
    }

    void expectCounts(size_t total, size_t executed, size_t cancelled) {
        size_t t = 0, e = 0, c = 0;
        executor.getStatistics(t, e, c);
        EXPECT_EQ(total, t);
        EXPECT_EQ(executed, e);
        EXPECT_EQ(cancelled, c);
    }

    SharedPtr<JobDispatcher> dispatcher;
    DependentJobExecutor executor;
};

// `count` jobs in layers of `width`; each job past the first layer needs `fanIn` jobs of the
// layer before. The last job needs the whole last layer.
Jobs fanInGraph(int count, int width, int fanIn,
                DependentJob::RunMode mode = DependentJob::ThreadPool) {
    Jobs jobs;
    for (int i = 0; i < count; ++i) {
        jobs.push_back(TestJob::make(i, mode));
        const int layer = i / width;
        for (int k = 0; layer > 0 && k < fanIn; ++k) {
            // With width 40 and fanIn 4, job 45 is in layer 1 and needs (315 + k) % 40, so jobs 35
            // to 38. fanIn must not exceed width, or the same job would be added twice. The widths
            // used here share no factor with 7, so a full layer needs the whole layer before it;
            // with width 7, the jobs of a layer would all need the same few.
            jobs.back()->addDependency(jobs[(layer - 1) * width + (i * 7 + k) % width]);
        }
    }
    TestJob::Ptr sink = TestJob::make(count, mode);
    // For 400 jobs of width 40 the last layer starts at 399 / 40 * 40 = 360, so the sink needs
    // jobs 360 to 399. Handing over the sink alone then reaches the whole graph, count + 1 jobs,
    // provided the last layer is full.
    for (int i = (count - 1) / width * width; i < count; ++i) {
        sink->addDependency(jobs[i]);
    }
    jobs.push_back(sink);
    return jobs;
}

// Every job checks, when it runs, that what it needs has finished.
std::atomic<int> s_orderViolations{0};
// Runs on pool threads, hence the atomic counter, which a test resets before it starts a graph.
// The check works because a job still lists its dependencies while it runs; the list is emptied
// once the job has finished.
void checkDependencies(TestJob& job) {
    for (const auto& dependency : job.dependencies()) {
        if (dependency->status() != Task::Finished) {
            ++s_orderViolations;
        }
    }
}

// Scores the jobs in the order listed, the first best; the graph itself is not walked.
class ListedScores : public JobScoreFunction {
public:
    explicit ListedScores(Jobs order) : _order(std::move(order)) {}
    void score(const DependentJobList&, JobHeap& heap) override {
        // Scores count down from the length of the list: of 206 jobs the first gets 206 and the
        // last gets 1. Jobs missing from the list get no score, so a test has to list its whole
        // graph.
        int32_t score = int32_t(_order.size());
        for (const TestJob::Ptr& job : _order) {
            pushScoredJob(heap, ScoredJob{score--, job});
        }
    }

private:
    Jobs _order;
};

}  // namespace

// Returning is not the same as being finished: with no job to end, isFinished() stays false after
// execute() has come back.
TEST_F(DependentJobExecutorTest, AnEmptyGraphReturnsAtOnce) {
    EXPECT_TRUE(run({}).empty());
    expectCounts(0, 0, 0);
    EXPECT_FALSE(executor.isFinished());
    EXPECT_FALSE(executor.isCancelled());
}

TEST_F(DependentJobExecutorTest, EveryJobRunsOnceAfterItsDependencies) {
    s_orderViolations = 0;
    // 400 jobs plus the sink, so 401 are expected in the callbacks and in the statistics.
    const Jobs jobs = fanInGraph(400, 40, 4);
    for (const TestJob::Ptr& job : jobs) {
        TestJob::of(job).work = checkDependencies;
    }
    const Jobs done = run({jobs.back()});
    EXPECT_EQ(jobs.size(), done.size());
    EXPECT_EQ(0, s_orderViolations.load());
    for (const TestJob::Ptr& job : jobs) {
        EXPECT_EQ(1, TestJob::of(job).runs.load());
        EXPECT_EQ(1, TestJob::of(job).preconditions.load());
        EXPECT_EQ(Task::Finished, job->status());
        EXPECT_EQ(DependentJob::ThreadPool, job->runMode());
        // A finished job no longer keeps its inputs alive.
        EXPECT_TRUE(job->dependencies().empty());
    }
    // The sink depends on the whole graph, directly or through other jobs, so its callback has to
    // be the last one.
    EXPECT_EQ(jobs.back(), done.back());
    expectCounts(jobs.size(), jobs.size(), 0);
    EXPECT_TRUE(executor.isFinished());
}

TEST_F(DependentJobExecutorTest, OtherScoreFunctionsKeepTheOrderToo) {
    const SharedPtr<JobScoreFunction> functions[] = {
        SharedPtr<JobScoreFunction>(new DependantCountScoreFunction()),
        SharedPtr<JobScoreFunction>(new LevelCountScoreFunction())};
    for (const SharedPtr<JobScoreFunction>& score : functions) {
        s_orderViolations = 0;
        // On the heap: a std::mutex leaves no trace of its end, and ThreadSanitizer would take
        // a later mutex at the same stack address for this one.
        const std::unique_ptr<DependentJobExecutor> own(new DependentJobExecutor());
        const Jobs jobs = fanInGraph(120, 12, 4);
        for (const TestJob::Ptr& job : jobs) {
            TestJob::of(job).work = checkDependencies;
        }
        DependentJobList finals{jobs.back()};
        // The empty callback checks that execute() can do without one; the order is then judged by
        // what the jobs saw when they ran.
        own->execute(score, finals, DependentJobExecutor::JobDoneCallback());
        EXPECT_EQ(0, s_orderViolations.load());
        EXPECT_TRUE(own->isFinished());
    }
}

TEST_F(DependentJobExecutorTest, JobsWithNothingToDoAreFinishedWithoutTheDispatcher) {
    // These jobs still go through the executor's bookkeeping: their work is not called, yet they
    // end as Finished, reach the callback and count as executed, 51 in all.
    const Jobs jobs = fanInGraph(50, 10, 4, DependentJob::NoRun);
    const Jobs done = run({jobs.back()});
    EXPECT_EQ(jobs.size(), done.size());
    for (const TestJob::Ptr& job : jobs) {
        EXPECT_EQ(0, TestJob::of(job).runs.load());
        EXPECT_EQ(Task::Finished, job->status());
    }
    expectCounts(jobs.size(), jobs.size(), 0);
}

TEST_F(DependentJobExecutorTest, TrivialPoolJobsRunOnTheExecutingThread) {
    const Jobs jobs = fanInGraph(60, 6, 3);
    std::atomic<int> inline_{0}, elsewhere{0};
    const std::thread::id self = std::this_thread::get_id();
    for (size_t i = 0; i < jobs.size(); ++i) {
        jobs[i]->setTrivial(i % 2 == 0);
        // `self` is copied while the counters are captured by reference; they outlive the jobs'
        // work because run() returns after the graph has ended. `here` must match the trivial flag
        // in both directions, so a trivial job on a worker fails just as an ordinary job on this
        // thread does.
        TestJob::of(jobs[i]).work = [&, self](TestJob& job) {
            const bool here = std::this_thread::get_id() == self;
            EXPECT_EQ(job.isTrivial(), here) << job.key();
            ++(here ? inline_ : elsewhere);
        };
    }
    run({jobs.back()});
    // fanInGraph(60, ...) gives indices 0 to 60: 31 even ones, which are trivial and include the
    // sink, and 30 odd ones.
    EXPECT_EQ(31, inline_.load());
    EXPECT_EQ(30, elsewhere.load());
}

TEST_F(DependentJobExecutorTest, AtMostTheWorkerCountPlusOneJobsAreWithTheDispatcher) {
    Gate gate;
    Jobs jobs;
    DependentJobList finals;
    for (int i = 0; i < 60; ++i) {
        jobs.push_back(TestJob::make(i));
        TestJob::of(jobs.back()).work = [&gate](TestJob&) { gate.pass(); };
        // With no dependencies between them, the 60 jobs are ready from the start, so what limits
        // the number handed over is the executor and not the graph.
        finals.insert(jobs.back());
    }
    const int workers = defaultThreadPoolThreadCount();
    // Dispatcher ids count up by one: a job added before and one added while the graph's jobs
    // stand at the gate tell how many the executor handed over.
    const int before = dispatcher->addJob([] {}, JobDispatcher::PoolJob, {});
    std::thread runner([&] { run(finals); });
    ASSERT_TRUE(gate.awaitArrivals(workers));
    // The arrivals prove that the workers are occupied, not that the executor has stopped handing
    // over jobs. The pause gives it time to exceed the limit if it were going to.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int after = dispatcher->addJob([] {}, JobDispatcher::PoolJob, {});
    // With 4 workers and `before` = 1, the executor's jobs take ids 2 to 6 and `after` is 7, so 7
    // - 1 - 1 = 5: four jobs at the gate and one queued behind them. The second marker job waits
    // in the same queue until the gate opens.
    EXPECT_EQ(workers + 1, after - before - 1);
    gate.open();
    runner.join();
    expectCounts(60, 60, 0);
}

// Many better-scored jobs wait for one slow input; the few that need nothing run meanwhile.
TEST_F(DependentJobExecutorTest, ReadyJobsStartWhileBetterScoredOnesWaitForTheirInput) {
    Gate gate;
    const TestJob::Ptr slow = TestJob::make(0);
    TestJob::of(slow).work = [&gate](TestJob&) { gate.pass(); };
    // The list runs from best score to worst: `slow`, then the 200 jobs that need it, then the
    // five independent ones. An executor that waited for the best-scored job to become ready would
    // not reach those five while the gate is closed.
    Jobs order{slow};
    DependentJobList finals;
    for (int i = 1; i <= 200; ++i) {
        order.push_back(TestJob::make(i));
        order.back()->addDependency(slow);
        finals.insert(order.back());
    }
    std::atomic<int> independentRuns{0};
    for (int i = 0; i < 5; ++i) {
        order.push_back(TestJob::make(1000 + i));
        TestJob::of(order.back()).work = [&independentRuns](TestJob&) { ++independentRuns; };
        finals.insert(order.back());
    }
    std::thread runner([&] { run(finals, SharedPtr<JobScoreFunction>(new ListedScores(order))); });
    ASSERT_TRUE(gate.awaitArrivals(1));
    // The deadline turns a stalled executor into a failed count instead of an endless loop; the
    // gate is then still opened and the runner joined.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (independentRuns < 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(5, independentRuns.load());
    // `slow` is still at the gate here, which proves that the five jobs ran during its execution
    // and not after it.
    EXPECT_EQ(Task::Running, slow->status());
    gate.open();
    runner.join();
    expectCounts(206, 206, 0);
}

TEST_F(DependentJobExecutorTest, CancellingStopsTheGraphAndWithdrawsQueuedJobs) {
    Gate gate;
    const Jobs jobs = fanInGraph(80, 40, 4);
    std::atomic<int> callbacks{0};
    // Gating the first layer is enough, as the second layer and the sink cannot become ready
    // before it. The layer has to be wider than the number of workers, so that one job is left
    // waiting in the dispatcher's queue.
    for (int i = 0; i < 40; ++i) {
        TestJob::of(jobs[i]).work = [&gate](TestJob&) { gate.pass(); };
    }
    const int workers = defaultThreadPoolThreadCount();
    std::thread runner([&] {
        DependentJobList finals{jobs.back()};
        executor.execute(
            SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
            [&](const SharedPtr<DependentJob>&, DependentJobExecutor*) { ++callbacks; });
    });
    ASSERT_TRUE(gate.awaitArrivals(workers));
    // Cancelling comes before the gate opens. The other way round, a freed worker could take the
    // queued job, and the numbers below would depend on timing.
    executor.cancel();
    EXPECT_TRUE(executor.isCancelled());
    gate.open();
    runner.join();

    int ran = 0, withdrawn = 0, untouched = 0;
    for (const TestJob::Ptr& job : jobs) {
        const int runs = TestJob::of(job).runs.load();
        ran += runs;
        // A withdrawn job ends as Finished without having run, so its run count is what tells it
        // apart. Jobs the executor had not handed over stay Deferred, and their precondition is
        // not asked.
        if (job->status() == Task::Finished && runs == 0) {
            ++withdrawn;
        } else if (job->status() == Task::Deferred) {
            ++untouched;
            EXPECT_EQ(0, TestJob::of(job).preconditions.load());
        }
    }
    EXPECT_EQ(workers, ran);
    EXPECT_EQ(1, withdrawn);
    EXPECT_EQ(int(jobs.size()) - workers - 1, untouched);
    EXPECT_EQ(0, callbacks.load());
    // With 4 workers the 81 jobs split into 4 that ran, 1 withdrawn and 76 untouched. The
    // withdrawn job counts as executed, giving 5 and 76. The jobs that ran to their end after the
    // cancellation get no callback either.
    expectCounts(jobs.size(), workers + 1, jobs.size() - workers - 1);
    EXPECT_TRUE(executor.isFinished());
}

TEST_F(DependentJobExecutorTest, CancellingBeforeTheStartRunsNothing) {
    const Jobs jobs = fanInGraph(20, 5, 2);
    // The request outlasts the call: execute() does not reset it, so the later run counts the 21
    // jobs as cancelled and delivers no callback.
    executor.cancel();
    EXPECT_TRUE(run({jobs.back()}).empty());
    for (const TestJob::Ptr& job : jobs) {
        EXPECT_EQ(0, TestJob::of(job).preconditions.load());
    }
    expectCounts(jobs.size(), 0, jobs.size());
    EXPECT_TRUE(executor.isFinished());
}

// The graph is only held by the executor: a job that ran on after the exception left would
// run on freed memory.
TEST_F(DependentJobExecutorTest, AFailingCallbackCancelsAndDrainsTheGraphFirst) {
    // The counters live outside the block because the jobs refer to them, while the test's own
    // references to the jobs end with the block.
    std::atomic<int> inFlight{0}, runs{0};
    size_t total = 0;
    {
        const Jobs jobs = fanInGraph(200, 50, 2);
        total = jobs.size();
        for (const TestJob::Ptr& job : jobs) {
            TestJob::of(job).work = [&](TestJob&) {
                ++inFlight;
                ++runs;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                --inFlight;
            };
        }
        DependentJobList finals{jobs.back()};
        EXPECT_THROW(
            executor.execute(SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
                             [](const SharedPtr<DependentJob>&, DependentJobExecutor*) {
                                 throw std::runtime_error("delivery failed");
                             }),
            std::runtime_error);
    }
    // execute() may pass the exception on only after the running jobs have ended, so nothing may
    // be in flight here. The 30 ms pause, long against a job's 2 ms, would reveal a job that
    // starts late.
    EXPECT_EQ(0, inFlight.load());
    const int ranBefore = runs.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ranBefore, runs.load());
    EXPECT_TRUE(executor.isCancelled());
    EXPECT_TRUE(executor.isFinished());
    size_t t = 0, e = 0, c = 0;
    executor.getStatistics(t, e, c);
    EXPECT_EQ(total, t);
    // How many jobs got to run before the first callback threw depends on timing, so just the sum
    // is fixed: 201 jobs, counted one way or the other.
    EXPECT_EQ(total, e + c);
}

TEST_F(DependentJobExecutorTest, AThrowingPreconditionFailsTheJobAndThoseThatNeedIt) {
    const TestJob::Ptr a = TestJob::make(1), b = TestJob::make(2), c = TestJob::make(3),
                       d = TestJob::make(4);
    TestJob::of(a).throwInPrecondition = true;
    // Failure travels along a -> b -> d, while c, which d needs as well, has no failed input and
    // runs normally.
    b->addDependency(a);
    d->addDependency(b);
    d->addDependency(c);
    LogCapture log;
    const Jobs done = run({d});
    // Failed jobs are still delivered to the callback and counted as executed, so the numbers are
    // 4 and 4 although one job ran.
    EXPECT_EQ(4u, done.size());
    EXPECT_EQ(0, TestJob::of(a).runs.load());
    EXPECT_EQ(0, TestJob::of(b).runs.load());
    EXPECT_EQ(0, TestJob::of(d).runs.load());
    EXPECT_EQ(1, TestJob::of(c).runs.load());
    EXPECT_EQ(Task::Failed, a->status());
    EXPECT_EQ(Task::Failed, b->status());
    EXPECT_EQ(Task::Failed, d->status());
    EXPECT_EQ(Task::Finished, c->status());
    // b fails through its input alone; its own precondition is not consulted.
    EXPECT_EQ(0, TestJob::of(b).preconditions.load());
    EXPECT_EQ(1,
              log.count("DependentJobExecutor: job threw an execption from precondition: no input",
                        lumo::debug::ERROR));
    EXPECT_EQ(1, log.count("\"false\"", lumo::debug::CRITICAL));
    expectCounts(4, 4, 0);
    EXPECT_TRUE(executor.isFinished());
}

TEST_F(DependentJobExecutorTest, AThrowingTrivialJobCountsAsExecuted) {
    const TestJob::Ptr a = TestJob::make(1), b = TestJob::make(2);
    a->setTrivial(true);
    TestJob::of(a).work = [](TestJob&) { throw std::runtime_error("boom"); };
    b->addDependency(a);
    LogCapture log;
    // Unlike a throwing precondition, an exception from the work itself is logged and the job ends
    // as Finished, so b runs and both jobs reach the callback.
    EXPECT_EQ(2u, run({b}).size());
    EXPECT_EQ(1, TestJob::of(b).runs.load());
    EXPECT_EQ(Task::Finished, a->status());
    EXPECT_EQ(1, log.count("DependentJobExecutor: trivial job threw an execption from "
                           "performComputation: boom",
                           lumo::debug::ERROR));
    expectCounts(2, 2, 0);
}

TEST_F(DependentJobExecutorTest, MergedDuplicatesRunOnce) {
    JobSet graph;
    DependentJobList finals;
    for (int consumer = 0; consumer < 10; ++consumer) {
        // addUniqueJob() takes over the new job and returns the one to use, which may be an equal
        // job already in the set. Dependencies have to be added through that returned pointer.
        const SharedPtr<DependentJob> job = addUniqueJob(graph, new TestJob(100 + consumer));
        job->addDependency(addUniqueJob(graph, new TestJob(1)));
        job->addDependency(addUniqueJob(graph, new TestJob(2 + consumer % 2)));
        finals.insert(job);
    }
    // Ten consumers, one job with key 1, and keys 2 and 3 shared by the even and odd consumers: 13
    // jobs remain of the 30 created.
    EXPECT_EQ(13u, graph.size());
    const Jobs done = run(finals);
    EXPECT_EQ(13u, done.size());
    for (const SharedPtr<DependentJob>& job : graph) {
        EXPECT_EQ(1, TestJob::of(job).runs.load());
    }
    expectCounts(13, 13, 0);
}

TEST_F(DependentJobExecutorTest, TheCallbackReadsTheProgress) {
    const Jobs jobs = fanInGraph(90, 9, 4);
    for (size_t i = 0; i < jobs.size(); i += 3) {
        jobs[i]->setTrivial(true);
    }
    size_t seen = 0;
    DependentJobList finals{jobs.back()};
    executor.execute(SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
                     [&](const SharedPtr<DependentJob>&, DependentJobExecutor* self) {
                         size_t total = 0, executed = 0, cancelled = 0;
                         self->getStatistics(total, executed, cancelled);
                         EXPECT_EQ(jobs.size(), total);
                         // The statistics already include the job being announced and move by one
                         // per callback: the first call reads 1, the last 91. Asking the executor
                         // from inside its own callback must therefore neither block nor run
                         // ahead.
                         EXPECT_EQ(++seen, executed + cancelled);
                     });
    EXPECT_EQ(jobs.size(), seen);
}

TEST_F(DependentJobExecutorTest, JobsOfAnotherGraphAreOnlyWaitedFor) {
    const TestJob::Ptr shared = TestJob::make(1), first = TestJob::make(2),
                       second = TestJob::make(3);
    // The first run leaves `shared` Finished. When `second` is added on top of it, the other
    // executor must see an input that is already done, neither running it again nor counting it,
    // so its total is 1.
    first->addDependency(shared);
    EXPECT_EQ(2u, run({first}).size());
    second->addDependency(shared);
    const std::unique_ptr<DependentJobExecutor> other(new DependentJobExecutor());
    DependentJobList finals{second};
    other->execute(SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
                   DependentJobExecutor::JobDoneCallback());
    size_t total = 0, executed = 0, cancelled = 0;
    other->getStatistics(total, executed, cancelled);
    EXPECT_EQ(1u, total);
    EXPECT_EQ(1, TestJob::of(shared).runs.load());
    EXPECT_EQ(1, TestJob::of(second).runs.load());
}

TEST_F(DependentJobExecutorTest, OpenGLJobsRunOnTheOpenGLThread) {
    // The test thread becomes the OpenGL thread and then calls execute(), so execute() has to
    // serve the OpenGL jobs itself while it waits; no other thread could run them.
    dispatcher->registerGLThread();
    const std::thread::id self = std::this_thread::get_id();
    Jobs jobs;
    const DependentJob::RunMode modes[] = {DependentJob::OpenGL, DependentJob::ThreadPool,
                                           DependentJob::OpenGL, DependentJob::RunMode(7)};
    for (int i = 0; i < 12; ++i) {
        // The chain makes control change threads between jobs. Trivial are 0, 3, 6 and 9, but of
        // these just job 9 has the ThreadPool mode and so runs inline for that reason. Jobs 1 and
        // 5 are the ones that go to a worker.
        jobs.push_back(TestJob::make(i, modes[i % 4]));
        jobs.back()->setTrivial(i % 3 == 0);
        if (i > 0) {
            jobs.back()->addDependency(jobs[i - 1]);
        }
        TestJob::of(jobs.back()).work = [self](TestJob& job) {
            const bool onGLThread = std::this_thread::get_id() == self;
            const bool inline_ = job.isTrivial() && job.runMode() == DependentJob::ThreadPool;
            EXPECT_EQ(job.runMode() != DependentJob::ThreadPool || inline_, onGLThread)
                << job.key();
        };
    }
    LogCapture log;
    EXPECT_EQ(12u, run({jobs.back()}).size());
    for (const TestJob::Ptr& job : jobs) {
        EXPECT_EQ(1, TestJob::of(job).runs.load());
    }
    // Mode 7 belongs to jobs 3, 7 and 11. Each is reported once and then runs on the OpenGL
    // thread.
    EXPECT_EQ(3, log.count("\"0\"", lumo::debug::CRITICAL));
}

// A failed job's result must not be used: the jobs that need it wait for its callback, which
// stops the graph by throwing.
TEST_F(DependentJobExecutorTest, AFailedJobsDependantsWaitForItsCallback) {
    for (const bool callbackThrows : {false, true}) {
        SCOPED_TRACE(callbackThrows ? "the callback throws" : "the callback returns");
        // A new executor per pass, as a cancelled one stays cancelled.
        const std::unique_ptr<DependentJobExecutor> own(new DependentJobExecutor());
        const TestJob::Ptr failing = TestJob::make(0);
        TestJob::of(failing).fails = true;
        Jobs dependants;
        DependentJobList finals;
        for (int i = 1; i <= 60; ++i) {
            dependants.push_back(TestJob::make(i));
            dependants.back()->addDependency(failing);
            finals.insert(dependants.back());
        }
        // Starts at -1 so that a callback that does not come at all fails the check for 0 as well.
        std::atomic<int> ranBeforeTheCallback{-1};
        const auto countRuns = [&] {
            int runs = 0;
            for (const TestJob::Ptr& job : dependants) {
                runs += TestJob::of(job).runs.load();
            }
            return runs;
        };
        const auto execute = [&] {
            own->execute(SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
                         [&](const SharedPtr<DependentJob>& job, DependentJobExecutor*) {
                             if (job == failing) {
                                 ranBeforeTheCallback = countRuns();
                                 if (callbackThrows) {
                                     throw std::runtime_error("failed tile");
                                 }
                             }
                         });
        };
        if (callbackThrows) {
            EXPECT_THROW(execute(), std::runtime_error);
        } else {
            execute();
        }
        EXPECT_EQ(0, ranBeforeTheCallback.load());
        // When the callback returns, the failure does not spread: the 60 dependants run. When it
        // throws, the graph is cancelled before one of them has started.
        EXPECT_EQ(callbackThrows ? 0 : 60, countRuns());
        size_t t = 0, e = 0, c = 0;
        own->getStatistics(t, e, c);
        EXPECT_EQ(61u, t);
        EXPECT_EQ(61u, e + c);
    }
}

// Workers go on with the jobs that became ready themselves; each job is still announced once
// by the dispatcher's signals, trivial jobs run here are not.
TEST_F(DependentJobExecutorTest, EveryDispatchedJobIsAnnouncedOnce) {
    std::atomic<int> started{0}, finished{0};
    dispatcher->jobStarted.connect([&](int type) { started += type; });
    dispatcher->jobFinished.connect([&](int type) { finished += type; });
    const Jobs jobs = fanInGraph(300, 30, 3);
    int dispatched = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        jobs[i]->setTrivial(i % 5 == 0);
        dispatched += i % 5 == 0 ? 0 : 1;
    }
    run({jobs.back()});
    // Indices 0 to 300 hold 61 multiples of 5, so 240 jobs are dispatched. The handlers add up the
    // job type, hence the product with PoolJob.
    EXPECT_EQ(dispatched * JobDispatcher::PoolJob, started.load());
    EXPECT_EQ(dispatched * JobDispatcher::PoolJob, finished.load());
}

// Intermediate results go while the graph still runs: once the jobs that need a job have
// finished, nothing of the executor holds it any more.
TEST_F(DependentJobExecutorTest, AFinishedJobIsReleasedBeforeTheGraphEnds) {
    lumo::util::WeakSharedPtr<DependentJob> first;
    DependentJobList finals;
    const DependentJob* last = nullptr;
    {
        Jobs chain;
        for (int i = 0; i < 5; ++i) {
            chain.push_back(TestJob::make(i));
            if (i > 0) {
                chain.back()->addDependency(chain[size_t(i) - 1]);
            }
        }
        first = chain.front();
        // A plain pointer, used just for comparison: a SharedPtr here would keep the last job
        // alive from the test. Once the block ends, `finals` is what holds the chain.
        last = chain.back().get();
        finals.insert(chain.back());
    }
    // Starts as true so that a missing callback for the last job fails the test.
    bool firstAliveAtTheEnd = true;
    executor.execute(SharedPtr<JobScoreFunction>(new DFSOrderScoreFunction()), finals,
                     [&](const SharedPtr<DependentJob>& job, DependentJobExecutor*) {
                         if (job.get() == last) {
                             firstAliveAtTheEnd = bool(first.lock());
                         }
                     });
    EXPECT_FALSE(firstAliveAtTheEnd);
    EXPECT_FALSE(first.lock());
}

/*
 * Checks how jobs are scored into a heap and in which order they leave it. A score function takes
 * the wanted jobs, follows their dependencies and adds an entry for each job still to be done;
 * popScoredJob then hands out the highest score first. Scores are looked up in the heap without
 * changing it, while the order is seen by popping. The Diamond graph supplies a job that is shared
 * by two others, which must be scored once.
 */
#include "common/libs/stdlib/thread/JobQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/tests/thread/TestJobs.h"

using namespace lumo::thread;

namespace {

// Takes the heap by value, so popping empties a copy and the caller can go on using its own.
std::vector<int> popKeys(JobHeap heap) {
    std::vector<int> keys;
    while (!heap.empty()) {
        keys.push_back(TestJob::of(popScoredJob(heap).job).key());
    }
    return keys;
}

// Searches linearly, since a heap is only partly ordered. A missing job is reported through
// ADD_FAILURE; the returned 0 alone would not show it, as 0 is also a valid score.
int32_t scoreOf(const JobHeap& heap, const TestJob::Ptr& job) {
    for (const ScoredJob& entry : heap) {
        if (entry.job == job) {
            return entry.score;
        }
    }
    ADD_FAILURE() << "job not in the heap";
    return 0;
}

// D needs B and C, both need A.
struct Diamond {
    TestJob::Ptr a = TestJob::make(1), b = TestJob::make(2), c = TestJob::make(3),
                 d = TestJob::make(4);
    Diamond() {
        b->addDependency(a);
        c->addDependency(a);
        d->addDependency(b);
        d->addDependency(c);
    }
};

}  // namespace

// Scores count down from 2147483646 in the order in which jobs can run, so a dependency outranks
// whatever needs it. In the diamond, a comes first and d fourth, at 2147483643. Which of b and c
// comes earlier is left open, and isValidJobOrder covers them.
TEST(JobQueueTest, DepthFirstOrderScoresDependenciesFirst) {
    const TestJob::Ptr a = TestJob::make(1), b = TestJob::make(2), c = TestJob::make(3);
    b->addDependency(a);
    c->addDependency(b);
    JobHeap heap;
    DFSOrderScoreFunction().score({c}, heap);
    EXPECT_EQ(2147483646, scoreOf(heap, a));
    EXPECT_EQ(2147483645, scoreOf(heap, b));
    EXPECT_EQ(2147483644, scoreOf(heap, c));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), popKeys(heap));

    Diamond g;
    JobHeap diamond;
    DFSOrderScoreFunction().score({g.d}, diamond);
    ASSERT_EQ(4u, diamond.size());
    EXPECT_EQ(2147483646, scoreOf(diamond, g.a));
    EXPECT_EQ(2147483643, scoreOf(diamond, g.d));
    EXPECT_TRUE(isValidJobOrder(diamond));
}

TEST(JobQueueTest, ALongChainDoesNotExhaustTheStack) {
    std::vector<TestJob::Ptr> chain{TestJob::make(0)};
    for (int i = 1; i < 50000; ++i) {
        chain.push_back(TestJob::make(i));
        chain.back()->addDependency(chain[i - 1]);
    }
    JobHeap heap;
    // Only the last job is passed in; the other 49999 are found through dependencies, a depth at
    // which one nested call per job could overflow the stack.
    DFSOrderScoreFunction().score({chain.back()}, heap);
    ASSERT_EQ(chain.size(), heap.size());
    EXPECT_EQ(2147483646, scoreOf(heap, chain.front()));
    EXPECT_TRUE(isValidJobOrder(heap));
    // Released from the last job down, each job goes while the one it needs is still held.
    heap.clear();
    while (!chain.empty()) {
        chain.pop_back();
    }
}

TEST(JobQueueTest, OnlyDeferredJobsAreScored) {
    const TestJob::Ptr done = TestJob::make(1), job = TestJob::make(2), running = TestJob::make(3);
    TestJob::of(done).markFinished();
    TestJob::of(running).markRunning();
    job->addDependency(done);
    JobHeap heap;
    // Covers both ways to meet a job that needs no scoring: done is reached as a dependency,
    // running is passed in directly.
    DFSOrderScoreFunction().score({job, running}, heap);
    ASSERT_EQ(1u, heap.size());
    EXPECT_EQ(job, heap.front().job);
    // The finished dependency is not in the heap, so the order cannot be proven.
    EXPECT_FALSE(isValidJobOrder(heap));

    JobHeap empty;
    DFSOrderScoreFunction().score({}, empty);
    // All three functions add to the same heap, so an entry from any of them would make the check
    // fail.
    DependantCountScoreFunction().score({done, running}, empty);
    LevelCountScoreFunction().score({done}, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(JobQueueTest, EqualScoresComeOutByDecreasingAddress) {
    std::vector<TestJob::Ptr> jobs;
    JobHeap heap;
    for (int i = 0; i < 8; ++i) {
        jobs.push_back(TestJob::make(i));
        pushScoredJob(heap, ScoredJob{7, jobs.back()});
    }
    pushScoredJob(heap, ScoredJob{8, TestJob::make(99)});
    // The job with score 8 leaves first although it was pushed last: the score decides before the
    // address does.
    EXPECT_EQ(99, TestJob::of(popScoredJob(heap).job).key());
    const DependentJob* previous = nullptr;
    while (!heap.empty()) {
        // The raw pointer outlives the popped entry because the jobs vector still holds the job.
        const DependentJob* next = popScoredJob(heap).job.get();
        if (previous) {
            // std::less gives a total order for pointers to unrelated objects, which the built-in
            // < does not promise.
            EXPECT_TRUE(std::less<const DependentJob*>()(next, previous));
        }
        previous = next;
    }
}

TEST(JobQueueTest, BreadthFirstScoreFunctions) {
    Diamond g;
    const TestJob::Ptr done = TestJob::make(5);
    TestJob::of(done).markFinished();
    g.a->addDependency(done);

    JobHeap byCount;
    // The expected scores are 2147483647 minus the number of direct unfinished dependencies: 2 for
    // d, 1 for b and 0 for a, whose only dependency is finished.
    DependantCountScoreFunction().score({g.d}, byCount);
    ASSERT_EQ(4u, byCount.size());
    EXPECT_EQ(2147483645, scoreOf(byCount, g.d));
    EXPECT_EQ(2147483646, scoreOf(byCount, g.b));
    EXPECT_EQ(2147483647, scoreOf(byCount, g.a));

    JobHeap byLevel;
    const TestJob::Ptr below = TestJob::make(6);
    g.a->addDependency(below);
    // Expected scores alternate with the distance from d: 0 for d, 2147483646 for b and c one step
    // down, 0 for a, and 2147483646 for below at three steps. The finished job is left out, hence
    // five entries.
    LevelCountScoreFunction().score({g.d}, byLevel);
    ASSERT_EQ(5u, byLevel.size());
    EXPECT_EQ(0, scoreOf(byLevel, g.d));
    EXPECT_EQ(2147483646, scoreOf(byLevel, g.b));
    EXPECT_EQ(2147483646, scoreOf(byLevel, g.c));
    EXPECT_EQ(0, scoreOf(byLevel, g.a));
    EXPECT_EQ(2147483646, scoreOf(byLevel, below));
}

TEST(JobQueueTest, TheGraphPrintoutRepeatsSharedJobs) {
    Diamond g;
    LogCapture capture;
    printJobGraph({g.d});
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : capture.lines) {
        EXPECT_EQ(lumo::debug::INFO, line.level);
        lines.push_back(line.text);
    }
    // B and C are ordered by address, so either may come first.
    const std::string first = g.b < g.c ? "job 2" : "job 3";
    const std::string second = g.b < g.c ? "job 3" : "job 2";
    // Each level indents by two spaces. Job 1 is printed under both b and c, the second time
    // marked DUP, so five job lines still count as 4 unique jobs.
    EXPECT_EQ((std::vector<std::string>{"job 4", "  " + first, "    job 1", "  " + second,
                                        "    DUP job 1", "4 unique jobs"}),
              lines);
}

/*
 * Checks a job by itself, without an executor: the defaults of a new one, what a clone takes over,
 * how names are shortened, and the ordering by which a JobSet merges equal jobs. Destruction
 * counters show which of two equal jobs is deleted.
 */
#include "common/libs/stdlib/thread/DependentJob.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/libs/stdlib/tests/thread/TestJobs.h"

using namespace lumo::thread;
using lumo::text::FastString;

namespace {

// Counts its destructions, to see which of two equal jobs survives a merge.
class CountedJob : public TestJob {
public:
    CountedJob(int key, int* destroyed) : TestJob(key), _destroyed(destroyed) {}
    ~CountedJob() override { ++*_destroyed; }

private:
    int* _destroyed;
};

}  // namespace

TEST(DependentJobTest, ANewJobAndItsCopy) {
    const TestJob::Ptr first = TestJob::make(1);
    const TestJob::Ptr second = TestJob::make(2);
    // Ids count up by one for each job created, so nothing else may create a job between the two.
    EXPECT_EQ(first->id() + 1, second->id());
    EXPECT_EQ(Task::Deferred, first->status());
    EXPECT_EQ("<notset>", first->name());
    EXPECT_EQ(0, int(first->runMode()));
    EXPECT_TRUE(first->userFlag());
    EXPECT_FALSE(first->isTrivial());
    EXPECT_FALSE(first->isGpuJob());
    EXPECT_EQ(0u, first->memorySize());

    first->setName(FastString<char>("lumo::imaging::ScaledImageSource", lumo::text::MrmStatic));
    // The name keeps what follows the last colon, which leaves an empty name when the colon is at
    // the end.
    EXPECT_EQ("ScaledImageSource", first->name());
    second->setName(FastString<char>("plain", lumo::text::MrmStatic));
    EXPECT_EQ("plain", second->name());
    second->setName(FastString<char>("trailing:", lumo::text::MrmStatic));
    EXPECT_EQ("", second->name());

    first->setTrivial(true);
    first->setUserFlag(false);
    first->addDependency(second);
    TestJob::of(first).markFinished();
    // A clone keeps id, name, status and flags but starts without dependencies, so it does not
    // hold the original's inputs.
    const std::unique_ptr<DependentJob> copy(first->clone());
    EXPECT_EQ(first->id(), copy->id());
    EXPECT_EQ("ScaledImageSource", copy->name());
    EXPECT_EQ("Test", copy->kindTag());
    EXPECT_EQ(Task::Finished, copy->status());
    EXPECT_TRUE(copy->isTrivial());
    EXPECT_FALSE(copy->userFlag());
    EXPECT_TRUE(copy->dependencies().empty());
    EXPECT_EQ(0, copy->compare(*first));
}

TEST(DependentJobTest, JobsCompareByTypeFirst) {
    const TestJob a(5);
    const OtherTestJob b(5);
    const int byType = a.compare(b);
    EXPECT_NE(0, byType);
    EXPECT_EQ(-byType, b.compare(a));
    // Key -100 instead of 5 changes nothing: the type decides before the keys are looked at.
    EXPECT_EQ(byType, a.compare(OtherTestJob(-100)));
    EXPECT_LT(TestJob(1).compare(TestJob(2)), 0);
}

TEST(DependentJobTest, EqualJobsAreMergedInAJobSet) {
    int destroyed = 0;
    JobSet graph;
    const auto first = addUniqueJob(graph, new CountedJob(7, &destroyed));
    const auto again = addUniqueJob(graph, new CountedJob(7, &destroyed));
    EXPECT_EQ(first, again);
    // The set keeps the job it had, and addUniqueJob() deletes the newcomer.
    EXPECT_EQ(1, destroyed);
    const auto other = addUniqueJob(graph, new CountedJob(8, &destroyed));
    const auto otherKind = addUniqueJob(graph, new OtherTestJob(7));
    EXPECT_NE(first, other);
    EXPECT_NE(first, otherKind);
    EXPECT_EQ(3u, graph.size());

    int prototypes = 0;
    const CountedJob prototype(7, &prototypes);
    EXPECT_EQ(first, findEqualJob(graph, prototype));
    // The temporary reports to `prototypes`, so `destroyed` still counts just the merged job.
    EXPECT_TRUE(findEqualJob(graph, CountedJob(9, &prototypes)).isNull());
    EXPECT_TRUE(findEqualJob(graph, TestJob(7)).isNull());
    EXPECT_EQ(1, destroyed);
}

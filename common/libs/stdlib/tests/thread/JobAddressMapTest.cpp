#include "common/libs/stdlib/thread/JobAddressMap.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/tests/thread/TestJobs.h"

using lumo::thread::JobAddressMap;

// Enough jobs to make the table grow several times over, with the addresses a graph has.
TEST(JobAddressMap, KeepsEveryJobsNumberAcrossGrowth) {
    std::vector<TestJob::Ptr> jobs;
    JobAddressMap map;
    for (int i = 0; i < 5000; ++i) {
        jobs.push_back(TestJob::make(i));
        EXPECT_TRUE(map.insert(jobs.back().get(), uint32_t(i)));
    }
    EXPECT_EQ(5000u, map.size());
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(uint32_t(i), map.find(jobs[size_t(i)].get())) << i;
        // A second insert changes nothing.
        EXPECT_FALSE(map.insert(jobs[size_t(i)].get(), 7));
    }
    EXPECT_EQ(uint32_t(17), map.find(jobs[17].get()));
    const TestJob::Ptr stranger = TestJob::make(-1);
    EXPECT_EQ(JobAddressMap::kMissing, map.find(stranger.get()));
    EXPECT_FALSE(map.contains(stranger.get()));
    EXPECT_EQ(5000u, map.size());
}

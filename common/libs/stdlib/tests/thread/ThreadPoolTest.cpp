/*
 * Checks the life of the process-wide default pool: created on first use, shared by later callers,
 * replaceable by a caller's own pool, and gone after it is freed. The fixture frees the default
 * before and after each test, because a configuration left by one test would make the next see the
 * wrong pool. Misuse is checked through the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

using namespace lumo::thread;
using lumo::util::SharedPtr;

namespace {

// Leaves the process without a default pool, whatever the test did.
class DefaultThreadPool : public testing::Test {
protected:
    void SetUp() override { freeDefaultThreadPool(); }
    void TearDown() override {
        freeDefaultThreadPool();
        freeClientThreadPool();
    }
};

}  // namespace

TEST_F(DefaultThreadPool, FirstUseCreatesTheSharedClientPool) {
    const SharedPtr<IThreadPool> first = defaultThreadPool(0, ThreadPriorityLow);
    // A pool exists by now, so the arguments 3 and high priority have no effect. The count stays
    // the one chosen for 0 threads: the number of processors, but at least 2.
    const SharedPtr<IThreadPool> second = defaultThreadPool(3, ThreadPriorityHigh);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    const SharedPtr<ClientThreadPool>& shared = clientThreadPool(0, ThreadPriorityLow);
    EXPECT_EQ(first.get(), static_cast<IThreadPool*>(shared.get()));
    EXPECT_EQ(defaultThreadPoolThreadCount(), std::max(getNumberOfProcessors(), 2));
    EXPECT_EQ(defaultThreadPoolThreadCount(), shared->threadCount());

    const SharedPtr<Task> task = first->addTask([] {}, 0, false, nullptr);
    // A time-out of 0 waits for the task without a limit.
    EXPECT_TRUE(first->waitTask(task, 0));
}

TEST_F(DefaultThreadPool, FreeingEndsThePoolOnceNoHandleRemains) {
    SharedPtr<IThreadPool> held = defaultThreadPool(2, ThreadPriorityNormal);
    freeDefaultThreadPool();
    // The holder keeps using its pool; a new default is a new pool.
    const SharedPtr<Task> task = held->addTask([] {}, 0, false, nullptr);
    EXPECT_TRUE(held->waitTask(task, 0));
    const SharedPtr<IThreadPool> next = defaultThreadPool(1, ThreadPriorityNormal);
    EXPECT_NE(next, held);
    EXPECT_EQ(defaultThreadPoolThreadCount(), 1);
}

TEST_F(DefaultThreadPool, InstalledPoolStaysTheCallersOwn) {
    LogCapture log;
    {
        ClientThreadPool own(2, ThreadPriorityNormal);
        // The count given here is stored as it stands: the query below answers 6 although the pool
        // was built with 2 threads.
        setDefaultThreadPool(&own, 6);
        const SharedPtr<IThreadPool> pool = defaultThreadPool(0, ThreadPriorityNormal);
        EXPECT_EQ(pool.get(), static_cast<IThreadPool*>(&own));
        EXPECT_EQ(defaultThreadPoolThreadCount(), 6);
        freeDefaultThreadPool();
        // Freeing the default must only drop the reference to a caller's pool, so it still takes
        // work. The enclosing braces end the pool before the log is read, so that assertions from
        // its destruction count too.
        const SharedPtr<Task> task = own.addTask([] {}, 0, false, nullptr);
        EXPECT_TRUE(own.waitTask(task, 0));
    }
    EXPECT_EQ(log.count("assertion failed"), 0);
}

TEST_F(DefaultThreadPool, SecondInstallationIsReportedAndIgnored) {
    LogCapture log;
    const SharedPtr<IThreadPool> configured = defaultThreadPool(1, ThreadPriorityNormal);
    ClientThreadPool other(1, ThreadPriorityNormal);
    setDefaultThreadPool(&other, 4);
    EXPECT_EQ(log.count("\"!s_threadpool_conf\" The default thread pool was already set!"), 1);
    EXPECT_EQ(defaultThreadPool(0, ThreadPriorityNormal), configured);
    EXPECT_EQ(defaultThreadPoolThreadCount(), 1);

    setDefaultThreadPool(nullptr, 0);
    EXPECT_EQ(log.count("\"threadPool && nthreads\""), 1);
}

TEST_F(DefaultThreadPool, WithoutConfiguration) {
    LogCapture log;
    // The fixture has already freed the default, so this is a second call in a row and has to pass
    // silently. Asking for the count with nothing configured answers 0 and reports it.
    freeDefaultThreadPool();
    EXPECT_EQ(log.count("assertion failed"), 0);
    EXPECT_EQ(defaultThreadPoolThreadCount(), 0);
    EXPECT_EQ(log.count("\"s_threadpool_conf\""), 1);
}

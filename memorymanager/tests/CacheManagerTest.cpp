/*
 * Exercises the memory manager through its C interface, with a swap file in the fixture's folder.
 * The usual path is to allocate with make, fill the object from a seed, force it out of memory and
 * then check its status, the counters and the content. The manager is process-wide state, so SetUp
 * configures it before each fixture test and TearDown frees the recorded objects and shuts it
 * down. The last test needs the defaults and therefore does without the fixture.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "memorymanager/MemoryManager.h"
#include "memorymanager/Statistics.h"
#include "memorymanager/tests/ManagedObjects.h"
#include "memorymanager/tests/SwapFolder.h"

namespace {

constexpr size_t kMB = 1 << 20;

// Each test starts with a limit of 1 MB, so a single object of kMB fills it and a second one
// creates pressure.
class CacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        nmSetSwapPath(_folder.path().c_str());
        nmSetPhysicalLimit(1);
        nmResetStatistics();
    }

    void TearDown() override {
        // Freeing must come before the shutdown, which frees no objects. It also fails for an
        // object left locked, so every test has to balance its locks.
        for (nmHandle handle : _handles) {
            EXPECT_EQ(nmFree(handle), NM_SUCCESS);
        }
        EXPECT_EQ(statistics().memoryObjectCount, 0u);
        nmShutdown();
    }

    // Handles are recorded in creation order, so tests can reach the i-th object as _handles[i],
    // and TearDown frees them.
    nmHandle make(uint32_t size, int32_t priority = 0) {
        nmHandle handle = nullptr;
        EXPECT_EQ(nmAlloc(size, priority, &handle, "test"), NM_SUCCESS);
        _handles.push_back(handle);
        return handle;
    }

    SwapFolder _folder;
    std::vector<nmHandle> _handles;
};

}  // namespace

TEST_F(CacheManagerTest, ANewObjectHasNoContentButGetsZeroedPagesForWriting) {
    nmHandle object = make(10000);
    void* data = nullptr;
    EXPECT_EQ(nmLock(object, NM_LOCK_READ, &data), NM_OBJECT_CLEARED);
    EXPECT_EQ(nmUnlock(object), NM_OBJECT_IS_UNLOCKED) << "the refused lock counted nothing";
    ASSERT_EQ(nmLock(object, NM_LOCK_WRITE, &data), NM_SUCCESS);
    const size_t pageSize = static_cast<size_t>(getpagesize());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % pageSize, 0u);
    // With pages of 4096 bytes, 10000 bytes round up to three pages: 14095 / 4096 * 4096 = 12288.
    // The zero check covers the rest of the last page too.
    const size_t bytes = (10000 + pageSize - 1) / pageSize * pageSize;
    EXPECT_EQ(std::count(static_cast<char*>(data), static_cast<char*>(data) + bytes, 0),
              static_cast<long>(bytes));
    EXPECT_EQ(statistics().memoryLocked, bytes);
    EXPECT_EQ(nmGetLockedBytes(), bytes);
    EXPECT_EQ(nmFree(object), NM_OBJECT_IS_LOCKED);
    EXPECT_EQ(nmClear(object), NM_OBJECT_IS_LOCKED);
    EXPECT_EQ(nmUnlock(object), NM_SUCCESS);
    EXPECT_EQ(nmUnlock(object), NM_OBJECT_IS_UNLOCKED);
    EXPECT_EQ(statistics().memoryLocked, 0u);

    nmHandle tiny = make(1);
    ASSERT_TRUE(fillObject(tiny, 1, 0));
    EXPECT_EQ(statistics().memoryAllocated, bytes + pageSize) << "one byte takes one page";
}

TEST_F(CacheManagerTest, SwappedContentComesBackAndACleanCopyIsNotWrittenTwice) {
    nmHandle object = make(kMB);
    ASSERT_TRUE(fillObject(object, kMB, 1));
    evictAll();
    EXPECT_EQ(nmGetStatus(object), NM_OBJECT_CACHED);
    EXPECT_EQ(statistics().writeOperations, 1u);
    EXPECT_EQ(statistics().discAllocated, kMB);
    EXPECT_EQ(statistics().memoryAllocated, 0u);

    nmResetStatistics();
    EXPECT_TRUE(objectHolds(object, kMB, 1));
    EXPECT_EQ(statistics().readOperations, 1u);
    EXPECT_EQ(statistics().readKBytes, 1024u);
    // Reading leaves the swap copy valid, so this eviction can drop the pages without writing.
    evictAll();
    EXPECT_EQ(nmGetStatus(object), NM_OBJECT_CACHED);
    EXPECT_EQ(statistics().writeOperations, 0u) << "the copy was still valid";

    ASSERT_TRUE(fillObject(object, kMB, 2));
    evictAll();
    EXPECT_EQ(statistics().writeOperations, 1u) << "a write lock dropped the copy";
    EXPECT_TRUE(objectHolds(object, kMB, 2));
}

// Content read back from the swap file lands in pages that were not zeroed for it, since the
// read fills them; a new object of the same size still gets zeroed pages for writing.
TEST_F(CacheManagerTest, SwappedInContentIsWholeAndNewObjectsStillReadAsZeros) {
    nmHandle first = make(kMB);
    nmHandle second = make(kMB);
    ASSERT_TRUE(fillObject(first, kMB, 3));
    ASSERT_TRUE(fillObject(second, kMB, 4));
    evictAll();
    EXPECT_TRUE(objectHolds(second, kMB, 4));
    EXPECT_TRUE(objectHolds(first, kMB, 3));
    evictAll();
    // Comes after pages have held nonzero patterns, so leftovers in a reused block would show up
    // in the count below.
    nmHandle fresh = make(kMB);
    void* data = nullptr;
    ASSERT_EQ(nmLock(fresh, NM_LOCK_WRITE, &data), NM_SUCCESS);
    EXPECT_EQ(std::count(static_cast<char*>(data), static_cast<char*>(data) + kMB, 0),
              static_cast<long>(kMB));
    EXPECT_EQ(nmUnlock(fresh), NM_SUCCESS);
    EXPECT_TRUE(objectHolds(first, kMB, 3));
    EXPECT_TRUE(objectHolds(second, kMB, 4));
}

// A steady stream of tile-sized objects within the limit reuses the pages of the objects freed
// before it: after the first round, writing the next rounds' objects faults (nearly) no pages.
TEST_F(CacheManagerTest, AStreamOfObjectsWithinTheLimitReusesItsPages) {
    // Sixteen objects of 256 KB make 4 MB, far below 64 MB, so nothing has to be swapped out and
    // no write is expected.
    nmSetPhysicalLimit(64);
    const size_t size = 256 * 1024;
    const int objects = 16;
    const auto round = [&](int seed) {
        std::vector<nmHandle> stream;
        for (int i = 0; i < objects; ++i) {
            nmHandle handle = nullptr;
            EXPECT_EQ(nmAlloc(uint32_t(size), 0, &handle, "stream"), NM_SUCCESS);
            EXPECT_TRUE(fillObject(handle, size, seed + i));
            stream.push_back(handle);
        }
        for (int i = 0; i < objects; ++i) {
            EXPECT_TRUE(objectHolds(stream[i], size, seed + i));
            EXPECT_EQ(nmFree(stream[i]), NM_SUCCESS);
        }
    };
    const auto faults = [] {
        rusage usage{};
        // Counts this thread only, which is the one that fills the pages; faults of other threads
        // would blur the result.
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    // The first round may fault its pages in, so it stays outside the measurement.
    round(0);
    const long before = faults();
    for (int r = 1; r <= 3; ++r) {
        round(r);
    }
    // With pages of 4096 bytes this is 3 * 16 * 64 = 3072, so fewer than 192 faults are accepted.
    const long pagesWritten = 3 * objects * long(size / size_t(getpagesize()));
    EXPECT_LT(faults() - before, pagesWritten / 16) << "of " << pagesWritten << " pages written";
    EXPECT_EQ(statistics().writeOperations, 0u);
}

TEST_F(CacheManagerTest, TemporaryObjectsAreDroppedAndPinnedOnesStay) {
    nmHandle temporary = make(kMB, -1);
    nmHandle pinned = make(kMB, NM_PRIORITY_PINNED);
    ASSERT_TRUE(fillObject(temporary, kMB, 3));
    ASSERT_TRUE(fillObject(pinned, kMB, 4));
    // The two objects need 2 MB against a limit of 1 MB. Whether the temporary one goes while the
    // pinned one is filled or during evictAll, it is discarded once and nothing is written.
    evictAll(kMB);
    EXPECT_EQ(nmGetStatus(temporary), NM_OBJECT_CLEARED);
    EXPECT_EQ(nmGetStatus(pinned), NM_OBJECT_IN_MEMORY);
    EXPECT_EQ(statistics().discardTemporary, 1u);
    EXPECT_EQ(statistics().writeOperations, 0u);
    void* data = nullptr;
    EXPECT_EQ(nmLock(temporary, NM_LOCK_READ, &data), NM_OBJECT_CLEARED);
    EXPECT_TRUE(objectHolds(pinned, kMB, 4));

    ASSERT_EQ(nmClear(pinned), NM_SUCCESS);
    EXPECT_EQ(nmGetStatus(pinned), NM_OBJECT_CLEARED);
    // Half the 1 MB limit is 512 KB, but the object is released whole, which leaves 0 bytes.
    nmClearUnlocked(0);
    EXPECT_EQ(statistics().memoryAllocated, 0u) << "a cleared object's pages go first";
}

TEST_F(CacheManagerTest, PinningLaterKeepsTheObjectAndLockedBytesCountOnlyNormalOnes) {
    nmHandle object = make(kMB);
    ASSERT_TRUE(fillObject(object, kMB, 7));
    ASSERT_EQ(nmSetPriority(object, NM_PRIORITY_PINNED), NM_SUCCESS);
    evictAll(kMB);
    EXPECT_EQ(nmGetStatus(object), NM_OBJECT_IN_MEMORY);
    EXPECT_EQ(statistics().writeOperations, 0u);

    nmHandle normal = make(8192);
    nmHandle temporary = make(8192, -1);
    void* data = nullptr;
    ASSERT_EQ(nmLock(object, NM_LOCK_READ, &data), NM_SUCCESS);
    ASSERT_EQ(nmLock(normal, NM_LOCK_WRITE, &data), NM_SUCCESS);
    ASSERT_EQ(nmLock(temporary, NM_LOCK_WRITE, &data), NM_SUCCESS);
    // Only the normal object's 8192 bytes count here, while memoryLocked in the statistics takes
    // in all three.
    EXPECT_EQ(nmGetLockedBytes(), 8192u);
    EXPECT_EQ(statistics().memoryLocked, kMB + 2 * 8192);
    for (nmHandle handle : {object, normal, temporary}) {
        EXPECT_EQ(nmUnlock(handle), NM_SUCCESS);
    }
}

TEST_F(CacheManagerTest, ClearUnlockedTakesOnlyReleasableObjects) {
    // Four normal and four temporary objects of 1 MB just fit the 8 MB. Half of that is 4 MB,
    // which dropping the temporaries reaches exactly, so even normal[0], the oldest, stays and
    // nothing is written.
    nmSetPhysicalLimit(8);
    std::vector<nmHandle> normal;
    std::vector<nmHandle> temporaries;
    for (int i = 0; i < 4; ++i) {
        normal.push_back(make(kMB));
        temporaries.push_back(make(kMB, -1));
        ASSERT_TRUE(fillObject(normal.back(), kMB, i));
        ASSERT_TRUE(fillObject(temporaries.back(), kMB, i));
    }
    nmClearUnlocked(0);
    EXPECT_EQ(statistics().memoryAllocated, 4 * kMB) << "down to half the limit";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nmGetStatus(normal[i]), NM_OBJECT_IN_MEMORY);
        EXPECT_EQ(nmGetStatus(temporaries[i]), NM_OBJECT_CLEARED);
    }
    EXPECT_EQ(statistics().writeOperations, 0u);
}

TEST_F(CacheManagerTest, WithoutEvictionMemoryGrowsPastTheLimit) {
    nmSetAllocStrategy(2);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(fillObject(make(kMB), kMB, i));
    }
    nmSetPhysicalLimit(0);
    EXPECT_EQ(statistics().memoryAllocated, 4 * kMB);
    EXPECT_EQ(statistics().writeOperations, 0u);
}

TEST_F(CacheManagerTest, DataWellAboveTheLimitStaysWhole) {
    const size_t size = 192 * 1024;
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(fillObject(make(size), size, i));
    }
    const nmStatistics during = statistics();
    // The 24 objects take 4608 KB and the bound is 1408 KB, so at most 7 of them are in memory and
    // the others must have been written.
    EXPECT_LE(during.memoryAllocated, kMB + 2 * size)
        << "the limit is kept, give or take the object being locked and one the worker holds";
    EXPECT_GT(during.writeOperations, 0u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_TRUE(objectHolds(_handles[i], size, i)) << "object " << i;
    }
}

TEST_F(CacheManagerTest, ManyThreadsLockAndUnlockUnderPressure) {
    const size_t size = 128 * 1024;
    const int threads = 6;
    const int perThread = 4;
    // All 24 objects together take 3 MB, three times the limit. Each thread uses only its own
    // four, so contents can be checked without further locking between threads.
    for (int i = 0; i < threads * perThread; ++i) {
        ASSERT_TRUE(fillObject(make(size), size, i * 1000));
    }
    std::vector<std::thread> workers;
    // One slot per thread, read only after the joins, so the counts need no synchronization.
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([this, t, size, &failures] {
            int versions[perThread] = {};
            for (int round = 0; round < 40; ++round) {
                // As 3 and 4 share no factor, four rounds in a row visit all four objects: thread
                // 1 takes 1, 0, 3, 2. In 40 rounds each version reaches 10, well below the 1000
                // that separates the seeds of two objects.
                const int k = (round * 3 + t) % perThread;
                const int index = t * perThread + k;
                nmHandle handle = _handles[index];
                failures[t] += !objectHolds(handle, size, index * 1000 + versions[k]);
                ++versions[k];
                failures[t] += !fillObject(handle, size, index * 1000 + versions[k]);
                void* a = nullptr;
                void* b = nullptr;
                failures[t] += nmLock(handle, NM_LOCK_READ, &a) != NM_SUCCESS;
                // Read locks nest and must give the same address; each needs its own unlock.
                failures[t] += nmLock(handle, NM_LOCK_READ, &b) != NM_SUCCESS || a != b;
                nmUnlock(handle);
                nmUnlock(handle);
            }
            for (int k = 0; k < perThread; ++k) {
                const int index = t * perThread + k;
                failures[t] += !objectHolds(_handles[index], size, index * 1000 + versions[k]);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    }
    EXPECT_EQ(statistics().memoryLocked, 0u);
}

TEST_F(CacheManagerTest, AnUnreadableCopyFailsTheLockAndIsReadAgainLater) {
    nmHandle object = make(kMB);
    ASSERT_TRUE(fillObject(object, kMB, 5));
    evictAll();
    const std::vector<int> files = _folder.unnamedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string path = "/proc/self/fd/" + std::to_string(files[0]);
    std::vector<char> saved(2 * kMB);
    // Opening through /proc reaches the file although it has no name, with a descriptor separate
    // from the manager's.
    const int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    const ssize_t length = pread(fd, saved.data(), saved.size(), 0);
    ASSERT_GE(length, static_cast<ssize_t>(kMB));
    // With the file cut to nothing, the read at the object's range gets 0 bytes, which SwapFile
    // reports as a failure without touching the flags.
    ASSERT_EQ(ftruncate(fd, 0), 0);

    void* data = nullptr;
    EXPECT_EQ(nmLock(object, NM_LOCK_READ, &data), NM_ERROR_OUTOFMEMORY);
    EXPECT_EQ(nmGetStatus(object), NM_OBJECT_CACHED) << "the copy still counts";

    ASSERT_EQ(pwrite(fd, saved.data(), static_cast<size_t>(length), 0), length);
    close(fd);
    EXPECT_TRUE(objectHolds(object, kMB, 5));
}

TEST_F(CacheManagerTest, ThePlantedSwapNameIsNeverFollowed) {
    const std::string victim = _folder.path() + "/victim";
    std::ofstream(victim) << "keep me";
    symlink(victim.c_str(), (_folder.path() + "/0000000000000000.tmp").c_str());
    nmHandle object = make(kMB);
    ASSERT_TRUE(fillObject(object, kMB, 6));
    evictAll();
    EXPECT_EQ(nmGetStatus(object), NM_OBJECT_CACHED);
    // The two entries are victim and the link; the swap file adds none as it has no name.
    EXPECT_EQ(_folder.entryCount(), 2u);
    std::ifstream kept(victim);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(objectHolds(object, kMB, 6));
}

TEST_F(CacheManagerTest, AFullDiskKeepsEveryObjectInMemory) {
    const std::string folder = _folder.path();
    // The child process starts its own manager: a worker thread does not survive the fork.
    nmShutdown();
    // 32 MB of swap can be reserved, the next step cannot: the objects beyond it stay in memory.
    const int result = runWithFileSizeLimit(32 * kMB, [&folder] {
        nmSetSwapPath(folder.c_str());
        nmSetPhysicalLimit(1);
        std::vector<nmHandle> objects(40);
        for (int i = 0; i < 40; ++i) {
            if (nmAlloc(kMB, 0, &objects[i], "full") != NM_SUCCESS ||
                !fillObject(objects[i], kMB, i)) {
                // Each stage returns its own number, since a failed expectation in the child would
                // not reach the parent's test result.
                return 1;
            }
        }
        // Each swapped object takes 2048 blocks, so 32 of them fill the first 65536. The 33rd
        // would raise the capacity to 131072 blocks, or 64 MB, which the file size limit refuses.
        const nmStatistics s = statistics();
        if (s.discAllocated != 32 * kMB || s.memoryAllocated < 7 * kMB) {
            return 2;
        }
        for (int i = 0; i < 40; ++i) {
            if (!objectHolds(objects[i], kMB, i) || nmFree(objects[i]) != NM_SUCCESS) {
                return 3;
            }
        }
        nmShutdown();
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(CacheManagerTest, InvalidArgumentsAndNames) {
    void* data = nullptr;
    EXPECT_EQ(nmLock(nullptr, NM_LOCK_READ, &data), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmLock(make(1), NM_LOCK_READ, nullptr), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmFree(nullptr), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmUnlock(nullptr), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmClear(nullptr), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmGetStatus(nullptr), NM_INVALID_PARAMETER);
    EXPECT_EQ(nmAlloc(1, 0, nullptr, "x"), NM_INVALID_PARAMETER);
    EXPECT_STREQ(nmErrorToString(0), "NM_SUCCESS");
    EXPECT_STREQ(nmErrorToString(9), "NM_OBJECT_CACHED");
    EXPECT_STREQ(nmErrorToString(10), "Unkown nmError");
    EXPECT_STREQ(nmErrorToString(-1), "Unkown nmError");

    nmStatistics s{};
    s.memoryObjectCount = 1;
    s.pageSize = 4096;
    s.discardTemporary = 3;
    const std::string text = lumo::memorymanager::toString(s);
    EXPECT_EQ(text.find("memoryObjectCount: 1\npageSize:          4096\nmemoryLimit:       0\n"),
              0u);
    // The last line is 19 characters of label, one digit and the line break, 21 in all.
    EXPECT_EQ(text.substr(text.size() - 21), "discardTemporary:  3\n");
}

TEST(CacheManagerDefaultsTest, TheSwapFolderDefaultsToTmpAndTheLimitTo32MB) {
    const char* temp = std::getenv("TEMP");
    // Copied because changing the variable may invalidate the pointer from getenv; later only its
    // being null is looked at.
    const std::string saved = temp ? temp : "";
    unsetenv("TEMP");
    EXPECT_STREQ(nmGetSwapPath(), "/tmp");
    EXPECT_EQ(statistics().memoryLimit, 32 * kMB);
    nmSetPhysicalLimit(512);
    EXPECT_EQ(statistics().memoryLimit, 512 * kMB);
    // Ends the manager so that the next call starts from the defaults again, now with TEMP set.
    nmShutdown();
    setenv("TEMP", "/var/tmp", 1);
    EXPECT_STREQ(nmGetSwapPath(), "/var/tmp");
    nmShutdown();
    if (temp) {
        setenv("TEMP", saved.c_str(), 1);
    } else {
        unsetenv("TEMP");
    }
}

#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "memorymanager/CacheItem.h"
#include "memorymanager/Event.h"
#include "memorymanager/MemoryManager.h"
#include "memorymanager/ObjectList.h"
#include "memorymanager/SwapFile.h"

namespace lumo::memorymanager {

// The process-wide memory manager behind the nm functions. When the pages of all objects pass
// the physical limit, the least recently locked unlocked objects give their pages back, after
// their content has been written to the swap file when it is not there yet. A worker thread
// enforces the limit once a second and writes old objects ahead of need, so that pages can
// later go without waiting for the disk.
class CacheManager {
public:
    // The manager, created on first use.
    static CacheManager& instance();
    // Ends the manager when one exists; the next instance() creates a new one.
    static void shutdown();

    static void setObserver(IMemoryManagerObserver* observer);
    static IMemoryManagerObserver* observer();

    nmError setSwapPath(const char* directory);
    const char* swapPath();
    void setPhysicalLimit(uint32_t megabytes);
    void setAllocStrategy(int32_t strategy) { _strategy.store(strategy); }

    nmError alloc(uint32_t size, int32_t priority, nmHandle* handle, const char* name);
    nmError free(CacheItem* item);
    nmError setPriority(CacheItem* item, int32_t priority);
    nmError lock(CacheItem* item, int32_t mode, void** data);
    nmError unlock(CacheItem* item);
    nmError clear(CacheItem* item);
    nmError status(CacheItem* item);
    void statistics(nmStatistics* statistics);
    void clearUnlocked(uint32_t megabytes);
    uint64_t lockedBytes() { return _recentList.lockedBytes(); }

private:
    CacheManager();
    ~CacheManager();

    void setLimitPages(uint64_t limitPages);
    SwapFile& swapFile();

    bool makeResident(CacheItem* item);
    // Zeroed unless `forSwapCopy`: the swap copy's read fills all of them.
    void obtainPages(CacheItem* item, bool forSwapCopy);
    void releasePages(CacheItem* item);
    // Bytes that free blocks may keep in pages beside the objects' pages under `limitPages`.
    size_t room(uint64_t limitPages) const;
    bool enforceLimit();
    bool evictionPass(uint64_t targetPages);
    void writeAheadPass();
    void runWorker();

    static bool isDirty(const CacheItem* item);

    const uint64_t _pageSize;
    std::atomic<int32_t> _strategy{3};
    std::atomic<uint64_t> _limitPages{0};
    std::atomic<uint64_t> _highWaterPages{0};
    std::atomic<uint64_t> _lowWaterPages{0};
    std::atomic<uint64_t> _objectCount{0};
    std::atomic<uint64_t> _usedPages{0};
    std::atomic<uint64_t> _lockedPages{0};
    std::atomic<int32_t> _discardedTemporaries{0};
    thread::Mutex _configMutex;
    nmEvent _stopEvent;
    nmEvent _withinLimitEvent;
    thread::Mutex _limitMutex;
    nmEvent _wakeEvent;
    thread::Mutex _evictMutex;
    thread::Mutex _retryMutex;
    std::string _swapDirectory;
    std::unique_ptr<SwapFile> _swapFile;
    ObjectList _recentList;
    ObjectList _releasableList;
    std::unique_ptr<thread::Thread> _worker;
};

}  // namespace lumo::memorymanager

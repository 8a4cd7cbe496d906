#pragma once

// The memory manager: memory objects that hold whole pages while they are in use and move to a
// swap file when the pages of all objects pass the physical limit. Objects are created empty,
// get their pages with the first lock and may lose them whenever they are unlocked.

#include <cstdint>

struct CacheItem;
typedef CacheItem* nmHandle;

typedef int32_t nmError;
enum : nmError {
    NM_SUCCESS = 0,
    NM_NOT_INITIALIZED = 1,
    NM_INVALID_PARAMETER = 2,
    NM_ERROR_OUTOFMEMORY = 3,
    NM_ERROR_OUTOFDISCSPACE = 4,
    NM_OBJECT_CLEARED = 5,
    NM_OBJECT_IS_LOCKED = 6,
    NM_OBJECT_IS_UNLOCKED = 7,
    NM_OBJECT_IN_MEMORY = 8,
    NM_OBJECT_CACHED = 9,
};

// Lock modes. Any other mode is a write lock that keeps the swap copy.
enum : int32_t { NM_LOCK_READ = 1, NM_LOCK_WRITE = 2 };

// Priorities: a negative one makes an object temporary (its content is dropped, never written,
// when room is needed); this one pins it in memory; anything else is normal.
enum : int32_t { NM_PRIORITY_PINNED = 2147483647 };

struct nmStatistics {
    uint32_t memoryObjectCount;
    uint32_t pageSize;
    uint64_t memoryLimit;
    uint64_t memoryAllocated;
    uint64_t memoryLocked;
    uint64_t discAllocated;
    uint32_t readOperations;
    uint32_t writeOperations;
    uint32_t readKBytes;
    uint32_t writeKBytes;
    uint32_t discardTemporary;
};

namespace lumo::memorymanager {

// Hears of every operation after its outcome is known; onBeforeFree alone comes first.
class IMemoryManagerObserver {
public:
    virtual ~IMemoryManagerObserver() = default;
    virtual void onError(nmHandle handle, const char* operation, nmError error) = 0;
    virtual void onAlloc(nmHandle handle, uint32_t size, int32_t priority, const char* name) = 0;
    virtual void onBeforeFree(nmHandle handle) = 0;
    virtual void onFree(nmHandle handle) = 0;
    virtual void onLock(nmHandle handle, int32_t mode) = 0;
    virtual void onUnlock(nmHandle handle) = 0;
    virtual void onClear(nmHandle handle) = 0;
    virtual void onStatus(nmHandle handle, nmError status) = 0;
    virtual void onDiscard(nmHandle handle) = 0;
};

}  // namespace lumo::memorymanager

extern "C" {

void nmInit();
// The folder of the swap file; applies to a swap file created afterwards only.
nmError nmSetSwapPath(const char* directory);
const char* nmGetSwapPath();
nmError nmSetPhysicalLimit(uint32_t megabytes);
nmError nmSetAllocStrategy(int32_t strategy);
nmError nmAlloc(uint32_t size, int32_t priority, nmHandle* handle, const char* name);
nmError nmFree(nmHandle handle);
nmError nmSetPriority(nmHandle handle, int32_t priority);
nmError nmLock(nmHandle handle, int32_t mode, void** data);
nmError nmUnlock(nmHandle handle);
nmError nmClear(nmHandle handle);
nmError nmGetStatus(nmHandle handle);
nmError nmGetStatistics(nmStatistics* statistics);
void nmResetStatistics();
// Returns pages of releasable objects down to `megabytes` (0: half the limit).
void nmClearUnlocked(uint32_t megabytes);
uint64_t nmGetLockedBytes();
void nmSetObserver(lumo::memorymanager::IMemoryManagerObserver* observer);
// Ends the manager; objects that still exist are not freed.
void nmShutdown();
const char* nmErrorToString(nmError error);

}  // extern "C"

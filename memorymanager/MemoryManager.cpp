/*
 * Exposes the process's one CacheManager as C functions. Calls that go through manager() create it
 * when needed, so nmInit() only does so early, while nmSetObserver(), nmResetStatistics() and
 * nmShutdown() never create one. Null handles are turned away here, except in nmLock().
 */
#include "memorymanager/MemoryManager.h"

#include "memorymanager/CacheManager.h"
#include "memorymanager/SwapFile.h"

using lumo::memorymanager::CacheManager;

namespace {

CacheManager& manager() {
    return CacheManager::instance();
}

}  // namespace

extern "C" {

void nmInit() {
    manager();
}

nmError nmSetSwapPath(const char* directory) {
    return manager().setSwapPath(directory);
}

const char* nmGetSwapPath() {
    return manager().swapPath();
}

nmError nmSetPhysicalLimit(uint32_t megabytes) {
    manager().setPhysicalLimit(megabytes);
    return NM_SUCCESS;
}

nmError nmSetAllocStrategy(int32_t strategy) {
    manager().setAllocStrategy(strategy);
    return NM_SUCCESS;
}

nmError nmAlloc(uint32_t size, int32_t priority, nmHandle* handle, const char* name) {
    return manager().alloc(size, priority, handle, name);
}

nmError nmFree(nmHandle handle) {
    return handle ? manager().free(handle) : NM_INVALID_PARAMETER;
}

nmError nmSetPriority(nmHandle handle, int32_t priority) {
    return handle ? manager().setPriority(handle, priority) : NM_INVALID_PARAMETER;
}

nmError nmLock(nmHandle handle, int32_t mode, void** data) {
    // A null handle is passed on, because lock() rejects it itself and also reports the error to
    // the observer.
    return manager().lock(handle, mode, data);
}

nmError nmUnlock(nmHandle handle) {
    return handle ? manager().unlock(handle) : NM_INVALID_PARAMETER;
}

nmError nmClear(nmHandle handle) {
    return handle ? manager().clear(handle) : NM_INVALID_PARAMETER;
}

nmError nmGetStatus(nmHandle handle) {
    return handle ? manager().status(handle) : NM_INVALID_PARAMETER;
}

nmError nmGetStatistics(nmStatistics* statistics) {
    if (!statistics) {
        return NM_INVALID_PARAMETER;
    }
    manager().statistics(statistics);
    return NM_SUCCESS;
}

void nmResetStatistics() {
    // Only the swap file's counters are reset; the manager's own figures, such as the count of
    // discarded temporaries, stay.
    lumo::memorymanager::SwapFile::resetCounters();
}

void nmClearUnlocked(uint32_t megabytes) {
    manager().clearUnlocked(megabytes);
}

uint64_t nmGetLockedBytes() {
    return manager().lockedBytes();
}

void nmSetObserver(lumo::memorymanager::IMemoryManagerObserver* observer) {
    // The observer is held apart from the manager, so it can be set before nmInit() and outlasts
    // nmShutdown().
    CacheManager::setObserver(observer);
}

void nmShutdown() {
    // A later call through manager() starts afresh with the default 32 MB limit, not the one set
    // before.
    CacheManager::shutdown();
}

const char* nmErrorToString(nmError error) {
    // Indexed by the error's value, so the names must stand in the order of the codes, and the
    // range check must name the last of them.
    static const char* const names[] = {
        "NM_SUCCESS",           "NM_NOT_INITIALIZED",      "NM_INVALID_PARAMETER",
        "NM_ERROR_OUTOFMEMORY", "NM_ERROR_OUTOFDISCSPACE", "NM_OBJECT_CLEARED",
        "NM_OBJECT_IS_LOCKED",  "NM_OBJECT_IS_UNLOCKED",   "NM_OBJECT_IN_MEMORY",
        "NM_OBJECT_CACHED"};
    if (error < 0 || error > NM_OBJECT_CACHED) {
        return "Unkown nmError";
    }
    return names[error];
}

}  // extern "C"

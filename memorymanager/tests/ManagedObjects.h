#pragma once

#include <unistd.h>

#include <cstdint>

#include "memorymanager/MemoryManager.h"

// Content of object `seed` at byte i: differs per 512-byte block, so that a block read from the
// wrong place shows.
inline unsigned char patternByte(size_t i, int seed) {
    return static_cast<unsigned char>((i >> 9) * 31 + i + seed * 7);
}

// Write-locks the object, fills it with the pattern of `seed` and unlocks it.
inline bool fillObject(nmHandle handle, size_t size, int seed) {
    void* data = nullptr;
    if (nmLock(handle, NM_LOCK_WRITE, &data) != NM_SUCCESS) {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = patternByte(i, seed);
    }
    return nmUnlock(handle) == NM_SUCCESS;
}

// Read-locks the object and checks that it holds the pattern of `seed`.
inline bool objectHolds(nmHandle handle, size_t size, int seed) {
    void* data = nullptr;
    if (nmLock(handle, NM_LOCK_READ, &data) != NM_SUCCESS) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    bool same = true;
    for (size_t i = 0; i < size && same; ++i) {
        same = bytes[i] == patternByte(i, seed);
    }
    return nmUnlock(handle) == NM_SUCCESS && same;
}

inline nmStatistics statistics() {
    nmStatistics s{};
    nmGetStatistics(&s);
    return s;
}

// Lowers the limit to nothing until at most `keepBytes` stay in memory. The worker thread may
// hold an object for a moment, and a pass passes over what is busy, so the pass is repeated.
inline void evictAll(uint64_t keepBytes = 0) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        nmSetPhysicalLimit(0);
        if (statistics().memoryAllocated <= keepBytes) {
            return;
        }
        usleep(1000);
    }
}

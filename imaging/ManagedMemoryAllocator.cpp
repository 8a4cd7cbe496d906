/*
 * Wraps the memory manager's nm calls as a lockable allocator, so that a block is pinned only
 * between lock and unlock and its memory can be reclaimed in between. Each allocator holds the
 * shared initializer, which applies the stored limit when built and shuts the manager down when
 * destroyed. The clear target ties the parts together: allocations trim unlocked memory to it
 * first, out-of-memory calls lower it step by step, and a successful allocation resets it. The
 * target and the limit are process-wide atomics, so every allocator sees the same values.
 */
#include "imaging/ManagedMemoryAllocator.h"

#include <atomic>
#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::imaging {

namespace {

// How far the clear target drops per out-of-memory call, and how far below the limit it starts:
// 512 - 32 gives 480 MB.
constexpr uint64_t kStepMB = 32;
constexpr double kMegabyte = 1048576.0;

// In megabytes; shared by every initializer of the process.
std::atomic<uint64_t> s_physicalLimitMB{512};
std::atomic<uint64_t> s_clearTargetStartMB{512 - kStepMB};
// The target in force now; s_clearTargetStartMB is the value a successful allocation puts back.
std::atomic<uint64_t> s_clearTargetMB{512 - kStepMB};

// Created on the heap and never deleted, so it can still be locked while other statics are
// destroyed at process exit.
thread::Mutex& initializerMutex() {
    static thread::Mutex* s_mutex = new thread::Mutex;
    return *s_mutex;
}

// A weak reference, so this static does not itself keep the memory manager running. Hold
// initializerMutex() while using it.
util::WeakSharedPtr<internal::MemoryManagerInitializer>& currentInitializer() {
    static util::WeakSharedPtr<internal::MemoryManagerInitializer> s_initializer;
    return s_initializer;
}

text::FastString<char> atAddress(const void* pointer) {
    return "@" +
           text::itostr(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)), 16);
}

// The handle as this allocator's, holding an object; null (reported) otherwise.
ManagedMemoryAllocator::MemoryHandle* objectHandle(memory::LockableMemoryHandle* handle) {
    auto* memHandle = memory::handleOfClass<ManagedMemoryAllocator::MemoryHandle>(handle);
    if (memHandle && !memHandle->_mManagerHandle) {
        LUMO_FAIL("memHandle->_mManagerHandle");
        return nullptr;
    }
    return memHandle;
}

}  // namespace

namespace internal {

// Lookup and creation share one lock, so two threads asking at once get the same object.
util::SharedPtr<MemoryManagerInitializer> MemoryManagerInitializer::instance() {
    thread::ScopedLock<thread::Mutex> guard(initializerMutex());
    util::SharedPtr<MemoryManagerInitializer> initializer = currentInitializer().lock();
    if (!initializer) {
        initializer = util::SharedPtr<MemoryManagerInitializer>(new MemoryManagerInitializer);
        currentInitializer() = initializer;
    }
    return initializer;
}

MemoryManagerInitializer::MemoryManagerInitializer() : NewHandler(true) {
    // The stored limit is applied again for each new initializer, so a value set under an earlier
    // one still holds.
    nmSetPhysicalLimit(static_cast<uint32_t>(s_physicalLimitMB.load()));
}

MemoryManagerInitializer::~MemoryManagerInitializer() {
    nmStatistics statistics{};
    nmGetStatistics(&statistics);
    if (statistics.memoryObjectCount != 0) {
        LUMO_LOGF(ERROR,
                  "Unable to release MemoryManager as %* objects (%* MB, %* MB on disk) are still "
                  "held") %
            statistics.memoryObjectCount %
            (static_cast<double>(statistics.memoryAllocated) / kMegabyte) %
            (static_cast<double>(statistics.discAllocated) / kMegabyte);
        LUMO_FAIL("false");
        // Skips nmShutdown() while objects are left, so handles still held elsewhere keep a
        // running manager behind them.
        return;
    }
    nmShutdown();
}

// Returning means a retry is worthwhile; std::bad_alloc ends the sequence. From 480 MB the calls
// clear to 480, 448 and so on down to 32, and the sixteenth passes 1 and throws. From 68 the
// targets are 68, 36 and 4, and the call at 4 throws after clearing.
void MemoryManagerInitializer::handleOutOfMemory() {
    const uint64_t target = s_clearTargetMB.load();
    // Zero has a meaning of its own to nmClearUnlocked(), so the last step passes 1 instead.
    const uint32_t passed = target == 0 ? 1 : static_cast<uint32_t>(target);
    nmClearUnlocked(passed);
    LUMO_LOGF(DEBUG, "bad_alloc: nmClearUnlocked ( %* ) called") % passed;
    if (target >= kStepMB) {
        s_clearTargetMB.store(target - kStepMB);
        return;
    }
    throw std::bad_alloc();
}

}  // namespace internal

// The initializer is kept from the first call: a check on a temporary one would end the memory
// manager it just started, and the settings made on it with it.
ManagedMemoryAllocator::ManagedMemoryAllocator()
    : _initializer(internal::MemoryManagerInitializer::instance()) {
    if (!_initializer) {
        LUMO_FAIL("internal::MemoryManagerInitializer::instance()");
    }
}

// The new block is not locked yet; its address comes from lock(). Failure gives null rather than
// an exception, with the statistics logged and the handle object deleted.
memory::LockableMemoryHandle* ManagedMemoryAllocator::alloc(uint64_t numBytes) {
    MemoryHandle* handle = new (std::nothrow) MemoryHandle;
    if (!handle) {
        return nullptr;
    }
    nmClearUnlocked(static_cast<uint32_t>(s_clearTargetMB.load()));
    nmError error;
    // nmAlloc() takes a 32-bit size: a request of 4294967296 bytes would reach it as 0, so larger
    // sizes are turned away before the cast.
    if (numBytes > UINT32_MAX) {
        LUMO_LOGF(DEBUG,
                  "ManagedMemoryAllocator::alloc(): Overflow occurred, trying to allocate "
                  "%* bytes") %
            numBytes;
        error = NM_INVALID_PARAMETER;
    } else {
        error = nmAlloc(static_cast<uint32_t>(numBytes), 0, &handle->_mManagerHandle,
                        "lumo::imaging::ManagedImageData");
        if (error == NM_SUCCESS) {
            s_clearTargetMB.store(s_clearTargetStartMB.load());
            handle->_size = numBytes;
            return handle;
        }
    }
    LUMO_LOGF(DEBUG, "Memory manager error: could not allocate the required space (%*)") % error;
    printStatistics();
    delete handle;
    return nullptr;
}

void ManagedMemoryAllocator::free(memory::LockableMemoryHandle* handle) {
    if (!handle) {
        LUMO_FAIL("handle");
    }
    MemoryHandle* memHandle = memory::handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    const nmError error = nmFree(memHandle->_mManagerHandle);
    if (error != NM_SUCCESS) {
        LUMO_LOGF(DEBUG, "Memory manager error: could not free image buffer: %* (error = %*)!") %
            atAddress(memHandle->_mManagerHandle) % error;
        printStatistics();
    }
    // Deleted whatever nmFree() returned, so the caller must not use the handle again even after a
    // logged failure.
    delete memHandle;
}

// The address returned holds until the matching unlock(). After a failure the out-of-memory
// handlers may push unlocked blocks out to make room, and the lock is tried again: at most 65
// attempts, the first plus kMaxLockRetries.
void* ManagedMemoryAllocator::lock(memory::LockableMemoryHandle* handle, bool readOnly) {
    MemoryHandle* memHandle = objectHandle(handle);
    if (!memHandle) {
        return nullptr;
    }
    const int32_t mode = readOnly ? NM_LOCK_READ : NM_LOCK_WRITE;
    for (int retry = 0;; ++retry) {
        void* data = nullptr;
        const nmError error = nmLock(memHandle->_mManagerHandle, mode, &data);
        if (error == NM_SUCCESS) {
            return data;
        }
        LUMO_LOGF(ERROR, "FAILED TO LOCK DATA: %*") % nmErrorToString(error);
        // A block that was never written has no contents to read, and freeing memory cannot change
        // that, so the handlers are not tried.
        if (error == NM_OBJECT_CLEARED && readOnly) {
            LUMO_LOGF(ERROR,
                      "Memory manager could not lock the handle: the memory has never been "
                      "written to (handle ptr %*)") %
                atAddress(handle);
            return nullptr;
        }
        // The count is tested first, so the handlers do not run when no attempt would follow.
        if (retry < kMaxLockRetries && memory::NewHandler::callHandlers()) {
            LUMO_LOGF(DEBUG, "ImageMemoryManager::lock: Called new handler");
            continue;
        }
        LUMO_LOGF(ERROR, "Memory manager could not lock the handle");
        printStatistics();
        return nullptr;
    }
}

void ManagedMemoryAllocator::upgradeLock(memory::LockableMemoryHandle* handle) {
    using Stacked = memory::StackedLockableMemoryAllocator::StackedMemoryHandle;
    // Each stacked handle wraps the one below it, so the manager's own handle, if there is one, is
    // at the bottom. A plain dynamic_cast is used since a handle of another allocator is a normal
    // case here and must not be reported.
    while (const auto* stacked = dynamic_cast<const Stacked*>(handle)) {
        handle = stacked->_baseHandle;
    }
    auto* memHandle = dynamic_cast<MemoryHandle*>(handle);
    if (!memHandle || !memHandle->_mManagerHandle) {
        return;
    }
    // A second lock for writing marks the block as modified; the lock held stays the one.
    void* data = nullptr;
    const nmError error = nmLock(memHandle->_mManagerHandle, NM_LOCK_WRITE, &data);
    if (error != NM_SUCCESS) {
        LUMO_LOGF(ERROR, "FAILED TO LOCK DATA: %*") % nmErrorToString(error);
        LUMO_FAIL("false");
        return;
    }
    // Takes back only the extra lock. The caller's first lock still holds the block, so its
    // address stays good and one unlock() is still due.
    nmUnlock(memHandle->_mManagerHandle);
}

void ManagedMemoryAllocator::unlock(memory::LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = objectHandle(handle);
    if (!memHandle) {
        return;
    }
    const nmError error = nmUnlock(memHandle->_mManagerHandle);
    if (error != NM_SUCCESS) {
        LUMO_LOGF(DEBUG, "Memory manager error: could not unlock image buffer: %* (error = %*)!") %
            atAddress(memHandle->_mManagerHandle) % error;
        printStatistics();
        LUMO_FAIL("false");
    }
}

// Counts the pixels only while they are in memory: a 1000-byte block gives 1024 when loaded and 24
// when swapped out.
uint64_t ManagedMemoryAllocator::memoryUsage(memory::LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = memory::handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return 0;
    }
    const nmError status = nmGetStatus(memHandle->_mManagerHandle);
    if (status == NM_OBJECT_IN_MEMORY) {
        return memHandle->_size + 24;
    }
    LUMO_ASSERT(status != NM_OBJECT_CLEARED);
    return 24;
}

void ManagedMemoryAllocator::setSwapPath(const text::FastString<char>& path) {
    // A failure is only logged; the caller gets no sign that the path was refused.
    const nmError error = nmSetSwapPath(path.c_str());
    if (error != NM_SUCCESS) {
        LUMO_LOGF(ERROR, "Could not set the Memory Manager swap path (%*)!") % error;
        return;
    }
    LUMO_LOGF(DEBUG, "Swap path set to %*") % path;
}

// Stores the limit for later initializers and also hands it to the manager at once. A limit of 512
// gives a start value of 480, one of 20 gives 0.
void ManagedMemoryAllocator::setPhysicalLimit(uint64_t megabytes) {
    s_physicalLimitMB.store(megabytes);
    // Below one step there is nothing to keep back: the target becomes "half the limit".
    s_clearTargetStartMB.store(megabytes > kStepMB ? megabytes - kStepMB : 0);
    // The full limit is the target until the next successful allocation puts the start value back.
    s_clearTargetMB.store(megabytes);
    nmSetPhysicalLimit(static_cast<uint32_t>(megabytes));
    LUMO_LOGF(DEBUG, "Memory manager physical limit set to: %* mb") % megabytes;
}

void ManagedMemoryAllocator::printStatistics() {
    nmStatistics s{};
    const nmError error = nmGetStatistics(&s);
    if (error != NM_SUCCESS) {
        LUMO_LOGF(DEBUG, "Error printing statistics (%*)") % error;
        return;
    }
    LUMO_LOGF(DEBUG, "Memory manager internal statistics:");
    // Only the locked figure is converted from bytes, so 1048576 locked bytes print as 1; the
    // others print as the manager returns them.
    LUMO_LOGF(DEBUG,
              "memory object count: %* page size: %* memory limit: %* memory allocated: %* disc "
              "allocated: %* read operations: %* write operations: %* locked memory: %* (mb)") %
        s.memoryObjectCount % s.pageSize % s.memoryLimit % s.memoryAllocated % s.discAllocated %
        s.readOperations % s.writeOperations %
        (static_cast<double>(nmGetLockedBytes()) / kMegabyte);
}

}  // namespace lumo::imaging

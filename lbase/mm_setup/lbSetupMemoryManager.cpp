/*
 * Gives lbase two tables of call-backs, one for tiles and one for blocks, that both end in the
 * same memory manager calls. An allocation yields only a handle; an address comes from locking it,
 * and unlocking and freeing take the handle again. The tile table reports failures as error codes,
 * while the block table returns null or raises an assertion because its functions have no error
 * code to return. Failures of the manager are logged first and then followed by a common
 * diagnostic report.
 */
#include "lbase/mm_setup/lbSetupMemoryManager.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/memory/Memory.h"
#include "lbase/lbBlock.h"
#include "lbase/lbTile.h"
#include "memorymanager/MemoryManager.h"

namespace {

// Log lines and assertions carry the library's source path and the lines its reports are
// known by, so that they read the same whatever file the code lives in.
constexpr const char* kSource = "lbase/mm_setup";
constexpr double kMegabyte = 1048576.0;
constexpr uint64_t kLargeBlock = 20485760;

lumo::text::FormatStream logAt(int line, lumo::debug::LogLevel level, const char* format) {
    return lumo::debug::logf(kSource, line, level, format);
}

// The argument is a line number directly followed by the quoted expression, which completes the
// text after the colon. The call returns unless assertions are fatal, so callers must still handle
// the failure afterwards.
void failedAssertion(const char* lineAndExpression) {
    const std::string message = std::string("assertion failed lbase/mm_setup:") + lineAndExpression;
    lumo::debug::log_with_stacktrace(message.c_str(), lumo::debug::CRITICAL);
    lumo::base::abortIfAssertionsAreFatal();
}

// Purely diagnostic and changes no result. If the statistics cannot be read, their error code is
// logged instead, and the stack trace follows either way.
void reportFailure() {
    logAt(46, lumo::debug::DEBUG,
          "MemGetPhysicalMemSize=%* MemGetAvailVirtualMemSize=%* MemGetLargestBlock=%*") %
        lumo::memory::SystemMem::MemGetPhysicalMemSize() %
        lumo::memory::SystemMem::MemGetAvailVirtualMemSize() %
        lumo::memory::SystemMem::MemGetLargestBlock();
    nmStatistics stats{};
    const nmError rc = nmGetStatistics(&stats);
    if (rc != NM_SUCCESS) {
        logAt(67, lumo::debug::DEBUG, "Error printing statistics (%*)") % int(rc);
    } else {
        logAt(61, lumo::debug::DEBUG,
              "Memory manager internal statistics:\nmemory object count: %*, page size: %*, "
              "memory limit: %*, memory allocated: %*, disc allocated: %*, read operations: "
              "%*, write operations: %*, locked memory: %* (mb).") %
            stats.memoryObjectCount % stats.pageSize % stats.memoryLimit % stats.memoryAllocated %
            stats.discAllocated % stats.readOperations % stats.writeOperations %
            (double(nmGetLockedBytes()) / kMegabyte);
    }
    lumo::debug::printStackTrace(20, 1);
}

// Adapts the allocation to the signature of the tile table; the two unnamed arguments are ignored.
lbError tileAllocate(uint64_t size, void*, void** handle, uint64_t) {
    return allocTileMemManaged(size, handle, "lumo::lbwrap");
}

// Turns the error code into a null handle, the only way this signature can signal failure.
void* blockAllocate(uint64_t size, const char* tag) {
    void* handle = nullptr;
    return allocTileMemManaged(size, &handle, tag) == LB_ERROR_NONE ? handle : nullptr;
}

// A null handle passes quietly because lbManagedFree accepts it; any other failure has already
// been logged there before the assertion is raised.
void blockFree(void* handle) {
    if (lbManagedFree(handle) != LB_ERROR_NONE) {
        failedAssertion("206\"rc == LB_ERROR_NONE\"");
    }
}

// Blocks have no lock mode of their own, so they are always locked for writing, which covers
// reading too.
void* blockLock(void* handle) {
    void* memory = nullptr;
    return lbManagedLock(handle, LB_LOCKMODE_WRITE, &memory) == LB_ERROR_NONE ? memory : nullptr;
}

void blockUnlock(void* handle) {
    if (lbManagedUnlock(handle) != LB_ERROR_NONE) {
        failedAssertion("218\"rc == LB_ERROR_NONE\"");
    }
}

}  // namespace

// A large request is logged with a stack trace but still attempted. A size beyond 32 bits is
// refused before the manager is called, since the cast would cut it: 4294967312 bytes would become
// a request for 16. The handle is written only on success.
lbError allocTileMemManaged(uint64_t size, void** handle, const char* tag) {
    const double megabytes = double(size) / kMegabyte;
    if (size > kLargeBlock) {
        logAt(81, lumo::debug::DEBUG,
              "allocTileMemManaged: Someone tried to allocate more than 20 MB. Please check "
              "whether the amount of needed memory in one block can be reduced. Amount of "
              "allocated mem in MB: %*.") %
            megabytes;
        lumo::debug::printStackTrace(20, 1);
    }
    nmHandle object = nullptr;
    // The manager counts sizes in 32 bits.
    const nmError rc =
        size > UINT32_MAX ? NM_ERROR_OUTOFMEMORY : nmAlloc(uint32_t(size), 0, &object, tag);
    // Success without an object counts as a failure too, so a caller that gets LB_ERROR_NONE
    // always holds a usable handle.
    if (rc == NM_SUCCESS && object) {
        *handle = object;
        return LB_ERROR_NONE;
    }
    logAt(90, lumo::debug::ERROR, "Failed to allocate memory in size of %* MB.") % megabytes;
    reportFailure();
    return LB_ERROR_OUT_OF_MEMORY;
}

// Null is accepted as nothing to free, so clean-up code need not test for it.
lbError lbManagedFree(void* handle) {
    if (!handle) {
        return LB_ERROR_NONE;
    }
    if (nmFree(static_cast<nmHandle>(handle)) != NM_SUCCESS) {
        logAt(110, lumo::debug::ERROR, "Failed to free memory");
        reportFailure();
        return LB_ERROR_FREE_FAILED;
    }
    return LB_ERROR_NONE;
}

// On success the address is stored in *memory; on failure *memory keeps its old value and the
// caller must not use it. If the assertion on the mode returns, any mode other than read is locked
// for writing.
lbError lbManagedLock(void* handle, int32_t mode, void** memory) {
    if (mode != LB_LOCKMODE_READ && mode != LB_LOCKMODE_WRITE) {
        failedAssertion("121\"mode == LB_LOCKMODE_READ || mode == LB_LOCKMODE_WRITE\"");
    }
    void* address = nullptr;
    const nmError rc = nmLock(static_cast<nmHandle>(handle),
                              mode == LB_LOCKMODE_READ ? NM_LOCK_READ : NM_LOCK_WRITE, &address);
    if (rc == NM_SUCCESS) {
        *memory = address;
        return LB_ERROR_NONE;
    }
    // The cases differ only in what is logged and asserted; each one that returns goes on to the
    // same report and error code.
    switch (rc) {
        case NM_INVALID_PARAMETER:
            logAt(137, lumo::debug::ERROR, "Failed to lock memory: Invalid parameter.");
            failedAssertion("138\"0\"");
            break;
        case NM_ERROR_OUTOFMEMORY:
            logAt(140, lumo::debug::ERROR, "Failed to lock memory: Out of memory.");
            failedAssertion("141\"0\"");
            break;
        case NM_OBJECT_CLEARED:
            logAt(132, lumo::debug::ERROR,
                  "Failed to lock memory: Read lock requested for temporary memory object which "
                  "contents were discarded.");
            failedAssertion("133\"0\"");
            break;
        default:
            logAt(143, lumo::debug::ERROR, "Failed to lock memory: Unknown error: %*.") % int(rc);
            failedAssertion("144\"0\"");
            break;
    }
    reportFailure();
    return LB_ERROR_LOCK_FAILED;
}

lbError lbManagedUnlock(void* handle) {
    if (!handle) {
        return LB_ERROR_NONE;
    }
    if (nmUnlock(static_cast<nmHandle>(handle)) != NM_SUCCESS) {
        logAt(165, lumo::debug::ERROR, "Failed to unlock memory.");
        reportFailure();
        return LB_ERROR_UNLOCK_FAILED;
    }
    return LB_ERROR_NONE;
}

// Tiles can use the lbManaged functions directly, as those return error codes. Blocks need the
// wrappers above, whose signatures return a pointer or nothing. The order of the entries is
// allocate, free, lock, unlock in both tables.
void lbSetupMemoryManager() {
    const lbTileAllocator tiles = {tileAllocate, lbManagedFree, lbManagedLock, lbManagedUnlock};
    lbSetTileAllocator(&tiles, nullptr);
    const lbBlockAllocator blocks = {blockAllocate, blockFree, blockLock, blockUnlock};
    lbSetBlockAllocator(&blocks);
}

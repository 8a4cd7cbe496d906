/*
 * Wraps another allocator and keeps two running totals, bytes allocated and bytes locked, which it
 * logs after each successful alloc, free, lock and unlock. A handle pairs the base allocator's
 * handle with the requested size, so the totals can be adjusted without asking the base. _mutex
 * guards the totals and keeps a log line in step with the change it reports. Handles must be
 * unlocked and freed before the logger goes, since its destructor asserts that both totals are
 * back at 0.
 */
#include "common/libs/stdlib/memory/LockableMemoryAllocatorLogger.h"

#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo::memory {

text::FastString<char> formatByteSize(uint64_t numBytes) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "PB"};
    double value = static_cast<double>(numBytes);
    int unit = 0;
    // 1536 is divided once, to 1.5, and ends as "1.5KB"; 1023 is not divided and gives "1023B".
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    return text::dtostr(value, text::LsCLocale) + units[unit];
}

LockableMemoryAllocatorLogger::LockableMemoryAllocatorLogger(
    const util::SharedPtr<LockableMemoryAllocator>& base, const text::FastString<char>& prefix,
    bool humanReadable)
    : StackedLockableMemoryAllocator(base), _prefix(prefix), _humanReadable(humanReadable) {}

LockableMemoryAllocatorLogger::~LockableMemoryAllocatorLogger() {
    LUMO_ASSERT(_totalBytes == 0);
    LUMO_ASSERT(_totalLocked == 0);
}

LockableMemoryHandle* LockableMemoryAllocatorLogger::alloc(uint64_t numBytes) {
    MemoryHandle* handle = new (std::nothrow) MemoryHandle;
    if (!handle) {
        LUMO_LOGF(DEBUG, "%*Failed to allocate %* bytes, creation of own handle failed") % _prefix %
            numBytes;
        return nullptr;
    }
    handle->_baseHandle = _base->alloc(numBytes);
    if (!handle->_baseHandle) {
        LUMO_LOGF(DEBUG, "%*Failed to allocate %* bytes.") % _prefix % numBytes;
        delete handle;
        return nullptr;
    }
    handle->_size = numBytes;
    // Taken after the base call, so an allocation below does not hold up other threads here.
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    _totalBytes += numBytes;
    logOperation("Allocated bytes", numBytes);
    return handle;
}

void LockableMemoryAllocatorLogger::free(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    LUMO_ASSERT(memHandle->_size <= _totalBytes);
    _base->free(memHandle->_baseHandle);
    _totalBytes -= memHandle->_size;
    logOperation("Freed bytes", memHandle->_size);
    delete memHandle;
}

void* LockableMemoryAllocatorLogger::lock(LockableMemoryHandle* handle, bool readOnly) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return nullptr;
    }
    void* data = _base->lock(memHandle->_baseHandle, readOnly);
    // A refused lock is neither counted nor logged, so it must not be matched by an unlock.
    if (!data) {
        return nullptr;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    // Counts per lock, not per handle: a 100-byte handle locked twice for reading adds 200, and
    // its two unlocks take that off again.
    _totalLocked += memHandle->_size;
    logOperation(readOnly ? "Locked bytes for reading" : "Locked bytes for writing",
                 memHandle->_size);
    return data;
}

void LockableMemoryAllocatorLogger::unlock(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    LUMO_ASSERT(memHandle->_size <= _totalLocked);
    _base->unlock(memHandle->_baseHandle);
    _totalLocked -= memHandle->_size;
    logOperation("Unlocked bytes", memHandle->_size);
}

uint64_t LockableMemoryAllocatorLogger::memoryUsage(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    // 24 is the handle's own size on a 64-bit platform: the virtual table pointer, _baseHandle and
    // _size at 8 bytes each.
    return memHandle ? _base->memoryUsage(memHandle->_baseHandle) + 24 : 0;
}

// Prints the totals as they stand, so callers update them first.
void LockableMemoryAllocatorLogger::logOperation(const char* label, uint64_t amount) {
    LUMO_LOGF(DEBUG, "%*%*: %*, total: %*, locked: %*") % _prefix % label % amountText(amount) %
        amountText(_totalBytes) % amountText(_totalLocked);
}

text::FastString<char> LockableMemoryAllocatorLogger::amountText(uint64_t amount) const {
    return _humanReadable ? formatByteSize(amount) : text::itostr(amount, 10);
}

}  // namespace lumo::memory

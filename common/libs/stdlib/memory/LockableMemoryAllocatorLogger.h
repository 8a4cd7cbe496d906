#pragma once

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::memory {

// A byte count in the short form: "1.5KB", "3GB", "1023B".
text::FastString<char> formatByteSize(uint64_t numBytes);

// Forwards to the allocator below and writes one DEBUG line per operation with the running
// totals of allocated and locked bytes.
class LockableMemoryAllocatorLogger : public StackedLockableMemoryAllocator {
public:
    class MemoryHandle : public StackedMemoryHandle {
    public:
        uint64_t _size = 0;
    };

    LockableMemoryAllocatorLogger(const util::SharedPtr<LockableMemoryAllocator>& base,
                                  const text::FastString<char>& prefix, bool humanReadable);
    ~LockableMemoryAllocatorLogger() override;

    LockableMemoryHandle* alloc(uint64_t numBytes) override;
    void free(LockableMemoryHandle* handle) override;
    void* lock(LockableMemoryHandle* handle, bool readOnly) override;
    void unlock(LockableMemoryHandle* handle) override;
    uint64_t memoryUsage(LockableMemoryHandle* handle) override;

private:
    // Writes the line of one operation; the caller holds `_mutex`.
    void logOperation(const char* label, uint64_t amount);
    text::FastString<char> amountText(uint64_t amount) const;

    thread::Mutex _mutex;
    uint64_t _totalBytes = 0;
    uint64_t _totalLocked = 0;
    text::FastString<char> _prefix;
    bool _humanReadable;
};

}  // namespace lumo::memory

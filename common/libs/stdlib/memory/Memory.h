#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo::memory {

// A block of `size` bytes at a multiple of `alignment`, or null when the heap refuses. The
// block's start is kept in the 8 bytes in front of the result.
void* allocAligned(size_t size, size_t alignment);
// Frees a block of allocAligned; null does nothing.
void freeAligned(void* pointer);

// The access mode of virtual memory; this platform ignores it.
enum memAccessMode { MemAccessNone = 0, MemAccessRead = 1, MemAccessReadWrite = 2 };

class SystemMem {
public:
    static uint64_t MemGetPageSize();
    // Bytes of physical memory the process may use, in whole megabytes; 256 MB when the system
    // cannot tell.
    static uint64_t MemGetPhysicalMemSize();
    static uint64_t MemGetAvailVirtualMemSize() { return 2147483648ull; }
    static uint64_t MemGetLargestBlock() { return 0; }
};

// Whole, zero-filled pages straight from the system, returned to it at once by Free.
class MemVirtual {
public:
    // Throws std::bad_alloc when the system refuses; never returns null. Without `zeroed` a
    // reused mapping keeps what it held, for a caller that overwrites all of it.
    static void* Alloc(size_t size, memAccessMode mode, bool zeroed = true);
    static bool Free(void* pointer, size_t size);
    static bool Protect(void*, size_t, memAccessMode) { return true; }
    static bool Lock(void*, size_t) { return true; }
    static bool Unlock(void*, size_t) { return true; }
    static bool Reset(void*, size_t) { return true; }
};

}  // namespace lumo::memory

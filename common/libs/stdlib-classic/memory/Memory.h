#pragma once

namespace lumo {
namespace memory {

// Not looked at by the allocation; kept for callers that name a mode.
enum memAccessMode {
    MEM_READ = 1,
    MEM_WRITE = 2,
    MEM_READ_WRITE = 3,
};

// Whole blocks of zero-filled virtual memory from the operating system.
class MemVirtual {
public:
    // Throws std::bad_alloc when the system refuses.
    static void* Alloc(unsigned long size, memAccessMode mode);
    static bool Free(void* memAdr, unsigned long size);
    static bool Protect(void* memAdr, unsigned long size, memAccessMode mode);
    static bool Lock(void* memAdr, unsigned long size);
    static bool Unlock(void* memAdr, unsigned long size);
    static bool Reset(void* memAdr, unsigned long size);
};

}  // namespace memory
}  // namespace lumo

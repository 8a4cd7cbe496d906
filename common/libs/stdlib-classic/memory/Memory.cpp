/*
 * Takes blocks from the system with mmap and gives them back with munmap. The protect, lock,
 * unlock and reset calls change nothing and report success.
 */
#include "common/libs/stdlib-classic/memory/Memory.h"

#include <sys/mman.h>

#include <cstddef>
#include <new>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace memory {

void* MemVirtual::Alloc(unsigned long memSize, memAccessMode) {
    LUMO_ASSERT(memSize > 0);
    // mmap refuses a length of 0; the request still reaches the system as one page.
    void* block = mmap(nullptr, memSize > 0 ? memSize : 1, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED || !block) {
        throw std::bad_alloc();
    }
    return block;
}

bool MemVirtual::Free(void* memAdr, unsigned long size) {
    LUMO_ASSERT(memAdr != NULL);
    if (memAdr) {
        // The size must be the one given to Alloc, as no record of it is kept. A size of 0 becomes
        // 1 here as well, matching the length Alloc mapped.
        munmap(memAdr, size > 0 ? size : 1);
    }
    return true;
}

bool MemVirtual::Protect(void*, unsigned long, memAccessMode) {
    return true;
}

bool MemVirtual::Lock(void*, unsigned long) {
    return true;
}

bool MemVirtual::Unlock(void*, unsigned long) {
    return true;
}

bool MemVirtual::Reset(void*, unsigned long) {
    return true;
}

}  // namespace memory
}  // namespace lumo

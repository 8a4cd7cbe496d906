#include "common/libs/stdlib/memory/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/memory/MappingCache.h"
#include "common/libs/stdlib/memory/PhysicalMemory.h"

namespace lumo::memory {

void* allocAligned(size_t size, size_t alignment) {
    if (alignment == 0 || size > SIZE_MAX - alignment - 7) {
        return nullptr;
    }
    void* block = std::malloc(size + alignment + 7);
    if (!block) {
        return nullptr;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t earliest = start + 8;
    const uintptr_t aligned = (earliest + alignment - 1) / alignment * alignment;
    void* alignedBlock = reinterpret_cast<void*>(aligned);
    LUMO_ASSERT(reinterpret_cast<uintptr_t>(alignedBlock) % alignment == 0);
    reinterpret_cast<void**>(alignedBlock)[-1] = block;
    return alignedBlock;
}

void freeAligned(void* pointer) {
    if (pointer) {
        std::free(static_cast<void**>(pointer)[-1]);
    }
}

uint64_t SystemMem::MemGetPageSize() {
    return static_cast<uint64_t>(getpagesize());
}

uint64_t SystemMem::MemGetPhysicalMemSize() {
    return physicalMemoryFrom(sysconf(_SC_PHYS_PAGES), sysconf(_SC_PAGESIZE),
                              cgroupMemoryLimit("/sys/fs/cgroup", "/proc/self/cgroup"));
}

namespace {

// Freed mappings of at most 16 MB each (tile buffers and the image allocator's pools) wait for
// reuse, up to a sixteenth of the physical memory and at most 512 MB. Never destroyed: mappings
// are freed until the process ends.
MappingCache& keptMappings() {
    static MappingCache* const cache = new MappingCache(
        size_t(std::min<uint64_t>(uint64_t(512) << 20, SystemMem::MemGetPhysicalMemSize() / 16)),
        size_t(16) << 20);
    return *cache;
}

void* mapPages(size_t size) {
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

}  // namespace

void* MemVirtual::Alloc(size_t size, memAccessMode, bool zeroed) {
    if (size == 0) {
        LUMO_FAIL("memSize > 0");
        throw std::bad_alloc();
    }
    if (void* kept = keptMappings().take(size)) {
        // Fresh mappings read as zeros; a kept one must too, unless it is to be overwritten.
        if (zeroed) {
            std::memset(kept, 0, size);
        }
        return kept;
    }
    void* pages = mapPages(size);
    if (!pages &&
        keptMappings().releaseAll([](void* kept, size_t bytes) { munmap(kept, bytes); })) {
        pages = mapPages(size);
    }
    if (!pages) {
        throw std::bad_alloc();
    }
    return pages;
}

bool MemVirtual::Free(void* pointer, size_t size) {
    if (!pointer) {
        LUMO_FAIL("memAdr != NULL");
        return true;
    }
    if (!keptMappings().keep(pointer, size)) {
        munmap(pointer, size);
    }
    return true;
}

}  // namespace lumo::memory

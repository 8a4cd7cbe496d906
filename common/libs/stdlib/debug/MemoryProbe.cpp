/*
 * Measures how much memory can be filled before the system slows down. The version without
 * arguments takes its ceiling from the free physical memory and passes it to the one that does the
 * work.
 */
#include "common/libs/stdlib/debug/MemoryProbe.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumo::debug {

namespace {

constexpr size_t kBlockBytes = 1048576;
constexpr double kSlowSeconds = 0.4;

}  // namespace

size_t freePhysicalMemory() {
    const long pageSize = sysconf(_SC_PAGESIZE);
    const long freePages = sysconf(_SC_AVPHYS_PAGES);
    const long allPages = sysconf(_SC_PHYS_PAGES);
    // sysconf reports failure as -1. The resulting 0 leaves no room for a block, so the probe ends
    // at once.
    if (pageSize <= 0 || freePages <= 0) {
        return 0;
    }
    const long pages = allPages > 0 && allPages < freePages ? allPages : freePages;
    return size_t(pages) * size_t(pageSize);
}

size_t fillMemoryUntilSlow(size_t limitBytes) {
    std::vector<void*> blocks;
    // Tests the size including the next block: a limit of 2.5 MiB allows two blocks.
    while ((blocks.size() + 1) * kBlockBytes <= limitBytes) {
        const auto start = std::chrono::steady_clock::now();
        void* block = std::malloc(kBlockBytes);
        if (!block) {
            break;
        }
        // Writing makes the system back the pages with real memory, which malloc alone may put
        // off.
        std::memset(block, 0, kBlockBytes);
        blocks.push_back(block);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() > kSlowSeconds) {
            break;
        }
    }
    const size_t held = blocks.size();
    for (void* block : blocks) {
        std::free(block);
    }
    return held;
}

void fillMemoryUntilSlow() {
    fillMemoryUntilSlow(freePhysicalMemory());
}

}  // namespace lumo::debug

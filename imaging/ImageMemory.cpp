/*
 * Keeps the switch for managed pixel buffers in an atomic, so threads may flip and read it without
 * a lock; tracking allocations does nothing.
 */
#include "imaging/ImageMemory.h"

#include <atomic>

namespace lumo {
namespace imaging {

namespace {
std::atomic<bool> s_useManagedImageMemory{true};
}

void trackImageAllocation(uint64_t) {}

void trackImageRelease(uint64_t) {}

bool useManagedImageMemory() {
    return s_useManagedImageMemory.load();
}

void setUseManagedImageMemory(bool managed) {
    s_useManagedImageMemory.store(managed);
}

}  // namespace imaging
}  // namespace lumo

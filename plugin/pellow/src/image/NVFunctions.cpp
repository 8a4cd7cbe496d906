/*
 * Keeps the process-wide choice in an atomic where 0 means undecided. Threads that race on the
 * first call store the same value, so relaxed ordering is enough.
 */
#include "plugin/pellow/src/image/NVFunctions.h"

#include <atomic>

namespace lumo {

int32_t NVFunctions::GetImplementation() {
    static std::atomic<int32_t> implementation{0};
    int32_t value = implementation.load(std::memory_order_relaxed);
    if (value == 0) {
        value = kSSE2;
        implementation.store(value, std::memory_order_relaxed);
    }
    return value;
}

}  // namespace lumo

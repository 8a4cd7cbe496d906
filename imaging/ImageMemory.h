#pragma once

#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"

// Row strides, the allocation hooks and the switch between plain and
// memory-managed pixel buffers.
namespace lumo {
namespace imaging {

// The smallest stride in samples of at least width x channels that keeps every
// row a whole number of pixels and of `alignment` bytes (for three channels a
// multiple of three times the alignment). Pixels without channels have no
// layout: they are reported and get the stride 0.
inline uint64_t computeRowStride(uint32_t width, uint32_t bytesPerSample, uint32_t channels,
                                 uint32_t alignment) {
    if (channels == 0) {
        LUMO_FAIL("channels > 0");
        return 0;
    }
    uint32_t e = bytesPerSample ? alignment / bytesPerSample : 0;
    if (e == 0) {
        e = 1;
    }
    if ((channels & (channels - 1)) == 0) {
        e = e / channels ? e / channels : 1;
    }
    const uint64_t unit = static_cast<uint64_t>(e) * channels;
    const uint64_t samples = static_cast<uint32_t>(width * channels);
    return (samples + unit - 1) / unit * unit;
}

// Called with the byte count before an owned pixel buffer is allocated or
// adopted, and before it is freed.
void trackImageAllocation(uint64_t bytes);
void trackImageRelease(uint64_t bytes);

// Whether new storage buffers live in the swap-capable memory manager; true
// unless changed.
bool useManagedImageMemory();
void setUseManagedImageMemory(bool managed);

}  // namespace imaging
}  // namespace lumo

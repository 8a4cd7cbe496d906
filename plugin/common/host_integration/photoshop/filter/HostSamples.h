#pragma once

#include <cstdint>

namespace lumo::photoshop {

// A 16-bit sample (0 to 65535) as the host's 16-bit sample (0 to 32768), rounded to the
// nearest: what the host image loader reads as floor(h × 65535 / 32768) comes back as h, so
// a document that passes through unchanged keeps every sample.
inline uint16_t hostSampleOf(uint16_t value) {
    return static_cast<uint16_t>((uint64_t(value) * 65536u + 65535u) / 131070u);
}

}  // namespace lumo::photoshop

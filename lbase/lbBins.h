#pragma once
// The 256-bin histogram bin of a float sample: (v - low) * factor truncated toward zero,
// clamped in float to 0..255 so that no value reaches an undefined conversion; NaN (also from
// an empty range) gives bin 0.

#include <cstdint>

inline int32_t lbBinOf(float v, float low, float factor) {
    float t = (v - low) * factor;
    t = t > 0.0f ? t : 0.0f;
    t = t < 255.0f ? t : 255.0f;
    return int32_t(t);
}

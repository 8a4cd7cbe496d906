#include <cstdint>
#include <cstring>

#include "filters/GammaFilter.h"

namespace lumo {
namespace filtering {

float approxPow(float x, float g) {
    uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    const float e = static_cast<float>(static_cast<int32_t>((u >> 23) & 0xFFu) - 127);
    const uint32_t mantissa = (u & 0x7FFFFFu) | 0x3F800000u;
    float m;
    std::memcpy(&m, &mantissa, sizeof m);
    const float p = ((((-0.036586396f * m + 0.3375612f) * m + -1.2984895f) * m + 2.7106829f) * m +
                     -3.4145572f) *
                        m +
                    3.144084f;
    const float l = p * (m - 1.0f) + e;
    float y = g * l;
    y = y < 129.0f ? y : 129.0f;
    y = y > -126.99999f ? y : -126.99999f;
    const int32_t n = static_cast<int32_t>(y) - (y < 0.0f ? 1 : 0);
    const float f = y - static_cast<float>(n);
    const float q =
        (((0.013711359f * f + 0.052018825f) * f + 0.24112263f) * f + 0.6931472f) * f + 1.0f;
    // 2^128 and beyond become infinity rather than wrapping into the sign bit.
    const uint32_t scaleBits = static_cast<uint32_t>(n < 128 ? n + 127 : 255) << 23;
    float scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return q * scale;
}

}  // namespace filtering
}  // namespace lumo

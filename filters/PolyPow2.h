#pragma once

#include <cstdint>
#include <cstring>

// The polynomial approximations of log2 and exp2 behind the gamma and pseudo-gamma curves:
// a fixed short run of single-precision multiplications and additions, no table. Files that
// use them are built without fused multiply-adds, so the four-lane forms
// (`PolyPow2_sse2.h`) give the same bits.
namespace lumo {
namespace filtering {

// log2 |x|: the exponent plus a quintic in the mantissa m in [1, 2). Exact at powers of two;
// 0 gives -127.
inline float polyLog2(float x) {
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
    return p * (m - 1.0f) + e;
}

// 2^d for d limited to [-126.99999, 129]: 2^floor(d) times a quartic in the fraction. Results
// from 2^128 on are +infinity (the exponent saturates instead of wrapping into the sign bit);
// below 2^-126 they are 0.
inline float polyExp2(float d) {
    float y = d < 129.0f ? d : 129.0f;
    y = y > -126.99999f ? y : -126.99999f;
    const int32_t n = static_cast<int32_t>(y) - (y < 0.0f ? 1 : 0);
    const float f = y - static_cast<float>(n);
    const float q =
        (((0.013711359f * f + 0.052018825f) * f + 0.24112263f) * f + 0.6931472f) * f + 1.0f;
    const uint32_t scaleBits = static_cast<uint32_t>(n < 128 ? n + 127 : 255) << 23;
    float scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return q * scale;
}

}  // namespace filtering
}  // namespace lumo

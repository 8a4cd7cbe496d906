#pragma once
// The cubic base-2 logarithm and power of Tessel's tone-mapping kernels. Their polynomials
// decide the kernels' images, so the kernels call these and not the table forms of
// `lumo::math` (other results).

#include <cstdint>
#include <cstring>

namespace lumo::kelda {

struct FastMathConstants {
    float ln2;
    float invLn2;
    float log2Cubic;
    float log2Quadratic;
    float exp2Cubic;
    float exp2Quadratic;
};

// Formed once from the single-precision logarithm of 2, each step rounded to float.
const FastMathConstants& fastMathConstants();
extern const FastMathConstants& g_fastMath;

inline float fastLog2(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    const float m = float(bits & 0x7FFFFFu) * 1.1920929e-7f;
    const float e = float(int32_t((bits >> 23) & 0xFFu) - 127);
    const FastMathConstants& c = g_fastMath;
    return ((c.log2Cubic * m + c.log2Quadratic) * m + c.invLn2) * m + e;
}

inline float fastExp2(float v) {
    const float n = __builtin_floorf(v);
    // Far outside the range the kernels use (NaN too): only the conversion is kept defined.
    const int32_t ni = n > -1024.0f ? (n < 1024.0f ? int32_t(n) : 1024) : -1024;
    const float f = v - n;
    const FastMathConstants& c = g_fastMath;
    const float p = ((c.exp2Cubic * f + c.exp2Quadratic) * f + c.ln2) * f + 1.0f;
    const int32_t e = ni + 127 + (p == 2.0f ? 1 : 0);
    uint32_t pBits;
    std::memcpy(&pBits, &p, sizeof(pBits));
    const uint32_t bits = (e < 0 ? 0u : uint32_t(e) << 23) | (pBits & 0x7FFFFFu);
    float out;
    std::memcpy(&out, &bits, sizeof(out));
    return out;
}

inline float fastPow(float x, float p) {
    return fastExp2(p * fastLog2(x));
}

}  // namespace lumo::kelda

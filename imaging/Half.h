#pragma once

#include <cstdint>
#include <cstring>

namespace lumo {
namespace imaging {

// An IEEE 754 half-precision sample, kept as its bit pattern. The conversions
// give the results of glm's half type bit for bit, written without branches so
// that row loops over them vectorise.
struct half {
    uint16_t bits;
};

inline uint32_t floatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float bitsToFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Exact: subnormal halves become normal floats, NaNs keep sign and payload.
// The three cases are blended with masks so that row loops stay branch-free.
inline float halfToFloat(half h) {
    const uint32_t sign = static_cast<uint32_t>(h.bits & 0x8000u) << 16;
    const uint32_t magnitude = h.bits & 0x7FFFu;
    const uint32_t normal = (magnitude << 13) + 0x38000000u;
    // A subnormal half is magnitude x 2^-24, exact in single precision.
    const uint32_t subnormal =
        floatBits(static_cast<float>(static_cast<int32_t>(magnitude)) * 0x1p-24f);
    const uint32_t isSubnormal = 0u - static_cast<uint32_t>(magnitude < 0x400u);
    const uint32_t isSpecial = 0u - static_cast<uint32_t>(magnitude >= 0x7C00u);
    const uint32_t finite = (subnormal & isSubnormal) | (normal & ~isSubnormal);
    // Infinities and NaNs: the biased exponent is all ones in both formats.
    const uint32_t bits = finite | (isSpecial & 0x7F800000u);
    return bitsToFloat(bits | sign);
}

// Rounds the significand half away from zero on the first dropped bit; too
// large becomes infinity, below 2^-25 becomes a zero of the same sign, NaNs keep
// the top ten payload bits with at least one set.
inline half floatToHalf(float value) {
    const uint32_t i = floatBits(value);
    const uint32_t sign = (i >> 16) & 0x8000u;
    const int32_t e = static_cast<int32_t>((i >> 23) & 0xFFu) - (127 - 15);
    const uint32_t m = i & 0x7FFFFFu;

    const uint32_t rounded = m + ((m & 0x1000u) << 1);
    const uint32_t normalBits = (static_cast<uint32_t>(e) << 10) + (rounded >> 13);
    const uint32_t normal = normalBits >= 0x7C00u ? 0x7C00u : normalBits;

    const int32_t shift = e > 0 ? 1 : 1 - e > 24 ? 24 : 1 - e;
    const uint32_t shifted = (m | 0x800000u) >> shift;
    const uint32_t subnormal = (shifted + ((shifted & 0x1000u) << 1)) >> 13;

    const uint32_t payload = m >> 13;
    const uint32_t special = 0x7C00u | payload | ((m != 0 && payload == 0) ? 1u : 0u);

    const uint32_t bits = e == 143 ? special : e > 0 ? normal : e >= -10 ? subnormal : 0u;
    return half{static_cast<uint16_t>(bits | sign)};
}

}  // namespace imaging
}  // namespace lumo

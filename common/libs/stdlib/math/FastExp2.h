#pragma once

#include <cstdint>
#include <cstring>

namespace lumo::math {

// The 23-bit mantissas of 2^f for the 4096 fractions f = (i + 0.5) / 4096, the middle of each
// 1/4096 step: the table behind fastExp2. Built once, before any kernel runs.
class FastExp2Table {
public:
    static constexpr int kSize = 4096;

    FastExp2Table();
    FastExp2Table(const FastExp2Table&) = delete;
    FastExp2Table& operator=(const FastExp2Table&) = delete;

    uint32_t operator[](uint32_t i) const { return _entries[i]; }

private:
    // Held in the object, so that the static table needs no heap and outlives no memory.
    uint32_t _entries[kSize];
};

// The process' one table, built by the static initialisers at load time.
extern const FastExp2Table g_fastExp2Table;

namespace detail {

inline uint32_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

inline float bitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace detail

// 2^x to a relative error below 8.5e-5 for -126 <= x < 128. Where the biased exponent would
// reach 255 (x within 2^-17 of 128 and above) the result saturates at the largest finite float,
// so the integer conversion never overflows; a NaN gives 0. Callers map x < -127 to 0 first.
inline float fastExp2(float x) {
    const float biased = x * 8388608.0f + 1065353216.0f;
    if (!(biased < 2139095040.0f)) {
        return x == x ? detail::bitsFloat(0x7F7FFFFFu) : 0.0f;
    }
    const int32_t b = static_cast<int32_t>(biased);
    const uint32_t u = static_cast<uint32_t>(b);
    return detail::bitsFloat((u & 0xFF800000u) | g_fastExp2Table[(u >> 11) & 0xFFFu]);
}

// log2(x) for x > 0: the exponent plus a quartic in the mantissa m in [1, 2).
inline float fastLog2(float x) {
    const uint32_t bits = detail::floatBits(x);
    const float e = static_cast<float>(static_cast<int>((bits >> 23) & 0xFFu) - 128);
    const float m = detail::bitsFloat((bits & 0x807FFFFFu) | 0x3F800000u);
    return e + ((((-0.0832950324f * m + 0.663812757f) * m - 2.18170071f) * m + 4.14783812f) * m -
                1.5466553f);
}

// x^y for x > 0; a power below 2^-127 gives 0. Callers handle x = 0 themselves.
inline float fastPow(float x, float y) {
    const float v = y * fastLog2(x);
    return v < -127.0f ? 0.0f : fastExp2(v);
}

}  // namespace lumo::math

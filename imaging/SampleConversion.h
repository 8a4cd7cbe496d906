#pragma once

#include <cstdint>

#include "imaging/Half.h"

// How one sample of one type becomes a sample of another. Integers stand for
// 0..1 by their maximum; floats are clamped only on the way to an integer. The
// order of operations and the precision of each step are part of the result.
namespace lumo {
namespace imaging {

template <typename T>
struct SampleLimits;

template <>
struct SampleLimits<uint8_t> {
    static constexpr uint8_t full() { return 255; }
    static constexpr float scale() { return 255.0f; }
};

template <>
struct SampleLimits<uint16_t> {
    static constexpr uint16_t full() { return 65535; }
    static constexpr float scale() { return 65535.0f; }
};

template <>
struct SampleLimits<uint32_t> {
    static constexpr uint32_t full() { return 4294967295u; }
    // 4294967295 has no float form; the next float up is used.
    static constexpr float scale() { return 4294967296.0f; }
};

template <>
struct SampleLimits<half> {
    static constexpr half full() { return half{0x3C00}; }
};

template <>
struct SampleLimits<float> {
    static constexpr float full() { return 1.0f; }
};

template <typename T>
constexpr T fullSample() {
    return SampleLimits<T>::full();
}

template <typename T>
constexpr T zeroSample() {
    return T{};
}

namespace detail {

// NaN and values below 0 give 0, values from 1 up give the maximum (for 32
// bits 1.0 x 4294967296 would not fit), the rest round half up after scaling in
// single precision.
template <typename D>
inline D clampAndRound(float x) {
    if (x >= 1.0f) {
        return SampleLimits<D>::full();
    }
    if (x >= 0.0f) {
        const float scaled = x * SampleLimits<D>::scale();
        const float biased = scaled + 0.5f;
        return static_cast<D>(static_cast<uint32_t>(biased));
    }
    return 0;
}

constexpr double kInv65535 = 1.0 / 65535.0;
constexpr double kInv4294967295 = 1.0 / 4294967295.0;

template <typename D, typename S>
struct SampleRule;

template <typename T>
struct SampleRule<T, T> {
    static T apply(T v) { return v; }
};

template <>
struct SampleRule<uint16_t, uint8_t> {
    static uint16_t apply(uint8_t v) { return static_cast<uint16_t>(v * 257u); }
};
template <>
struct SampleRule<uint32_t, uint8_t> {
    static uint32_t apply(uint8_t v) { return v * 16843009u; }
};
template <>
struct SampleRule<float, uint8_t> {
    static float apply(uint8_t v) { return static_cast<float>(v) / 255.0f; }
};

// trunc(v x (1/65535) x 255) in double precision equals v / 257 rounded down for
// every 16-bit value; the integer form vectorises.
template <>
struct SampleRule<uint8_t, uint16_t> {
    static uint8_t apply(uint16_t v) {
        return static_cast<uint8_t>(static_cast<uint32_t>(v) / 257u);
    }
};
template <>
struct SampleRule<uint32_t, uint16_t> {
    static uint32_t apply(uint16_t v) { return v * 65537u; }
};
template <>
struct SampleRule<float, uint16_t> {
    static float apply(uint16_t v) { return static_cast<float>(v) / 65535.0f; }
};

template <>
struct SampleRule<uint8_t, uint32_t> {
    static uint8_t apply(uint32_t v) {
        return static_cast<uint8_t>(
            static_cast<uint32_t>(static_cast<double>(v) * kInv4294967295 * 255.0));
    }
};
template <>
struct SampleRule<uint16_t, uint32_t> {
    static uint16_t apply(uint32_t v) {
        return static_cast<uint16_t>(
            static_cast<uint32_t>(static_cast<double>(v) * kInv4294967295 * 65535.0));
    }
};
template <>
struct SampleRule<float, uint32_t> {
    static float apply(uint32_t v) { return static_cast<float>(v) * 0x1p-32f; }
};

template <typename D>
struct SampleRule<D, float> {
    static D apply(float v) { return clampAndRound<D>(v); }
};
// Pixel conversion turns every result too small for a subnormal half, negative
// zero included, into +0; the arithmetic of the half kernels keeps glm's zero of
// the value's sign (floatToHalf).
inline half floatToHalfSample(float v) {
    const uint16_t bits = floatToHalf(v).bits;
    const uint16_t keep = (bits & 0x7FFFu) ? 0xFFFFu : 0x7FFFu;
    return half{static_cast<uint16_t>(bits & keep)};
}

template <>
struct SampleRule<half, float> {
    static half apply(float v) { return floatToHalfSample(v); }
};

template <typename D>
struct SampleRule<D, half> {
    static D apply(half v) { return SampleRule<D, float>::apply(halfToFloat(v)); }
};
template <>
struct SampleRule<float, half> {
    static float apply(half v) { return halfToFloat(v); }
};
template <>
struct SampleRule<half, half> {
    static half apply(half v) { return v; }
};
template <>
struct SampleRule<float, float> {
    static float apply(float v) { return v; }
};

// Integers reach half through the float they convert to.
template <typename S>
struct SampleRuleToHalf {
    static half apply(S v) { return floatToHalfSample(SampleRule<float, S>::apply(v)); }
};
template <>
struct SampleRule<half, uint8_t> : SampleRuleToHalf<uint8_t> {};
template <>
struct SampleRule<half, uint16_t> : SampleRuleToHalf<uint16_t> {};
template <>
struct SampleRule<half, uint32_t> : SampleRuleToHalf<uint32_t> {};

}  // namespace detail

template <typename D, typename S>
inline D convertSample(S v) {
    return detail::SampleRule<D, S>::apply(v);
}

}  // namespace imaging
}  // namespace lumo
